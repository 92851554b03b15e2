/*
 * Keeps one JSON object of settings in memory and mirrors it to a file on demand. Each getter and
 * setter takes the mutex and then goes through Loaded, which reads the file on first use. Setters
 * change only memory and raise the dirty flag, and Save writes the whole object and lowers it
 * again. Reload drops the loaded state, so changes not yet saved are lost.
 */
#include "engine/io/settings.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine {
namespace {

struct Store {
    std::recursive_mutex mutex;
    bool loaded = false;
    bool dirty = false;
    // An unreadable file that could not be moved aside stays where it is: nothing is saved over it
    // until the next load.
    bool holdSaves = false;
    nlohmann::json values = nlohmann::json::object();
};

// Built on first call, so code that runs during static initialisation can already use the
// settings.
Store& S() {
    static Store s;
    return s;
}

std::string Path() {
    return Files::DataPath("settings.json");
}

// Call with the mutex held: it may replace values, and callers keep references into them.
Store& Loaded() {
    Store& s = S();
    if (s.loaded) return s;
    // Set before reading, so a missing or broken file is tried once and not on every access;
    // Reload clears it.
    s.loaded = true;
    s.holdSaves = false;
    s.values = nlohmann::json::object();
    std::string path = Path();
    Files::Stored stored = Files::ReadStored(path);
    if (stored.state == Files::Stored::State::Missing) return s;
    if (stored.state == Files::Stored::State::Unreadable) {
        // There but unreadable (possibly only for now): keep it rather than overwrite it with defaults.
        s.holdSaves = !Files::SetAsideUnreadable(path, stored, "Settings", "starting empty");
        return s;
    }
    // The false argument turns exceptions off: bad text gives a discarded value. Valid JSON that
    // is not an object, such as [1,2], is refused too, since the key lookups need an object.
    nlohmann::json j = nlohmann::json::parse(stored.bytes, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        // Keep the damaged file for support instead of overwriting it with an empty one.
        std::string aside = Files::MoveAside(path);
        Log::Error("Settings: " + path + " cannot be parsed; starting empty, the old file was moved to " +
                   (aside.empty() ? std::string("(move failed)") : aside));
        return s;
    }
    s.values = std::move(j);
    return s;
}

}  // namespace

int Settings::GetInt(std::string_view key, int fallback) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto& v = Loaded().values;
    auto it = v.find(key);
    // A value of another type counts as absent: a stored "5" or 5.0 gives the fallback.
    return it != v.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float Settings::GetFloat(std::string_view key, float fallback) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto& v = Loaded().values;
    auto it = v.find(key);
    return it != v.end() && it->is_number_float() ? it->get<float>() : fallback;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto& v = Loaded().values;
    auto it = v.find(key);
    return it != v.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

void Settings::SetInt(std::string_view key, int value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Loaded().values[std::string(key)] = value;
    s.dirty = true;
}

void Settings::SetFloat(std::string_view key, float value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    // Stored as a floating number even when whole: 2 is written as 2.0, so it still passes the
    // is_number_float test in GetFloat after a reload.
    Loaded().values[std::string(key)] = double(value);
    s.dirty = true;
}

void Settings::SetString(std::string_view key, std::string_view value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Loaded().values[std::string(key)] = std::string(value);
    s.dirty = true;
}

bool Settings::HasKey(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return Loaded().values.contains(key);
}

void Settings::DeleteKey(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    // Deleting an absent key leaves the flag alone and causes no write.
    if (Loaded().values.erase(std::string(key))) s.dirty = true;
}

void Settings::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    // Loaded runs first even though its values are thrown away; otherwise the next access would
    // read the file and bring the old keys back.
    Loaded().values = nlohmann::json::object();
    s.dirty = true;
}

bool Settings::Save() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.dirty) return true;
    if (Loaded().holdSaves) return false;  // logged when the file was found unreadable
    std::string error;
    if (!Files::WriteAtomic(Path(), Loaded().values.dump(1), &error)) {
        Log::Error("Settings: " + error);
        return false;
    }
    // Lowered only after a successful write, so a failed Save can be tried again with the same
    // changes.
    s.dirty = false;
    return true;
}

void Settings::Reload() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    s.dirty = false;
}

std::string Settings::FilePath() {
    return Path();
}

bool Settings::dirty() {
    return S().dirty;
}

}  // namespace engine
