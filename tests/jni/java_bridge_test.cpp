/*
 * Drives static Java calls, static field reads and failure reports through the shared bridge, and
 * compares them with what a Java helper says it received. The helper logs its calls; a test makes
 * a call, then takes the log, which empties it, so each comparison covers just the calls since the
 * last take. Results test false on failure and carry an error text instead of throwing. All
 * fixture tests use one JVM, so no test may leave a Java exception pending for the next.
 */
#include "engine/platform/jni/java_bridge.h"

#include <thread>
#include <utility>

#include "tests/jni/jvm_environment.h"

namespace testing_jni {
namespace {

using engine::platform::JavaArg;
using engine::platform::JavaObject;

class JavaCallTest : public JniTest {
protected:
    // A failed read is reported here but does not end the calling test, because the caller gets a
    // null object instead. A test that can't go on without the activity has to assert on IsNull()
    // itself.
    JavaObject Activity() {
        auto activity = Bridge().GetStaticObjectField(kActivityClass, "currentActivity");
        EXPECT_TRUE(activity) << activity.error;
        return activity.value.value_or(JavaObject{});
    }
};

TEST_F(JavaCallTest, CallsReachJavaWithNamesAndArgumentsInOrder) {
    const JavaObject activity = Activity();
    ASSERT_FALSE(activity.IsNull());
    EXPECT_EQ(activity.Descriptor(), "Lcom/studio/test/HostActivity;");
    struct Case {
        const char* method;
        std::vector<JavaArg> args;
        std::string recorded;
    };
    // Expected texts are the method name and the arguments joined by ", ", so the empty last
    // argument of sdkInit still shows as ", )". The two takeObject rows give the same activity
    // another declared type, once by descriptor and once by dotted class name; methods are looked
    // up by the declared argument types, so the activity has to be presented as an Object there.
    const Case cases[] = {
        {"copyToClipBoard",
         {activity, std::string("邀请码 ABC")},
         "copyToClipBoard(activity:main-activity, 邀请码 ABC)"},
        {"addUserScore",
         {std::string("sys"), std::string("coin"), std::string("backup"), std::string("12.5"),
          std::string("3")},
         "addUserScore(sys, coin, backup, 12.5, 3)"},
        {"playAd",
         {activity, std::string("main_reward"), std::string("1"), std::string("0"), std::string("4")},
         "playAd(activity:main-activity, main_reward, 1, 0, 4)"},
        {"takeObject", {activity.As("Ljava/lang/Object;")}, "takeObject(activity:main-activity)"},
        {"takeObject", {activity.AsClass("java.lang.Object")}, "takeObject(activity:main-activity)"},
        {"sdkInit",
         {std::string(R"({"appId":"x","isDebug":true})"), std::string("")},
         R"(sdkInit({"appId":"x","isDebug":true}, ))"},
    };
    for (const Case& c : cases) {
        // The class is named with slashes here and with dots in kHelper; both forms must reach the
        // same helper, whose log is read on the next lines.
        const auto status = Bridge().CallStatic("com/studio/test/NativeHelper", c.method, c.args);
        EXPECT_TRUE(status) << c.method << ": " << status.error;
        EXPECT_EQ(TakeCalls(), c.recorded);
    }
}

TEST_F(JavaCallTest, AStringArrayArrivesAsOneArgument) {
    // The empty second element has to survive as ", ," in the log. An empty list further down is
    // still one argument, an array of length zero, and not a call without arguments.
    const auto status = Bridge().CallStaticWithArray(kHelper, "takeArray", {"a", "", "币", "🎉"});
    EXPECT_TRUE(status) << status.error;
    EXPECT_EQ(TakeCalls(), "takeArray(a, , 币, 🎉)");
    EXPECT_TRUE(Bridge().CallStaticWithArray(kHelper, "takeArray", {}));
    EXPECT_EQ(TakeCalls(), "takeArray()");
}

TEST_F(JavaCallTest, TextsCrossAsRealUnicodeBothWays) {
    // Java's own count of UTF-16 units and code points shows what it received.
    struct Case {
        std::string text;
        std::string javaView;
    };
    // The Java view reads units:codepoints:text, so "🎉x" gives 3:2, two units for the emoji and
    // one for x. The row with an embedded NUL passes explicit lengths, since a plain literal would
    // end at the NUL: 3 bytes go in, and 4 bytes of "3:3:" plus those 3 make 7.
    const Case cases[] = {
        {"plain", "5:5:plain"},
        {"中文", "2:2:中文"},
        {"ภาษาไทย", "7:7:ภาษาไทย"},
        {"🎉x", "3:2:🎉x"},  // outside the BMP: a surrogate pair, which modified UTF-8 would mangle
        {std::string("a\0b", 3), std::string("3:3:a\0b", 7)},
        {"", "0:0:"},
    };
    for (const Case& c : cases) {
        const auto answer = Bridge().CallStaticString(kHelper, "describe", {c.text});
        ASSERT_TRUE(answer) << answer.error;
        EXPECT_EQ(*answer.value, c.javaView);
    }
}

TEST_F(JavaCallTest, ReadsReturnValuesAndStaticFields) {
    const auto version = Bridge().CallStaticInt(kHelper, "getVersionCode", {Activity()});
    ASSERT_TRUE(version) << version.error;
    EXPECT_EQ(*version.value, 42);
    EXPECT_EQ(TakeCalls(), "getVersionCode(activity:main-activity)");

    EXPECT_EQ(Bridge().GetStaticStringField(kHelper, "versionName").value, "1.2.3-测试");
    // Comparing the optional value with "" also proves that the read succeeded, because an empty
    // optional never equals a string.
    EXPECT_EQ(Bridge().GetStaticStringField(kHelper, "nullText").value, "");
    EXPECT_EQ(Bridge().CallStaticString(kHelper, "nothing", {}).value, "");
    // A null object field is a successful read that yields a null JavaObject; the status is false
    // only when the field can't be read.
    const auto none = Bridge().GetStaticObjectField(kActivityClass, "noActivity");
    ASSERT_TRUE(none) << none.error;
    EXPECT_TRUE(none.value->IsNull());
}

TEST_F(JavaCallTest, FailuresComeBackAsTextsAndLeaveTheBridgeUsable) {
    struct Case {
        const char* name;
        // Held as a function so that the failing call runs inside the loop, directly before the
        // call that checks the bridge still works.
        std::function<std::string()> run;  // the error text
        std::string expected;
    };
    auto& bridge = Bridge();
    // A lookup failure quotes the signature built from the arguments given, with V for the void
    // return. One string passed to copyToClipBoard therefore searches for (Ljava/lang/String;)V,
    // and a wrong argument list reads just like an unknown method.
    const Case cases[] = {
        {"Java exception", [&] { return bridge.CallStatic(kHelper, "fail", {std::string("boom 炸")}).error; },
         "java.lang.IllegalStateException: boom 炸"},
        {"exception in a value call",
         [&] { return bridge.CallStaticString(kHelper, "failText", {std::string("x")}).error; },
         "java.lang.UnsupportedOperationException: x"},
        {"missing method", [&] { return bridge.CallStatic(kHelper, "nope", {}).error; },
         "no static method nope()V in com.studio.test.NativeHelper"},
        {"wrong argument list",
         [&] { return bridge.CallStatic(kHelper, "copyToClipBoard", {std::string("no activity")}).error; },
         "no static method copyToClipBoard(Ljava/lang/String;)V in com.studio.test.NativeHelper"},
        {"missing class", [&] { return bridge.CallStatic("com.studio.test.Missing", "call", {}).error; },
         "cannot load class com.studio.test.Missing: java.lang.ClassNotFoundException: "
         "com.studio.test.Missing"},
        {"exception with a cause",
         [&] { return bridge.CallStatic(kHelper, "failWithCause", {std::string("bad code")}).error; },
         "java.lang.RuntimeException: outer; caused by java.lang.IllegalArgumentException: bad code"},
        {"missing field", [&] { return bridge.GetStaticStringField(kHelper, "nope").error; },
         "no static String field nope in com.studio.test.NativeHelper"},
        {"object not of its declared type",  // JNI would hand Java an activity as a String
         [&] {
             // The relabelled activity matches the signature of describe, so the method lookup
             // alone would let it through. The check of the object against its declared type has
             // to stop it before the call; arguments are counted from 1.
             return bridge.CallStaticString(kHelper, "describe", {Activity().As("Ljava/lang/String;")}).error;
         },
         "argument 1 is not an instance of Ljava/lang/String;"},
        {"primitive field as object",
         [&] { return bridge.GetStaticObjectField(kHelper, "versionNumber").error; },
         "field versionNumber of com.studio.test.NativeHelper is not an object"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.run(), c.expected) << c.name;
        // Nothing is left pending: the next call works.
        EXPECT_EQ(bridge.GetStaticStringField(kHelper, "versionName").value, "1.2.3-测试") << c.name;
    }
}

TEST_F(JavaCallTest, AClassWhoseInitialiserThrowsFailsEveryTime) {
    // The first use names the initialiser's fault; later uses find the class unusable.
    const std::string first = Bridge().CallStatic("com.studio.test.BrokenHelper", "call", {}).error;
    // A find result of 0 means the text starts with "cannot "; the wording after it may differ
    // between the first and later uses.
    EXPECT_EQ(first.find("cannot "), 0u) << first;
    EXPECT_NE(first.find("com.studio.test.BrokenHelper"), std::string::npos) << first;
    static bool firstInProcess = true;
    // A JVM runs a class initialiser once, so the exception it threw is named only at the first
    // use in the process. The static flag limits this check to the first run when the test is
    // repeated in one process.
    if (std::exchange(firstInProcess, false)) {
        EXPECT_NE(first.find("java.lang.IllegalStateException: init failed"), std::string::npos) << first;
    }
    const std::string again = Bridge().CallStatic("com.studio.test.BrokenHelper", "call", {}).error;
    EXPECT_EQ(again.find("cannot "), 0u) << again;
}

TEST_F(JavaCallTest, NativeThreadsAttachThemselves) {
    // Sized before any thread starts, so each thread writes its own element and the vector never
    // reallocates under them. The loop index is captured by value because it changes while the
    // threads run.
    std::vector<std::string> errors(4);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&, i] {
            errors[i] = Bridge()
                            .CallStatic(kHelper, "addUserScore",
                                        {std::string("t"), std::string("c"), std::string("b"),
                                         std::to_string(i), std::string("id")})
                            .error;
        });
    }
    for (auto& t : threads) t.join();
    for (const auto& e : errors) EXPECT_EQ(e, "");
    // Taken after the joins, when all four calls have returned. The threads may log in any order,
    // so each call is searched for by its number, 0 to 3, instead of comparing the whole log.
    const std::string calls = TakeCalls();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(calls.find("addUserScore(t, c, b, " + std::to_string(i) + ", id)"), std::string::npos)
            << calls;
    }
}

#ifndef BR_HAVE_JNI
// Uses no fixture, because JniTest skips its tests when there is no bridge, and that is the very
// state checked here.
TEST(JavaBridgeWithoutJdk, CreationFailsWithAReasonInsteadOfCrashing) {
    std::string error;
    EXPECT_EQ(engine::platform::JavaBridge::CreateVm({}, error), nullptr);
    EXPECT_EQ(error, "Java bridge unavailable: built without a JDK");
    EXPECT_EQ(engine::platform::JavaBridge::Attach(nullptr, error), nullptr);
}
#endif

}  // namespace
}  // namespace testing_jni
