package android.net;

/** Compile-time stand-in for android.jar's NetworkCapabilities (the constants' real values). */
public class NetworkCapabilities {
    public static final int TRANSPORT_CELLULAR = 0;
    public static final int NET_CAPABILITY_INTERNET = 12;

    public boolean hasCapability(int capability) {
        return false;
    }

    public boolean hasTransport(int transportType) {
        return false;
    }
}
