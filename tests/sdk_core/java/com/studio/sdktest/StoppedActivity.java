package com.studio.sdktest;

import android.app.Activity;

/** Stands in for the host activity class read while no activity runs: its currentActivity is null. */
public final class StoppedActivity extends Activity {
    public static Activity currentActivity = null;
}
