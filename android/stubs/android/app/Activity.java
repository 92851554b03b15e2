package android.app;

/** Compile-time stand-in for android.jar's Activity (only what the game's Java code uses). */
public class Activity {
    protected void onCreate(android.os.Bundle savedInstanceState) {}

    protected void onDestroy() {}
}
