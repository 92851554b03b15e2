package android.app;

/** Compile-time stand-in for android.jar's Activity (only what the game's Java code uses). */
public class Activity extends android.content.Context {
    protected void onCreate(android.os.Bundle savedInstanceState) {}

    protected void onDestroy() {}

    @Override
    public Object getSystemService(String name) {
        return null;
    }

    public android.view.Window getWindow() {
        return null;
    }
}
