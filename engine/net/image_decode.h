// Turns downloaded picture bytes (PNG, JPEG, ...) into RGBA pixels a texture can be made from.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::net {

/// Decoded picture: rows top to bottom, 4 bytes per pixel in R, G, B, A order, no padding.
struct ImageRGBA {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

/// Decodes any format SDL_image reads; empty when the bytes are not a picture. Safe on any thread.
std::optional<ImageRGBA> DecodeImage(std::string_view bytes);

}  // namespace engine::net
