/*
 * Loads the game's font files and hands out SDL_ttf fonts by face and pixel size. Face turns a
 * name into an id, Chain lists the ids to try for a text in order, and At opens or reuses the font
 * for an id and size. All of them share one Library that caches names, open sizes and chains
 * without locking. A font pointer from At lasts only until that face's sizes are flushed or
 * Shutdown runs.
 */
#include "engine/ui/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"

namespace engine::ui {
namespace {

// Open fonts read from bytes for as long as they live, so bytes must neither change nor be freed
// before the fonts in sizes are closed.
struct FaceData {
    std::string name;
    std::string path;
    std::string bytes;  // the file, kept for every size opened from it
    std::map<int, TTF_Font*> sizes;
};

// A FaceId is an index into faces. byName also stores -1 for names that failed to load.
struct Library {
    std::vector<std::unique_ptr<FaceData>> faces;
    std::map<std::string, FaceId, std::less<>> byName;
    std::map<std::string, std::vector<FaceId>, std::less<>> chains;
    std::vector<std::string> fallbacks{"NotoSerifThai-Bold", "DroidSansFallbackFull", "LexiGulim"};
};

Library& Lib() {
    static Library lib;
    return lib;
}

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("TTF_Init failed: ") + TTF_GetError());
        return false;
    }
    return true;
}

// Faces keep at most this many sizes open; fonts are only used inside one layout or render call.
constexpr size_t kMaxSizesPerFace = 24;

// Returns the first letter that hints at a script, skipping digits, punctuation and spaces. For "3
// é" it passes '3' and the space, then decodes C3 A9 as (0x03 << 6) | 0x29 = 0xE9. Text without
// such a letter, or empty text, gives 'a'.
char32_t FirstCodePoint(std::string_view s) {
    auto u = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    for (size_t i = 0; i < s.size();) {
        char32_t c = u(i);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        if (n > 1 && i + size_t(n) <= s.size()) {
            c &= (0xFF >> (n + 1));
            for (int k = 1; k < n; ++k) c = (c << 6) | (u(i + size_t(k)) & 0x3F);
        }
        i += size_t(n);
        bool neutral = c < 0x41 || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0xBF);
        if (!neutral) return c;
    }
    return 'a';
}
}  // namespace

std::string Fonts::FindFile(std::string_view name) {
    // Fonts ship with the game: a phone has no system font folder to count on.
    return Resources::Resolve("Res/Font/" + std::string(name), {".ttf", ".otf", ".ttc"});
}

FaceId Fonts::Face(std::string_view name) {
    Library& lib = Lib();
    if (auto it = lib.byName.find(name); it != lib.byName.end()) return it->second;
    FaceId id = -1;
    std::string path = FindFile(name);
    if (path.empty()) {
        Log::Warning("Font \"" + std::string(name) + "\" not found in Res/Font");
    } else {
        auto face = std::make_unique<FaceData>();
        face->name = std::string(name);
        face->path = path;
        face->bytes = Files::Read(path).value_or(std::string());
        if (face->bytes.empty()) {
            Log::Warning("Font file " + path + " is empty or unreadable");
        } else {
            id = FaceId(lib.faces.size());
            lib.faces.push_back(std::move(face));
        }
    }
    // Failures are stored too, so a missing font is searched for and logged once, not on each
    // request.
    lib.byName.emplace(std::string(name), id);
    return id;
}

TTF_Font* Fonts::At(FaceId id, int px) {
    Library& lib = Lib();
    if (id < 0 || id >= FaceId(lib.faces.size()) || !EnsureTtf()) return nullptr;
    px = std::clamp(px, 1, 1024);
    FaceData& f = *lib.faces[size_t(id)];
    if (auto it = f.sizes.find(px); it != f.sizes.end()) return it->second;
    // Closes every size of the face when a 25th is wanted, which invalidates pointers handed out
    // earlier for it.
    if (f.sizes.size() >= kMaxSizesPerFace) {
        for (auto& [size, font] : f.sizes) TTF_CloseFont(font);
        f.sizes.clear();
    }
    // SDL does not copy this memory. The 1 passed below makes SDL_ttf close the stream along with
    // the font.
    SDL_RWops* rw = SDL_RWFromConstMem(f.bytes.data(), int(f.bytes.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (!font) {
        Log::Error("Font " + f.path + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    f.sizes.emplace(px, font);
    return font;
}

bool Fonts::HasGlyph(FaceId id, char32_t cp) {
    // The size is irrelevant to which glyphs a face has, but it does occupy one of the face's size
    // slots.
    TTF_Font* f = At(id, 16);
    return f && TTF_GlyphIsProvided32(f, Uint32(cp)) != 0;
}

std::string Fonts::BoldName(std::string_view primary) {
    if (primary.find("Bold") != std::string_view::npos) return std::string(primary);
    return std::string(primary) + "-Bold";
}

// Order is bold face, primary, then fallbacks; failed and repeated faces are dropped, so the chain
// may be empty. The returned reference stays valid as other chains are added, until SetFallbacks
// or Shutdown clears them.
const std::vector<FaceId>& Fonts::Chain(std::string_view primary, bool bold) {
    Library& lib = Lib();
    std::string key = std::string(primary) + (bold ? "|b" : "|r");
    if (auto it = lib.chains.find(key); it != lib.chains.end()) return it->second;
    std::vector<FaceId> chain;
    auto add = [&](FaceId id) {
        if (id >= 0 && std::find(chain.begin(), chain.end(), id) == chain.end()) chain.push_back(id);
    };
    if (bold) {
        std::string b = BoldName(primary);
        // Checked first because a bold variant is optional, and Face would log a warning for a
        // missing one.
        if (!FindFile(b).empty()) add(Face(b));
    }
    add(Face(primary));
    for (auto& name : lib.fallbacks) add(Face(name));
    return lib.chains.emplace(std::move(key), std::move(chain)).first->second;
}

void Fonts::SetFallbacks(std::vector<std::string> names) {
    Lib().fallbacks = std::move(names);
    // Cached chains contain the old fallbacks and must be rebuilt; loaded faces remain usable.
    Lib().chains.clear();
}

// The first telling letter decides for the whole text, with Latin as the default. At shares one
// font per size, so the script stays set until the next call for that font.
void Fonts::SetScriptFor(TTF_Font* font, std::string_view utf8) {
    if (!font) return;
    char32_t c = FirstCodePoint(utf8);
    const char* script = "Latn";
    if (c >= 0x0E00 && c <= 0x0E7F)
        script = "Thai";
    else if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF))
        script = "Hang";
    else if (c >= 0x3040 && c <= 0x309F)
        script = "Hira";
    else if (c >= 0x30A0 && c <= 0x30FF)
        script = "Kana";
    else if ((c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x3000 && c <= 0x303F))
        script = "Hani";
    else if (c >= 0x0400 && c <= 0x04FF)
        script = "Cyrl";
    else if (c >= 0x0600 && c <= 0x06FF)
        script = "Arab";
    TTF_SetFontScriptName(font, script);
}

void Fonts::Shutdown() {
    Library& lib = Lib();
    // Fonts are closed before the faces go, since they still read from the faces' bytes. Ids
    // handed out earlier are void afterwards, as numbering restarts at 0.
    for (auto& f : lib.faces)
        for (auto& [size, font] : f->sizes) TTF_CloseFont(font);
    lib.faces.clear();
    lib.byName.clear();
    lib.chains.clear();
}

}  // namespace engine::ui
