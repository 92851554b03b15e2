// A cache of loaded resources by name, with a few name aliases.
#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>

namespace engine {
class GameObject;
class Transform;
struct Sprite;
class Texture;
}  // namespace engine

namespace foundation {

/// A prefab resource found by path; instantiate it as often as needed.
struct PrefabAsset {
    std::string path;
    /// Builds a copy under parent (named "<name>(Clone)").
    engine::GameObject* Instantiate(engine::Transform* parent = nullptr) const;
};

/// A text resource.
struct TextAsset {
    std::string text;
};

/// Loads a resource of type T from a path; defined for engine::Sprite, engine::Texture,
/// nlohmann::json, TextAsset and PrefabAsset.
template <class T>
std::shared_ptr<T> LoadResource(const std::string& path);
template <>
std::shared_ptr<engine::Sprite> LoadResource<engine::Sprite>(const std::string& path);
template <>
std::shared_ptr<engine::Texture> LoadResource<engine::Texture>(const std::string& path);
template <>
std::shared_ptr<nlohmann::json> LoadResource<nlohmann::json>(const std::string& path);
template <>
std::shared_ptr<TextAsset> LoadResource<TextAsset>(const std::string& path);
template <>
std::shared_ptr<PrefabAsset> LoadResource<PrefabAsset>(const std::string& path);

/// Resource cache by name.
class Util {
public:
    /// Aliases from name to resource path.
    static const std::map<std::string, std::string>& resConf();

    /// The resource of that name (through its alias), loaded once and cached; null when it cannot
    /// be loaded or was cached as another type (an error).
    template <class T>
    static std::shared_ptr<T> LoadRes(const std::string& name) {
        return std::static_pointer_cast<T>(Cached(name, typeid(T), [](const std::string& p) {
            return std::static_pointer_cast<void>(LoadResource<T>(p));
        }));
    }
    /// LoadRes of a sprite.
    static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& name);
    /// Forgets every cached resource.
    static void ClearCache();

private:
    static std::shared_ptr<void> Cached(const std::string& name, std::type_index type,
                                        std::shared_ptr<void> (*load)(const std::string&));
};

}  // namespace foundation
