/*
 * Finds the device's identifier, trying its own file, then the settings, then settings files moved
 * aside, and last the caller's generator. Load runs these steps and passes the result through
 * Repaired, so it holds only allowed characters and at most 128 of them. It writes the file when
 * it repairs or newly finds an identifier, but not when the file is unreadable.
 */
#include "engine/io/device_identity.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"

namespace engine {

namespace {

constexpr size_t kMaxLength = 128;

bool Allowed(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == ':';
}

std::string Trimmed(std::string text) {
    // Store ends the file with a newline, which Repaired would otherwise turn into '_'.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The key's text value in a settings file that may be damaged: parsed when it parses, else found by
// its member text.
std::string FromSettingsText(const std::string& text, std::string_view key) {
    // With exceptions off, damaged text gives a discarded value, which is not an object and so
    // reaches the text search below.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object()) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    }
    const std::string member = "\"" + std::string(key) + "\"";
    // In the cut-off text {"k": "ab" the key k is found at 1, the colon at 4 and the value's
    // quotes at 6 and 9, which gives the two characters from 7.
    size_t at = text.find(member);
    if (at == std::string::npos) return {};
    at = text.find(':', at + member.size());
    if (at == std::string::npos) return {};
    at = text.find('"', at);
    if (at == std::string::npos) return {};
    size_t end = text.find('"', at + 1);
    // A value cut off before its closing quote counts as not found, so half an identifier is not
    // used.
    return end == std::string::npos ? std::string() : text.substr(at + 1, end - at - 1);
}

// Moved-aside settings files, newest (highest number) first.
std::vector<std::string> SettingsAside() {
    std::vector<std::pair<int, std::string>> found;
    const std::string prefix = Settings::FilePath() + ".corrupt-";
    // Files::MoveAside takes the lowest free number, so the first gap ends the list.
    for (int n = 1; n < 1000; ++n) {
        std::string path = prefix + std::to_string(n);
        if (!Files::Exists(path)) break;
        found.emplace_back(n, path);
    }
    std::vector<std::string> out;
    for (auto it = found.rbegin(); it != found.rend(); ++it) out.push_back(it->second);
    return out;
}

bool Store(const std::string& id) {
    std::string error;
    if (Files::WriteAtomic(DeviceIdentity::FilePath(), id + "\n", &error, 0600)) return true;
    Log::Error("device id: " + error);
    return false;
}

}  // namespace

std::string DeviceIdentity::FilePath() {
    return Files::DataPath("device_id");
}

std::string DeviceIdentity::Repaired(std::string_view id) {
    std::string out(id.substr(0, std::min(id.size(), kMaxLength)));
    std::replace_if(
        out.begin(), out.end(), [](char c) { return !Allowed(c); }, '_');
    return out;
}

std::string DeviceIdentity::Load(std::string_view settingsKey, const std::function<std::string()>& generate) {
    const std::string path = FilePath();
    const Files::Stored stored = Files::ReadStored(path);
    std::string id = Trimmed(stored.bytes);
    if (!id.empty()) {
        std::string repaired = Repaired(id);
        if (repaired != id) {
            Log::Warning("device id had characters the server refuses; repaired once to keep one account");
            Store(repaired);
        }
        return repaired;
    }
    if (stored.state == Files::Stored::State::Unreadable) {
        // Unreadable, not missing: use what the settings know, but leave the file for a later start
        // (moved aside, nothing would find the account's identifier again).
        Log::Error("device id: " + path + " cannot be read (" + stored.error + "); it is left as it is");
        // Not stored, so the next start tries the file again.
        std::string fallback = Repaired(Settings::GetString(settingsKey));
        return fallback.empty() ? Repaired(generate()) : fallback;
    }
    id = Settings::GetString(settingsKey);
    for (const std::string& aside : SettingsAside()) {
        // The settings' own value wins; the older files are read only while nothing is found.
        if (!id.empty()) break;
        // An unreadable settings file is moved aside too, and may be a folder or a FIFO.
        if (Files::Stored text = Files::ReadStored(aside); text.state == Files::Stored::State::Read)
            id = FromSettingsText(text.bytes, settingsKey);
        if (!id.empty()) Log::Info("device id recovered from " + aside);
    }
    if (id.empty()) id = generate();
    id = Repaired(id);
    // A failed write is only logged: this run keeps the identifier, and the next start goes
    // through the recovery again.
    Store(id);
    return id;
}

}  // namespace engine
