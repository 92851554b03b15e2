/*
 * Checks DecodeImage() with a small PNG that is encoded in memory, so no picture file is needed.
 * MakePng() hands back both the encoded bytes and the pixels they were made from, and the tests
 * compare the decoded pixels with these. The last test sends the same bytes through a loopback
 * server and HttpClient and decodes them inside the callback.
 */
#include "engine/net/image_decode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/net/http_client.h"
#include "tests/support/loopback_server.h"

namespace engine::net {
namespace {

// A 3x2 PNG with four distinct channels per pixel, written by SDL_image itself.
std::string MakePng(std::vector<uint8_t>& pixels) {
    pixels.clear();
    for (int i = 0; i < 6; ++i) {
        // Pixel 2, for example, is 80, 253, 4, 102, so swapped channels or rows would show.
        pixels.insert(pixels.end(), {uint8_t(40 * i), uint8_t(255 - i), uint8_t(i * i), uint8_t(100 + i)});
    }
    // The surface borrows the pixel buffer and does not copy it; a row is 3 pixels of 4 bytes.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 3, 2, 32, 3 * 4, SDL_PIXELFORMAT_RGBA32);
    std::string png(4096, '\0');
    SDL_RWops* out = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    // The last 0 keeps the stream open, so its position afterwards gives the length of the PNG.
    EXPECT_EQ(IMG_SavePNG_RW(surface, out, 0), 0) << IMG_GetError();
    png.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return png;
}

TEST(DecodeImage, GivesTopDownRgbaRowsWithoutPadding) {
    std::vector<uint8_t> pixels;
    const std::optional<ImageRGBA> image = DecodeImage(MakePng(pixels));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->pixels, pixels);
}

TEST(DecodeImage, RejectsBytesThatAreNoPicture) {
    std::vector<uint8_t> pixels;
    const std::string png = MakePng(pixels);
    // Nothing at all, plain text, and a PNG cut off after 20 bytes, inside its header chunk.
    for (const std::string& bytes :
         {std::string(), std::string("<html>not found</html>"), png.substr(0, 20)}) {
        EXPECT_FALSE(DecodeImage(bytes).has_value()) << bytes.size();
    }
}

TEST(DecodeImage, ADownloadedPictureDecodesInTheCallback) {
    std::vector<uint8_t> pixels;
    const std::string png = MakePng(pixels);
    testing_net::LoopbackServer server;
    server.server.Get("/icon.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(png, "image/png");
    });
    server.Start();
    HttpClient client;
    std::optional<ImageRGBA> image;
    bool done = false;
    client.Send({.url = server.Url("/icon.png")}, [&](const HttpResponse& r) {
        image = DecodeImage(r.body);
        done = true;
    });
    while (!done && client.WaitForCompletions(std::chrono::seconds(10))) client.Poll();
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->pixels, pixels);
}

}  // namespace
}  // namespace engine::net
