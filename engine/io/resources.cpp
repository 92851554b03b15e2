/*
 * Finds files under one resources root by a relative path, usually without extension, and loads
 * them as text, JSON, textures or sprites. JSON, textures and sprites are cached under the path as
 * requested; text is read anew each time, and a failed load is not remembered. Each cached loader
 * locks to look up, unlocks to load, and locks again to store. LoadSprite relies on this, because
 * it calls LoadTexture and LoadJson, which take the same non-recursive mutex. Pictures have their
 * declared size checked before a decoder sees them.
 */
#include "engine/io/resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "engine/io/files.h"

namespace engine {
namespace {

struct Cache {
    std::mutex mutex;
    std::string root;
    bool rootSet = false;  // "" is a root too: the APK's assets
    // The keys are request paths, not resolved files, so "UI/a" and "UI/a.png" are separate
    // entries even when they lead to the same file.
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> json;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
};

Cache& C() {
    static Cache c;
    return c;
}

// Resource paths come from authored data; keep them inside the resources folder.
bool SafeRelative(std::string_view p) {
    if (p.empty() || p.front() == '/') return false;
    // Two dots in a row refuse the path wherever they stand, so a name like "a..b" is refused too.
    return p.find("..") == std::string_view::npos;
}

}  // namespace

const std::string& Resources::Root() {
    Cache& c = C();
    // The default root is looked up only on first use, so calling SetRoot before that avoids the
    // lookup.
    if (!c.rootSet) {
        c.root = Assets::DefaultRoot();
        c.rootSet = true;
    }
    return c.root;
}

void Resources::SetRoot(std::string dir) {
    // The cache keys do not mention the root, so entries kept from the old folder would answer
    // requests meant for the new one.
    ClearCache();
    C().root = std::move(dir);
    C().rootSet = true;
}

// The order of extensions is the order of preference, and "" stands for the path as given.
// LoadTexture("UI/a") thus tries UI/a.png, UI/a.jpg and then UI/a. An empty result means a refused
// path or no such file.
std::string Resources::Resolve(std::string_view path, const std::vector<std::string_view>& extensions) {
    if (!SafeRelative(path)) return {};
    const std::string& root = Root();
    for (std::string_view ext : extensions) {
        std::string relative = std::string(path) + std::string(ext);
        if (Assets::IsFile(root, relative)) return Assets::Join(root, relative);
    }
    return {};
}

bool Resources::Exists(std::string_view path, const std::vector<std::string_view>& extensions) {
    return !Resolve(path, extensions).empty();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::string file = Resolve(path, {".txt", ".csv", ".json", ".bytes", ""});
    if (file.empty()) return std::nullopt;
    return Files::Read(file);
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) {
    Cache& c = C();
    std::string key(path);
    {
        // The lock covers only the lookup. Two threads missing the same key may both load it; the
        // later store replaces the earlier, and both results stay valid through their shared
        // pointers.
        std::lock_guard lock(c.mutex);
        if (auto it = c.json.find(key); it != c.json.end()) return it->second;
    }
    std::string file = Resolve(path, {".json", ""});
    if (file.empty()) return nullptr;
    auto text = Files::Read(file);
    if (!text) return nullptr;
    // Parses without exceptions and allows comments in the file; bad text comes back as a
    // discarded value.
    auto j = nlohmann::json::parse(*text, nullptr, false, true);
    if (j.is_discarded()) {
        Log::Error("Resources: " + file + " is not valid JSON");
        return nullptr;
    }
    auto shared = std::make_shared<const nlohmann::json>(std::move(j));
    std::lock_guard lock(c.mutex);
    c.json[key] = shared;
    return shared;
}

namespace {
// The size a picture's header declares, for the formats the game takes (PNG, JPEG, GIF, BMP, WebP,
// QOI); false for any other format or a header cut short.
bool DeclaredSize(std::string_view b, uint64_t& width, uint64_t& height) {
    // These readers do not check the length, so each branch must test b.size() before using them.
    // Going through uint8_t keeps bytes from 0x80 up from turning negative where char is signed.
    auto byte = [b](size_t at) { return uint64_t(uint8_t(b[at])); };
    auto be16 = [&](size_t at) { return byte(at) << 8 | byte(at + 1); };
    auto le16 = [&](size_t at) { return byte(at) | byte(at + 1) << 8; };
    auto le24 = [&](size_t at) { return le16(at) | byte(at + 2) << 16; };
    auto le32 = [&](size_t at) { return le16(at) | le16(at + 2) << 16; };
    if (b.starts_with("\x89PNG\r\n\x1a\n")) {
        // The width sits at byte 16 and the height at byte 20, four bytes each, hence the minimum
        // of 24.
        if (b.size() < 24 || b.substr(12, 4) != "IHDR") return false;
        width = be16(16) << 16 | be16(18);
        height = be16(20) << 16 | be16(22);
        return true;
    }
    if (b.starts_with("\xFF\xD8")) {
        // Walk the marker segments up to the frame header (SOF0..SOF15 but DHT, JPG and DAC).
        for (size_t at = 2; at + 4 <= b.size();) {
            if (uint8_t(b[at]) != 0xFF) {  // stray bytes between segments, as the decoder skips them
                ++at;
                continue;
            }
            const uint8_t marker = uint8_t(b[at + 1]);
            if (marker == 0xFF) {  // fill byte
                ++at;
                continue;
            }
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
                // After the two marker bytes come the length (2), the precision (1), the height
                // (2) and the width (2), which makes nine bytes with the height first.
                if (at + 9 > b.size()) return false;
                height = be16(at + 5);
                width = be16(at + 7);
                return true;
            }
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // segments without a length
                at += 2;
                continue;
            }
            // The length counts its own two bytes but not the marker, so less than 2 is invalid
            // and the step is 2 + length: a segment of length 16 moves 18 bytes on.
            const uint64_t length = be16(at + 2);
            if (length < 2) return false;
            at += 2 + size_t(length);
        }
        return false;
    }
    if (b.starts_with("GIF87a") || b.starts_with("GIF89a")) {
        if (b.size() < 13) return false;
        // The decoder makes a picture the size of the first image, which may exceed the screen's.
        width = le16(6);
        height = le16(8);
        // Skips the 13 header bytes and the global colour table, if the top flag bit says there is
        // one. The low three bits give its size: 7 means 2 << 7 = 256 colours of 3 bytes, so the
        // next block starts at 13 + 768 = 781.
        size_t at = 13 + ((byte(10) & 0x80) ? 3 * (size_t(2) << (byte(10) & 7)) : 0);
        while (at < b.size() && uint8_t(b[at]) == 0x21) {  // extensions: label, then sized blocks
            at += 2;
            while (at < b.size() && b[at] != 0) at += 1 + byte(at);
            // Steps over the zero byte that ends the extension's blocks.
            ++at;
        }
        // The image block holds its position in four bytes after the 0x2C, then width and height
        // at offsets 5 and 7, so nine bytes must be there.
        if (at + 9 > b.size() || uint8_t(b[at]) != 0x2C) return false;
        width = std::max(width, le16(at + 5));
        height = std::max(height, le16(at + 7));
        return true;
    }
    if (b.starts_with("BM")) {
        // 26 bytes reach the end of the 32-bit height at offset 22, and cover the shorter header
        // as well.
        if (b.size() < 26) return false;
        if (le32(14) == 12) {  // the old OS/2 header: 16-bit sizes
            width = le16(18);
            height = le16(20);
        } else {  // signed; rows run top-down when the height is negative
            width = uint64_t(std::abs(int64_t(int32_t(uint32_t(le32(18))))));
            // Widening to 64 bits before abs matters for the lowest 32-bit value, whose absolute
            // value does not fit in 32 bits. A height of -480 gives 480.
            height = uint64_t(std::abs(int64_t(int32_t(uint32_t(le32(22))))));
        }
        return true;
    }
    if (b.size() >= 16 && b.starts_with("RIFF") && b.substr(8, 4) == "WEBP") {
        const std::string_view chunk = b.substr(12, 4);
        // The last byte read is at offset 24 for VP8L and at 29 for the other two kinds.
        if (b.size() < (chunk == "VP8L" ? 25u : 30u)) return false;
        if (chunk == "VP8X") {
            // The 24-bit fields hold the size minus one, so a stored 1023 means 1024.
            width = le24(24) + 1;
            height = le24(27) + 1;
        } else if (chunk == "VP8L") {
            // Both sizes are packed as 14-bit values minus one, the width in the low bits and the
            // height right above it.
            const uint64_t bits = le32(21);
            width = (bits & 0x3FFF) + 1;
            height = ((bits >> 14) & 0x3FFF) + 1;
        } else if (chunk == "VP8 ") {
            // The low 14 bits are the size; the top two are a scaling hint and are masked off.
            width = le16(26) & 0x3FFF;
            height = le16(28) & 0x3FFF;
        } else {
            return false;
        }
        return true;
    }
    if (b.size() >= 14 && b.starts_with("qoif")) {
        width = be16(4) << 16 | be16(6);
        height = be16(8) << 16 | be16(10);
        return true;
    }
    return false;
}

