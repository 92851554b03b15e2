// UTF-8 <-> UTF-16 for texts crossing into Java: JNI's own "UTF" functions speak modified UTF-8,
// which mangles characters outside the BMP (emoji) and embedded zeros.
#pragma once
#include <string>
#include <string_view>

namespace engine::platform {

/// UTF-8 to UTF-16; malformed bytes become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

/// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace engine::platform
