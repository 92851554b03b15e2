/*
 * Starts the JVM before the first test, shares its bridge with all tests and cleans up between
 * them. The global environment fills either gBridge or gError, and the fixture skips its tests
 * when there is no bridge. JVM output grows in one string for the whole process; each test notes
 * its length at the start and examines just what was added.
 */
#include "tests/jni/jvm_environment.h"

#include <cstdio>
#include <mutex>

namespace testing_jni {

using engine::platform::JavaBridge;

namespace {

std::unique_ptr<JavaBridge> gBridge;
std::string gError;
std::mutex gOutputMutex;
std::string gVmOutput;

// Keeps what the JVM prints (and still shows it), so tests can fail on -Xcheck:jni reports.
[[maybe_unused]] void CollectVmOutput(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    // The lock keeps an append from running while VmOutput copies the string.
    std::lock_guard lock(gOutputMutex);
    gVmOutput += text;
}

std::string VmOutput() {
    std::lock_guard lock(gOutputMutex);
    return gVmOutput;
}

// A process can start one JVM only, so it starts once here, before the first test.
class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
#ifdef BR_JNI_TEST_JAR
        gBridge = JavaBridge::CreateVm({.classPath = BR_JNI_TEST_JAR,
                                        .checkJni = true,
                                        .extraOptions = {"-Xrs"},
                                        .output = &CollectVmOutput},
                                       gError);
#else
        gError = "no JDK was found at configure time";
#endif
    }
};

// Initialised before main runs, so the environment is registered in time; GoogleTest takes
// ownership of it.
[[maybe_unused]] auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

}  // namespace

JavaBridge* SharedBridge() {
    return gBridge.get();
}
const std::string& StartError() {
    return gError;
}

// The order matters: waiting first keeps late threads from adding calls or messages after the
// clearing, and the output length is noted last so that the cleaning itself isn't charged to the
// test.
void JniTest::SetUp() {
    if (!SharedBridge()) GTEST_SKIP() << "Java bridge tests skipped: " << StartError();
    AwaitAnswers();
    TakeCalls();
    Bridge().DrainMessages([](auto&, auto&, auto&) {});
    outputBefore_ = VmOutput().size();
}

void JniTest::TearDown() {
    // TearDown runs even after SetUp has skipped the test.
    if (!SharedBridge()) return;
    const std::string during = VmOutput().substr(outputBefore_);
    EXPECT_EQ(during.find("in native method"), std::string::npos) << "the JVM reported JNI misuse:\n"
                                                                  << during;
}

std::string JniTest::TakeCalls() {
    auto calls = Bridge().CallStaticString(kHelper, "takeCalls", {});
    EXPECT_TRUE(calls) << calls.error;
    return calls.value.value_or("");
}

void JniTest::AwaitAnswers() {
    auto status = Bridge().CallStatic(kHelper, "awaitAnswers", {});
    EXPECT_TRUE(status) << status.error;
}

}  // namespace testing_jni
