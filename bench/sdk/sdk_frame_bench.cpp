// What the SDK's request tasks cost the main thread: 20 SendPostRequest tasks always in flight on
// the SDKGaming object, against a loopback server that answers each after 200 ms. Frames are
// paced at 60 per second on the real clock; each whole engine frame is timed (task resumes,
// callbacks, the masked request log lines, the web client's poll and the replacement sends).
// Goal: mean below 0.2 ms per frame, no frame over 1 ms.
//
// Usage: sdk_frame_bench [frames=600]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "sdk/core/bridge/platform_util_default.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/secret_mask.h"
#include "sdk/core/server/frame_const.h"
#include "tests/support/loopback_server.h"

using namespace std::chrono;

namespace {

constexpr int kInFlight = 20;
constexpr auto kServerDelay = milliseconds(200);
constexpr auto kFrame = microseconds(16667);

struct Load {
    std::string url;
    int completed = 0;
    int failed = 0;

    void SendOne() {
        sdk::SDKGaming::Run(sdk::SDKTool::SendPostRequest(
            url, R"({"data":{"gameCode":"Openbox__popup"}})",
            [this](const std::string&) {
                ++completed;
                SendOne();  // keep the load constant, as features chaining requests would
            },
            [this](const std::string&) {
                ++completed;
                ++failed;
                SendOne();
            }));
    }
};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(60, std::atoi(argv[1])) : 600;
    engine::Log::SetEchoToStderr(false);  // the cost of the SDK, not of a terminal
    const auto dataDir = std::filesystem::temp_directory_path() / "br-sdk-bench";
    engine::Files::SetDataDir(dataDir.string());

    testing_net::LoopbackServer server;
    const std::string answer =
        R"({"code":0,"msg":"","data":{"award":null,"userCoin":{"sysCode":"GOLD_COIN","coin":1.25},"ads":{"levelMax":30,"currentLevel":3}}})";
    server.server.Post("/overseas_game_service/api/game/start",
                       [&](const httplib::Request&, httplib::Response& res) {
                           std::this_thread::sleep_for(kServerDelay);
                           res.set_content(answer, "application/json");
                       });
    server.Start();

    engine::Engine engine;
    sdk::PlatformUtil::SetInstance(std::make_unique<sdk::PlatformUtilDefault>());
    sdk::SDKGaming::Create();
    sdk::FrameConst::SetServerBaseUrls("http://127.0.0.1:" + std::to_string(server.port));
    sdk::FrameConst::loginInfo = sdk::LoginInfo{};
    sdk::FrameConst::AdHeader = "bench-authorization-value";
    sdk::SecretMask::Remember(*sdk::FrameConst::AdHeader);

    Load load{sdk::FrameConst::ServerHost() + "/api/game/start"};
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<size_t>(frames));
    int busiest = 0;  // most answers handled in one frame (they arrive together: all started at once)
    double busiestMs = 0;
    auto nextFrame = steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        const auto start = steady_clock::now();
        if (frame == 0)
            for (int i = 0; i < kInFlight; ++i) load.SendOne();
        const int before = load.completed;
        engine.RunFrame();
        frameMs.push_back(duration<double, std::milli>(steady_clock::now() - start).count());
        if (load.completed - before > busiest ||
            (load.completed - before == busiest && frameMs.back() > busiestMs)) {
            busiest = load.completed - before;
            busiestMs = frameMs.back();
        }
        nextFrame += kFrame;
        std::this_thread::sleep_until(nextFrame);  // the rest of a real frame: game, render, vsync
    }

    const double mean = std::accumulate(frameMs.begin(), frameMs.end(), 0.0) / double(frameMs.size());
    const double worst = *std::max_element(frameMs.begin(), frameMs.end());
    const std::vector<double> steady(frameMs.begin() + 1, frameMs.end());
    std::printf("sdk_frame_bench: %d frames at 60/s, %d request tasks in flight, server delay %lld ms\n",
                frames, kInFlight, static_cast<long long>(kServerDelay.count()));
    std::printf("  completed %d (failed %d)\n", load.completed, load.failed);
    std::printf("  main thread per frame: mean %.4f ms, p50 %.4f ms, p99 %.4f ms, max %.4f ms\n", mean,
                Percentile(frameMs, 0.5), Percentile(frameMs, 0.99), worst);
    std::printf("  busiest frame: %d answers in %.4f ms\n", busiest, busiestMs);
    std::printf("  first frame (20 task starts) %.4f ms; later frames max %.4f ms\n", frameMs.front(),
                *std::max_element(steady.begin(), steady.end()));
    const bool met = mean < 0.2 && worst <= 1.0 && load.failed == 0;
    std::printf("  goal (mean < 0.2 ms, no frame > 1 ms, no failure): %s\n", met ? "met" : "MISSED");
    std::filesystem::remove_all(dataDir);
    return 0;
}
