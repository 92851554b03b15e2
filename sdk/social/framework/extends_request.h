// The social features' server exchange: one POST or GET through the SDK's request tasks, its
// envelope read, and the "data" member handed on.
#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "sdk/core/server/sdk_tool.h"

namespace sdk::social {

/// One request of a social feature.
struct ExtendsRequest {
    enum class Method { Post, Get };
    Method method = Method::Post;
    /// The full address (FrameConst::ServerHost() or PayServerHost() + path).
    std::string url{};
    /// POST body (JSON text; empty sends none).
    std::string body{};
    /// GET parameters in query order (none: the url as it stands).
    std::optional<QueryData> query{};
};

/// What a failed request reports: the server's msg for a code other than 0 (empty when missing),
/// else the transport error or why the answer could not be read.
using FailText = TextCallback;

/// Sends the request as a task on the SDK root. A code-0 answer reaches `answer` with its "data"
/// member (JSON null when the server sent none); every other outcome reaches `fail` (either may be
/// empty). Exactly one of them runs, once.
void SendExtendsRequest(ExtendsRequest request, std::function<void(const nlohmann::json& data)> answer,
                        FailText fail);

/// {"data": {"pageNo": page, "pageSize": size}} and its relatives: a body {"data": {...}} from
/// integer members in the given order.
std::string PagedBody(const std::string& pageKey, int page, const std::string& sizeKey, int size);

}  // namespace sdk::social
