// reward-sandbox: runs the sandbox reward server until SIGINT or SIGTERM.
//   reward-sandbox [--host H] [--port N] [--db PATH] [--config PATH] [--quiet]
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sandbox/server.h"

namespace {

int Usage(const char* why) {
    std::fprintf(stderr,
                 "%s\nusage: reward-sandbox [--host H] [--port N] [--db PATH] [--config PATH] [--quiet]\n",
                 why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    sandbox::ServerOptions options;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) return false;
            *out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--quiet") {
            quiet = true;
        } else if (arg == "--host" && value(&v)) {
            options.host = v;
        } else if (arg == "--port" && value(&v)) {
            char* end = nullptr;
            long port = std::strtol(v.c_str(), &end, 10);
            if (*end != '\0' || port < 0 || port > 65535) return Usage("--port needs 0..65535");
            options.port = static_cast<int>(port);
        } else if (arg == "--db" && value(&v)) {
            options.dbPath = v;
        } else if (arg == "--config" && value(&v)) {
            options.configPath = v;
        } else {
            return Usage(("unknown or incomplete argument: " + arg).c_str());
        }
    }
    if (!quiet) {
        // One write per line: lines from different workers never interleave and no lock is shared.
        options.log = [](const std::string& line) {
            std::string out = line + "\n";
            ssize_t ignored = write(STDOUT_FILENO, out.data(), out.size());
            (void)ignored;
        };
    }

    // Block the stop signals here so the server's threads inherit the mask and sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    sandbox::Server server(options);
    std::string error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "reward-sandbox: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stdout, "listening on %s:%d\n", options.host.c_str(), server.Port());
    std::fflush(stdout);
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.Stop();
    std::fprintf(stdout, "stopped on signal %d\n", sig);
    return 0;
}
