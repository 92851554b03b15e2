#!/usr/bin/env python3
"""Checks the Android project as far as a machine without the NDK and android.jar can.

    python3 tools/check_android.py [work folder]

The work folder keeps the compiled classes and the APK for a look; without one a temporary folder
is used and removed.

  1. The game's Java classes and the bridge's compile with javac against android/stubs, and the
     members the C++ reaches by name have the types it expects (javap).
  2. Every static method the C++ calls by name and every native it registers is declared with the
     same name and JNI descriptor on the Java side (javap of the compiled classes), in the keep rules
     and in docs/android.md's tables: the descriptors are built from the C++ argument lists. The
     manifest and the SDK configuration agree on the activity's and application's class names.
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
DOC = os.path.join(ROOT, "docs", "android.md")
SDK_CONFIG_HEADER = os.path.join(ROOT, "sdk", "core", "sdk_config.h")
BRIDGE_HEADER = os.path.join(ROOT, "engine", "platform", "jni", "java_bridge.h")
NATIVES = os.path.join(ROOT, "engine", "platform", "jni", "java_natives.cpp")
DEVICE = os.path.join(ROOT, "engine", "platform", "jni", "android_device")
ANDROID_MAIN = os.path.join(ROOT, "app", "android", "main.cpp")
DEVICE_CLASS = "com.studio.bubble.DeviceServices"

problems = []


def run(cmd, **kw):
    r = subprocess.run(cmd, capture_output=True, text=True, **kw)
    if r.returncode != 0:
        problems.append(f"{' '.join(cmd[:2])} failed:\n{r.stdout}{r.stderr}")
    return r.stdout


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def find_file(name):
    """The path of that file under sdk/ (sdk files move between folders); None when there is none."""
    for folder, _, files in os.walk(os.path.join(ROOT, "sdk")):
        if name in files:
            return os.path.join(folder, name)
    return None


def java_sources(*folders):
    out = []
    for folder in folders:
        for d, _, files in os.walk(folder):
            out += [os.path.join(d, f) for f in files if f.endswith(".java")]
    return sorted(out)


# JNI descriptors. The C++ passes texts (java.lang.String) and objects whose descriptor it chose, and
# the call it uses sets the return type; the Java side, the keep rules and the notes name Java types.

STRING = "Ljava/lang/String;"
PRIMITIVES = {"void": "V", "int": "I", "long": "J", "boolean": "Z", "byte": "B", "char": "C", "short": "S",
              "float": "F", "double": "D"}
# The short names docs/android.md writes.
SHORT_NAMES = {"String": "java.lang.String", "Activity": "android.app.Activity", "Object": "java.lang.Object"}
RETURNS = {"JavaCall": "V", "CallStatic": "V", "CallStaticInt": "I", "CallStaticString": STRING}
CALL = re.compile(r"\b(JavaCall|CallStatic|CallStaticInt|CallStaticString)\(\s*(?:\w+,\s*)?\"(\w+)\",\s*")
NATIVE_ENTRY = re.compile(r'\{\s*const_cast<char\s*\*>\("(\w+)"\),\s*const_cast<char\s*\*>\("([^"]+)"\)')
JAVAP_METHOD = re.compile(r"^\s*((?:[a-z]+\s+)*)[\w.$\[\]]+\s+(\w+)\([^)]*\)[^;\n]*;\s*\n\s*descriptor:\s*(\S+)", re.M)
JAVA_METHOD = re.compile(r"((?:[a-z]+\s+)*)([\w.$\[\]]+)\s+(\w+)\(([^)]*)\)")


def type_descriptor(java_type):
    """The descriptor of a Java type as source code writes it: "int", "String[]", "android.app.Activity"."""
    name = java_type.strip()
    dims = 0
    while name.endswith("[]"):
        dims, name = dims + 1, name[:-2].strip()
    base = PRIMITIVES.get(name) or "L" + SHORT_NAMES.get(name, name).replace(".", "/") + ";"
    return "[" * dims + base


def method_descriptor(returns, parameters, named=False):
    """The descriptor of `returns name(parameters)`; `named` when each parameter carries its name."""
    types = [p.split()[0] if named else p for p in (q.strip() for q in parameters.split(",")) if p]
    return "(" + "".join(type_descriptor(t) for t in types) + ")" + type_descriptor(returns)


def object_descriptor(class_name):
    """What JavaObject::AsClass makes of a class name: "android/app/Activity" -> "Landroid/app/Activity;"."""
    return "L" + class_name.replace(".", "/") + ";"


def brace_arguments(source, start):
    """The top-level, comma-separated expressions of the braced list opening at source[start]."""
    args, depth, begin, quote, escaped = [], 0, start + 1, None, False
    for i in range(start, len(source)):
        c = source[i]
        if quote:
            if escaped:
                escaped = False
            elif c == "\\":
                escaped = True
            elif c == quote:
                quote = None
        elif c in "\"'":
            quote = c
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append(source[begin:i])
                return [a.strip() for a in args if a.strip()]
        elif c == "," and depth == 1:
            args.append(source[begin:i])
            begin = i + 1
    return None


def cpp_calls(source, objects):
    """The (method, descriptor) pairs of the static calls in C++ source, and the calls it cannot read.

    `objects` maps the names of the JavaObject members passed as arguments to their descriptors; any
    other argument is a text."""
    calls, unread = set(), []
    for m in CALL.finditer(source):
        args = brace_arguments(source, m.end()) if source[m.end():m.end() + 1] == "{" else None
        if args is None:
            unread.append(m.group(2))
            continue
        params = "".join(objects.get(a, STRING) for a in args)
        calls.add((m.group(2), "(" + params + ")" + RETURNS[m.group(1)]))
    return calls, unread


def java_objects(header, descriptor):
    """Every JavaObject member a C++ header declares, passed as `descriptor`."""
    return {name: descriptor for name in re.findall(r"\bJavaObject\s+(\w+)\s*;", header)}


def registered_natives(source):
    """The (name, descriptor) pairs of the JNINativeMethod table in C++ source."""
    return set(NATIVE_ENTRY.findall(source))


def javap_methods(listing, modifiers=("public", "static")):
    """The (name, descriptor) pairs of the methods in `javap -s` output having all of `modifiers`."""
    return {(m.group(2), m.group(3)) for m in JAVAP_METHOD.finditer(listing)
            if set(modifiers) <= set(m.group(1).split())}


def keep_methods(keep, class_name):
    """The (name, descriptor) pairs the keep rule of that class names; None when it has no rule."""
    rule = re.search(r"-keep class " + re.escape(class_name) + r"\s*\{(.*?)\}", keep, re.S)
    if not rule:
        return None
    return {(m.group(3), method_descriptor(m.group(2), m.group(4)))
            for m in JAVA_METHOD.finditer(rule.group(1)) if "static" in m.group(1).split()}


def doc_methods(markdown, class_name):
    """The (name, descriptor) pairs of the table whose heading names "class `<class_name>`"; None
    when the notes have no such table."""
    lines = markdown.splitlines()
    for at, line in enumerate(lines):
        if line.startswith("|") and f"class `{class_name}`" in line:
            found = set()
            for row in lines[at + 1:]:
                if not row.startswith("|"):
                    break
                for m in re.finditer(r"`static\s+(?:native\s+)?([\w.\[\]]+)\s+(\w+)\(([^)]*)\)`", row):
                    found.add((m.group(2), method_descriptor(m.group(1), m.group(3), named=True)))
            return found
    return None


def unmatched(used, declared, where):
    """A problem for each (name, descriptor) of `used` that `declared` lacks."""
    out = []
    for name, descriptor in sorted(used):
        if (name, descriptor) in declared:
            continue
        others = sorted(d for n, d in declared if n == name)
        if others:
            out.append(f"{where} has {name}{' and '.join(others)}, but the C++ uses {name}{descriptor}")
        else:
            out.append(f"{where} has no {name}{descriptor}, which the C++ uses")
    return out


def signature_problems(used, declared, where, exact=False):
    """What `declared` (None: nothing found) lacks of `used`; `exact`: what it has beyond it too."""
    if declared is None:
        return [f"{where}: nothing found for {len(used)} method(s) the C++ uses"]
    out = unmatched(used, declared, where)
    if exact:
        out += [f"{where} has {name}{descriptor}, which the C++ does not use"
                for name, descriptor in sorted(declared - used)
                if not any(n == name for n, _ in used)]
    return out


def bridge_classes(config, sdk_config_header, javap_activity=""):
    """The activity descriptor the reward helper's calls use: androidBridge.activityTypeName, else
    the header's default; empty means the field's own type (javap of the activity)."""
    if "activityTypeName" in config:
        type_name = config["activityTypeName"]
    else:
        default = re.search(r'activityTypeName\s*=\s*"([^"]*)"', sdk_config_header)
        type_name = default.group(1) if default else ""
    if type_name:
        return object_descriptor(type_name)
    field = re.search(r"currentActivity;\s*descriptor:\s*(\S+)", javap_activity)
    return field.group(1) if field else "?"


def cross_check(sources, javap):
    """Problems of the static calls and natives of `sources` (texts by role) against `javap` output of
    the compiled classes (by class name; a missing class is skipped, javac reported it), the keep
    rules and the notes."""
    out = []
    config = sources["config"]
    helper_class = config["utilsClassName"]
    activity = bridge_classes(config, sources["sdk_config.h"], javap.get(config["activityClassName"], ""))
    helper, unread = cpp_calls(sources["platform_util_android.cpp"],
                               java_objects(sources["platform_util_android.h"], activity))
    device_types = re.findall(r'AsClass\("([^"]+)"\)', sources["main.cpp"])
    if len(device_types) != 1:
        out.append(f"app/android/main.cpp: expected one AsClass for the device backend's activity, found {device_types}")
    device, unread_device = cpp_calls(
        sources["android_device.cpp"],
        java_objects(sources["android_device.h"], object_descriptor(device_types[0] if device_types else "?")))
    for name in unread + unread_device:
        out.append(f"cannot read the argument list of the C++ call of {name}: pass it as a braced list")
    if not helper:
        out.append("no helper calls found in platform_util_android.cpp: the check is out of date")
    if not device:
        out.append("no DeviceServices calls found in android_device.cpp: the check is out of date")

    natives = registered_natives(sources["java_natives.cpp"])
    bridge = re.search(r'kMessageClass\s*=\s*"([\w.]+)"', sources["java_bridge.h"])
    bridge_class = bridge.group(1) if bridge else "?"
    if not natives:
        out.append("no JNINativeMethod entries found in java_natives.cpp: the check is out of date")

    keep = sources["proguard-rules.pro"]
    doc = sources["android.md"]
    out += signature_problems(helper, keep_methods(keep, helper_class), f"the keep rule of {helper_class}")
    out += signature_problems(helper, doc_methods(doc, helper_class), f"docs/android.md's table of {helper_class}",
                              exact=True)
    out += signature_problems(device, keep_methods(keep, DEVICE_CLASS), f"the keep rule of {DEVICE_CLASS}")
    out += signature_problems(device, doc_methods(doc, DEVICE_CLASS), f"docs/android.md's table of {DEVICE_CLASS}",
                              exact=True)
    if DEVICE_CLASS in javap:
        out += signature_problems(device, javap_methods(javap[DEVICE_CLASS]), f"{DEVICE_CLASS} (javap)")
    out += signature_problems(natives, keep_methods(keep, bridge_class), f"the keep rule of {bridge_class}")
    if bridge_class in javap:
        # Both ways: a registered native Java does not declare fails RegisterNatives (JNI_OnLoad
        # refuses the library); a declared one nothing registers fails at its first call.
        declared = javap_methods(javap[bridge_class], ("static", "native"))
        out += signature_problems(natives, declared, f"{bridge_class} (javap)")
        out += [f"{bridge_class} declares native {name}{descriptor}, which java_natives.cpp does not register"
                for name, descriptor in sorted(declared - natives)]
    return out


def tree_sources():
    """The texts cross_check reads, from this tree."""
    platform_util = find_file("platform_util_android.cpp")
    if not platform_util:
        problems.append("platform_util_android.cpp not found under sdk/: the check is out of date")
        return None
    return {
        "config": json.loads(read(CONFIG))["androidBridge"],
        "sdk_config.h": read(SDK_CONFIG_HEADER),
        "platform_util_android.cpp": read(platform_util),
        "platform_util_android.h": read(platform_util[:-len(".cpp")] + ".h"),
        "android_device.cpp": read(DEVICE + ".cpp"),
        "android_device.h": read(DEVICE + ".h"),
        "main.cpp": read(ANDROID_MAIN),
        "java_natives.cpp": read(NATIVES),
        "java_bridge.h": read(BRIDGE_HEADER),
        "proguard-rules.pro": read(KEEP),
        "android.md": read(DOC),
    }


def check_java(work):
    """Compiles the app's and the bridge's Java; javap output of the classes the C++ reaches, by name."""
    classes = os.path.join(work, "classes")
    os.makedirs(classes)
    sources = java_sources(os.path.join(APP, "src", "main", "java"),
                           os.path.join(ROOT, "engine", "platform", "java"))
    run(["javac", "--release", "11", "-Xlint:all", "-Werror", "-d", classes,
         "-sourcepath", os.path.join(ROOT, "android", "stubs")] + sources)
    if problems:
        return {}
    config = json.loads(read(CONFIG))["androidBridge"]
    bridge = re.search(r'kMessageClass\s*=\s*"([\w.]+)"', read(BRIDGE_HEADER))
    listings = {name: run(["javap", "-s", "-cp", classes, name])
                for name in (config["activityClassName"], DEVICE_CLASS, bridge.group(1) if bridge else "?")}
    if not re.search(r"public static android\.app\.Activity currentActivity;\s*descriptor: Landroid/app/Activity;",
                     listings[config["activityClassName"]]):
        problems.append("the activity has no `public static android.app.Activity currentActivity`: the reward "
                        "helper takes an Activity, and the bridge passes the field's declared type")
    return listings


def check_names(javap):
    keep = read(KEEP)
    manifest = read(MANIFEST)
    config = json.loads(read(CONFIG))["androidBridge"]
    for key in ("activityClassName", "applicationClassName"):
        if f'android:name="{config[key]}"' not in manifest:
            problems.append(f"the manifest does not declare {config[key]} ({key} of SDKConfig_Android)")
    for cls in (config["activityClassName"], config["applicationClassName"], config["utilsClassName"],
                "com.studio.bridge.NativeBridge", "org.libsdl.app."):
        if f"-keep class {cls}" not in keep:
            problems.append(f"no keep rule for {cls}")
    if "currentActivity" not in keep:
        problems.append("no keep rule for the activity's currentActivity field")
    sources = tree_sources()
    if sources:
        problems.extend(cross_check(sources, javap))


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


MARK = ".check_android_work"


def main():
    # A folder of its own is removed afterwards; a named one is kept for a look at the APK.
    named = len(sys.argv) > 1
    work = os.path.abspath(sys.argv[1]) if named else tempfile.mkdtemp(prefix="check_android_")
    # A named folder is emptied first, so only one this check made (its mark inside) is taken.
    mark = os.path.join(work, MARK)
    if named and os.path.exists(work) and (not os.path.isdir(work) or os.listdir(work)) and not os.path.exists(mark):
        print("check_android: %s is not a folder this check made; name a new one" % work)
        return 2
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    open(mark, "w").close()
    try:
        javap = check_java(work)
        check_names(javap)
        check_assets(work)
    finally:
        if not named:
            shutil.rmtree(work, ignore_errors=True)
    for p in problems:
        print(p)
    print("check_android: " + ("FAILED" if problems else "ok"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
