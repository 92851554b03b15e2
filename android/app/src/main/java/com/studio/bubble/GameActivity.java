package com.studio.bubble;

import android.app.Activity;
import android.os.Bundle;
import org.libsdl.app.SDLActivity;

/** The game's activity: SDL's, plus the running instance the native bridge reads. */
public class GameActivity extends SDLActivity {
    /**
     * The running activity. The native bridge reads it by name and passes it to the reward helper as
     * the declared type of this field, so it is declared as Activity: the helper's parameter type.
     */
    public static Activity currentActivity;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        currentActivity = this;
        super.onCreate(savedInstanceState);
    }

    @Override
    protected void onDestroy() {
        super.onDestroy();
        if (currentActivity == this) {
            currentActivity = null;
        }
    }

    @Override
    protected String[] getLibraries() {
        return GameApplication.LIBRARIES;
    }
}
