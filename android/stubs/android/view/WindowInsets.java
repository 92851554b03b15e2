package android.view;

/** Compile-time stand-in for android.jar's WindowInsets. */
public class WindowInsets {
    public DisplayCutout getDisplayCutout() {
        return null;
    }
}
