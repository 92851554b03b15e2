// The desktop game's reward server: the sandbox, started in-process on a free loopback port,
// unless the player's settings or BR_REWARD_SERVER name another server.
#pragma once
#include <memory>
#include <string>

namespace sandbox {
class Server;
}

/// Keeps the embedded server (if any) alive for the life of the game.
class EmbeddedRewardServer {
public:
    EmbeddedRewardServer();
    ~EmbeddedRewardServer();
    /// Starts the sandbox or takes the configured URL; returns the base URL ("" when none).
    std::string Start();

private:
    std::unique_ptr<sandbox::Server> server_;
};
