// The one JVM of a test process, started by the first test that needs it, with the Java stand-in
// for the native part on its class path.
#pragma once
#include <string>
#include <vector>

#include "engine/platform/jni/java_bridge.h"

namespace sdk_test {

inline constexpr const char* kRewardHelper = "com.studio.sdktest.RewardHelper";
inline constexpr const char* kGameActivity = "com.studio.sdktest.GameActivity";

/// The bridge over the process's JVM, or null (with the reason) when there is none.
engine::platform::JavaBridge* TestJvm(std::string* whyNot = nullptr);
/// The stand-in's recorded calls since the last take, one per line.
std::string TakeNativeCalls();
/// Scripts the answers of the next call of a native method.
void AnswerNext(const std::string& method, const std::vector<std::string>& payloads);

}  // namespace sdk_test
