// Page names of the social scenes for the statistics reports.
#pragma once
#include <map>
#include <string>

#include "sdk/core/scene_types.h"

namespace sdk::social {

/// Static tables of the social family.
struct ExtendsConst {
    /// ExtendsSceneType to its "page_name" (every scene but None), from the feature table.
    static const std::map<ExtendsSceneType, std::string>& gameStaticMap();
};

}  // namespace sdk::social
