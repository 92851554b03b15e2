package android.view;

/** Compile-time stand-in for android.jar's View. */
public class View {
    public WindowInsets getRootWindowInsets() {
        return null;
    }
}
