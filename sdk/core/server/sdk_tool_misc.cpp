/*
 * Independent helpers that parse colour text, classify the screen shape and remove directories;
 * they share no state.
 */
#include "engine/io/files.h"
#include "engine/platform/application.h"
#include "sdk/core/server/sdk_tool.h"

namespace sdk {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<engine::Color> SDKTool::HexToColor(std::string_view hex) {
    // Characters after the eighth are ignored, but a leading '#' fails as a non-digit. "FF8000FF"
    // gives 1, 128/255, 0 and 1.
    if (hex.size() < 8) return std::nullopt;
    float parts[4];
    for (int i = 0; i < 4; ++i) {
        const int high = HexDigit(hex[size_t(i) * 2]), low = HexDigit(hex[size_t(i) * 2 + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        parts[i] = float(high * 16 + low) / 255.0f;
    }
    return engine::Color{parts[0], parts[1], parts[2], parts[3]};
}

bool SDKTool::IsPhone(engine::Vec2 screenSize) {
    if (screenSize.x <= 0) return false;
    // 1080x1920 gives 1.78 and counts as a phone; 1536x2048 gives 1.33 and does not, nor does a
    // landscape screen.
    return double(screenSize.y) / double(screenSize.x) > 1.5;
}

bool SDKTool::IsPhone() {
    engine::Application* app = engine::Application::Get();
    return app && IsPhone(app->screenSize());
}

bool SDKTool::DeleteADirectory(const std::string& strPath) {
    // A plain file or a missing path gives false, and nothing is removed.
    return engine::Files::IsDirectory(strPath) && engine::Files::RemoveAll(strPath);
}

}  // namespace sdk
