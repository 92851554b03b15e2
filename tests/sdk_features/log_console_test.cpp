// The testers' log console on the headless phone screen: capture and its cap, line colours, clear,
// copying with credentials masked after a real login, the switch's quick taps and the stored
// setting that opens the console at the next start.
#include <string>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/io/settings.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/core/bridge/platform_util_desktop.h"
#include "sdk/core/feature_actions.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/ui/lumo_log.h"
#include "sdk/ui/lumo_scroll_grid_vertical.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/top_view.h"
#include "tests/sdk_features/feature_fixture.h"

namespace feature_test {
namespace {

// Each test opens the console itself, because records are captured only while it is open.
class LogConsole : public FeatureTest {
protected:
    /// Opens the console (the start-up action) and clears what earlier steps captured.
    sdk::LumoLog* Open() {
        sdk::FeatureActions::Show(sdk::SceneType::Log);
        // The console object has to exist after these two frames. A null result is passed on, so
        // callers assert on it before use.
        Frames(2);
        sdk::LumoLog* console = sdk::LumoLog::Instance;
        EXPECT_NE(console, nullptr);
        // Lines captured while starting up would shift the indices, and the tests count from 0.
        if (console) console->ClearLog();
        return console;
    }
    /// Text widgets of the visible lines, by shown-line index.
    engine::ui::Text* VisibleLine(sdk::LumoLog* console, int index) {
        // Inactive cells are skipped, so a line that is scrolled away or cleared gives null even
        // if a cell object for it still exists.
        for (auto& ref : console->grid->cellList) {
            engine::GameObject* cell = ref.get();
            if (!cell || !cell->activeInHierarchy()) continue;
            if (cell->GetComponent<sdk::LumoScrollGridCell>()->index() == index)
                return cell->GetComponentInChildren<engine::ui::Text>();
        }
        return nullptr;
    }
    bool ConsoleOpen() { return sdk::SDKUIManager::Instance().IsShow(sdk::SceneType::Log); }
};

TEST_F(LogConsole, KeepsTheNewestThousandAndOneRecordsAndTracesOnlyForErrors) {
    sdk::LumoLog* console = Open();
    ASSERT_NE(console, nullptr);
    for (int i = 0; i < 1005; ++i) engine::Log::Info("line " + std::to_string(i));
    const sdk::LogList& list = sdk::FrameConst::logList;
    ASSERT_EQ(list.size(), 1001);
    EXPECT_EQ(list[0].message, "line 4");
    EXPECT_EQ(list[1000].message, "line 1004");

    engine::Log::Exception("boom", "at Board.Pop");
    engine::Log::Write(engine::LogType::Warning, "careful", "not kept");
    EXPECT_EQ(list[999].stackTrace, "at Board.Pop");
    EXPECT_EQ(list[1000].stackTrace, "");
    EXPECT_EQ(list[0].message, "line 6");

    // Only the visible lines have objects; the newest is shown at the bottom.
    Frames(1);
    EXPECT_EQ(console->LineCount(), 1001);
    // The grid builds cells for the visible part only, so 1001 lines must not cost 1001 objects.
    EXPECT_LT(int(console->grid->cellList.size()), 40);
    // Finding index 1000 among the visible cells without any scrolling shows that the view follows
    // the newest line.
    engine::ui::Text* last = VisibleLine(console, 1000);
    ASSERT_NE(last, nullptr);
    EXPECT_NE(last->text().find(" careful"), std::string::npos);

    // Closed, it captures nothing.
    console->Close();
    Frames(1);
    // The list outlives the console, so the reference is still valid here. Had this line been
    // captured, it would have taken index 1000 from the warning.
    engine::Log::Info("after close");
    EXPECT_EQ(list[1000].message, "careful");
}

TEST_F(LogConsole, LinesFromOtherThreadsArriveAtTheNextFrame) {
    sdk::LumoLog* console = Open();
    ASSERT_NE(console, nullptr);
    std::thread server([] {
        for (int i = 0; i < 50; ++i) engine::Log::Info("[sandbox] request " + std::to_string(i));
    });
    // Joining first means that all 50 worker lines are written before the main thread's one. The
    // list still holds a single record, because lines from other threads are held back until the
    // next frame.
    server.join();
    engine::Log::Info("main");
    EXPECT_EQ(sdk::FrameConst::logList.size(), 1);
    Frames(1);
    ASSERT_EQ(sdk::FrameConst::logList.size(), 51);
    // The main line took index 0 at once, so the worker's lines fill 1 to 50 in their own order
    // and request 49 comes last.
    EXPECT_EQ(sdk::FrameConst::logList[50].message, "[sandbox] request 49");
}

TEST_F(LogConsole, ColoursLinesByTypeAndStampsThem) {
    sdk::LumoLog* console = Open();
    ASSERT_NE(console, nullptr);
    struct Case {
        engine::LogType type;
        engine::Color colour;
    };
    // The channels are compared exactly below, with no tolerance, so a changed shade in the
    // console must be changed here as well.
    const engine::Color red{1, 0, 0, 1}, yellow{1, 0.92f, 0.016f, 1}, white = engine::Color::White();
    const Case cases[] = {{engine::LogType::Warning, yellow},
                          {engine::LogType::Exception, red},
                          {engine::LogType::Log, white},
                          {engine::LogType::Error, red},
                          {engine::LogType::Assert, white}};
    // The list was just cleared, so case i becomes shown line i. Assert is expected in white like
    // a plain log line, not in red.
    for (const Case& c : cases) engine::Log::Write(c.type, "typed line");
    Frames(1);
    for (int i = 0; i < 5; ++i) {
        engine::ui::Text* line = VisibleLine(console, i);
        ASSERT_NE(line, nullptr) << i;
        EXPECT_EQ(line->color.r, cases[i].colour.r) << i;
        EXPECT_EQ(line->color.g, cases[i].colour.g) << i;
        EXPECT_EQ(line->color.b, cases[i].colour.b) << i;
        EXPECT_EQ(line->color.a, 1.0f) << i;
        // "yyyy-MM-dd HH:mm:ss " then the message.
        const std::string& text = line->text();
        // The stamp takes 19 characters, one space follows and the message has 10, which makes 30.
        // Cutting at 19 keeps the space, so the separator is checked too.
        ASSERT_EQ(text.size(), 20u + 10u) << text;
        EXPECT_EQ(text[4], '-');
        EXPECT_EQ(text[13], ':');
        EXPECT_EQ(text.substr(19), " typed line");
    }
}

TEST_F(LogConsole, ClearEmptiesTheListAndTheLines) {
    sdk::LumoLog* console = Open();
    ASSERT_NE(console, nullptr);
    for (int i = 0; i < 30; ++i) engine::Log::Info("x");
    Frames(1);
    // Without this check the null results after the clear would prove nothing, since the lines
    // might not have been visible at all.
    ASSERT_NE(VisibleLine(console, 29), nullptr);
    console->ClearLog();
    Frames(1);
    EXPECT_EQ(sdk::FrameConst::logList.size(), 0);
    EXPECT_EQ(console->LineCount(), 0);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(VisibleLine(console, i), nullptr) << i;
    engine::Log::Info("fresh");
    Frames(1);
    EXPECT_EQ(console->LineCount(), 1);
    // The clipboard is emptied first so that the text read back can only come from CopyLog. The
    // copy holds the bare message and a line break, without the time stamp shown on screen.
    engine::Device::SetClipboard("");
    console->CopyLog();
    EXPECT_EQ(engine::Device::GetClipboard(), "fresh\n");
}

TEST_F(LogConsole, CopiesAfterALoginWithEveryCredentialMasked) {
    sdk::LumoLog* console = Open();
    ASSERT_NE(console, nullptr);
    // The console is already open at this point, so the login's own requests and replies are
    // captured along with the lines written below.
    StartServerAndLogin();
    ASSERT_TRUE(sdk::FrameConst::loginInfo);
    const std::string token = sdk::FrameConst::loginInfo->accountDto.accessToken;
    const std::string authorization = sdk::FrameConst::AdHeader.value_or("");
    const std::string deviceId = sdk::PlatformUtilDesktop::DeviceId();
    // An empty secret would be found in every text and a very short one could match by chance, so
    // the absence checks below need values of some length.
    ASSERT_GE(token.size(), 6u);
    ASSERT_GE(authorization.size(), 6u);
    // Lines that bypass the SDK's log are masked by the console itself.
    engine::Log::Info("GET http://127.0.0.1/api/assist/update_country?pw=4321&userId=7&country=TH");
    engine::Log::Info("raw {\"accessToken\":\"" + token + "\"} auth " + authorization + " dev " + deviceId);

    engine::Device::SetClipboard("");
    console->CopyLog();
    const std::string copied = engine::Device::GetClipboard();
    // An empty copy would pass every absence check, so the login request has to be in it first.
    ASSERT_NE(copied.find("/api/account/login"), std::string::npos) << "the login was not captured";
    for (const std::string& secret : {token, authorization, deviceId, std::string("pw=4321")})
        EXPECT_EQ(copied.find(secret), std::string::npos) << secret << " leaked into\n" << copied;
    // The parameter name stays and its value turns into six asterisks, so pw=4321 is copied as
    // pw=******.
    EXPECT_NE(copied.find("pw=******"), std::string::npos);

    // The console was opened before the login, so the config text is refreshed before it is
    // copied. The heading searched for below means login information.
    console->ResetConfigInfo();
    engine::Device::SetClipboard("");
    console->CopyConfig();
    const std::string config = engine::Device::GetClipboard();
    EXPECT_NE(config.find("登陆信息"), std::string::npos) << config;
    for (const std::string& secret : {token, authorization, deviceId})
        EXPECT_EQ(config.find(secret), std::string::npos) << secret << " leaked into\n" << config;
    // The masking holds for the lines kept in the console as well as for the copied text.
    for (int i = 0; i < console->LineCount(); ++i)
        EXPECT_EQ(console->LineText(i).find(token), std::string::npos);
}

TEST_F(LogConsole, ConfigTextWithoutLoginEndsWithTheRedLine) {
    sdk::LumoLog* console = Open();
    ASSERT_NE(console, nullptr);
    const std::string text = console->configText->text();
    // The red line says that the player is not logged in or that the login failed. The length is
    // asserted before the subtraction, which would otherwise wrap around on a shorter text.
    const std::string tail = "<color=#FF0000>未登录或登陆失败</color>\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(LogConsole, ThreeQuickTapsCloseForGoodSlowTapsToggleThePanel) {
    // The setting starts at 1 so that the 0 written by the quick taps can be told from a value
    // that was missing all along.
    engine::Settings::SetInt(sdk::LumoLog::kOpenKey, 1);
    sdk::LumoLog* console = Open();
    ASSERT_NE(console, nullptr);
    engine::GameObject* panel = console->logRoot;
    engine::GameObject* button = console->switchBtn->gameObject();
    for (int i = 0; i < 3; ++i) {
        Tap(button);
        Frames(20);  // a third of a second apart
        // The panel starts open, so the taps leave it hidden, shown and hidden again. Three slow
        // taps must neither close the console nor touch the setting.
        EXPECT_EQ(panel->activeSelf(), i % 2 == 1) << "after slow tap " << i + 1;
    }
    EXPECT_TRUE(ConsoleOpen());
    EXPECT_EQ(engine::Settings::GetInt(sdk::LumoLog::kOpenKey), 1);

    // This gap keeps the last slow tap from being counted as the first of the quick ones.
    Frames(20);
    for (int i = 0; i < 3; ++i) Tap(button);  // two frames each
    Frames(1);
    EXPECT_FALSE(ConsoleOpen());
    EXPECT_EQ(sdk::LumoLog::Instance, nullptr);
    EXPECT_EQ(engine::Settings::GetInt(sdk::LumoLog::kOpenKey), 0);
}

// Folded to its switch button the console is out of the way, so the back key goes past it.
TEST_F(LogConsole, TheBackKeyClosesTheOpenPanelAndPassesTheFoldedOne) {
    for (bool folded : {false, true}) {
        SCOPED_TRACE(folded ? "folded" : "open");
        sdk::LumoLog* console = Open();
        ASSERT_NE(console, nullptr);
        if (folded) {
            Frames(20);
            Tap(console->switchBtn->gameObject());
            ASSERT_FALSE(console->logRoot->activeSelf());
        }
        // CloseTopView returns whether a view took the key. The open panel takes it and closes,
        // while the folded one lets it pass and stays.
        EXPECT_EQ(sdk::CloseTopView(), !folded) << "the key is taken only by the open panel";
        Frames(1);
        EXPECT_EQ(ConsoleOpen(), folded);
        // The folded round leaves the console up, so it is removed before anything else runs.
        sdk::SDKUIManager::Instance().DestroyView(sdk::SceneType::Log);
        Frames(1);
    }
}

TEST_F(LogConsole, TheGestureOpensItNowAndAtTheNextStart) {
    EXPECT_FALSE(ConsoleOpen());
    sdk::LumoLog::OpenByGesture();
    Frames(1);
    EXPECT_TRUE(ConsoleOpen());
    EXPECT_EQ(engine::Settings::GetInt(sdk::LumoLog::kOpenKey), 1);

    // The next start: a new SDK root opens it by itself.
    sdk::SDKUIManager::Instance().DestroyView(sdk::SceneType::Log);
    // The stored setting outlives the SDK root, so destroying the root and creating another in the
    // same process stands for a restart.
    engine::DestroyImmediate(gaming->gameObject());
    Frames(1);
    // The console has to be gone here, otherwise the check after Create could be met by the old
    // one.
    ASSERT_FALSE(ConsoleOpen());
    gaming = sdk::SDKGaming::Create();
    Frames(1);
    EXPECT_TRUE(ConsoleOpen());

    // The same restart with the setting at 0 shows that it is the setting, not the new root, that
    // opens the console.
    engine::Settings::SetInt(sdk::LumoLog::kOpenKey, 0);
    sdk::SDKUIManager::Instance().DestroyView(sdk::SceneType::Log);
    engine::DestroyImmediate(gaming->gameObject());
    Frames(1);
    gaming = sdk::SDKGaming::Create();
    Frames(1);
    EXPECT_FALSE(ConsoleOpen());
}

}  // namespace
}  // namespace feature_test
