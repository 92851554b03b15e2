package android.os;

/** Compile-time stand-in for android.jar's Vibrator. */
public abstract class Vibrator {
    public abstract boolean hasVibrator();

    public void vibrate(long milliseconds) {}

    public void vibrate(VibrationEffect effect) {}
}
