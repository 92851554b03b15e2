/*
 * Builds the scene to page name table on first use by walking the feature table.
 */
#include "sdk/social/framework/extends_const.h"

#include "sdk/core/feature_table.h"

namespace sdk::social {

const std::map<ExtendsSceneType, std::string>& ExtendsConst::gameStaticMap() {
    static const std::map<ExtendsSceneType, std::string> map = [] {
        std::map<ExtendsSceneType, std::string> m;
        // Scene values are tried from 1 upward until one has no row, so a gap in the numbering
        // would end the table there.
        for (int v = 1; const FeatureRow* row = FeatureRowOf(ExtendsSceneType(v)); ++v)
            if (!row->pageName.empty()) m[ExtendsSceneType(v)] = std::string(row->pageName);
        return m;
    }();
    return map;
}

}  // namespace sdk::social
