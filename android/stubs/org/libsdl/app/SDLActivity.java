package org.libsdl.app;

/**
 * Compile-time stand-in for SDL's Java activity (shipped with SDL's Android sources, not on this
 * machine), with the signatures of SDL 2.26 the game's activity overrides.
 */
public class SDLActivity extends android.app.Activity {
    @Override
    protected void onCreate(android.os.Bundle savedInstanceState) {}

    @Override
    protected void onDestroy() {}

    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }
}