std::string SizeError(uint64_t width, uint64_t height) {
    return "the picture's " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels are larger than " + std::to_string(kMaxPicturePixels) + " pixels";
}
}  // namespace

// Returns null on failure and explains it in error when one is given. The result has four bytes
// per pixel in the order R, G, B, A, whatever the source format.
std::shared_ptr<Texture> DecodeTexture(std::string_view bytes, std::string* error) {
    // The decoders reserve the whole picture from its header, before reading (or missing) its data:
    // a format whose header is not read here is not handed to them.
    uint64_t w = 0, h = 0;
    if (!DeclaredSize(bytes, w, h)) {
        if (error) *error = "not a PNG, JPEG, GIF, BMP, WebP or QOI picture (or its header is cut short)";
        return nullptr;
    }
    // Each side is below 2^32, so the product cannot overflow 64 bits.
    if (w * h > kMaxPicturePixels) {
        if (error) *error = SizeError(w, h);
        return nullptr;
    }
    // SDL reads from the caller's memory without copying it, so bytes must stay alive until the
    // load returns.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes IMG_Load_RW close rw, also when it fails, so it must not be closed again here.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch may be larger than width * 4, while the
    // texture's rows follow each other without gaps.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(tex->pixels() + size_t(y) * rgba->w * 4,
                    static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch, size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return tex;
}

