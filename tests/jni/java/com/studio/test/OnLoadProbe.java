package com.studio.test;

import com.studio.bridge.NativeBridge;

/**
 * Loads the bridge's library as an Android app does (System.load runs its JNI_OnLoad) and messages
 * the game before any bridge was attached, as Application.onCreate may; then prints what arrived.
 */
public final class OnLoadProbe {
    private OnLoadProbe() {}

    private static native String drain();

    public static void main(String[] args) {
        System.load(args[0]);
        NativeBridge.sendMessage("SDKGaming", "SDKCallBack", "1|early");
        System.out.println("drained: " + drain());
    }
}
