package com.studio.bubble;

import android.app.Application;

/** Loads the native libraries before any activity, so the bridge's natives exist from the start. */
public class GameApplication extends Application {
    /** SDL's libraries and the game's, in load order (each after the ones it links to). */
    static final String[] LIBRARIES = {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};

    @Override
    public void onCreate() {
        super.onCreate();
        // Loading "main" runs its JNI_OnLoad, which binds NativeBridge.sendMessage.
        for (String library : LIBRARIES) {
            System.loadLibrary(library);
        }
    }
}
