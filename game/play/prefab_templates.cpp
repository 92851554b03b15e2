/*
 * Keeps one built object per prefab path in a static cache, made on first use, and hands the same
 * object to every caller.
 */
#include "game/play/prefab_templates.h"

#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/io/prefab.h"

namespace {

struct Cache {
    engine::Ref<engine::GameObject> holder;
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> byPath;
};

Cache& C() {
    static Cache c;
    return c;
}

}  // namespace

engine::GameObject* PrefabTemplates::Get(std::string_view path) {
    Cache& c = C();
    // An entry whose object has been destroyed counts as missing and is built again under the same
    // path.
    if (auto it = c.byPath.find(path); it != c.byPath.end() && it->second) return it->second.get();
    if (!c.holder) {
        // Inactive and kept: templates never run, and they outlive the screens that use them.
        engine::GameObject* holder = engine::GameObject::Create("PrefabTemplates");
        holder->SetActive(false);
        holder->DontDestroyOnLoad();
        c.holder = holder;
    }
    engine::GameObject* t = engine::Prefab::Instantiate(path, c.holder->transform());
    // A failed path is not remembered, so the next request tries it again.
    if (!t) return nullptr;
    c.byPath[std::string(path)] = t;
    return t;
}
