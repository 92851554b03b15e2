package com.studio.test;

import com.studio.bridge.NativeBridge;
import java.util.ArrayList;
import java.util.List;

/**
 * The native side as the bridge tests see it: records every call with its arguments in order,
 * and answers some of them later through NativeBridge from threads of its own.
 */
public final class NativeHelper {
    public static String versionName = "1.2.3-测试";
    public static String nullText = null;
    public static int versionNumber = 42;

    private static final List<String> calls = new ArrayList<>();
    private static final List<Thread> answerers = new ArrayList<>();

    private NativeHelper() {}

    private static synchronized void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) line.append(", ");
            line.append(args[i]);
        }
        calls.add(line.append(')').toString());
    }

    private static synchronized void answerLater(String object, String method, String... messages) {
        Thread thread = new Thread(() -> {
            for (String message : messages) NativeBridge.sendMessage(object, method, message);
        });
        thread.setDaemon(true);
        answerers.add(thread);
        thread.start();
    }

    public static void copyToClipBoard(HostActivity activity, String content) {
        record("copyToClipBoard", activity, content);
    }

    public static void sdkInit(String configJson, String id) {
        record("sdkInit", configJson, id);
        answerLater("SDKGaming", "SDKCallBack", id + "|1|" + configJson + "|auth-令牌");
    }

    public static void playAd(HostActivity activity, String placement, String adType, String bannerType, String id) {
        record("playAd", activity, placement, adType, bannerType, id);
        answerLater("SDKGaming", "SDKCallBack", id + "|loadShow", id + "|playFinish", id + "|close");
    }

    public static void addUserScore(String sysCode, String coinCode, String backup, String coinCount, String id) {
        record("addUserScore", sysCode, coinCode, backup, coinCount, id);
    }

    public static int getVersionCode(HostActivity activity) {
        record("getVersionCode", activity);
        return versionNumber;
    }

    public static void takeObject(Object any) {
        record("takeObject", any);
    }

    public static void takeArray(String[] args) {
        record("takeArray", (Object[]) args);
    }

    /** Java's own view of a text: UTF-16 units, code points, the text. */
    public static String describe(String text) {
        return text.length() + ":" + text.codePointCount(0, text.length()) + ":" + text;
    }

    public static String nothing() {
        return null;
    }

    public static void fail(String why) {
        throw new IllegalStateException(why);
    }

    public static void failWithCause(String why) {
        throw new RuntimeException("outer", new IllegalArgumentException(why));
    }

    public static String failText(String why) {
        throw new UnsupportedOperationException(why);
    }

    /** Sends the messages in order from a new thread; arguments are object, method, message triples. */
    public static void sendFromThread(String[] triples) {
        String[] copy = triples.clone();
        Thread thread = new Thread(() -> {
            for (int i = 0; i + 2 < copy.length; i += 3) NativeBridge.sendMessage(copy[i], copy[i + 1], copy[i + 2]);
        });
        thread.setDaemon(true);
        synchronized (NativeHelper.class) {
            answerers.add(thread);
        }
        thread.start();
    }

    /** Sends on the calling thread, while the native call is still running. */
    public static void sendNow(String object, String method, String message) {
        NativeBridge.sendMessage(object, method, message);
    }

    /** Waits for every answer thread started so far, so a test can drain without timing. */
    public static void awaitAnswers() throws InterruptedException {
        List<Thread> pending;
        synchronized (NativeHelper.class) {
            pending = new ArrayList<>(answerers);
            answerers.clear();
        }
        for (Thread thread : pending) thread.join();
    }

    /** Every call recorded since the last take, one per line. */
    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }
}
