// The reward server's answer envelope: {"code": 0, "msg": "...", "data": ...}.
#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace sdk {

/// One parsed answer. `data` is null when the server sent none.
struct ServerEnvelope {
    int code = -1;
    std::string msg;  // empty when missing
    std::shared_ptr<const nlohmann::json> data;
    bool ok() const { return code == 0; }
    /// The member `name` of data, or null when data is not an object or lacks it.
    const nlohmann::json* DataMember(std::string_view name) const;
};

/// Parses an answer text. False (with the reason) when it is not JSON, not an object, or its
/// "code" is missing or not an integer; a "msg" that is not text reads as empty.
bool ParseEnvelope(std::string_view text, ServerEnvelope& out, std::string* error = nullptr);

}  // namespace sdk
