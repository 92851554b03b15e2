package android.view;

/** Compile-time stand-in for android.jar's Window. */
public abstract class Window {
    public abstract View getDecorView();
}
