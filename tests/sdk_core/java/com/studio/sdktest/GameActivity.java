package com.studio.sdktest;

import android.app.Activity;

/**
 * Stands in for the host activity class: the bridge reads its static currentActivity, declared as
 * the subclass while the helper's methods declare the base class.
 */
public final class GameActivity extends Activity {
    public static GameActivity currentActivity = new GameActivity();

    @Override
    public String toString() {
        return "activity";
    }
}
