/*
 * Sends a social request through the transport and sorts the reply into an answer or a failure.
 * The text callback parses the envelope first, then hands on either its message or its data, while
 * transport errors go straight to the same fail callback. GET data takes one more step, in which
 * nulls are put back before the answer sees them.
 */
#include "sdk/social/framework/extends_request.h"

#include <nlohmann/json.hpp>

#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/server/server_envelope.h"

namespace sdk::social {

namespace {

// The transport hands a GET answer over with every ":null" written as an empty text; only member
// values follow a colon, so those empty texts are the server's nulls and read as missing again.
void RestoreNulls(nlohmann::json& value) {
    if (value.is_object()) {
        for (auto& member : value) {
            if (member.is_string() && member.get_ref<const std::string&>().empty())
                member = nullptr;
            else
                RestoreNulls(member);
        }
    } else if (value.is_array()) {
        // Empty texts that are array elements stay: ["", {"a": ""}] becomes ["", {"a": null}].
        for (auto& element : value) RestoreNulls(element);
    }
}

}  // namespace

void SendExtendsRequest(ExtendsRequest request, std::function<void(const nlohmann::json& data)> answer,
                        FailText fail) {
    const bool rewritten = request.method == ExtendsRequest::Method::Get;
    // Copies fail, because the transport call below takes the original for its own errors.
    auto onText = [answer = std::move(answer), fail, rewritten](const std::string& text) {
        ServerEnvelope envelope;
        std::string error;
        if (!ParseEnvelope(text, envelope, &error)) {
            if (fail) fail(error);
            return;
        }
        if (!envelope.ok()) {
            if (fail) fail(envelope.msg);
            return;
        }
        static const nlohmann::json kNull;
        if (!answer) return;
        // Empty texts in a POST reply are real ones, so only GET data is copied and changed.
        if (!rewritten || !envelope.data) return answer(envelope.data ? *envelope.data : kNull);
        nlohmann::json data = *envelope.data;
        // RestoreNulls changes only what lies inside a container, so data that is itself an empty
        // text is handled here.
        if (data.is_string() && data.get_ref<const std::string&>().empty()) data = nullptr;
        RestoreNulls(data);
        answer(data);
    };
    if (request.method == ExtendsRequest::Method::Get)
        SDKGaming::Run(SDKTool::SendGetRequest(std::move(request.url), std::move(request.query),
                                               std::move(onText), std::move(fail)));
    else
        SDKGaming::Run(SDKTool::SendPostRequest(std::move(request.url), std::move(request.body),
                                                std::move(onText), std::move(fail)));
}

std::string PagedBody(const std::string& pageKey, int page, const std::string& sizeKey, int size) {
    // ordered_json keeps insertion order where plain json would sort the keys: ("pageNo", 2,
    // "pageSize", 10) gives {"data":{"pageNo":2,"pageSize":10}}.
    nlohmann::ordered_json j;
    j["data"][pageKey] = page;
    j["data"][sizeKey] = size;
    return j.dump();
}

}  // namespace sdk::social
