// Starts a loopback test server and returns once it accepts: a server stopped before its listen
// loop began would block its destructor forever in accept().
#pragma once
#include <chrono>
#include <thread>

#include "tests/support/loopback_server.h"

namespace sdk_test {

inline void StartServer(testing_net::LoopbackServer& server) {
    server.Start();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server.server.is_running() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
}

}  // namespace sdk_test
