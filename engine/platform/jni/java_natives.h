// The natives of the bridge's Java class, registered once per class loader (by JNI_OnLoad on a host
// that loads this library, or when a bridge attaches).
#pragma once
#ifdef BR_HAVE_JNI
#include <jni.h>

#include <string>

namespace engine::platform::jni {

/// Binds NativeBridge.sendMessage of `bridgeClass` to the process's message queue.
bool RegisterBridgeNatives(JNIEnv* env, jclass bridgeClass, std::string& error);

}  // namespace engine::platform::jni
#endif
