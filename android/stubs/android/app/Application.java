package android.app;

/** Compile-time stand-in for android.jar's Application. */
public class Application {
    public void onCreate() {}
}
