/*
 * Bridges the callback of the shared HTTP client to a waiting task. The awaiter owns an Exchange,
 * the callback fills it in, and the task's wait condition polls its done flag. Destroying the
 * awaiter early cancels the request.
 */
#include "sdk/core/server/http_await.h"

namespace sdk {

struct HttpAwait::Exchange {
    bool done = false;
    // 0 means nothing was sent yet, so the destructor has nothing to cancel.
    engine::net::RequestId id = 0;
    engine::net::HttpResponse response;
};

HttpAwait::HttpAwait(engine::net::HttpRequest request)
    : request_(std::move(request)), exchange_(std::make_shared<Exchange>()) {}

HttpAwait::~HttpAwait() {
    if (exchange_->id != 0 && !exchange_->done) engine::net::HttpClient::Shared().Cancel(exchange_->id);
}

void HttpAwait::await_suspend(engine::Task::Handle handle) {
    // The callback holds only a weak reference, so an answer that comes after the awaiter is gone
    // is dropped.
    std::weak_ptr<Exchange> weak = exchange_;
    // The request is moved out here, so one awaiter serves one co_await.
    exchange_->id = engine::net::HttpClient::Shared().Send(std::move(request_),
                                                           [weak](const engine::net::HttpResponse& response) {
                                                               if (auto exchange = weak.lock()) {
                                                                   exchange->response = response;
                                                                   exchange->done = true;
                                                               }
                                                           });
    Exchange* exchange = exchange_.get();  // the awaiter, and so the exchange, outlives the wait
    engine::detail::Suspend(handle,
                            {engine::TaskWait::Kind::Until, 0, [exchange] { return exchange->done; }});
}

engine::net::HttpResponse HttpAwait::await_resume() {
    return std::move(exchange_->response);
}

}  // namespace sdk
