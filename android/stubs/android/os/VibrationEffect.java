package android.os;

/** Compile-time stand-in for android.jar's VibrationEffect (API 26). */
public abstract class VibrationEffect {
    public static final int DEFAULT_AMPLITUDE = -1;

    public static VibrationEffect createOneShot(long milliseconds, int amplitude) {
        return null;
    }
}
