/*
 * Wraps one HTTP request in one libcurl easy handle. The constructor checks the request and
 * configures the handle, or leaves setupError_ and no handle. While libcurl runs the transfer,
 * OnBody gathers the response under a size limit. Once it has ended, FollowableRedirect tells
 * whether another hop is allowed, and Finish turns the result into a response. Both need a handle,
 * so they must not be called after a failed setup.
 */
#include "engine/net/curl_transfer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine::net {

namespace {

// Seconds to libcurl milliseconds; a missing or absurd value never means "wait forever".
long ToMilliseconds(double seconds, double fallbackSeconds) {
    // Written as a negation so that NaN also takes the fallback.
    if (!(seconds > 0)) seconds = fallbackSeconds > 0 ? fallbackSeconds : 10;
    constexpr double kMaxSeconds = 24 * 3600;
    // 2.5 becomes 2500 and anything over a day becomes 86400000. The floor of 1 matters because
    // 0.0001 rounds to 0, which libcurl takes as no timeout of its own.
    return std::max(1L, std::lround(std::min(seconds, kMaxSeconds) * 1000));
}

bool IsToken(const std::string& text) {
    if (text.empty()) return false;
    // Lets "Content-Type" through but not "X Y" or "A:B". Taking unsigned char keeps bytes above
    // 127 from turning negative.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return c > 32 && c < 127 && c != ':' && c != '(' && c != ')' && c != ',' && c != ';' && c != '"';
    });
}

// Scheme, host and port of a URL ("" when it does not parse); the port is the scheme's default when
// the URL names none.
std::string Origin(const char* url) {
    CURLU* u = curl_url();
    std::string origin;
    if (curl_url_set(u, CURLUPART_URL, url, 0) == CURLUE_OK) {
        // Start as null so all three can be freed even when an earlier lookup fails.
        char *scheme = nullptr, *host = nullptr, *port = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
            origin = std::string(scheme) + "://" + host + ":" + port;
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(u);
    // Host names compare without case.
    std::transform(origin.begin(), origin.end(), origin.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return origin;
}

// A line break in a value would let it smuggle in another header.
bool IsHeaderValue(const std::string& text) {
    // The length 3 is needed to include the zero byte, which would otherwise end the literal. A
    // zero byte in a value would cut the header line short when it is passed on as a C string.
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

}  // namespace

CurlTransfer::CurlTransfer(RequestId id, HttpRequest request, const HttpClientOptions& options, int hops)
    : id_(id), request_(std::move(request)), hops_(hops) {
    if (request_.url.empty()) {
        setupError_ = "empty url";
        return;
    }
    if (!IsToken(request_.method)) {
        setupError_ = "invalid method \"" + request_.method + "\"";
        return;
    }
    // Checked before the handle exists, so a bad header never reaches libcurl.
    for (const auto& [name, value] : request_.headers) {
        if (!IsToken(name) || !IsHeaderValue(value)) {
            setupError_ = "invalid header \"" + name + "\"";
            return;
        }
    }
    easy_ = curl_easy_init();
    if (!easy_) {
        setupError_ = "could not create a transfer";
        return;
    }
    Configure(options);
}

CurlTransfer::~CurlTransfer() {
    // The handle goes first because it still points at the header list.
    if (easy_) curl_easy_cleanup(easy_);
    if (headers_) curl_slist_free_all(headers_);
}

void CurlTransfer::Configure(const HttpClientOptions& options) {
    curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
    // libcurl keeps this address, here and for the body callback and error buffer, so the object
    // must stay in place while the handle lives.
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    // Keeps libcurl from using signals for timeouts, which is not workable in a program with
    // several threads.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS,
                     ToMilliseconds(request_.timeoutSeconds, options.fallbackTimeoutSeconds));
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS,
                     ToMilliseconds(request_.connectTimeoutSeconds, options.fallbackConnectTimeoutSeconds));
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names the host; the peer check above only covers who issued
    // it.
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caBundlePath.empty()) curl_easy_setopt(easy_, CURLOPT_CAINFO, options.caBundlePath.c_str());
    if (!options.caFolderPath.empty()) curl_easy_setopt(easy_, CURLOPT_CAPATH, options.caFolderPath.c_str());
    // Addresses come from server data, so nothing but web schemes. Redirects are not followed here:
    // the client decides (FollowableRedirect), so a body never goes to a host it was not meant for.
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    // Stops a response by its declared length; OnBody counts the bytes that really arrive, for
    // servers that declare none.
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request_.maxResponseBytes));

    if (request_.method == "GET") {
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    } else if (request_.method == "HEAD") {
        // Tells libcurl to expect no body; changing only the method word would leave it waiting
        // for one.
        curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
    } else {
        // Only replaces the word in the request line; whether a body is sent is decided below.
        if (request_.method != "POST")
            curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, request_.method.c_str());
        // An empty POST still sets its size to 0, since without post data libcurl would ask a read
        // callback for the body.
        if (request_.method == "POST" || !request_.body.empty()) {
            // With an explicit size, a body containing zero bytes is sent whole. The data itself
            // is not copied, so request_.body must stay unchanged until the transfer ends.
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request_.body.size()));
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.data());
        }
    }

    for (const auto& [name, value] : request_.headers) {
        // "Name;" is libcurl's way to send a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        headers_ = curl_slist_append(headers_, line.c_str());
    }
    // Without this, larger bodies wait for a "100 Continue" that many servers never send.
    headers_ = curl_slist_append(headers_, "Expect:");
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    const size_t bytes = size * count;
    // With a limit of 1000 and 900 held, a piece of 200 is refused whole; a body of exactly 1000
    // passes. The flag lets Finish tell this apart from other write errors.
    if (transfer->body_.size() + bytes > transfer->request_.maxResponseBytes) {
        transfer->bodyTooLarge_ = true;
        return 0;  // makes libcurl abort the transfer
    }
    transfer->body_.append(data, bytes);
    return bytes;
}

// Call once, as the body is moved out. An HTTP status such as 404 is still CURLE_OK and keeps its
// body with no error; a failed transfer returns an error and no partial body.
HttpResponse CurlTransfer::Finish(CURLcode result) {
    HttpResponse response;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response.status);
    if (result == CURLE_OK) {
        response.body = std::move(body_);
    } else if (bodyTooLarge_ || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = "response body larger than " + std::to_string(request_.maxResponseBytes) + " bytes";
    } else {
        response.error = curl_easy_strerror(result);
        if (errorBuffer_[0] != '\0') response.error += std::string(": ") + errorBuffer_;
    }
    return response;
}

// Returns the next address, or an empty string when the response should be taken as final. Other
// methods are not followed, so their bodies are never sent again.
std::string CurlTransfer::FollowableRedirect(CURLcode result) const {
    if (result != CURLE_OK || hops_ >= kMaxRedirects) return {};
    if (request_.method != "GET" && request_.method != "HEAD") return {};
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308) return {};
    char* target = nullptr;
    // The address is already absolute, resolved by libcurl against the request's URL. The handle
    // owns the text, so it is copied on return.
    if (curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &target) != CURLE_OK || !target) return {};
    const std::string from = Origin(request_.url.c_str());
    // Scheme, host and port must all match, so even a move from http to https on one host is not
    // followed. The empty check keeps two addresses that fail to parse from counting as equal.
    if (from.empty() || Origin(target) != from) return {};
    return target;
}

}  // namespace engine::net
