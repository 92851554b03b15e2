// One libcurl transfer built from an HttpRequest; collects the answer until libcurl is done.
#pragma once
#include <curl/curl.h>

#include <string>

#include "engine/net/http_client.h"

namespace engine::net {

/// Owns the easy handle and everything it points at, so it must not move while in flight.
class CurlTransfer {
public:
    CurlTransfer(RequestId id, HttpRequest request, const HttpClientOptions& options);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    /// The easy handle to add to a multi handle.
    CURL* Handle() const { return easy_; }
    RequestId Id() const { return id_; }
    /// Why the request was refused before sending; empty when it can go.
    const std::string& SetupError() const { return setupError_; }
    /// The answer, once libcurl reported the transfer done with `result`.
    HttpResponse Finish(CURLcode result);

private:
    void Configure(const HttpClientOptions& options);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);

    RequestId id_;
    HttpRequest request_;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string body_;
    bool bodyTooLarge_ = false;
    std::string setupError_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine::net
