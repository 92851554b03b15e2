// The feature table: one row per SceneType, SceneCommonType and ExtendsSceneType value with what
// everyone needs to know about it. Adding a feature means adding its row here.
#pragma once
#include <string>
#include <string_view>

#include "sdk/core/game_scenes_map.h"
#include "sdk/core/scene_types.h"

namespace sdk {

/// What a reward view at its play limit does when asked to show.
enum class LimitRule {
    OwnState,    // shows anyway; the view shows its own state for a reached limit
    Silent,      // shows nothing and reports nothing
    LimitToast,  // shows nothing; the limit toast when the model asks for it
};

/// One feature or view type's facts.
struct FeatureRow {
    std::string_view name;                      // the enumerator's name ("PopupBox")
    GameCode gameCode = GameCode::None;         // game code sent to the server; None: none
    std::string_view pageName;                  // statistics "page_name"; empty: none
    int GameScenesMap::*loginSwitch = nullptr;  // the login switch that opens it; null: never gated
    std::string_view resourceAsset;             // configuration asset naming its view; empty: no view
    LimitRule limit = LimitRule::OwnState;      // behaviour at the play limit
};

/// The row of a value, or null for values outside the enumeration.
const FeatureRow* FeatureRowOf(SceneType type);
const FeatureRow* FeatureRowOf(SceneCommonType type);
const FeatureRow* FeatureRowOf(ExtendsSceneType type);

/// The enumerator's name ("PopupBox"); the number for values outside the enumeration.
std::string SceneTypeName(SceneType type);
std::string SceneCommonTypeName(SceneCommonType type);
std::string ExtendsSceneTypeName(ExtendsSceneType type);

/// Reads a name or a decimal number back; false when it names nothing.
bool ParseSceneType(std::string_view text, SceneType& out);
bool ParseSceneCommonType(std::string_view text, SceneCommonType& out);
bool ParseExtendsSceneType(std::string_view text, ExtendsSceneType& out);

/// The statistics page name of a scene, or "" when it has none.
std::string PageName(SceneType type);
std::string PageName(ExtendsSceneType type);

/// The game code of a scene, or None when it has none.
GameCode GameCodeOf(SceneType type);

/// The switch in map that gates a scene, or null when none does (the SDK's own views, never-open rows).
const int* SceneSwitch(const GameScenesMap& map, SceneType type);
const int* SceneSwitch(const GameScenesMap& map, ExtendsSceneType type);

}  // namespace sdk
