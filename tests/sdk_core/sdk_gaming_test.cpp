// The SDK root: callback identifiers, message routing, native message delivery, start and pause
// times, and the timer pumps.
#include "engine/core/game_object.h"
#include "engine/io/settings.h"
#include "engine/platform/jni/java_message_queue.h"
#include "foundation/timer/timer_manager.h"
#include "sdk/core/bridge/callback_message.h"
#include "sdk/core/date_time_text.h"
#include "sdk/core/server/frame_const.h"
#include "tests/sdk_core/sdk_fixture.h"

namespace sdk_test {
namespace {

using sdk::SDKGaming;

// Drives the SDK root object through text messages and stepped frames. A message is an identifier,
// a bar and a payload; the identifier selects a function registered with bindCallBack, and the
// payload is handed to it. Messages arrive either by a direct SDKCallBack, which answers at once,
// or through the Java message queue, which is emptied when a frame runs. The plain TEST cases
// check the text helpers alone and need no engine.
class SdkGamingTest : public SdkTest {};

TEST(CallbackMessageTest, PayloadKeepsUpToThreePiecesAfterTheIdentifier) {
    struct Case {
        std::string message, identifier, payload;
    };
    // Splitting stops after the identifier and three pieces, so "7|a|b|c|d" gives the payload
    // "a|b|c" and loses "d". A missing bar and a trailing bar both give an empty payload, and a
    // leading bar gives an empty identifier.
    const Case cases[] = {
        {R"(7|1|{"a":1}|abc)", "7", R"(1|{"a":1}|abc)"},
        {"7|0", "7", "0"},
        {"7", "7", ""},
        {"7|a|b|c|d", "7", "a|b|c"},
        {"7|", "7", ""},
        {"|1", "", "1"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const sdk::CallbackMessage m = sdk::SplitCallbackMessage(c.message);
        EXPECT_EQ(m.identifier, c.identifier) << c.message;
        EXPECT_EQ(m.payload, c.payload) << c.message;
    }
}

// The whole first piece decides the kind, so "10" is Other although it begins with the success
// digit. Piece counts the status as 0, which makes "y" piece 2 of "1|x|y"; a piece beyond the end
// reads as empty text.
TEST(CallbackMessageTest, AnswerStatusIsTheFirstPiece) {
    EXPECT_EQ(sdk::ReadAnswer("1|x|y").kind, sdk::AnswerKind::Success);
    EXPECT_EQ(sdk::ReadAnswer("1|x|y").Piece(2), "y");
    EXPECT_EQ(sdk::ReadAnswer("0").kind, sdk::AnswerKind::Failure);
    EXPECT_EQ(sdk::ReadAnswer("2|x").kind, sdk::AnswerKind::Other);
    EXPECT_EQ(sdk::ReadAnswer("").kind, sdk::AnswerKind::Other);
    EXPECT_EQ(sdk::ReadAnswer("10").kind, sdk::AnswerKind::Other);
    EXPECT_EQ(sdk::ReadAnswer("1").Piece(1), "");
}

TEST_F(SdkGamingTest, IdentifiersCountFromOneAndRouteEveryAnswer) {
    std::vector<std::string> got;
    const std::string first = gaming->bindCallBack([&](const std::string& p) { got.push_back("a:" + p); });
    const std::string second = gaming->bindCallBack([&](const std::string& p) { got.push_back("b:" + p); });
    EXPECT_EQ(first, "1");
    EXPECT_EQ(second, "2");
    // An advertisement answers several times on one identifier.
    gaming->SDKCallBack("2|loadShow");
    gaming->SDKCallBack("1|1|{\"a\":1}|abc");
    // An answer does not use up the binding: identifier 2 is served again after its earlier
    // message.
    gaming->SDKCallBack("2|close");
    EXPECT_EQ(got, (std::vector<std::string>{"b:loadShow", "a:1|{\"a\":1}|abc", "b:close"}));
    EXPECT_TRUE(Logged("Sdk回调=2|loadShow"));

    // An identifier nobody bound is logged and reaches no callback, so the count stays at three.
    gaming->SDKCallBack("9|1");
    EXPECT_TRUE(Logged("not find call-> 9"));
    EXPECT_EQ(got.size(), 3u);
}

TEST_F(SdkGamingTest, ACallbackThatThrowsStaysInside) {
    const std::string id =
        gaming->bindCallBack([](const std::string&) { throw std::runtime_error("broken"); });
    // SDKCallBack catches what a callback throws and logs its text, so a failing handler cannot
    // unwind into the sender.
    EXPECT_NO_THROW(gaming->SDKCallBack(id + "|1"));
    EXPECT_TRUE(Logged("broken"));
}

TEST_F(SdkGamingTest, NativeMessagesAreDeliveredAtTheNextFrame) {
    std::vector<std::string> got;
    const std::string id = gaming->bindCallBack([&](const std::string& p) { got.push_back(p); });
    auto& queue = engine::platform::JavaMessageQueue::Process();
    queue.Push({"SDKGaming", "SDKCallBack", id + "|loadShow"});
    // A message for an unknown receiver is dropped with a log line and must not hold up the one
    // queued behind it.
    queue.Push({"Elsewhere", "SDKCallBack", id + "|lost"});
    queue.Push({"SDKGaming", "SDKCallBack", id + "|close"});
    EXPECT_TRUE(got.empty()) << "nothing runs on the sending thread";
    Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"loadShow", "close"}));
    EXPECT_TRUE(Logged("no receiver for the native message to Elsewhere.SDKCallBack"));
}

