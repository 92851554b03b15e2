/*
 * Builds a panel's prefab for Singleton<T>::Show when no live panel is found, logs what goes
 * wrong, and leaves finding and caching the component to the caller.
 */
#include "foundation/singleton.h"

#include <string>

#include "engine/core/log.h"
#include "engine/io/prefab.h"

namespace foundation::detail {

engine::GameObject* InstantiatePanel(std::string_view name) {
    std::string path = "Prefabs/UI/" + std::string(name);
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (!canvas)
        engine::Log::Warning("Singleton: no object named \"Canvas\"; " + path + " goes to the scene root");
    engine::GameObject* go = engine::Prefab::Instantiate(path, canvas ? canvas->transform() : nullptr);
    // Show passes this null on without activating anything.
    if (!go) engine::Log::Error("Singleton: cannot build panel " + path);
    return go;
}

}  // namespace foundation::detail
