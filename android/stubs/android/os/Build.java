package android.os;

/** Compile-time stand-in for android.jar's Build. */
public class Build {
    public static class VERSION {
        public static final int SDK_INT = 0;
    }
}
