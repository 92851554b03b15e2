/*
 * Packs a colour into 0xRRGGBBAA, clamping channels and rounding: 0.5 becomes 128.
 */
#include "engine/core/math.h"

namespace engine {

uint32_t Color::ToRGBA8() const {
    auto c = [](float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f); };
    return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
}

}  // namespace engine
