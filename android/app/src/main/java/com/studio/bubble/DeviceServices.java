package com.studio.bubble;

import android.app.Activity;
import android.content.Context;
import android.net.ConnectivityManager;
import android.net.Network;
import android.net.NetworkCapabilities;
import android.os.Build;
import android.os.VibrationEffect;
import android.os.Vibrator;
import android.view.DisplayCutout;

/**
 * The phone's services the native device backend asks for by name (AndroidDevice in
 * engine/platform/jni), always from the game's thread.
 */
public final class DeviceServices {
    private DeviceServices() {}

    /** 0 without a network that reaches the internet, 1 over carrier data, 2 over a local network. */
    public static int networkReachability(Activity activity) {
        ConnectivityManager connectivity =
                (ConnectivityManager) activity.getSystemService(Context.CONNECTIVITY_SERVICE);
        if (connectivity == null) {
            return 0;
        }
        Network network = connectivity.getActiveNetwork();
        NetworkCapabilities capabilities = network == null ? null : connectivity.getNetworkCapabilities(network);
        if (capabilities == null || !capabilities.hasCapability(NetworkCapabilities.NET_CAPABILITY_INTERNET)) {
            return 0;
        }
        return capabilities.hasTransport(NetworkCapabilities.TRANSPORT_CELLULAR) ? 1 : 2;
    }

    /** The cutout's insets as the UI thread last learned them ("left,top,right,bottom", pixels). */
    private static volatile String cutoutInsets = "0,0,0,0";

    /**
     * Keeps cutoutInsets up to date from the window's insets; call on the UI thread once the window
     * exists (GameActivity.onCreate). Views are touched on the UI thread only, so the game's thread
     * reads the copy.
     */
    static void watchInsets(Activity activity) {
        if (Build.VERSION.SDK_INT < 28 || activity.getWindow() == null) {
            return;
        }
        activity.getWindow().getDecorView().setOnApplyWindowInsetsListener((view, insets) -> {
            DisplayCutout cutout = insets.getDisplayCutout();
            cutoutInsets = cutout == null ? "0,0,0,0"
                    : cutout.getSafeInsetLeft() + "," + cutout.getSafeInsetTop() + ","
                            + cutout.getSafeInsetRight() + "," + cutout.getSafeInsetBottom();
            return view.onApplyWindowInsets(insets);
        });
    }

    /**
     * What the display cutout takes from each edge, in pixels: "left,top,right,bottom" ("0,0,0,0"
     * without a cutout, before the first layout and before Android 9).
     */
    public static String safeInsets(Activity activity) {
        return cutoutInsets;
    }

    /** One pulse: milliseconds, and amplitude 1 to 255 (0 or less: the phone's default strength). */
    @SuppressWarnings("deprecation") // vibrate(long) is the only call before Android 8
    public static void vibrate(Activity activity, String milliseconds, String amplitude) {
        Vibrator vibrator = (Vibrator) activity.getSystemService(Context.VIBRATOR_SERVICE);
        if (vibrator == null || !vibrator.hasVibrator()) {
            return;
        }
        long length = Long.parseLong(milliseconds);
        if (length <= 0) {
            return;
        }
        if (Build.VERSION.SDK_INT >= 26) {
            int strength = Integer.parseInt(amplitude);
            strength = strength <= 0 ? VibrationEffect.DEFAULT_AMPLITUDE : Math.min(strength, 255);
            vibrator.vibrate(VibrationEffect.createOneShot(length, strength));
        } else {
            vibrator.vibrate(length);
        }
    }
}
