package android.view;

/** Compile-time stand-in for android.jar's View. */
public class View {
    /** Compile-time stand-in for View.OnApplyWindowInsetsListener. */
    public interface OnApplyWindowInsetsListener {
        WindowInsets onApplyWindowInsets(View view, WindowInsets insets);
    }

    public WindowInsets getRootWindowInsets() {
        return null;
    }

    public WindowInsets onApplyWindowInsets(WindowInsets insets) {
        return insets;
    }

    public void setOnApplyWindowInsetsListener(OnApplyWindowInsetsListener listener) {}
}
