// Every store that loads a file of the data folder at start and writes it later, against a missing,
// a damaged and an unreadable file: whatever was there must survive the next save.
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/io/device_identity.h"
#include "game/records/game_manager.h"
#include "tests/foundation/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

enum class Store { Settings, Record, DeviceId };
// What is in the file's place at start.
enum class Put { Nothing, Damaged, Folder, Fifo, FileWithNoDescriptorsLeft };
// Where the original must be after the next save.
enum class Kept { Nowhere, Aside, InPlace };

struct Case {
    Store store;
    Put put;
    Kept kept;
    const char* reason = "";       // a part of the error line besides the path
    bool noFreeAsideName = false;  // every "<path>.corrupt-<n>" is taken, so the move fails
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What is at path, contents included, so an original can be found again after it was moved.
std::string WhatIsAt(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "nothing";
    if (S_ISFIFO(st.st_mode)) return "fifo";
    if (S_ISDIR(st.st_mode)) return "folder holding " + ReadFile(path + "/inside");
    return "file holding " + ReadFile(path);
}

// Runs `load` as at a start that has hit the process's limit of open files.
void WithNoDescriptorsLeft(const std::function<void()>& load) {
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    rlimit none = old;
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    load();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &old), 0);
}

// One store as the game drives it.
struct Driven {
    std::string path;
    std::string valid;                             // what the game would have written
    std::string damaged;                           // contents it cannot use
    std::string saved;                             // what ChangeAndSave leaves in a fresh file
    std::function<bool()> loadStartsFromDefaults;  // the start: reads the file
    std::function<bool()> changeAndSave;           // a change, then the write made later; false when refused
};

class StoredFilesTest : public EngineFixture {
protected:
    Driven Drive(Store s) {
        switch (s) {
            case Store::Settings:
                return {engine::Settings::FilePath(),
                        R"({"guideUn": 3})",
                        R"({"guideUn": 3, bro)",
                        R"({"guideUn":5})",
                        [] { return engine::Settings::GetInt("guideUn", -1) == -1; },
                        [] {
                            engine::Settings::SetInt("guideUn", 5);
                            return engine::Settings::Save();
                        }};
            case Store::Record:
                return {GameManager::DataFilePath(),
                        R"({"currLevel":7,"score":900,"isPlay":true,"isShake":false})",
                        R"({"currLevel":7,"sco)",
                        R"({"currLevel":5,"score":0,"isPlay":true,"isShake":true})",
                        [] {
                            auto* go = engine::GameObject::Create("GameManager");
                            return go->AddComponent<GameManager>()->gameData.currLevel == 0;
                        },
                        [] {
                            GameManager::I->gameData.currLevel = 5;
                            return GameManager::Save();
                        }};
            case Store::DeviceId:
                return {engine::DeviceIdentity::FilePath(), "desktop-kept\n", "", "made-1\n",
                        [this] { return (deviceId = LoadDeviceId()) == "made-1"; },
                        // Its only write is in Load: the identifier is stored when there was none.
                        [this] { return LoadDeviceId() == deviceId; }};
        }
        return {};
    }
    // The file as the store wrote it, settings in their compact form.
    static std::string SavedAt(Store s, const std::string& path) {
        std::string text = ReadFile(path);
        if (s != Store::Settings) return text;
        auto j = nlohmann::json::parse(text, nullptr, false);
        return j.is_discarded() ? text : j.dump();
    }

    std::string LoadDeviceId() {
        return engine::DeviceIdentity::Load("device",
                                            [this] { return "made-" + std::to_string(++generated); });
    }

    void Fresh() {
        if (GameManager::I) engine::DestroyImmediate(GameManager::I->gameObject());
        engine::Settings::Reload();
        fs::remove_all(root_ / "data");
        fs::create_directories(root_ / "data");
        logs.clear();
        generated = 0;
        deviceId.clear();
    }
    static void SetUpFile(const Driven& d, Put put) {
        const std::string& path = d.path;
        switch (put) {
            case Put::Nothing:
                break;
            case Put::Damaged:
                ASSERT_TRUE(engine::Files::WriteAtomic(path, d.damaged));
                break;
            case Put::Folder:
                fs::create_directories(path);
                std::ofstream(path + "/inside", std::ios::binary) << d.valid;
                break;
            case Put::Fifo:
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                break;
            case Put::FileWithNoDescriptorsLeft:
                ASSERT_TRUE(engine::Files::WriteAtomic(path, d.valid));
                break;
        }
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (auto& e : logs)
            if (e.type == engine::LogType::Error) out.push_back(e.message);
        return out;
    }

    int generated = 0;
    std::string deviceId;
};

