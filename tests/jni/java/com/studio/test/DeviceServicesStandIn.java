package com.studio.test;

/** Stands in for the app's DeviceServices: answers what the test set and records each pulse. */
public final class DeviceServicesStandIn {
    private static int reachability = 2;
    private static String insets = "0,0,0,0";
    public static String pulses = "";

    private DeviceServicesStandIn() {}

    public static synchronized void answer(String reachabilityText, String insetsText) {
        reachability = Integer.parseInt(reachabilityText);
        insets = insetsText;
        pulses = "";
    }

    public static synchronized int networkReachability(HostActivity activity) {
        return reachability;
    }

    public static synchronized String safeInsets(HostActivity activity) {
        return insets;
    }

    public static synchronized void vibrate(HostActivity activity, String milliseconds, String amplitude) {
        pulses += activity + " " + milliseconds + "ms@" + amplitude + ";";
    }
}
