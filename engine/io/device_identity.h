// The device's identifier in a small file of its own, so a damaged settings file never loses it.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// One identifier per installation, kept in "device_id" in the data folder (written atomically,
/// mode 0600).
class DeviceIdentity {
public:
    /// The stored identifier. Without a readable one it is recovered from `settingsKey` in the
    /// settings, else from a moved-aside settings file (newest first), else made by `generate`;
    /// a new one is stored before it is returned. A stored identifier the server would refuse
    /// (anything outside [A-Za-z0-9._:-], or longer than 128) is repaired once, with a log line.
    /// When the file exists but cannot be read, nothing is written over it.
    static std::string Load(std::string_view settingsKey, const std::function<std::string()>& generate);
    /// The file the identifier lives in.
    static std::string FilePath();
    /// `id` with each character the server refuses replaced by '_', cut to 128 characters.
    static std::string Repaired(std::string_view id);
};

}  // namespace engine
