// One libcurl transfer built from an HttpRequest; collects the answer until libcurl is done.
#pragma once
#include <curl/curl.h>

#include <string>

#include "engine/net/http_client.h"

namespace engine::net {

/// Owns the easy handle and everything it points at, so it must not move while in flight.
class CurlTransfer {
public:
    /// `hops` counts the redirects already followed to reach this request.
    CurlTransfer(RequestId id, HttpRequest request, const HttpClientOptions& options, int hops = 0);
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
    /// Where a finished transfer's redirect leads when it may be followed: only GET and HEAD, only to
    /// the same scheme, host and port, at most kMaxRedirects in a row. Empty otherwise; the redirect
    /// answer itself is then the result.
    std::string FollowableRedirect(CURLcode result) const;
    /// The request, for sending it again to a redirect's target.
    HttpRequest TakeRequest() { return std::move(request_); }
    int Hops() const { return hops_; }

    static constexpr int kMaxRedirects = 5;

private:
    void Configure(const HttpClientOptions& options);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);

    RequestId id_;
    HttpRequest request_;
    int hops_ = 0;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string body_;
    bool bodyTooLarge_ = false;
    std::string setupError_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine::net
