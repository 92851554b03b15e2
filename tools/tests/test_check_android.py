"""The Java/C++ signature cross-check on a small tree: each case is one mismatch it must find."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import check_android  # noqa: E402

HELPER = "com.studio.reward.RewardHelper"

# A reward helper with three calls, the device services with two, and the bridge's one native.
SOURCES = {
    "config": {"activityClassName": "com.studio.bubble.GameActivity", "utilsClassName": HELPER},
    "sdk_config.h": 'std::string activityTypeName = "android/app/Activity";\n',
    "platform_util_android.h": "engine::platform::JavaObject currentActivity_;\n",
    "platform_util_android.cpp": """
void PlatformUtilAndroid::PlayAd(const std::string& p, TextCallback callback) {
    JavaCall("playAd", {currentActivity_, p, Bind(std::move(callback))});
}
void PlatformUtilAndroid::ReportEvent(const std::string& name, const EventValues& values) {
    JavaCall("reportEvent", {name, EventValuesJson(values), Bind({}, false)});
}
int PlatformUtilAndroid::GetVersionCode() {
    auto code = bridge_.CallStaticInt(UtilsClassName, "getVersionCode", {currentActivity_});
}
""",
    "android_device.h": "    JavaObject activity_;\n",
    "android_device.cpp": """
    const JavaResult<int> reach = bridge_.CallStaticInt(class_, "networkReachability", {activity_});
    const JavaStatus status = bridge_.CallStatic(
        class_, "vibrate", {activity_, std::to_string(milliseconds), std::to_string(amplitude)});
""",
    "main.cpp": 'std::make_unique<AndroidDevice>(*bridge, activity.value->AsClass("android/app/Activity"));\n',
    "java_bridge.h": 'static constexpr std::string_view kMessageClass = "com.studio.bridge.NativeBridge";\n',
    "java_natives.cpp": """
const JNINativeMethod kNativeMethods[] = {
    {const_cast<char*>("sendMessage"),
     const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
     reinterpret_cast<void*>(&NativeSendMessage)},
};
""",
    "proguard-rules.pro": """
-keep class com.studio.bridge.NativeBridge {
    public static native void sendMessage(java.lang.String, java.lang.String, java.lang.String);
}
-keep class com.studio.reward.RewardHelper {
    public static void playAd(android.app.Activity, java.lang.String, java.lang.String);
    public static void reportEvent(java.lang.String, java.lang.String, java.lang.String);
    public static int getVersionCode(android.app.Activity);
}
-keep class com.studio.bubble.DeviceServices {
    public static int networkReachability(android.app.Activity);
    public static void vibrate(android.app.Activity, java.lang.String, java.lang.String);
}
""",
    "android.md": """
| C++ (`PlatformUtilAndroid`) | Java, class `com.studio.reward.RewardHelper` |
|---|---|
| `PlayAd` | `static void playAd(Activity activity, String placement, String id)` |
| `ReportEvent` | `static void reportEvent(String eventName, String valuesJson, String id)` |
| `GetVersionCode` | `static int getVersionCode(Activity activity)` (waits for its result) |

| C++ (`engine::Device`) | Java, class `com.studio.bubble.DeviceServices` |
|---|---|
| `NetworkReachability` | `static int networkReachability(Activity activity)` (`ACCESS_NETWORK_STATE`) |
| `Vibrate(ms, amplitude)` | `static void vibrate(Activity activity, String milliseconds, String amplitude)` |
""",
}

JAVAP = {
    "com.studio.bubble.DeviceServices": """Compiled from "DeviceServices.java"
public final class com.studio.bubble.DeviceServices {
  public static int networkReachability(android.app.Activity);
    descriptor: (Landroid/app/Activity;)I

  static void watchInsets(android.app.Activity);
    descriptor: (Landroid/app/Activity;)V

  public static void vibrate(android.app.Activity, java.lang.String, java.lang.String);
    descriptor: (Landroid/app/Activity;Ljava/lang/String;Ljava/lang/String;)V
}
""",
    "com.studio.bridge.NativeBridge": """Compiled from "NativeBridge.java"
