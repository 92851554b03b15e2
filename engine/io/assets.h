// The one reader of packaged assets and files: SDL_RWops, which reads a relative path from the APK's
// assets on Android and any path from the file system elsewhere.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Reads bytes and answers listing questions about an asset root (a folder on desktop, "" for the
/// APK's assets). A root with an assets.list is answered from it; otherwise the platform backend
/// looks at the folder (desktop) or finds nothing (Android, where the listing is always packaged).
class Assets {
public:
    /// The whole file or asset; nullopt when it cannot be opened.
    static std::optional<std::string> Read(const std::string& path);
    /// Whether `relative` is a file under `root`.
    static bool IsFile(const std::string& root, std::string_view relative);
    /// File names directly in the folder `relative` under `root`, sorted.
    static std::vector<std::string> FilesIn(const std::string& root, std::string_view relative);
    /// `root` and `relative` joined ("" root: the relative path itself).
    static std::string Join(const std::string& root, std::string_view relative);
    /// The packaged resources' root of this platform (desktop: BR_RESOURCES_DIR or the source tree).
    static std::string DefaultRoot();
    /// Forgets the listings read so far (a root's listing is read once).
    static void ClearCache();
};

namespace assets_backend {
/// Platform backends for roots without a listing.
bool IsFile(const std::string& path);
std::vector<std::string> FilesIn(const std::string& folder);
std::string DefaultRoot();
}  // namespace assets_backend

}  // namespace engine
