/*
 * Decodes in-memory picture bytes through SDL_image, converts the surface to RGBA32 and copies it
 * into a tightly packed buffer; a failed load or conversion yields nullopt.
 */
#include "engine/net/image_decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

namespace engine::net {

std::optional<ImageRGBA> DecodeImage(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    // The 1 hands rw to SDL_image, which closes it even when loading fails.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;

    ImageRGBA image;
    image.width = rgba->w;
    image.height = rgba->h;
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    image.pixels.resize(rowBytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's pitch may exceed its visible bytes: 3 pixels take
        // 12 bytes here, whatever the pitch.
        std::memcpy(image.pixels.data() + rowBytes * y, src + static_cast<size_t>(rgba->pitch) * y, rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine::net
