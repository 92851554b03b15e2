/*
 * Checks where a device id comes from and that it stays the same once found. Load prefers the
 * identity file, then the "device" setting, and makes a new id only when neither has one; the
 * result is kept in the file. The tests go through the fixture's Load, whose counter reveals an id
 * made without need.
 */
#include "engine/io/device_identity.h"

#include <sys/stat.h>

#include "engine/io/files.h"
#include "engine/io/settings.h"
#include "test_support.h"

using namespace engine;

namespace {

class DeviceIdentityTest : public EngineTest {
protected:
    std::string Load() {
        return DeviceIdentity::Load("device", [this] {
            // Numbered ids make a second generation visible as "made-2".
            ++generated;
            return "made-" + std::to_string(generated);
        });
    }
    std::vector<std::string> Warnings(const std::function<void()>& run) {
        std::vector<std::string> lines;
        auto sub = Log::Subscribe([&](const LogEntry& e) {
            if (e.type == LogType::Warning) lines.push_back(e.message);
        });
        run();
        // The subscriber writes to a local vector, so it has to be removed before this returns.
        Log::Unsubscribe(sub);
        return lines;
    }
    int generated = 0;
};

TEST_F(DeviceIdentityTest, MadeOnceAndKeptInAPrivateFile) {
    EXPECT_EQ(Load(), "made-1");
    EXPECT_EQ(Load(), "made-1");
    EXPECT_EQ(generated, 1);
    struct stat st {};
    ASSERT_EQ(stat(DeviceIdentity::FilePath().c_str(), &st), 0);
    // The mask drops the file type bits, leaving read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(Files::Read(DeviceIdentity::FilePath()).value_or(""), "made-1\n");
}

TEST_F(DeviceIdentityTest, SurvivesADamagedSettingsFileAndIsRecoveredFromOne) {
    // An installation from before the file: the id is in the settings only, and they get damaged.
    ASSERT_TRUE(
        Files::WriteAtomic(Settings::FilePath(), R"({"lang": "th", "device": "desktop-old", broken)"));
    // The text is not valid JSON, so the language is lost, yet the id is still picked out of it.
    Settings::Reload();
    EXPECT_EQ(Settings::GetString("lang"), "");  // moved aside, starts empty
    EXPECT_EQ(Load(), "desktop-old");
    EXPECT_EQ(generated, 0);
    // From now on the file keeps it, whatever happens to the settings.
    ASSERT_TRUE(Files::WriteAtomic(Settings::FilePath(), "garbage"));
    Settings::Reload();
    EXPECT_EQ(Load(), "desktop-old");
    Settings::SetString("device", "another");
    EXPECT_EQ(Load(), "desktop-old") << "a readable id is never replaced";
    EXPECT_EQ(generated, 0);
}

TEST_F(DeviceIdentityTest, AnIdTheServerRefusesIsRepairedOnceWithALogLine) {
    ASSERT_TRUE(Files::WriteAtomic(DeviceIdentity::FilePath(), "my old device\n"));
    // The repaired id is written back, so the second Load finds nothing to mend and stays silent.
    EXPECT_EQ(Warnings([&] { EXPECT_EQ(Load(), "my_old_device"); }).size(), 1u);
    EXPECT_TRUE(Warnings([&] { EXPECT_EQ(Load(), "my_old_device"); }).empty());
    EXPECT_EQ(DeviceIdentity::Repaired(std::string(200, 'a')).size(), 128u);
    // Replacement works per byte: the slash gives one underscore and the three-byte UTF-8
    // character gives three.
    EXPECT_EQ(DeviceIdentity::Repaired("a/b\xe5\xb8\x81"), "a_b___");
}

TEST_F(DeviceIdentityTest, AnEmptyFileCountsAsMissing) {
    ASSERT_TRUE(Files::WriteAtomic(DeviceIdentity::FilePath(), "\n"));
    Settings::SetString("device", "from-settings");
    EXPECT_EQ(Load(), "from-settings");
    EXPECT_EQ(Files::Read(DeviceIdentity::FilePath()).value_or(""), "from-settings\n");
}

}  // namespace
