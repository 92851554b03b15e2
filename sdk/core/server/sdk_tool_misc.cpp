#include <filesystem>
#include <system_error>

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
    return double(screenSize.y) / double(screenSize.x) > 1.5;
}

bool SDKTool::IsPhone() {
    engine::Application* app = engine::Application::Get();
    return app && IsPhone(app->screenSize());
}

bool SDKTool::DeleteADirectory(const std::string& strPath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files, subdirectories;
    for (fs::directory_iterator it(strPath, ec), end; !ec && it != end; it.increment(ec)) {
        const bool isDirectory = it->is_directory(ec) && !it->is_symlink(ec);
        (isDirectory ? subdirectories : files).push_back(it->path());
    }
    if (ec) return false;
    for (const fs::path& file : files)
        if (!fs::remove(file, ec) || ec) return false;
    for (const fs::path& sub : subdirectories)
        if (!DeleteADirectory(sub.string())) return false;
    return fs::remove(strPath, ec) && !ec;
}

}  // namespace sdk
