// Packaged resources by path ("Prefabs/UI/UIGame", "Sprites/bubble/red", "langs"), with a cache.
#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/texture.h"

namespace engine {

/// Loads authored data from the resources folder. Paths have no extension; the loader tries the
/// extensions of the asked kind. Results are cached until ClearCache.
class Resources {
public:
    /// The resources folder; defaults to the source tree's resources/ (BR_RESOURCES_DIR overrides).
    static const std::string& Root();
    static void SetRoot(std::string dir);

    /// The full file path of a resource, trying each extension in order; empty when none exists.
    static std::string Resolve(std::string_view path, const std::vector<std::string_view>& extensions);
    static bool Exists(std::string_view path, const std::vector<std::string_view>& extensions);

    /// Text assets: .txt, .csv, .json, .bytes or exact name.
    static std::optional<std::string> LoadText(std::string_view path);
    /// JSON assets (.json); null when missing or unparsable (logged).
    static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path);
    /// A PNG, JPEG, GIF, BMP, WebP or QOI picture decoded to RGBA.
    static std::shared_ptr<Texture> LoadTexture(std::string_view path);
    /// A sprite over a whole texture; "<file>.meta.json" beside the picture may give pivot and border.
    static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
    /// Names of resources directly in a folder (without extensions), sorted.
    static std::vector<std::string> List(std::string_view folder);

    static void ClearCache();
};

/// Most pixels a decoded picture may have (64 MB as RGBA); a header declaring more is refused before
/// anything is decoded.
inline constexpr uint64_t kMaxPicturePixels = 4096ull * 4096ull;
/// Decodes PNG, JPEG, GIF, BMP, WebP or QOI bytes into a texture (SDL_image); null on failure or any
/// other format (whose size could not be checked first).
std::shared_ptr<Texture> DecodeTexture(std::string_view bytes, std::string* error = nullptr);
/// Encodes a texture as PNG to a file.
bool SavePng(const Texture& texture, const std::string& path);

}  // namespace engine
