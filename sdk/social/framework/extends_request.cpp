#include "sdk/social/framework/extends_request.h"

#include <nlohmann/json.hpp>

#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/server/server_envelope.h"

namespace sdk::social {

void SendExtendsRequest(ExtendsRequest request, std::function<void(const nlohmann::json& data)> answer,
                        FailText fail) {
    auto onText = [answer = std::move(answer), fail](const std::string& text) {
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
        if (answer) answer(envelope.data ? *envelope.data : kNull);
    };
    if (request.method == ExtendsRequest::Method::Get)
        SDKGaming::Run(SDKTool::SendGetRequest(std::move(request.url), std::move(request.query),
                                               std::move(onText), std::move(fail)));
    else
        SDKGaming::Run(SDKTool::SendPostRequest(std::move(request.url), std::move(request.body),
                                                std::move(onText), std::move(fail)));
}

std::string PagedBody(const std::string& pageKey, int page, const std::string& sizeKey, int size) {
    nlohmann::ordered_json j;
    j["data"][pageKey] = page;
    j["data"][sizeKey] = size;
    return j.dump();
}

}  // namespace sdk::social
