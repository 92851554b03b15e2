package android.content;

/** Compile-time stand-in for android.jar's Context (only what the game's Java code uses). */
public abstract class Context {
    public static final String CONNECTIVITY_SERVICE = "connectivity";
    public static final String VIBRATOR_SERVICE = "vibrator";

    public abstract Object getSystemService(String name);
}
