// Plain records of one web request and its answer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

/// What to send; the defaults give a bounded GET.
struct HttpRequest {
    std::string method = "GET";
    std::string url{};
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};  // sent raw; empty sends no body
    double timeoutSeconds = 10;
    double connectTimeoutSeconds = 5;
    size_t maxResponseBytes = 8 * 1024 * 1024;  // a longer answer fails with an error text
};

/// What came back. `error` is empty when the transfer itself worked, whatever the status.
struct HttpResponse {
    long status = 0;
    std::string body{};
    std::string error{};
};

/// Names one sent request; zero is never handed out.
using RequestId = uint64_t;

}  // namespace engine::net