TEST_F(SdkGamingTest, LoginAnswersAreLoggedWithCredentialsMasked) {
    const std::string id = gaming->bindCallBack([](const std::string&) {}, true);
    // Two secrets sit in different places: one inside the JSON piece, one as the bare last piece.
    // Masking must cover both and leave harmless fields such as userId readable.
    gaming->SDKCallBack(id + R"(|1|{"accountDto":{"accessToken":"tok-SECRET-1","userId":3}}|auth-SECRET-2)");
    const std::string log = LogText();
    EXPECT_EQ(log.find("tok-SECRET-1"), std::string::npos) << log;
    EXPECT_EQ(log.find("auth-SECRET-2"), std::string::npos) << log;
    EXPECT_TRUE(Logged(R"("accessToken":"******","userId":3}}|******)")) << log;
}

TEST_F(SdkGamingTest, StoresStartTimeOnCreationAndPauseTimeOnPause) {
    const std::string start = engine::Settings::GetString(sdk::FrameConst::SDK_GAME_START_TIME);
    EXPECT_TRUE(sdk::ParseLocalDateTime(start).has_value()) << start;
    EXPECT_TRUE(engine::Settings::GetString(sdk::FrameConst::SDK_GAME_PAUSE_TIME).empty());
    eng->SetPaused(true);
    EXPECT_TRUE(Logged("the app pause status:True"));
    const std::string paused = engine::Settings::GetString(sdk::FrameConst::SDK_GAME_PAUSE_TIME);
    EXPECT_TRUE(sdk::ParseLocalDateTime(paused).has_value()) << paused;
    // The key is removed so that a write during resuming would show up as a key that exists again.
    engine::Settings::DeleteKey(sdk::FrameConst::SDK_GAME_PAUSE_TIME);
    eng->SetPaused(false);
    EXPECT_TRUE(Logged("the app pause status:False"));
    EXPECT_FALSE(engine::Settings::HasKey(sdk::FrameConst::SDK_GAME_PAUSE_TIME)) << "resuming stores nothing";
    EXPECT_TRUE(gaming->gameObject()->keptOnLoad());
}

TEST_F(SdkGamingTest, PumpsGameTimeTimersEveryFrameAndRealTimeTimersAtTheFixedStep) {
    auto& timers = foundation::TimerManager::Instance();
    int delta = 0, delay = 0;
    timers.CallActionDelta([&] { ++delta; }, 0.5f, 2);
    timers.CallActionDelay([&] { ++delay; }, 0.5f, 1);
    // The clock steps 60 frames a second, so 29 frames are about 0.48 s, just short of the 0.5 s
    // interval; three more cross it.
    Frames(29);
    EXPECT_EQ(delta, 0);
    EXPECT_EQ(delay, 0);
    Frames(3);
    EXPECT_EQ(delta, 1);
    EXPECT_EQ(delay, 1);
    // After 72 frames, 1.2 s, two intervals have passed. The first timer has fired twice, while
    // the second, limited to one run, has not fired again.
    Frames(40);
    EXPECT_EQ(delta, 2);
    EXPECT_EQ(delay, 1);
}

TEST(DateTimeTextTest, SurvivesWritingAndReadingBack) {
    const double moment = 1709265600.25;
    const auto back = sdk::ParseLocalDateTime(sdk::LocalDateTimeText(moment));
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(*back, moment, 0.001);
    // Parsing checks ranges, as month 13 shows, and must use up the whole text, as the trailing
    // "x" shows.
    for (const char* broken : {"", "yesterday", "2024-13-01 00:00:00.000", "2024-01-01 10:00:00.000x"})
        EXPECT_FALSE(sdk::ParseLocalDateTime(broken).has_value()) << broken;
}

}  // namespace
}  // namespace sdk_test
