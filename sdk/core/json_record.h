// Field-by-name JSON mapping for the SDK's records. Include only from .cpp files (it pulls in the
// whole JSON library); headers declare to_json/from_json with nlohmann/json_fwd.hpp.
//
//   // record.h:  void to_json(nlohmann::json&, const HVAward&); void from_json(const nlohmann::json&,
//   HVAward&);
//   // record.cpp: SDK_JSON_RECORD(HVAward, id, sysCode, amount)
//
// Reading is lenient the way the server's answers need: a missing member or a JSON null keeps the
// field's default. A member of the wrong type throws nlohmann's type_error; ParseJsonRecord turns
// that into a failure text, so nothing escapes into a callback.
#pragma once
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "sdk/core/json_text.h"

namespace sdk::json_detail {

/// Whether the number `v` can be stored in T without overflow.
template <class T>
bool FitsInteger(const nlohmann::json& v) {
    using Limits = std::numeric_limits<T>;
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(Limits::max());
    if (v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        if (n < 0) return std::is_signed_v<T> && n >= static_cast<int64_t>(Limits::min());
        return static_cast<uint64_t>(n) <= static_cast<uint64_t>(Limits::max());
    }
    const double d = v.get<double>();  // max() + 1 is a power of two, so exact as a double
    return d >= static_cast<double>(Limits::min()) && d < static_cast<double>(Limits::max()) + 1.0;
}

/// Reads member `key` of object `j` into `field` unless it is absent or null.
template <class T>
void ReadMember(const nlohmann::json& j, const char* key, T& field) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "record is not an object", &j);
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // The library casts numbers unchecked; a server's 1e22 for an id must fail, not overflow.
        if (it->is_number() && !FitsInteger<T>(*it))
            throw nlohmann::json::out_of_range::create(406, std::string(key) + " is out of range", &*it);
    }
    it->get_to(field);
}

}  // namespace sdk::json_detail

#define SDK_JSON_TO_MEMBER(v1) j[#v1] = t.v1;
#define SDK_JSON_FROM_MEMBER(v1) ::sdk::json_detail::ReadMember(j, #v1, t.v1);

/// Defines (not inline) to_json and from_json for Type over the listed members, keys = member names.
/// A record local to one file may use only one direction, hence maybe_unused.
#define SDK_JSON_RECORD(Type, ...)                                                   \
    [[maybe_unused]] void to_json(nlohmann::json& j, const Type& t) {                \
        j = nlohmann::json::object();                                                \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SDK_JSON_TO_MEMBER, __VA_ARGS__))   \
    }                                                                                \
    [[maybe_unused]] void from_json(const nlohmann::json& j, Type& t) {              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SDK_JSON_FROM_MEMBER, __VA_ARGS__)) \
    }

namespace sdk {

/// Converts a parsed value into a record without throwing.
template <class T>
bool JsonToRecord(const nlohmann::json& j, T& out, std::string* error = nullptr) {
    try {
        T value{};
        j.get_to(value);
        out = std::move(value);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

/// As JsonToRecord, for a value that must be an object (a reply's "data" member).
template <class T>
bool JsonObjectToRecord(const nlohmann::json& j, T& out, std::string* error = nullptr) {
    if (!j.is_object()) {
        if (error) *error = "data is not an object";
        return false;
    }
    return JsonToRecord(j, out, error);
}

/// Parses `text` into a record; on any failure leaves `out` untouched and gives the reason.
template <class T>
bool ParseJsonRecord(std::string_view text, T& out, std::string* error = nullptr) {
    nlohmann::json j;
    if (!ParseJsonText(text, j, error)) return false;
    return JsonToRecord(j, out, error);
}

/// The JSON text of a record (invalid UTF-8 replaced, never throws).
template <class T>
std::string RecordToJson(const T& record) {
    nlohmann::json j;
    to_json(j, record);
    return DumpJson(j);
}

}  // namespace sdk
