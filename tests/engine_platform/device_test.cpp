/*
 * Tests the static Device front and the Random ranges. Device forwards to a replaceable backend,
 * so a recording one is installed to show which calls reach it and how its raw answers are turned
 * into results. Passing a null backend brings the desktop one back, which the test does before it
 * ends because the backend is shared state.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/device.h"

using namespace engine;

namespace {

// Both separators, a bare language code and the older Indonesian code "in" are accepted. Chinese
// is told apart by region, and an unlisted culture gives "Unknown".
TEST(DeviceTest, CultureNamesMapToLanguageNames) {
    struct Case {
        const char* culture;
        const char* language;
    };
    const Case cases[] = {
        {"en-US", "English"},
        {"zh-CN", "ChineseSimplified"},
        {"zh-TW", "ChineseTraditional"},
        {"id-ID", "Indonesian"},
        {"in", "Indonesian"},
        {"th_TH", "Thai"},
        {"fil-PH", "Filipino"},
        {"ko-KR", "Korean"},
        {"ja", "Japanese"},
        {"vi-VN", "Vietnamese"},
        {"xx-YY", "Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(Device::LanguageNameForCulture(c.culture), c.language) << c.culture;
}

class RecordingDevice : public DeviceBackend {
public:
    // The last URL that got through Device; it stays empty while links are refused.
    std::string opened;
    int NetworkReachability() override { return 0; }
    bool OpenURL(const std::string& url) override {
        opened = url;
        return true;
    }
    std::string GetClipboard() override { return clip; }
    void SetClipboard(const std::string& t) override { clip = t; }
    std::string CultureName() override { return "th-TH"; }
    Vec2 ScreenSize() override { return {1080, 2400}; }
    Rect SafeArea() override { return {0, 80, 1080, 2240}; }
    void Vibrate(int, int) override {}
    std::string clip;
};

TEST(DeviceTest, BackendIsReplaceableAndOnlyWebLinksOpen) {
    Log::SetEchoToStderr(false);
    auto dev = std::make_unique<RecordingDevice>();
    // Ownership moves to Device on the next line, so this pointer is used only until the backend
    // is replaced.
    RecordingDevice* d = dev.get();
    Device::SetBackend(std::move(dev));
    EXPECT_FALSE(Device::IsNetworkReachable());
    EXPECT_EQ(Device::SystemLanguage(), "Thai");
    // The backend accepts whatever it is given, so a false result comes from Device itself.
    EXPECT_FALSE(Device::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Device::OpenURL("javascript:alert(1)"));
    // The scheme is matched without regard to case, and the URL is passed on unchanged.
    EXPECT_TRUE(Device::OpenURL("HTTPS://example.org/a?b=c"));
    EXPECT_EQ(d->opened, "HTTPS://example.org/a?b=c");
    Device::SetClipboard("ABC123");
    EXPECT_EQ(Device::GetClipboard(), "ABC123");
    Device::SetBackend(nullptr);
    EXPECT_TRUE(Device::IsNetworkReachable()) << "back to the desktop backend";
    Log::SetEchoToStderr(true);
}

TEST(DeviceTest, RandomRangesStayInBoundsAndRepeatWithASeed) {
    Random::Seed(42);
    int first[8];
    for (int& v : first) v = Random::Range(0, 5);
    // The same seed must replay the same eight draws.
    Random::Seed(42);
    for (int v : first) EXPECT_EQ(Random::Range(0, 5), v);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(3, 7);
        EXPECT_GE(v, 3);
        // Integer ranges leave out the upper bound, while float ranges may include it.
        EXPECT_LT(v, 7);
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
