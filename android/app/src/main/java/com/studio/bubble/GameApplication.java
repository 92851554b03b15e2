package com.studio.bubble;

import android.app.Application;

/** Loads the native libraries before any activity, so the bridge's natives exist from the start. */
public class GameApplication extends Application {
    /** SDL and the game (with SDL_image, SDL_mixer and SDL_ttf inside), in load order. */
    static final String[] LIBRARIES = {"SDL2", "main"};

    @Override
    public void onCreate() {
        super.onCreate();
        // Loading "main" runs its JNI_OnLoad, which binds NativeBridge.sendMessage.
        for (String library : LIBRARIES) {
            System.loadLibrary(library);
        }
    }
}
