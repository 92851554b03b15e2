/*
 * Parse turns the listing text into a sorted vector of distinct paths, and Contains and FilesIn
 * search it by bisection. Both depend on that order, so anything that changes the vector must sort
 * it again.
 */
#include "engine/io/asset_listing.h"

#include <algorithm>

namespace engine {

AssetListing AssetListing::Parse(std::string_view text) {
    AssetListing listing;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline leaves the text empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a listing edited on Windows
        if (line.empty() || line.front() == '#') continue;
        listing.paths_.emplace_back(line);
    }
    std::sort(listing.paths_.begin(), listing.paths_.end());
    // unique drops only neighbouring equals, hence the sort first.
    listing.paths_.erase(std::unique(listing.paths_.begin(), listing.paths_.end()), listing.paths_.end());
    return listing;
}

bool AssetListing::Contains(std::string_view path) const {
    return std::binary_search(paths_.begin(), paths_.end(), path, std::less<>());
}

std::vector<std::string> AssetListing::FilesIn(std::string_view folder) const {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    std::string prefix(folder);
    if (!prefix.empty()) prefix += '/';
    std::vector<std::string> names;
    // Sorted paths keep a folder's contents together, starting at the first path past the prefix.
    for (auto it = std::lower_bound(paths_.begin(), paths_.end(), prefix);
         it != paths_.end() && it->starts_with(prefix); ++it) {
        std::string_view rest = std::string_view(*it).substr(prefix.size());
        // For "ui", "ui/a.png" gives "a.png", while "ui/sub/b.png" leaves "sub/b.png" and is
        // skipped.
        if (!rest.empty() && rest.find('/') == std::string_view::npos) names.emplace_back(rest);
    }
    return names;
}

}  // namespace engine