TEST_F(StoredFilesTest, WhateverWasThereSurvivesTheNextSave) {
    const std::string tooMany = std::strerror(EMFILE);
    const Case cases[] = {
        {Store::Settings, Put::Nothing, Kept::Nowhere},
        {Store::Settings, Put::Damaged, Kept::Aside},
        {Store::Settings, Put::Folder, Kept::Aside, "folder"},
        {Store::Settings, Put::Fifo, Kept::Aside, "not a regular file"},
        {Store::Settings, Put::FileWithNoDescriptorsLeft, Kept::Aside, tooMany.c_str()},
        {Store::Settings, Put::Folder, Kept::InPlace, "cannot be moved aside", true},
        {Store::Record, Put::Nothing, Kept::Nowhere},
        {Store::Record, Put::Damaged, Kept::Aside},
        {Store::Record, Put::Folder, Kept::Aside, "folder"},
        {Store::Record, Put::Fifo, Kept::Aside, "not a regular file"},
        {Store::Record, Put::FileWithNoDescriptorsLeft, Kept::Aside, tooMany.c_str()},
        {Store::Record, Put::FileWithNoDescriptorsLeft, Kept::InPlace, "cannot be moved aside", true},
        // The identifier is the player's account: left in place for a later start to read, never replaced.
        {Store::DeviceId, Put::Nothing, Kept::Nowhere},
        {Store::DeviceId, Put::Folder, Kept::InPlace, "folder"},
        {Store::DeviceId, Put::Fifo, Kept::InPlace, "not a regular file"},
        {Store::DeviceId, Put::FileWithNoDescriptorsLeft, Kept::InPlace, tooMany.c_str()},
    };
    const char* stores[] = {"settings", "record", "device id"};
    const char* puts[] = {"nothing", "damaged", "folder", "fifo", "file with no descriptors left"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(stores[int(c.store)]) + ", " + puts[int(c.put)] +
                     (c.noFreeAsideName ? ", no free aside name" : ""));
        Fresh();
        const Driven d = Drive(c.store);
        const std::string& path = d.path;
        SetUpFile(d, c.put);
        if (c.noFreeAsideName)
            for (int n = 1; n < 1000; ++n) std::ofstream(path + ".corrupt-" + std::to_string(n));
        const std::string original = WhatIsAt(path);

        bool defaults = false;
        if (c.put == Put::FileWithNoDescriptorsLeft)
            WithNoDescriptorsLeft([&] { defaults = d.loadStartsFromDefaults(); });
        else
            defaults = d.loadStartsFromDefaults();
        EXPECT_TRUE(defaults);

        std::vector<std::string> errors = Errors();
        if (c.put == Put::Nothing) {
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        }

        const bool wrote = d.changeAndSave();
        switch (c.kept) {
            case Kept::Nowhere:
                EXPECT_TRUE(wrote);
                EXPECT_EQ(SavedAt(c.store, path), d.saved);
                break;
            case Kept::Aside:
                EXPECT_TRUE(wrote);
                EXPECT_EQ(WhatIsAt(path + ".corrupt-1"), original);
                EXPECT_EQ(SavedAt(c.store, path), d.saved);
                break;
            case Kept::InPlace:
                EXPECT_EQ(WhatIsAt(path), original);
                if (c.noFreeAsideName) {
                    EXPECT_FALSE(wrote) << "the move failed: nothing is saved over it in this run";
                }
                break;
        }
    }
    Fresh();
}

}  // namespace
