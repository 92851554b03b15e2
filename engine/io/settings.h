// Stored key-value settings (int, float, text), kept in one JSON file in the data folder.
#pragma once
#include <string>
#include <string_view>

namespace engine {

/// The player's stored settings. Changes are written at the end of the frame they happen in
/// (and on Save, pause and exit); every write is atomic. A file that is damaged or cannot be read is
/// moved aside as "<path>.corrupt-<n>" and the settings start empty.
class Settings {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes pending changes now; returns false (and logs) when the write failed, or when an unreadable
    /// file that could not be moved aside is kept from being overwritten in this run.
    static bool Save();
    /// Forgets the loaded state so the next access reads the file again (tests, data-dir changes).
    static void Reload();
    /// The file the settings live in.
    static std::string FilePath();
    /// True when there are changes not yet written.
    static bool dirty();
};

}  // namespace engine
