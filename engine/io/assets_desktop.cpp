// Desktop backend of the asset reader: resources are a folder of the source tree, looked at directly
// when it has no listing.
#ifndef __ANDROID__
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/io/assets.h"

namespace fs = std::filesystem;

namespace engine::assets_backend {

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file(ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string DefaultRoot() {
    if (const char* env = std::getenv("BR_RESOURCES_DIR"); env && *env) return env;
#ifdef BR_RESOURCE_DIR
    return BR_RESOURCE_DIR;
#else
    return "resources";
#endif
}

}  // namespace engine::assets_backend
#endif
