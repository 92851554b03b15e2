package com.studio.bubble;

import android.app.Activity;
import android.os.Bundle;
import org.libsdl.app.SDLActivity;

/** The game's activity: SDL's, plus the running instance the native bridge reads. */
public class GameActivity extends SDLActivity {
    /**
     * The running activity. The native bridge reads it by name and passes it to the reward helper as
     * androidBridge.activityTypeName of SDKConfig_Android.json (android.app.Activity by default).
     */
    public static Activity currentActivity;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        currentActivity = this;
        super.onCreate(savedInstanceState);
        DeviceServices.watchInsets(this);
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