public final class com.studio.bridge.NativeBridge {
  public static native void sendMessage(java.lang.String, java.lang.String, java.lang.String);
    descriptor: (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V
}
""",
}


def edit(texts, role, old, new):
    """A copy of `texts` with `old` replaced by `new` once in the text of `role`."""
    assert old in texts[role], (role, old)
    copy = dict(texts)
    copy[role] = texts[role].replace(old, new, 1)
    return copy


# (name, role, old, new, what the problem must say); role "javap:<class>" edits the javap output.
CASES = [
    ("keep rule lists another parameter type", "proguard-rules.pro",
     "playAd(android.app.Activity,", "playAd(java.lang.Object,",
     "the keep rule of com.studio.reward.RewardHelper has playAd(Ljava/lang/Object;"),
    ("keep rule misses a method", "proguard-rules.pro", "    public static int getVersionCode(android.app.Activity);\n",
     "", "the keep rule of com.studio.reward.RewardHelper has no getVersionCode(Landroid/app/Activity;)I"),
    ("keep rule has the wrong return type", "proguard-rules.pro", "public static int getVersionCode",
     "public static void getVersionCode", "but the C++ uses getVersionCode(Landroid/app/Activity;)I"),
    ("C++ passes one more argument", "platform_util_android.cpp", "{name, EventValuesJson(values),",
     "{name, name, EventValuesJson(values),", "reportEvent(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
     "Ljava/lang/String;)V"),
    ("C++ passes the activity where Java takes a text", "android_device.cpp",
     "std::to_string(milliseconds)", "activity_", "vibrate(Landroid/app/Activity;Landroid/app/Activity;"),
    ("Java declares the device method with another type", "javap:com.studio.bubble.DeviceServices",
     "descriptor: (Landroid/app/Activity;)I", "descriptor: (Ljava/lang/Object;)I",
     "com.studio.bubble.DeviceServices (javap) has networkReachability(Ljava/lang/Object;)I"),
    ("the method Java declares is not static", "javap:com.studio.bubble.DeviceServices",
     "public static int networkReachability", "public int networkReachability",
     "com.studio.bubble.DeviceServices (javap) has no networkReachability"),
    ("registered native differs from the Java declaration", "java_natives.cpp",
     '"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"', '"(Ljava/lang/String;Ljava/lang/String;)V"',
     "com.studio.bridge.NativeBridge (javap) has sendMessage(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V,"
     " but the C++ uses sendMessage(Ljava/lang/String;Ljava/lang/String;)V"),
    ("Java declares a native nothing registers", "javap:com.studio.bridge.NativeBridge", "\n}\n",
     "\n  public static native void ping();\n    descriptor: ()V\n}\n",
     "declares native ping()V, which java_natives.cpp does not register"),
    ("registered native has another name", "java_natives.cpp", '("sendMessage")', '("send")',
     "has no send("),
    ("notes give another parameter order", "android.md", "playAd(Activity activity, String placement",
     "playAd(String placement, Activity activity", "docs/android.md's table of com.studio.reward.RewardHelper has playAd("),
    ("notes list a method the C++ never calls", "android.md", "| `GetVersionCode` |",
     "| `LoginAgain` | `static void loginAgain(String id)` |\n| `GetVersionCode` |",
     "has loginAgain(Ljava/lang/String;)V, which the C++ does not use"),
    ("notes lose the helper's table", "android.md", "Java, class `com.studio.reward.RewardHelper`", "Java",
     "docs/android.md's table of com.studio.reward.RewardHelper: nothing found"),
    ("configured activity type", "config", None, None, "has playAd(Landroid/app/Activity;"),
    ("arguments the check cannot read", "platform_util_android.cpp", '{currentActivity_, p, Bind(std::move(callback))}',
     "args", "cannot read the argument list of the C++ call of playAd"),
]


class CrossCheckTest(unittest.TestCase):
    def problems(self, sources, javap=JAVAP):
        return check_android.cross_check(sources, javap)

    def test_the_fixture_is_clean(self):
        self.assertEqual(self.problems(SOURCES), [])

    def test_each_mismatch_is_found(self):
        for name, role, old, new, expected in CASES:
            with self.subTest(name):
                sources, javap = SOURCES, JAVAP
                if role == "config":
                    sources = dict(SOURCES, config=dict(SOURCES["config"], activityTypeName="com.studio.MyActivity"))
                elif role.startswith("javap:"):
                    javap = edit(JAVAP, role[len("javap:"):], old, new)
                else:
                    sources = edit(SOURCES, role, old, new)
                found = self.problems(sources, javap)
                self.assertTrue(any(expected in p for p in found), "\n".join(found) or "no problem found")

    def test_a_class_javac_did_not_produce_is_skipped(self):
        self.assertEqual(self.problems(SOURCES, {}), [])


class DescriptorTest(unittest.TestCase):
    def test_java_types(self):
        cases = [("int", "I"), ("void", "V"), ("String", "Ljava/lang/String;"), ("String[]", "[Ljava/lang/String;"),
                 ("android.app.Activity", "Landroid/app/Activity;"), ("Activity", "Landroid/app/Activity;"),
                 ("byte[][]", "[[B")]
        for java, descriptor in cases:
            self.assertEqual(check_android.type_descriptor(java), descriptor, java)

    def test_braced_arguments(self):
        cases = [("{}", []), ("{a}", ["a"]), ('{a, f(b, c), "x,}", {d, e}}', ["a", "f(b, c)", '"x,}"', "{d, e}"]),
                 ("{a, b", None), (r'{"\\", "\"}", x}', [r'"\\"', r'"\"}"', "x"])]
        for text, args in cases:
            self.assertEqual(check_android.brace_arguments(text, 0), args, text)


@unittest.skipUnless(all(shutil.which(t) for t in ("javac", "javap", "aapt", "zipalign")), "needs the JDK and aapt")
class WorkFolderTest(unittest.TestCase):
    def test_a_run_without_a_folder_leaves_nothing_behind(self):
        with tempfile.TemporaryDirectory() as tmp:
            subprocess.run([sys.executable, check_android.__file__], env=dict(os.environ, TMPDIR=tmp),
                           capture_output=True, check=False)
            self.assertEqual(os.listdir(tmp), [])

    def test_a_named_folder_it_did_not_make_is_left_alone(self):
        with tempfile.TemporaryDirectory() as tmp:
            keep = os.path.join(tmp, "notes.txt")
            open(keep, "w").close()
            run = subprocess.run([sys.executable, check_android.__file__, tmp], capture_output=True, text=True)
            self.assertEqual(run.returncode, 2, run.stdout)
            self.assertTrue(os.path.exists(keep))
            # One it made is emptied and used again.
            work = os.path.join(tmp, "work")
            for _ in range(2):
                run = subprocess.run([sys.executable, check_android.__file__, work], capture_output=True, text=True)
                self.assertEqual(run.returncode, 0, run.stdout)


if __name__ == "__main__":
    unittest.main()
