// Web requests that never block a frame: libcurl runs on a network thread, callbacks run in Poll.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/http_types.h"

namespace engine::net {

/// Settings shared by every request of one client.
struct HttpClientOptions {
    std::string caBundlePath{};          // a file of trusted certificates (PEM)
    std::string caFolderPath{};          // a folder of them, one per file; both empty: the system's store
    double fallbackTimeoutSeconds = 10;  // used when a request gives no positive timeout
    double fallbackConnectTimeoutSeconds = 5;  // likewise for the connect phase
};

/// Runs requests concurrently on its own thread, reusing connections, and hands each answer back
/// to the thread that calls Poll. Send, Cancel and InFlight may be called from any thread.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    explicit HttpClient(HttpClientOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Queues a request; onDone runs exactly once, inside a later Poll, unless cancelled first.
    RequestId Send(HttpRequest request, Callback onDone);
    /// Aborts a request; its callback never runs afterwards. Unknown or finished ids are ignored.
    void Cancel(RequestId id);
    /// Runs the callbacks of every finished request; call once per frame at the task step.
    void Poll();
    /// Blocks until a finished request awaits Poll or maxWait passes; for tools without a frame loop.
    bool WaitForCompletions(std::chrono::milliseconds maxWait);
    /// Requests sent whose callback has neither run nor been cancelled.
    size_t InFlight() const;

    /// The process-wide client the engine's frame polls.
    static HttpClient& Shared();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
