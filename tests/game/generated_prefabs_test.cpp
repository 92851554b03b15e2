// Generated prefabs carry a marker naming their generator; the loader takes them as they are.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "play_fixture.h"

namespace {

class GeneratedPrefabTest : public PlayTest {};

TEST_F(GeneratedPrefabTest, EveryMarkedPrefabNamesAGeneratorOfTheTreeAndBuildsWithoutAWarning) {
    namespace fs = std::filesystem;
    Boot();
    const fs::path resources = BR_RESOURCE_DIR;
    int built = 0;
    for (const char* folder : {"Prefabs", "Levels"}) {
        for (const auto& entry : fs::recursive_directory_iterator(resources / folder)) {
            if (entry.path().extension() != ".json") continue;
            // Turns a file path into a resource name: Prefabs/A.json becomes "Prefabs/A", relative
            // to the root, with forward slashes and no extension. Both LoadJson and Instantiate
            // are given this form.
            std::string path = fs::relative(entry.path(), resources).replace_extension().generic_string();
            auto doc = engine::Resources::LoadJson(path);
            ASSERT_TRUE(doc) << path;
            auto marker = doc->find("generated");
            if (marker == doc->end()) continue;
            ASSERT_TRUE(marker->is_string()) << path;
            EXPECT_TRUE(fs::exists(fs::path(BR_SOURCE_DIR) / marker->get<std::string>())) << path;
            // Tables have had their marker checked by now, but they are neither instantiated nor
            // counted in built.
            if (!doc->contains("name") && !doc->contains("components")) continue;  // a table, not a prefab
            // The fixture's log subscription appends to logs all the time, so it is emptied here;
            // a warning found below then belongs to this prefab alone.
            logs.clear();
            engine::GameObject* go = engine::Prefab::Instantiate(path);
            ASSERT_NE(go, nullptr) << path;
            for (auto& e : logs) EXPECT_NE(e.type, engine::LogType::Warning) << path << ": " << e.message;
            engine::DestroyImmediate(go);
            ++built;
        }
    }
    // Unmarked files are skipped silently, so without this floor the test would pass even if no
    // file carried a marker.
    EXPECT_GT(built, 30) << "the game's prefabs and the level layouts are marked";
}

}  // namespace
