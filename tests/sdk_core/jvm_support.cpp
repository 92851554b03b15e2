/*
 * Gives the tests one shared Java virtual machine and passes calls to the Java helper class
 * through it. The first TestJvm call starts the machine, and later calls return the same bridge.
 * The other functions use that bridge unchecked, so a test must first see that TestJvm is not
 * null.
 */
#include "tests/sdk_core/jvm_support.h"

#include <gtest/gtest.h>

namespace sdk_test {

engine::platform::JavaBridge* TestJvm(std::string* whyNot) {
    // Static like the bridge, so later callers get the reason too.
    static std::string error;
    // Never destroyed: a process can start one JVM only, and it lives until the process ends.
    static engine::platform::JavaBridge* bridge = [] {
#ifdef BR_SDK_TEST_JAR
        auto created = engine::platform::JavaBridge::CreateVm(
            {.classPath = BR_SDK_TEST_JAR, .checkJni = true, .extraOptions = {"-Xrs"}}, error);
        return created.release();
#else
        error = "no JDK was found at configure time";
        return static_cast<engine::platform::JavaBridge*>(nullptr);
#endif
    }();
    if (whyNot) *whyNot = error;
    return bridge;
}

std::string TakeNativeCalls() {
    auto calls = TestJvm()->CallStaticString(kRewardHelper, "takeCalls", {});
    EXPECT_TRUE(calls) << calls.error;
    return calls.value.value_or("");
}

void AnswerNext(const std::string& method, const std::vector<std::string>& payloads) {
    std::vector<std::string> texts{method};
    texts.insert(texts.end(), payloads.begin(), payloads.end());
    auto status = TestJvm()->CallStaticWithArray(kRewardHelper, "answerWith", texts);
    EXPECT_TRUE(status) << status.error;
}

}  // namespace sdk_test
