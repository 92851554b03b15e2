/*
 * Turns a server's answer text into a ServerEnvelope and looks up members of its data.
 * ParseEnvelope checks the outer shape, fills a local envelope and moves it out at the end, so a
 * failed parse leaves the caller's envelope unchanged.
 */
#include "sdk/core/server/server_envelope.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "sdk/core/json_text.h"

namespace sdk {

const nlohmann::json* ServerEnvelope::DataMember(std::string_view name) const {
    // The returned pointer refers into the shared document and is valid while an owner keeps
    // `data` alive.
    if (!data || !data->is_object()) return nullptr;
    auto it = data->find(name);
    return it == data->end() ? nullptr : &*it;
}

bool ParseEnvelope(std::string_view text, ServerEnvelope& out, std::string* error) {
    nlohmann::json j;
    if (!ParseJsonText(text, j, error)) return false;
    if (!j.is_object()) {
        if (error) *error = "answer is not a JSON object";
        return false;
    }
    auto code = j.find("code");
    if (code == j.end() || !code->is_number_integer()) {
        if (error) *error = "answer has no integer \"code\"";
        return false;
    }
    // Unsigned values are tested before the conversion: 18446744073709551615 read as int64_t would
    // turn into -1 and pass the range test below.
    const bool tooLarge =
        code->is_number_unsigned() && code->get<uint64_t>() > uint64_t(std::numeric_limits<int>::max());
    const auto value = tooLarge ? int64_t(0) : code->get<int64_t>();
    if (tooLarge || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        if (error) *error = "answer \"code\" out of range";
        return false;
    }
    ServerEnvelope parsed;
    parsed.code = static_cast<int>(value);
    if (auto msg = j.find("msg"); msg != j.end() && msg->is_string()) parsed.msg = msg->get<std::string>();
    // An explicit null in the answer still sets the pointer, to a JSON null value.
    if (auto data = j.find("data"); data != j.end())
        parsed.data = std::make_shared<const nlohmann::json>(std::move(*data));
    out = std::move(parsed);
    return true;
}

}  // namespace sdk
