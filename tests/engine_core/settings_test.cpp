/*
 * Stores typed settings, reloads them from disk and checks what comes back, including after the
 * file was damaged or its writer killed. Reload drops the values in memory, so later reads must
 * come from the file. The last test leaves Settings aside and exercises the atomic write beneath
 * it, with a forked process that is killed while writing.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "engine/io/settings.h"
#include "test_support.h"

using namespace engine;

namespace {

class SettingsTest : public EngineTest {};

TEST_F(SettingsTest, TypedValuesRoundTripThroughTheFile) {
    Settings::SetInt("guideUn", 3);
    Settings::SetFloat("silverCoinUn", 12.5f);
    Settings::SetString("lang", "th");
    EXPECT_TRUE(Settings::Save());
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("guideUn"), 3);
    EXPECT_FLOAT_EQ(Settings::GetFloat("silverCoinUn"), 12.5f);
    EXPECT_EQ(Settings::GetString("lang"), "th");
    // A key read as another kind gives the fallback, as the store keeps one kind per key.
    EXPECT_EQ(Settings::GetInt("silverCoinUn", -1), -1);
    EXPECT_EQ(Settings::GetString("guideUn", "none"), "none");
    // Kinds are strict on reading, so if 2.0 came back as the integer 2, GetFloat would return the
    // fallback -1.
    Settings::SetFloat("whole", 2.0f);
    Settings::Save();
    Settings::Reload();
    EXPECT_FLOAT_EQ(Settings::GetFloat("whole", -1), 2.0f) << "a whole float stays a float";
    Settings::DeleteKey("lang");
    EXPECT_FALSE(Settings::HasKey("lang"));
}

TEST_F(SettingsTest, FrameEndWritesPendingChanges) {
    Settings::SetInt("k", 1);
    // A set marks the store as changed and Save clears the mark.
    EXPECT_TRUE(Settings::dirty());
    Settings::Save();
    EXPECT_FALSE(Settings::dirty());
    auto text = Files::Read(Settings::FilePath());
    ASSERT_TRUE(text);
    EXPECT_EQ(nlohmann::json::parse(*text)["k"], 1);
}

TEST_F(SettingsTest, CorruptFileIsMovedAsideAndStartsEmpty) {
    ASSERT_TRUE(Files::WriteAtomic(Settings::FilePath(), "{\"guideUn\": 2, broken"));
    Settings::Reload();
    std::vector<std::string> errors;
    auto sub = Log::Subscribe([&](const LogEntry& e) {
        if (e.type == LogType::Error) errors.push_back(e.message);
    });
    // The damaged file is read at this first get, not in Reload, so the listener added in between
    // still sees the error.
    EXPECT_EQ(Settings::GetInt("guideUn", -1), -1);
    Log::Unsubscribe(sub);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("moved to"), std::string::npos);
    auto kept = Files::Read(Settings::FilePath() + ".corrupt-1");
    ASSERT_TRUE(kept) << "the damaged file is kept for support";
    EXPECT_EQ(*kept, "{\"guideUn\": 2, broken");
    Settings::SetInt("guideUn", 4);
    EXPECT_TRUE(Settings::Save());
    // Saving the new values must not remove the copy kept aside.
    EXPECT_TRUE(Files::Exists(Settings::FilePath() + ".corrupt-1"));
}

// Kills a child in the middle of a write loop many times; the file must always parse.
TEST_F(SettingsTest, KilledWriterNeverLeavesABrokenFile) {
    std::string path = Files::DataPath("atomic.json");
    // Padding makes each write longer, which gives the kill more chance to land inside one.
    std::string big(20000, 'x');
    for (int round = 0; round < 20; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child loops until it is killed, so it does not run on into the rest of the test.
            for (int i = 0;; ++i) {
                nlohmann::json j{{"i", i}, {"pad", big}};
                Files::WriteAtomic(path, j.dump());
            }
        }
        // The delay grows from 2 ms to 15.3 ms over the rounds, so kills land at different points.
        usleep(2000 + round * 700);
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so nothing is writing when the file is read.
        waitpid(pid, &status, 0);
        auto text = Files::Read(path);
        if (!text) continue;  // killed before the first rename
        // With exceptions off, broken text gives a discarded value that the next line can report
        // with its round.
        auto j = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << "round " << round;
        EXPECT_EQ(j["pad"].get<std::string>().size(), big.size());
    }
    EXPECT_TRUE(Files::Exists(path));
}

}  // namespace