bool SavePng(const Texture& t, const std::string& path) {
    // The surface borrows the texture's pixels instead of copying them, and freeing it leaves them
    // alone. SDL asks for a non-const pointer, but saving only reads through it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(t.pixels()), t.width(), t.height(), 32, t.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return rc == 0;
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
    Cache& c = C();
    std::string key(path);
    {
        std::lock_guard lock(c.mutex);
        if (auto it = c.textures.find(key); it != c.textures.end()) return it->second;
    }
    std::string file = Resolve(path, {".png", ".jpg", ""});
    if (file.empty()) return nullptr;
    auto bytes = Files::Read(file);
    if (!bytes) return nullptr;
    std::string error;
    auto tex = DecodeTexture(*bytes, &error);
    if (!tex) {
        Log::Error("Resources: cannot decode " + file + ": " + error);
        return nullptr;
    }
    tex->name = key;
    std::lock_guard lock(c.mutex);
    c.textures[key] = tex;
    return tex;
}

namespace {
// An array of exactly n numbers: a hand-edited border or pivot of any other shape is ignored.
bool Numbers(const nlohmann::json& v, size_t n) {
    return v.is_array() && v.size() == n &&
           std::all_of(v.begin(), v.end(), [](auto& e) { return e.is_number(); });
}

// Borders from the generated index "Sprites/sprites.json": {"sprites": {"UI/panel.png": {"border": [l, t, r,
// b]}}}.
void ApplySpriteIndex(std::string_view path, Sprite& sprite) {
    // Does nothing for sprites outside this folder or not listed in the index. The entry name is
    // the path without the folder and with ".png" added: "Sprites/UI/panel" looks up
    // "UI/panel.png".
    static const std::string prefix = "Sprites/";
    if (!std::string_view(path).starts_with(prefix)) return;
    auto index = Resources::LoadJson("Sprites/sprites");
    if (!index || !index->is_object()) return;
    auto sprites = index->find("sprites");
    if (sprites == index->end() || !sprites->is_object()) return;
    auto entry = sprites->find(std::string(path.substr(prefix.size())) + ".png");
    if (entry == sprites->end() || !entry->is_object()) return;
    auto b = entry->find("border");
    if (b == entry->end() || !Numbers(*b, 4)) return;
    // The index lists left, top, right, bottom, but Sprite stores left, bottom, right, top. [1, 2,
    // 3, 4] therefore ends up as {1, 4, 3, 2}.
    sprite.border[0] = (*b)[0].get<float>();  // left
    sprite.border[3] = (*b)[1].get<float>();  // top
    sprite.border[2] = (*b)[2].get<float>();  // right
    sprite.border[1] = (*b)[3].get<float>();  // bottom
}
}  // namespace

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
    Cache& c = C();
    std::string key(path);
    {
        std::lock_guard lock(c.mutex);
        if (auto it = c.sprites.find(key); it != c.sprites.end()) return it->second;
    }
    auto tex = LoadTexture(path);
    if (!tex) return nullptr;
    // The name is the part after the last slash, or the whole path when there is none.
    std::string name(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    auto sprite = Sprite::FromTexture(tex, name);
    ApplySpriteIndex(path, *sprite);
    // Resolved again because the settings file is named after the real picture file, extension
    // included: "panel.png" has "panel.png.meta.json".
    std::string file = Resolve(path, {".png", ".jpg", ""});
    if (auto meta = Files::Read(file + ".meta.json")) {
        // Comments are not allowed here, and text that does not parse is not an object, so it
        // changes nothing.
        auto j = nlohmann::json::parse(*meta, nullptr, false);
        if (j.is_object()) {
            // This border is already in Sprite's own order, so it is copied without swapping, and
            // it replaces what the index gave.
            if (auto b = j.find("border"); b != j.end() && Numbers(*b, 4))
                for (int i = 0; i < 4; ++i) sprite->border[i] = (*b)[i].get<float>();
            if (auto p = j.find("pivot"); p != j.end() && Numbers(*p, 2))
                sprite->pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
        }
    } else if (path.starts_with("Sprites/")) {
        // The asset generator lists nine-slice borders (left, top, right, bottom) in one manifest.
        if (auto manifest = LoadJson("Sprites/sprites.json"); manifest && manifest->is_object()) {
            std::string entry = std::string(path.substr(8)) + ".png";
            auto sprites = manifest->find("sprites");
            if (sprites != manifest->end() && sprites->is_object())
                if (auto e = sprites->find(entry); e != sprites->end() && e->is_object())
                    if (auto b = e->find("border"); b != e->end() && Numbers(*b, 4)) {
                        sprite->border[0] = (*b)[0].get<float>();
                        sprite->border[1] = (*b)[3].get<float>();
                        sprite->border[2] = (*b)[2].get<float>();
                        sprite->border[3] = (*b)[1].get<float>();
                    }
        }
    }
    std::lock_guard lock(c.mutex);
    c.sprites[key] = sprite;
    return sprite;
}

// The set sorts the names and drops duplicates, so panel.png and panel.json give one "panel". A
// refused or empty folder path gives an empty list.
std::vector<std::string> Resources::List(std::string_view folder) {
    std::set<std::string> names;
    if (!SafeRelative(folder)) return {};
    for (const std::string& n : Assets::FilesIn(Root(), folder)) {
        // Without this, a settings file whose picture is gone would still list that picture's
        // name.
        if (n.ends_with(".meta.json")) continue;
        // Cut at the first dot, so "panel.v2.png" is listed as "panel"; a name without a dot stays
        // whole.
        names.insert(n.substr(0, n.find('.')));
    }
    return {names.begin(), names.end()};
}

// Drops only the cache's own references. Textures, sprites and documents still held elsewhere live
// on, and the next request loads a new object.
void Resources::ClearCache() {
    Cache& c = C();
    std::lock_guard lock(c.mutex);
    c.json.clear();
    c.textures.clear();
    c.sprites.clear();
    Assets::ClearCache();
}

}  // namespace engine
