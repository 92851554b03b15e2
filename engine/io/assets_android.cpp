// Android backend of the asset reader: the APK's assets, whose root is "" for SDL_RWFromFile. They
// cannot be listed, so a root without a packaged listing can only be asked for single files.
#ifdef __ANDROID__
#include <SDL.h>

#include "engine/io/assets.h"

namespace engine::assets_backend {

bool IsFile(const std::string& path) {
    // The asset manager opens files only, never folders.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw) SDL_RWclose(rw);
    return rw != nullptr;
}
std::vector<std::string> FilesIn(const std::string&) {
    return {};
}
std::string DefaultRoot() {
    return {};
}

}  // namespace engine::assets_backend
#endif
