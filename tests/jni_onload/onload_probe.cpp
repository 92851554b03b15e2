// The library OnLoadProbe.java loads: the bridge as an app links it, plus one native that attaches
// to the JVM kept by JNI_OnLoad and reports the messages Java sent before.
#include <jni.h>

#include <string>

#include "engine/platform/jni/java_bridge.h"

extern "C" JNIEXPORT jstring JNICALL Java_com_studio_test_OnLoadProbe_drain(JNIEnv* env, jclass) {
    std::string error;
    auto bridge = engine::platform::JavaBridge::AttachHost(error);
    std::string out = bridge ? "" : "no bridge: " + error;
    if (bridge)
        bridge->DrainMessages(
            [&](const std::string& object, const std::string& method, const std::string& message) {
                out += object + "." + method + "(" + message + ")";
            });
    return env->NewStringUTF(out.c_str());
}
