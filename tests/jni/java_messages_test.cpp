/*
 * Checks that messages sent from Java wait in the bridge until native code drains them, and then
 * arrive in order with their object and method names. The usual sequence is to make Java send,
 * call AwaitAnswers so that the helper's threads have finished sending, and then drain. Without
 * that wait a drain could run too early and find nothing. Handlers run inside DrainMessages, so
 * what they collect can be read as soon as it returns.
 */
#include <map>
#include <thread>

#include "engine/platform/jni/java_bridge.h"
#include "tests/jni/jvm_environment.h"

namespace testing_jni {
namespace {

using engine::platform::JavaMessage;

class JavaMessagesTest : public JniTest {
protected:
    std::vector<JavaMessage> Drain() {
        std::vector<JavaMessage> got;
        // Taken before the drain so that the handler can compare its own thread with the one that
        // called DrainMessages.
        const std::thread::id caller = std::this_thread::get_id();
        const size_t count = Bridge().DrainMessages(
            [&](const std::string& object, const std::string& method, const std::string& message) {
                EXPECT_EQ(std::this_thread::get_id(), caller) << "handlers run on the draining thread";
                got.push_back({object, method, message});
            });
        // The returned count has to match the number of handler calls.
        EXPECT_EQ(count, got.size());
        return got;
    }
};

TEST_F(JavaMessagesTest, AnswersFromJavaThreadsArriveOnlyWhenDrained) {
    ASSERT_TRUE(Bridge().CallStatic(kHelper, "sdkInit", {std::string(R"({"k":"值"})"), std::string("7")}));
    AwaitAnswers();
    const auto first = Drain();
    ASSERT_EQ(first.size(), 1u);
    // The parentheses around the expected message keep the preprocessor from splitting its braces
    // into further macro arguments.
    EXPECT_EQ(first[0], (JavaMessage{"SDKGaming", "SDKCallBack", R"(7|1|{"k":"值"}|auth-令牌)"}));
    EXPECT_TRUE(Drain().empty()) << "each message is delivered once";
}

TEST_F(JavaMessagesTest, OneIdentifierMayAnswerSeveralTimesInOrder) {
    auto activity = Bridge().GetStaticObjectField(kActivityClass, "currentActivity");
    ASSERT_TRUE(activity) << activity.error;
    ASSERT_TRUE(Bridge().CallStatic(
        kHelper, "playAd",
        {*activity.value, std::string("p"), std::string("1"), std::string("0"), std::string("12")}));
    AwaitAnswers();
    std::vector<std::string> texts;
    // Each text begins with the 12 passed as the last argument of playAd, which is how several
    // answers are tied to one request.
    for (const auto& m : Drain()) texts.push_back(m.message);
    EXPECT_EQ(texts, (std::vector<std::string>{"12|loadShow", "12|playFinish", "12|close"}));
}

// The helper reads the array in groups of three, object, method and message, so the fifteen
// strings make five messages: three for SDKGaming, one for AudioManager and one for a name with no
// receiver.
TEST_F(JavaMessagesTest, MessagesAreRoutedByObjectAndMethodName) {
    // Three receivers; each must see exactly its own messages, in sending order.
    ASSERT_TRUE(Bridge().CallStaticWithArray(kHelper, "sendFromThread",
                                             {"SDKGaming", "SDKCallBack", "1|1|a",  //
                                              "AudioManager", "Mute", "",           //
                                              "SDKGaming", "SDKCallBack", "2|0",    //
                                              "SDKGaming", "OnPause", "🎉 ไทย",      //
                                              "Unknown", "Nothing", "dropped"}));
    AwaitAnswers();
    std::map<std::string, std::vector<std::string>> received;
    const std::map<std::string, std::function<void(const std::string&, const std::string&)>> receivers = {
        {"SDKGaming",
         [&](auto& method, auto& message) { received["SDKGaming"].push_back(method + "=" + message); }},
        {"AudioManager",
         [&](auto& method, auto& message) { received["AudioManager"].push_back(method + "=" + message); }},
    };
    int unrouted = 0;
    Bridge().DrainMessages(
        [&](const std::string& object, const std::string& method, const std::string& message) {
            if (auto it = receivers.find(object); it != receivers.end()) {
                it->second(method, message);
            } else {
                ++unrouted;
            }
        });
    EXPECT_EQ(received["SDKGaming"],
              (std::vector<std::string>{"SDKCallBack=1|1|a", "SDKCallBack=2|0", "OnPause=🎉 ไทย"}));
    // The empty message is still delivered, leaving nothing after the equals sign.
    EXPECT_EQ(received["AudioManager"], (std::vector<std::string>{"Mute="}));
    EXPECT_EQ(unrouted, 1);
}

TEST_F(JavaMessagesTest, AMessageSentDuringACallWaitsForTheDrain) {
    int delivered = 0;
    // No AwaitAnswers is needed, since the message is sent within the call itself and is already
    // queued when CallStatic returns.
    ASSERT_TRUE(Bridge().CallStatic(
        kHelper, "sendNow", {std::string("SDKGaming"), std::string("SDKCallBack"), std::string("3|1")}));
    EXPECT_EQ(delivered, 0);
    Bridge().DrainMessages([&](auto&, auto&, const std::string& message) {
        EXPECT_EQ(message, "3|1");
        ++delivered;
    });
    EXPECT_EQ(delivered, 1);
}

TEST_F(JavaMessagesTest, AThrowingHandlerDoesNotLoseTheRest) {
    ASSERT_TRUE(Bridge().CallStaticWithArray(kHelper, "sendFromThread", {"A", "m", "1", "B", "m", "2"}));
    AwaitAnswers();
    std::vector<std::string> seen;
    // The object is recorded before the throw, so A appears in the result too. DrainMessages has
    // to catch the exception and carry on, or B would be lost and the exception would end the
    // test.
    Bridge().DrainMessages([&](const std::string& object, auto&, auto&) {
        seen.push_back(object);
        if (object == "A") throw std::runtime_error("handler fault");
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace testing_jni
