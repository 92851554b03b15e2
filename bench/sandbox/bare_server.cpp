// The yardstick for the sandbox benchmark: the sandbox's transport (cpp-httplib behind its connection
// gate, same limits) answering POST /overseas_game_service/api/game/start with a fixed JSON text, no
// parsing, no database.
#include <httplib.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "sandbox/connection_gate.h"

int main(int argc, char** argv) {
    // With no argument, or text that atoi reads as 0, the port is 0 and the system picks a free
    // one.
    int port = argc > 1 ? std::atoi(argv[1]) : 0;
    const std::string body =
        R"({"code":0,"msg":"success","data":{"award":null,"userCoin":{"sysCode":"GOLD_COIN","coin":0.5},)"
        R"("ads":{"levelMax":20,"levelMaxPerRound":5,"currentLevel":3,"video":1,"interstitial":0,"countdown":0,)"
        R"("lockInterval":0},"config":{"firstTimes":0}}})";
    sandbox::GatedServer http(sandbox::GateLimits{}, nullptr);
    http.set_tcp_nodelay(true);
    http.Post("/overseas_game_service/api/game/start",
              [&body](const httplib::Request&, httplib::Response& res) {
                  res.set_content(body, "application/json");
              });
    // Both branches yield the bound port or a value not above 0 on failure: a refused fixed port,
    // say 8080, gives -1 and exit code 1.
    int bound =
        port == 0 ? http.bind_to_any_port("127.0.0.1") : (http.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) return 1;
    std::printf("listening on 127.0.0.1:%d\n", bound);
    // Piped stdout is block-buffered, so without the flush a reader waiting for the port would see
    // nothing while main sits in sigwait.
    std::fflush(stdout);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // Blocked before the serve thread starts, because a new thread inherits the mask; sigwait then
    // receives the signal instead of its default action ending the process.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    std::thread serve([&] { http.listen_after_bind(); });
    int sig = 0;
    sigwait(&stop, &sig);
    // Must precede the join: listen_after_bind returns only once the server stops.
    http.stop();
    serve.join();
    http.Shutdown();
    return 0;
}
