package android.net;

/** Compile-time stand-in for android.jar's ConnectivityManager (API 23 and later members). */
public class ConnectivityManager {
    public Network getActiveNetwork() {
        return null;
    }

    public NetworkCapabilities getNetworkCapabilities(Network network) {
        return null;
    }
}
