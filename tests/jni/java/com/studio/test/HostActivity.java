package com.studio.test;

/** Stands in for the host activity class: the bridge reads its static currentActivity. */
public final class HostActivity {
    public static HostActivity currentActivity = new HostActivity("main-activity");
    public static HostActivity noActivity = null;

    private final String name;

    public HostActivity(String name) {
        this.name = name;
    }

    @Override
    public String toString() {
        return "activity:" + name;
    }
}
