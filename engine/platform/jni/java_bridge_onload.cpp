// Entry of a host JVM that loads the game as a library (Android's System.loadLibrary): the natives
// are bound before any Java code runs, so a message sent from Application.onCreate is queued.
// Only linked where JavaBridge::AttachHost is used.
#ifdef BR_HAVE_JNI
#include <SDL_log.h>

#include <atomic>
#include <string>

#include "engine/platform/jni/java_bridge.h"
#include "engine/platform/jni/java_natives.h"
#include "engine/platform/jni/jni_support.h"

namespace {
std::atomic<JavaVM*> gHostVm{nullptr};
}

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // Before any lookup, so a failure's log names the Java exception, not just that there was one.
    engine::platform::jni::InitExceptionText(env);
    const std::string className =
        engine::platform::jni::SlashedName(engine::platform::JavaBridge::kMessageClass);
    jclass bridge = env->FindClass(className.c_str());
    std::string error;
    if (!bridge) {
        error = "cannot load class " + className + ": " + engine::platform::jni::TakeException(env);
    } else if (engine::platform::jni::RegisterBridgeNatives(env, bridge, error)) {
        env->DeleteLocalRef(bridge);
        gHostVm = vm;
        return JNI_VERSION_1_6;
    }
    // A build without the bridge's Java class (or one a shrinker renamed) must not start half-working.
    SDL_Log("JNI_OnLoad: %s", error.c_str());
    return JNI_ERR;
}

namespace engine::platform {

std::unique_ptr<JavaBridge> JavaBridge::AttachHost(std::string& error) {
    JavaVM* vm = gHostVm.load();
    if (!vm) {
        error = "no JVM has loaded this library (JNI_OnLoad did not run)";
        return nullptr;
    }
    return Attach(vm, error);
}

}  // namespace engine::platform
#endif
