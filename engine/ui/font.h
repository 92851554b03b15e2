// Fonts: TrueType faces by name with a per-glyph fallback chain (Latin, Thai, CJK), opened once
// per size from one in-memory copy of each file.
#pragma once
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

/// Index of a face in the library; -1 when none.
using FaceId = int;

/// The fonts text labels draw with.
class Fonts {
public:
    /// The face registered or found under a name ("DejaVuSans", "DejaVuSans-Bold",
    /// "NotoSerifThai-Bold", "DroidSansFallbackFull") from the shipped resources "Res/Font/<name>".
    /// -1 (logged once) when no file exists.
    static FaceId Face(std::string_view name);
    /// A face opened at a pixel size (cached); null when the face is missing.
    static TTF_Font* At(FaceId face, int pixelSize);
    /// True when the face has a glyph for the code point.
    static bool HasGlyph(FaceId face, char32_t codePoint);
    /// The chain text draws with: primary face first, then the fallbacks in order.
    static const std::vector<FaceId>& Chain(std::string_view primary, bool bold);
    /// Faces tried after the primary one (default: "NotoSerifThai-Bold", "DroidSansFallbackFull",
    /// "LexiGulim" for Korean, which the Droid fallback lacks).
    static void SetFallbacks(std::vector<std::string> names);
    /// The bold face used for a primary face name ("DejaVuSans" -> "DejaVuSans-Bold").
    static std::string BoldName(std::string_view primary);
    /// Font file path for a face name, or empty.
    static std::string FindFile(std::string_view name);
    /// Tells the shaper which script a run of text is in (from its first letter).
    static void SetScriptFor(TTF_Font* font, std::string_view utf8);
    /// Closes every face (tests; next use reopens).
    static void Shutdown();
};

}  // namespace engine::ui
