package com.studio.test;

/** A class whose static initialiser throws, as a misconfigured native part might. */
public final class BrokenHelper {
    static {
        explode();
    }

    private static void explode() {
        throw new IllegalStateException("init failed");
    }

    public static void call() {}
}
