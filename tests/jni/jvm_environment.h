// The one JVM of the test process and a fixture that gives each test a clean helper.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/jni/java_bridge.h"

namespace testing_jni {

inline constexpr const char* kHelper = "com.studio.test.NativeHelper";
inline constexpr const char* kActivityClass = "com.studio.test.HostActivity";

/// The bridge over the process's JVM, or null when none could start (see StartError).
engine::platform::JavaBridge* SharedBridge();
/// Why there is no JVM: no JDK at configure time, or the start failure.
const std::string& StartError();

/// Skips when there is no JVM; otherwise starts every test with no recorded calls or messages.
class JniTest : public ::testing::Test {
protected:
    void SetUp() override;
    /// Fails the test if the JVM reported JNI misuse (-Xcheck:jni) while it ran.
    void TearDown() override;
    engine::platform::JavaBridge& Bridge() { return *SharedBridge(); }
    /// The helper's recorded calls since the last take, one per line.
    std::string TakeCalls();
    /// Returns once every answer thread the helper started has sent its messages.
    void AwaitAnswers();

private:
    size_t outputBefore_ = 0;
};

}  // namespace testing_jni
