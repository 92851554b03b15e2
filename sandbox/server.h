// The sandbox reward server: every endpoint the SDK calls, over HTTP on SQLite, for development,
// tests, demos and benchmarks. Embeddable (the desktop game runs it in-process) and standalone
// (the reward-sandbox executable).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace sandbox {

// How to run one server.
struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;             // 0 picks a free port
    std::string dbPath;       // empty = a temporary file, removed when the server is destroyed
    std::string configPath;   // empty = resources/sandbox/default_config.json
    std::string configPatch;  // JSON merge patch applied over the file (tests set up situations with it)
    std::function<int64_t()> clockMs;             // empty = system clock, ms since the epoch
    std::function<void(const std::string&)> log;  // one line per request, credentials masked; may be empty
    std::function<void(const std::string&)> errorLog;  // database and internal errors; empty = stderr
};

// A running (or not yet started) sandbox server.
class Server {
public:
    explicit Server(ServerOptions options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Loads the config, opens the database, binds and starts serving on a thread of its own.
    bool Start(std::string* error);
    // The bound port (0 before Start).
    int Port() const;
    // Stops serving and waits for the server thread; safe to call more than once.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The default config file of the repository.
std::string DefaultConfigPath();

}  // namespace sandbox
