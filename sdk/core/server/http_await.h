// Awaiting a web request inside an engine task:
//
//   engine::net::HttpResponse answer = co_await HttpAwait(std::move(request));
//
// The request goes out on the shared client when the task suspends; the task resumes at the task
// step of the first frame after the answer arrived. If the task dies first, the request is cancelled.
#pragma once
#include <memory>

#include "engine/core/task.h"
#include "engine/net/http_client.h"

namespace sdk {

/// Awaitable for one request on engine::net::HttpClient::Shared() (polled by SDKGaming).
class HttpAwait {
public:
    explicit HttpAwait(engine::net::HttpRequest request);
    ~HttpAwait();
    HttpAwait(const HttpAwait&) = delete;
    HttpAwait& operator=(const HttpAwait&) = delete;

    bool await_ready() const noexcept { return false; }
    void await_suspend(engine::Task::Handle handle);
    engine::net::HttpResponse await_resume();

private:
    struct Exchange;
    engine::net::HttpRequest request_;
    std::shared_ptr<Exchange> exchange_;
};

}  // namespace sdk
