// The phone's device backend over a real JVM, with a Java stand-in for the app's DeviceServices.
#include "engine/platform/jni/android_device.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/jni/jvm_environment.h"

namespace testing_jni {
namespace {

using engine::Rect;
using engine::Vec2;
using engine::platform::AndroidDevice;
using engine::platform::SafeAreaInside;

constexpr const char* kStandIn = "com.studio.test.DeviceServicesStandIn";

TEST(SafeAreaInside, InsetsLeaveTheirEdgesOutAndBadTextsLeaveTheWholeScreen) {
    const Vec2 screen{1080, 2400};
    const Rect whole{0, 0, 1080, 2400};
    struct Case {
        const char* insets;
        Rect expected;
    };
    // The insets read left, top, right, bottom, while the rect's y counts from the bottom edge.
    // "0,120,0,48" therefore gives y = 48 and height 2400 - 120 - 48 = 2232. Anything but four
    // plain non-negative numbers, or insets that leave no area, falls back to the whole screen.
    const Case cases[] = {
        {"0,0,0,0", whole},
        {"0,120,0,48", {0, 48, 1080, 2232}},  // a notch at the top, a gesture bar below
        {"96,0,32,0", {96, 0, 952, 2400}},
        {"", whole},
        {"0,120,0", whole},
        {"0,120,0,48,7", whole},
        {"0,120,0,48,", whole},
        {"0, 120,0,48", whole},
        {"a,b,c,d", whole},
        {"-1,0,0,0", whole},
        {"0,1200,0,1200", whole},  // nothing left
        {"0,99999999999,0,0", whole},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SafeAreaInside(screen, c.insets), c.expected) << '"' << c.insets << '"';
}

class AndroidDeviceTest : public JniTest {
protected:
    engine::platform::JavaObject Activity() {
        auto activity = Bridge().GetStaticObjectField(kActivityClass, "currentActivity");
        EXPECT_TRUE(activity) << activity.error;
        // On failure the check above is recorded and the test goes on with an empty object.
        return activity.value.value_or(engine::platform::JavaObject{});
    }
    // Sets what the Java side reports from now on. A failed ASSERT here leaves just this helper,
    // not the calling test.
    void Answer(const std::string& reachability, const std::string& insets) {
        ASSERT_TRUE(Bridge().CallStatic(kStandIn, "answer", {reachability, insets}));
    }
};

TEST_F(AndroidDeviceTest, ReachabilitySafeAreaAndPulsesComeFromJava) {
    AndroidDevice device(Bridge(), Activity(), kStandIn);
    const Vec2 screen = device.ScreenSize();
    Answer("1", "0,60,0,30");
    EXPECT_EQ(device.NetworkReachability(), 1);
    // 60 off the top and 30 off the bottom take 90 from the height, and the bottom inset becomes
    // y.
    EXPECT_EQ(device.SafeArea(), (Rect{0, 30, screen.x, screen.y - 90}));
    device.Vibrate(10, 40);
    device.Vibrate(20, 60);
    EXPECT_EQ(Bridge().GetStaticStringField(kStandIn, "pulses").value,
              "activity:main-activity 10ms@40;activity:main-activity 20ms@60;");
    // A second answer on the same device shows that the values are asked for again, not remembered
    // from the first call.
    Answer("0", "0,0,0,0");
    EXPECT_EQ(device.NetworkReachability(), 0);
    EXPECT_EQ(device.SafeArea(), (Rect{0, 0, screen.x, screen.y}));
}

TEST_F(AndroidDeviceTest, WithoutTheJavaClassItAnswersAsTheDesktop) {
    AndroidDevice device(Bridge(), Activity(), "com.studio.test.NoSuchServices");
    const Vec2 screen = device.ScreenSize();
    std::vector<std::string> warnings;
    const engine::LogSubscription subscription = engine::Log::Subscribe([&](const engine::LogEntry& e) {
        if (e.type == engine::LogType::Warning) warnings.push_back(e.message);
    });
    // Two rounds of three methods make six calls, yet three warnings are expected, so the second
    // round must add none. Reachability is asked first, which is why its warning is at index 0.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(device.NetworkReachability(), 2);
        EXPECT_EQ(device.SafeArea(), (Rect{0, 0, screen.x, screen.y}));
        device.Vibrate(10, 40);
    }
    // The subscriber writes to the local vector, so it is detached before that goes out of scope.
    engine::Log::Unsubscribe(subscription);
    ASSERT_EQ(warnings.size(), 3u) << "one warning per method, not one per call";
    EXPECT_NE(warnings[0].find("NoSuchServices.networkReachability"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace testing_jni
