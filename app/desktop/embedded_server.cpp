/*
 * Settles the reward server's base URL in order of precedence: environment variable, saved
 * setting, then a sandbox started here. Only the last sets server_, so the destructor stops
 * nothing when the URL came from elsewhere.
 */
#include "app/desktop/embedded_server.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/io/settings.h"
#include "sandbox/server.h"

EmbeddedRewardServer::EmbeddedRewardServer() = default;

EmbeddedRewardServer::~EmbeddedRewardServer() {
    if (server_) server_->Stop();
}

std::string EmbeddedRewardServer::Start() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("BR_REWARD_SERVER"); env && *env) return env;
    if (std::string url = engine::Settings::GetString("reward_server_url"); !url.empty()) return url;
    sandbox::ServerOptions options;
    options.dbPath = engine::Files::DataPath("sandbox.db");
    options.log = [](const std::string& line) { engine::Log::Info("[sandbox] " + line); };
    // The desktop game's own settings over the sandbox's defaults (sample friends of a fresh database).
    if (auto patch = engine::Resources::LoadText("sandbox/desktop_patch")) options.configPatch = *patch;
    server_ = std::make_unique<sandbox::Server>(options);
    std::string error;
    if (!server_->Start(&error)) {
        engine::Log::Error("embedded reward server did not start: " + error);
        // Dropping the failed server keeps the destructor from calling Stop on it; main sees the
        // empty URL and leaves the base URLs alone.
        server_.reset();
        return {};
    }
    std::string url = "http://127.0.0.1:" + std::to_string(server_->Port());
    engine::Log::Info("embedded reward server at " + url);
    return url;
}
