// The generated listing of packaged assets (tools/gen_asset_list.py): assets cannot be listed on
// Android, so folder listings and "is there such a file" questions are answered from it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Relative, '/'-separated file paths, one per line; '#' lines and blank lines are skipped.
class AssetListing {
public:
    /// The file name the listing has at the root of the assets it lists.
    static constexpr std::string_view kFileName = "assets.list";

    static AssetListing Parse(std::string_view text);
    /// Whether the listing names this file (not a folder).
    bool Contains(std::string_view path) const;
    /// Names of the files directly in a folder ("" is the root), sorted.
    std::vector<std::string> FilesIn(std::string_view folder) const;
    size_t size() const { return paths_.size(); }

private:
    std::vector<std::string> paths_;  // sorted, unique
};

}  // namespace engine
