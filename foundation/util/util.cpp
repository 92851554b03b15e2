/*
 * Loads resources by name through one cache shared by all types. On a miss, Cached resolves the
 * alias, calls the given loader and stores the result under the requested name. Objects are held
 * as void pointers beside their type, and that type is compared before one is handed out. The
 * LoadResource specialisations put the engine's different loaders behind one template.
 */
#include "foundation/util/util.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/io/texture.h"

namespace foundation {
namespace {

struct CacheEntry {
    std::type_index type;
    std::shared_ptr<void> object;
};

std::unordered_map<std::string, CacheEntry>& resArr() {
    static std::unordered_map<std::string, CacheEntry> m;
    return m;
}

}  // namespace

engine::GameObject* PrefabAsset::Instantiate(engine::Transform* parent) const {
    return engine::Prefab::Instantiate(path, parent);
}

template <>
std::shared_ptr<engine::Sprite> LoadResource<engine::Sprite>(const std::string& path) {
    return engine::Resources::LoadSprite(path);
}
template <>
std::shared_ptr<engine::Texture> LoadResource<engine::Texture>(const std::string& path) {
    return engine::Resources::LoadTexture(path);
}
template <>
std::shared_ptr<nlohmann::json> LoadResource<nlohmann::json>(const std::string& path) {
    auto j = engine::Resources::LoadJson(path);
    // The document is copied into a new shared object, which the cache can then hold.
    return j ? std::make_shared<nlohmann::json>(*j) : nullptr;
}
template <>
std::shared_ptr<TextAsset> LoadResource<TextAsset>(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    return text ? std::make_shared<TextAsset>(TextAsset{std::move(*text)}) : nullptr;
}
template <>
std::shared_ptr<PrefabAsset> LoadResource<PrefabAsset>(const std::string& path) {
    // Nothing is built at load time: the asset carries the path, and Instantiate creates the
    // objects from it on each call.
    return engine::Prefab::Exists(path) ? std::make_shared<PrefabAsset>(PrefabAsset{path}) : nullptr;
}

const std::map<std::string, std::string>& Util::resConf() {
    static const std::map<std::string, std::string> aliases = {
        {"block_start", "Texture/Floor/start"},
        {"modal", "Prefabs/PopupModal"},
    };
    return aliases;
}

std::shared_ptr<void> Util::Cached(const std::string& name, std::type_index type,
                                   std::shared_ptr<void> (*load)(const std::string&)) {
    auto& cache = resArr();
    auto it = cache.find(name);
    if (it == cache.end()) {
        auto alias = resConf().find(name);
        // Both branches are existing strings, so the reference stays valid and nothing is copied.
        // "modal" loads "Prefabs/PopupModal" but is cached as "modal"; asking by the full path
        // makes a second entry.
        const std::string& path = alias != resConf().end() ? alias->second : name;
        std::shared_ptr<void> obj = load(path);
        if (!obj) {
            engine::Log::Warning("Util.LoadRes: cannot load \"" + path + "\"");
            return nullptr;  // nothing cached: a later request tries again
        }
        it = cache.emplace(name, CacheEntry{type, std::move(obj)}).first;
    }
    // A name belongs to the type that loaded it first. Asking for a cached sprite as a texture
    // returns null and leaves the sprite cached.
    if (it->second.type != type) {
        engine::Log::Error("Util.LoadRes: \"" + name + "\" is cached as another resource type");
        return nullptr;
    }
    return it->second.object;
}

std::shared_ptr<engine::Sprite> Util::LoadSprite(const std::string& name) {
    return LoadRes<engine::Sprite>(name);
}

void Util::ClearCache() {
    // Drops only the cache's share: objects that callers still hold stay alive, and the next
    // request loads anew.
    resArr().clear();
}

}  // namespace foundation
