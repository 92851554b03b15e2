// Templates built once from prefab paths and kept inactive, for pools and for clones made with
// Instantiate (explosions, bursts, score labels).
#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

/// Prefab templates by resource path.
class PrefabTemplates {
public:
    /// The template built from the prefab at path (once), or null when there is no such prefab.
    static engine::GameObject* Get(std::string_view path);
};
