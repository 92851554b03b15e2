package com.studio.sdktest;

import android.app.Activity;
import com.studio.bridge.NativeBridge;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The native part of the reward SDK as the SDK tests see it: every method of the helper class,
 * recording its arguments in order, answering with the payloads a test scripted for it.
 */
public final class RewardHelper {
    public static int versionCode = 42;

    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String[]> scripted = new HashMap<>();

    private RewardHelper() {}

    /**
     * The next call of methodAndPayloads[0] answers each following payload as "<id>|<payload>", in
     * order, before it returns.
     */
    public static synchronized void answerWith(String[] methodAndPayloads) {
        scripted.put(methodAndPayloads[0], java.util.Arrays.copyOfRange(methodAndPayloads, 1, methodAndPayloads.length));
    }

    /** Every call recorded since the last take, one per line. */
    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static synchronized void reset() {
        calls.clear();
        scripted.clear();
    }

    private static void call(String method, String id, Object... args) {
        String[] payloads;
        synchronized (RewardHelper.class) {
            StringBuilder line = new StringBuilder(method).append('(');
            for (int i = 0; i < args.length; i++) {
                if (i > 0) line.append(", ");
                line.append(args[i]);
            }
            calls.add(line.append(')').toString());
            payloads = scripted.remove(method);
        }
        if (payloads == null || id == null) return;
        for (String payload : payloads) NativeBridge.sendMessage("SDKGaming", "SDKCallBack", id + "|" + payload);
    }

    public static void copyToClipBoard(Activity activity, String content) {
        call("copyToClipBoard", null, activity, content);
    }

    public static void loginAgain(String id) {
        call("loginAgain", id, id);
    }

    public static void sdkInit(String configJson, String id) {
        call("sdkInit", id, configJson, id);
    }

    public static void playAd(Activity activity, String placement, String adType, String bannerType, String id) {
        call("playAd", id, activity, placement, adType, bannerType, id);
    }

    public static void getCoinConfigList(String id) {
        call("getCoinConfigList", id, id);
    }

    public static void getUserCoinInfo(String sysCode, String id) {
        call("getUserCoinInfo", id, sysCode, id);
    }

    public static void getUserCoinInfoSysCode(String sysCode, String coinCode, String id) {
        call("getUserCoinInfoSysCode", id, sysCode, coinCode, id);
    }

    public static void generateCoinSysCode(String sysCode, String id) {
        call("generateCoinSysCode", id, sysCode, id);
    }

    public static void addUserScore(String sysCode, String coinCode, String backup, String coinCount, String id) {
        call("addUserScore", id, sysCode, coinCode, backup, coinCount, id);
    }

    public static void subUserScore(String sysCode, String coinCode, String backup, String coinCount, String id) {
        call("subUserScore", id, sysCode, coinCode, backup, coinCount, id);
    }

    public static void reportEvent(String eventName, String valuesJson, String id) {
        call("reportEvent", id, eventName, valuesJson, id);
    }

    public static void reportAFEvent(Activity activity, String eventName, String valuesJson) {
        call("reportAFEvent", null, activity, eventName, valuesJson);
    }

    public static void reportUserProfile(String userJson, String id) {
        call("reportUserProfile", id, userJson, id);
    }

    public static void openWithdraw(Activity activity, String sysCode, String id) {
        call("openWithdraw", id, activity, sysCode, id);
    }

    public static void getLanguagesAndCountry(String id) {
        call("getLanguagesAndCountry", id, id);
    }

    public static void showMediationDebugger(Activity activity) {
        call("showMediationDebugger", null, activity);
    }

    public static void initApplovinMax(Activity activity) {
        call("initApplovinMax", null, activity);
    }

    public static int getVersionCode(Activity activity) {
        call("getVersionCode", null, activity);
        return versionCode;
    }

    public static void share(Activity activity, String shareJson, String id) {
        call("share", id, activity, shareJson, id);
    }
}
