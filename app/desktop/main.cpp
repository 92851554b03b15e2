// Desktop entry: an SDL window (portrait, 540x960 by default) running the game.
//   bubble-game [--width N] [--height N] [--frames N] [--screenshot PATH] [--headless] [--scene NAME]
//   (--gallery is short for --scene gallery)
#include <cstring>
#include <string>

#include "app/desktop/embedded_server.h"
#include "app/gallery/gallery_scene.h"
#include "engine/engine_components.h"
#include "foundation/register.h"
#include "localisation/components/localize.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/prefab.h"
#include "engine/platform/application.h"

namespace {

std::string SceneArg(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--scene") == 0) return argv[i + 1];
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gallery") == 0) return "gallery";
    return "placeholder";
}

// A small animated scene that proves the window, prefabs, resources and the loop work.
class Spinner : public engine::Component {
    void Update() override {
        transform()->SetLocalRotation(transform()->localRotation() + 30 * engine::Time::deltaTime());
    }
};

bool BuildScene(const std::string& name) {
    if (name == "placeholder") {
        engine::GameObject* root = engine::Prefab::Instantiate("Prefabs/Placeholder");
        if (!root) return false;
        root->AddComponent<Spinner>();
        return true;
    }
    if (name == "gallery") return gallery::Build();
    engine::Log::Error("unknown scene \"" + name + "\"");
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    engine::AppOptions options = engine::ParseAppOptions(argc, argv);
    engine::Application app(options);
    if (!app.ok()) return 1;
    engine::RegisterEngineComponents();
    foundation::RegisterFoundationComponents();
    RegisterLocalisationComponents();
    EmbeddedRewardServer rewardServer;
    std::string serverUrl = rewardServer.Start();
    if (!BuildScene(SceneArg(argc, argv))) return 1;
    return app.Run();
}
