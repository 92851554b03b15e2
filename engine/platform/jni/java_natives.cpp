/*
 * Connects the Java class's native method to the process-wide message queue: registration binds
 * the table's entry, and each later call from Java copies its texts and queues them.
 */
#ifdef BR_HAVE_JNI
#include "engine/platform/jni/java_natives.h"

#include "engine/platform/jni/java_bridge.h"
#include "engine/platform/jni/java_message_queue.h"
#include "engine/platform/jni/jni_support.h"

namespace engine::platform::jni {
namespace {

void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring message) {
    try {
        // Runs on the calling Java thread. The texts are copied into C++ strings first, so no Java
        // reference outlives the call; a null text is queued as empty.
        JavaMessageQueue::Process().Push(
            {FromJavaString(env, object), FromJavaString(env, method), FromJavaString(env, message)});
    } catch (...) {
        // Nothing may unwind into the JVM; a message that cannot be stored is lost.
    }
}

// Name and signature (three Strings, returning void) must match the Java declaration, or
// registration fails.
const JNINativeMethod kNativeMethods[] = {
    {const_cast<char*>("sendMessage"),
     const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
     reinterpret_cast<void*>(&NativeSendMessage)},
};

}  // namespace

bool RegisterBridgeNatives(JNIEnv* env, jclass bridgeClass, std::string& error) {
    // The count must equal the number of table entries.
    if (env->RegisterNatives(bridgeClass, kNativeMethods, 1) == JNI_OK) return true;
    // A failed registration can leave a Java exception pending; TakeException clears it while
    // adding its text.
    error = "could not register " + std::string(JavaBridge::kMessageClass) +
            ".sendMessage: " + TakeException(env);
    return false;
}

}  // namespace engine::platform::jni
#endif
