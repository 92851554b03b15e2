package com.studio.sdktest;

/** Stands in for the host activity class: the bridge reads its static currentActivity. */
public final class GameActivity {
    public static GameActivity currentActivity = new GameActivity();

    @Override
    public String toString() {
        return "activity";
    }
}
