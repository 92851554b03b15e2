/*
 * Reads whole files through SDL and answers questions about the files under a root. Each question
 * goes first to ListingOf, which reads the root's listing on first use and keeps the result behind
 * a mutex; a root without one is passed to the platform backend with the joined path.
 */
#include "engine/io/assets.h"

#include <SDL.h>

#include <map>
#include <mutex>

#include "engine/io/asset_listing.h"

namespace engine {
namespace {

struct Listings {
    std::mutex mutex;
    std::map<std::string, std::optional<AssetListing>, std::less<>> byRoot;  // nullopt: root has none
};

Listings& L() {
    static Listings l;
    return l;
}

// The root's listing, read through the same reader as every asset; null when it has none.
const AssetListing* ListingOf(const std::string& root) {
    Listings& l = L();
    // Held while the file is read too, so two threads cannot load one listing twice; Read takes no
    // lock itself.
    std::lock_guard lock(l.mutex);
    auto it = l.byRoot.find(root);
    if (it == l.byRoot.end()) {
        std::optional<AssetListing> listing;
        if (auto text = Assets::Read(Assets::Join(root, AssetListing::kFileName)))
            listing = AssetListing::Parse(*text);
        // A missing listing is stored as nullopt, so the failed open is not repeated until
        // ClearCache.
        it = l.byRoot.emplace(root, std::move(listing)).first;
    }
    return it->second ? &*it->second : nullptr;
}

}  // namespace

std::optional<std::string> Assets::Read(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string bytes;
    // The size only reserves memory: SDL_RWsize is negative when it is unknown, and the loop reads
    // to the end regardless.
    if (Sint64 size = SDL_RWsize(rw); size > 0) bytes.reserve(size_t(size));
    char chunk[64 * 1024];
    for (size_t n; (n = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0;) bytes.append(chunk, n);
    SDL_RWclose(rw);
    return bytes;
}

bool Assets::IsFile(const std::string& root, std::string_view relative) {
    if (const AssetListing* listing = ListingOf(root)) return listing->Contains(relative);
    return assets_backend::IsFile(Join(root, relative));
}

std::vector<std::string> Assets::FilesIn(const std::string& root, std::string_view relative) {
    if (const AssetListing* listing = ListingOf(root)) return listing->FilesIn(relative);
    return assets_backend::FilesIn(Join(root, relative));
}

std::string Assets::Join(const std::string& root, std::string_view relative) {
    if (root.empty()) return std::string(relative);
    if (relative.empty()) return root;
    return root + "/" + std::string(relative);
}

std::string Assets::DefaultRoot() {
    return assets_backend::DefaultRoot();
}

void Assets::ClearCache() {
    std::lock_guard lock(L().mutex);
    L().byRoot.clear();
}

}  // namespace engine
