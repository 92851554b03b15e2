#!/usr/bin/env python3
"""Checks the Android project as far as a machine without the NDK and android.jar can.

    python3 tools/check_android.py [work folder]

  1. The game's Java classes and the bridge's compile with javac against android/stubs, and the
     members the C++ reaches by name have the types it expects (javap).
  2. The keep rules name every class, field and method the C++ calls over JNI, and the manifest and
     the SDK configuration agree on the activity's and application's class names.
  3. aapt packages resources/ (with the generated listing) into an asset-only APK that zipalign
     accepts, and the APK's assets are exactly the listing's files.
Prints each problem and exits 1 when there is one.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import gen_asset_list  # noqa: E402

APP = os.path.join(ROOT, "android", "app")
MANIFEST = os.path.join(APP, "src", "main", "AndroidManifest.xml")
KEEP = os.path.join(APP, "proguard-rules.pro")
FRAMEWORK_RES = "/usr/share/android-framework-res/framework-res.apk"
CONFIG = os.path.join(ROOT, "resources", "SDKConfig_Android.json")
PLATFORM_UTIL = os.path.join(ROOT, "sdk", "core", "platform_util_android.cpp")
NATIVES = os.path.join(ROOT, "engine", "platform", "jni", "java_natives.cpp")
DEVICE = os.path.join(ROOT, "engine", "platform", "jni", "android_device.cpp")
DEVICE_CLASS = "com.studio.bubble.DeviceServices"
# What the device backend passes: the activity as android.app.Activity, numbers as texts.
DEVICE_DESCRIPTORS = {
    "networkReachability": "(Landroid/app/Activity;)I",
    "safeInsets": "(Landroid/app/Activity;)Ljava/lang/String;",
    "vibrate": "(Landroid/app/Activity;Ljava/lang/String;Ljava/lang/String;)V",
}

problems = []


def run(cmd, **kw):
    r = subprocess.run(cmd, capture_output=True, text=True, **kw)
    if r.returncode != 0:
        problems.append(f"{' '.join(cmd[:2])} failed:\n{r.stdout}{r.stderr}")
    return r.stdout


def find_file(name):
    """The file of that name under the source tree (sdk files move between folders)."""
    for folder, _, files in os.walk(os.path.join(ROOT, "sdk")):
        if name in files:
            return os.path.join(folder, name)
    return PLATFORM_UTIL


def java_sources(*folders):
    out = []
    for folder in folders:
        for d, _, files in os.walk(folder):
            out += [os.path.join(d, f) for f in files if f.endswith(".java")]
    return sorted(out)


def check_java(work):
    classes = os.path.join(work, "classes")
    os.makedirs(classes)
    sources = java_sources(os.path.join(APP, "src", "main", "java"),
                           os.path.join(ROOT, "engine", "platform", "java"))
    run(["javac", "--release", "11", "-Xlint:all", "-Werror", "-d", classes,
         "-sourcepath", os.path.join(ROOT, "android", "stubs")] + sources)
    if problems:
        return
    config = json.load(open(CONFIG, encoding="utf-8"))["androidBridge"]
    activity = run(["javap", "-s", "-cp", classes, config["activityClassName"]])
    if not re.search(r"public static android\.app\.Activity currentActivity;\s*descriptor: Landroid/app/Activity;",
                     activity):
        problems.append("the activity has no `public static android.app.Activity currentActivity`: the reward "
                        "helper takes an Activity, and the bridge passes the field's declared type")
    services = run(["javap", "-s", "-cp", classes, DEVICE_CLASS])
    for method, descriptor in DEVICE_DESCRIPTORS.items():
        if not re.search(r"public static \S+ " + method + r"\(.*\);\s*descriptor: " + re.escape(descriptor), services):
            problems.append(f"{DEVICE_CLASS}.{method} is not `public static` with descriptor {descriptor}")
    bridge = run(["javap", "-s", "-cp", classes, "com.studio.bridge.NativeBridge"])
    native = re.search(r'"sendMessage"\),\s*const_cast<char\*>\("([^"]+)"\)', open(NATIVES).read())
    expected = native.group(1) if native else "?"
    if not re.search(r"public static native void sendMessage\(.*\);\s*descriptor: " + re.escape(expected), bridge):
        problems.append(f"NativeBridge.sendMessage does not match the registered signature {expected}")


def check_names():
    keep = open(KEEP, encoding="utf-8").read()
    manifest = open(MANIFEST, encoding="utf-8").read()
    config = json.load(open(CONFIG, encoding="utf-8"))["androidBridge"]
    for key in ("activityClassName", "applicationClassName"):
        if f'android:name="{config[key]}"' not in manifest:
            problems.append(f"the manifest does not declare {config[key]} ({key} of SDKConfig_Android)")
    for cls in (config["activityClassName"], config["applicationClassName"], config["utilsClassName"],
                "com.studio.bridge.NativeBridge", "org.libsdl.app."):
        if f"-keep class {cls}" not in keep:
            problems.append(f"no keep rule for {cls}")
    helper = re.search(r"-keep class " + re.escape(config["utilsClassName"]) + r" \{(.*?)\}", keep, re.S)
    kept = set(re.findall(r"public static \w+ (\w+)\(", helper.group(1))) if helper else set()
    called = set(re.findall(r'(?:JavaCall|CallStatic\w*)\((?:UtilsClassName, )?"(\w+)"',
                            open(find_file("platform_util_android.cpp"), encoding="utf-8").read()))
    for method in sorted(called - kept):
        problems.append(f"the C++ calls {config['utilsClassName']}.{method}, which no keep rule names")
    if not called:
        problems.append("no helper calls found in platform_util_android.cpp: the check is out of date")
    if "currentActivity" not in keep:
        problems.append("no keep rule for the activity's currentActivity field")
    services = re.search(r"-keep class " + re.escape(DEVICE_CLASS) + r" \{(.*?)\}", keep, re.S)
    kept = set(re.findall(r"public static \S+ (\w+)\(", services.group(1))) if services else set()
    called = set(re.findall(r'CallStatic\w*\(\s*class_, "(\w+)"', open(DEVICE, encoding="utf-8").read()))
    if called != set(DEVICE_DESCRIPTORS):
        problems.append(f"android_device.cpp calls {sorted(called)}; this check knows {sorted(DEVICE_DESCRIPTORS)}")
    for method in sorted(called - kept):
        problems.append(f"the C++ calls {DEVICE_CLASS}.{method}, which no keep rule names")


def check_assets(work):
    for tool in ("aapt", "zipalign"):
        if not shutil.which(tool):
            problems.append(f"{tool} is missing (scripts/setup installs it)")
            return
    gradle = open(os.path.join(APP, "build.gradle"), encoding="utf-8").read()
    pattern = re.search(r'ignoreAssetsPattern "([^"]+)"', gradle)
    if not pattern or pattern.group(1) != gen_asset_list.IGNORE:
        problems.append("android/app/build.gradle's ignoreAssetsPattern differs from tools/gen_asset_list.py")
    listing_dir = os.path.join(work, "listing")
    listing = os.path.join(listing_dir, gen_asset_list.LISTING_NAME)
    run([sys.executable, os.path.join(ROOT, "tools", "gen_asset_list.py"), os.path.join(ROOT, "resources"), listing])
    # AGP writes the package from `namespace`; plain aapt needs it in the manifest.
    manifest = os.path.join(work, "AndroidManifest.xml")
    with open(manifest, "w", encoding="utf-8") as f:
        f.write(open(MANIFEST, encoding="utf-8").read().replace("<manifest ", '<manifest package="com.studio.bubble" ', 1))
    apk = os.path.join(work, "assets-only.apk")
    run(["aapt", "package", "-f", "-M", manifest, "-S", os.path.join(APP, "src", "main", "res"),
         "-A", os.path.join(ROOT, "resources"), "-I", FRAMEWORK_RES, "--ignore-assets", gen_asset_list.IGNORE,
         "-0", "ogg", "-0", "ttf", "-0", "png", "-F", apk])
    if problems:
        return
    run(["aapt", "add", "-0", "list", apk, f"assets/{gen_asset_list.LISTING_NAME}"], cwd=work_assets(work, listing))
    aligned = os.path.join(work, "aligned.apk")
    run(["zipalign", "-f", "4", apk, aligned])
    run(["zipalign", "-c", "4", aligned])
    packaged = {line[len("assets/"):] for line in run(["aapt", "list", aligned]).splitlines()
                if line.startswith("assets/")}
    listed = {line for line in open(listing, encoding="utf-8").read().splitlines() if line and not line.startswith("#")}
    for path in sorted(listed - packaged):
        problems.append(f"listed but not packaged: {path}")
    for path in sorted(packaged - listed - {gen_asset_list.LISTING_NAME}):
        problems.append(f"packaged but not listed: {path}")
    if gen_asset_list.LISTING_NAME not in packaged:
        problems.append("the APK has no asset listing")
    print(f"check_android: {len(packaged)} assets packaged ({os.path.getsize(aligned) // 1024} KiB APK)")


def work_assets(work, listing):
    """A folder holding assets/<listing> so that aapt add stores it under assets/."""
    folder = os.path.join(work, "extra")
    os.makedirs(os.path.join(folder, "assets"), exist_ok=True)
    shutil.copy(listing, os.path.join(folder, "assets", gen_asset_list.LISTING_NAME))
    return folder


def main():
    work = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else tempfile.mkdtemp(prefix="check_android_")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    check_java(work)
    check_names()
    check_assets(work)
    for p in problems:
        print(p)
    print("check_android: " + ("FAILED" if problems else "ok"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
