// What web requests cost the main thread: 20 requests always in flight to a loopback server that
// answers each after 200 ms, frames paced at 60 per second, each frame's Poll (with the callbacks
// and the replacement Sends they make) timed. Goal: mean below 0.2 ms, no frame over 1 ms.
//
// Usage: net_frame_bench [frames=600]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <thread>
#include <vector>

#include "engine/net/http_client.h"
#include "tests/support/loopback_server.h"

using namespace std::chrono;
using engine::net::HttpClient;
using engine::net::HttpRequest;
using engine::net::HttpResponse;

namespace {

constexpr int kInFlight = 20;
constexpr auto kServerDelay = milliseconds(200);
constexpr auto kFrame = microseconds(16667);

struct Load {
    HttpClient& client;
    std::string url;
    int completed = 0;
    int failed = 0;

    void SendOne() {
        HttpRequest request{.method = "POST", .url = url, .body = R"({"data":{"gameCode":"popup_box"}})"};
        request.headers = {{"Authorization", "bench-token"}, {"Content-Type", "application/json"}};
        client.Send(std::move(request), [this](const HttpResponse& r) {
            ++completed;
            if (!r.error.empty() || r.status != 200) ++failed;
            SendOne();  // keep the load constant, as request tasks chained by features would
        });
    }
};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(60, std::atoi(argv[1])) : 600;
    testing_net::LoopbackServer server;
    const std::string answer = R"({"code":0,"msg":"","data":{"award":{"coin":120,"gold":0.05},"times":3}})";
    server.server.Post("/api/game/start", [&](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(kServerDelay);
        res.set_content(answer, "application/json");
    });
    server.Start();

    HttpClient client;
    Load load{client, server.Url("/api/game/start")};
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<size_t>(frames));
    auto nextFrame = steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        const auto start = steady_clock::now();
        if (frame == 0) {
            for (int i = 0; i < kInFlight; ++i) load.SendOne();
        }
        client.Poll();
        frameMs.push_back(duration<double, std::milli>(steady_clock::now() - start).count());
        nextFrame += kFrame;
        std::this_thread::sleep_until(nextFrame);  // the rest of a real frame: update, render, vsync
    }
    const size_t inFlight = client.InFlight();

    const double mean =
        std::accumulate(frameMs.begin(), frameMs.end(), 0.0) / static_cast<double>(frameMs.size());
    const double worst = *std::max_element(frameMs.begin(), frameMs.end());
    const std::vector<double> steady(frameMs.begin() + 1, frameMs.end());
    std::printf("net_frame_bench: %d frames at 60/s, %d requests in flight, server delay %lld ms\n", frames,
                kInFlight, static_cast<long long>(kServerDelay.count()));
    std::printf("  completed %d (failed %d), still in flight %zu\n", load.completed, load.failed, inFlight);
    std::printf("  main thread per frame: mean %.4f ms, p50 %.4f ms, p99 %.4f ms, max %.4f ms\n", mean,
                Percentile(frameMs, 0.5), Percentile(frameMs, 0.99), worst);
    std::printf("  first frame (20 sends) %.4f ms; later frames max %.4f ms\n", frameMs.front(),
                *std::max_element(steady.begin(), steady.end()));
    const bool met = mean < 0.2 && worst <= 1.0 && load.failed == 0;
    std::printf("  goal (mean < 0.2 ms, no frame > 1 ms, no failure): %s\n", met ? "met" : "MISSED");
    return 0;
}
