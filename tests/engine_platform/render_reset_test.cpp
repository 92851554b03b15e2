// A render-device reset (the GPU lost its textures, as on an Android context loss) makes every
// texture upload again at its next draw.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/io/texture.h"
#include "engine/platform/application.h"
#include "engine/render/render_device.h"

using namespace engine;

namespace {

// A full-output quad of the texture; returns the output's centre pixel.
uint32_t DrawAndReadCentre(RenderDevice& device, const Texture& texture) {
    // The quad covers the whole output, so the centre pixel comes from the texture whatever the
    // output's size.
    const Vec2 size = device.OutputSize();
    const Vertex quad[4] = {{{0, 0}, Color::White(), {0, 0}},
                            {{size.x, 0}, Color::White(), {1, 0}},
                            {{size.x, size.y}, Color::White(), {1, 1}},
                            {{0, size.y}, Color::White(), {0, 1}}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    device.BeginFrame(Color::Black());
    device.DrawGeometry(&texture, quad, 4, indices, 6);
    device.EndFrame();
    auto frame = device.ReadPixels();
    // A failed read gives 0, which differs from the opaque colour the test expects and so fails
    // its comparison.
    return frame ? frame->GetPixel(frame->width() / 2, frame->height() / 2) : 0;
}

// Draws once to upload, once more to show that the upload is kept, then once after each kind of
// reset event. The value in gpu.owner tells uploads apart; the handle alone could not, since a new
// texture may get the address of a freed one.
TEST(RenderResetTest, ADeviceResetEventUploadsEveryTextureAgainAtItsNextDraw) {
    Log::SetEchoToStderr(false);
    AppOptions options;
    options.headless = true;
    options.headlessPixels = true;  // the software renderer: real SDL textures
    options.steppedClock = true;
    options.width = options.height = 64;
    Application app(options);
    ASSERT_TRUE(app.ok());
    Texture texture(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) texture.SetPixel(x, y, 0xFF0000FF);
    texture.Apply();

    const uint32_t red = DrawAndReadCentre(*app.device(), texture);
    ASSERT_EQ(red, 0xFF0000FFu);
    const uint64_t firstUpload = texture.gpu.owner;
    ASSERT_NE(texture.gpu.handle, nullptr);
    DrawAndReadCentre(*app.device(), texture);
    EXPECT_EQ(texture.gpu.owner, firstUpload) << "no reset: the upload is kept";

    for (Uint32 type : {Uint32(SDL_RENDER_DEVICE_RESET), Uint32(SDL_RENDER_TARGETS_RESET)}) {
        // Read anew for each event, because the previous pass already replaced the upload.
        const uint64_t before = texture.gpu.owner;
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
        // The event is only queued until a step pumps it, so the step has to come before the draw.
        app.Step();
        EXPECT_EQ(DrawAndReadCentre(*app.device(), texture), red) << type;
        EXPECT_NE(texture.gpu.owner, before) << "uploaded again after event " << type;
        EXPECT_NE(texture.gpu.handle, nullptr);
    }
    Log::SetEchoToStderr(true);
}

}  // namespace
