package com.studio.bridge;

/** Java's way back into the native game: messages for named scene objects. */
public final class NativeBridge {
    private NativeBridge() {}

    /**
     * Queues a message for the scene object of that name; the game hands it to the object's method
     * on its main thread during the next frame. Safe to call from any Java thread.
     */
    public static native void sendMessage(String objectName, String method, String message);
}
