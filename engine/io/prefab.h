// Prefabs: JSON trees of objects and components, instantiated into the scene.
// The format is documented in resources/README.md.
#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {

/// One object node of a prefab document (kept alive with the document).
struct PrefabNode {
    std::shared_ptr<const nlohmann::json> document;
    const nlohmann::json* node = nullptr;
    std::string path;  // resource path of the prefab, for messages
};

/// What a component's field reader may use while a prefab is being built.
class PrefabContext {
public:
    /// Root object of the prefab being built (paths in references are relative to it).
    GameObject* root() const { return root_; }
    const std::string& prefabPath() const { return path_; }

    /// Resolves a reference to an object of this prefab once the whole tree exists. The value is a
    /// path string relative to the root ("" or "." is the root itself), or {"ref": "path"}.
    void RefObject(const nlohmann::json& value, std::function<void(GameObject*)> assign);
    /// A reference to component T on the object at the path.
    template <class T>
    void RefComponent(const nlohmann::json& value, std::function<void(T*)> assign) {
        RefObject(value, [assign = std::move(assign)](GameObject* go) {
            assign(go ? go->GetComponent<T>() : nullptr);
        });
    }
    template <class T>
    void Ref(const nlohmann::json& value, T*& field) {
        RefComponent<T>(value, [&field](T* c) { field = c; });
    }
    void Ref(const nlohmann::json& value, GameObject*& field) {
        RefObject(value, [&field](GameObject* go) { field = go; });
    }
    /// The object's own transform (or rect transform; null when it has none).
    void Ref(const nlohmann::json& value, Transform*& field) {
        RefObject(value, [&field](GameObject* go) { field = go ? go->transform() : nullptr; });
    }
    void Ref(const nlohmann::json& value, RectTransform*& field) {
        RefObject(value, [&field](GameObject* go) { field = go ? go->rectTransform() : nullptr; });
    }
    /// Ref of node[key] when the node has the key; otherwise the field keeps its value.
    template <class T>
    void RefIf(const nlohmann::json& node, const char* key, T*& field) {
        if (const nlohmann::json* value = Member(node, key)) Ref(*value, field);
    }
    /// Refs of the array node[key] into list, one entry per element; unresolved entries stay null.
    template <class T>
    void RefList(const nlohmann::json& node, const char* key, std::vector<T*>& list) {
        RefEach(
            node, key, [&list](size_t count) { list.assign(count, nullptr); },
            [&list](size_t i, GameObject* go) {
                if constexpr (std::is_same_v<T, GameObject>)
                    list[i] = go;
                else
                    list[i] = go ? go->GetComponent<T>() : nullptr;
            });
    }
    void Warn(std::string_view message) const;
    /// node[key], or null when node is not an object with that key.
    static const nlohmann::json* Member(const nlohmann::json& node, const char* key);
    /// Sizes with the array node[key] (nothing when it is not an array), then resolves each element.
    void RefEach(const nlohmann::json& node, const char* key, const std::function<void(size_t)>& size,
                 std::function<void(size_t, GameObject*)> assign);

    // Builder state, used by the prefab builder only.
    GameObject* root_ = nullptr;
    std::string path_;
    std::vector<std::pair<std::string, std::function<void(GameObject*)>>> pending_;
};

/// Reads a component's fields from its JSON node.
using ComponentReader = std::function<void(Component&, const nlohmann::json&, PrefabContext&)>;
/// Makes a default component of a registered type.
using ComponentFactory = std::function<std::unique_ptr<Component>()>;

/// Component types known to prefabs, by their "type" name.
class ComponentRegistry {
public:
    static void Register(std::string type, ComponentFactory factory, ComponentReader reader);
    static bool Has(std::string_view type);
    static std::unique_ptr<Component> Create(std::string_view type);
    static const ComponentReader* Reader(std::string_view type);
};

/// Registers T under a type name with an optional typed field reader.
template <class T>
void RegisterComponent(std::string type,
                       std::function<void(T&, const nlohmann::json&, PrefabContext&)> read = {}) {
    ComponentRegistry::Register(
        std::move(type), [] { return std::unique_ptr<Component>(new T); },
        [read = std::move(read)](Component& c, const nlohmann::json& j, PrefabContext& ctx) {
            if (read) read(static_cast<T&>(c), j, ctx);
        });
}

/// Builds prefabs into the scene.
class Prefab {
public:
    /// Instantiates the prefab at a resource path under parent; the root is named "<name>(Clone)".
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    /// True when a prefab resource exists at the path.
    static bool Exists(std::string_view path);
    /// Builds one node (and its children) under parent, without the clone suffix.
    static GameObject* Build(const PrefabNode& node, Transform* parent);
    /// Parses a prefab from text (tests, tools); path names it in messages.
    static GameObject* BuildFromText(std::string_view json, Transform* parent, std::string path = "inline");
};

/// Clones an object (and its children) under parent, named "<name>(Clone)". Objects built from a
/// prefab are rebuilt from their prefab node; code-built ones copy names, placement and active flags.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);

// Field reading helpers for component readers.
namespace json_read {
Vec2 ToVec2(const nlohmann::json& v, Vec2 fallback = {});
/// "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] with components in 0..1.
Color ToColor(const nlohmann::json& v, Color fallback = Color::White());
bool Bool(const nlohmann::json& obj, const char* key, bool fallback);
float Float(const nlohmann::json& obj, const char* key, float fallback);
int Int(const nlohmann::json& obj, const char* key, int fallback);
std::string String(const nlohmann::json& obj, const char* key, std::string_view fallback = {});
Vec2 Vec(const nlohmann::json& obj, const char* key, Vec2 fallback);
Color Colour(const nlohmann::json& obj, const char* key, Color fallback);
bool Has(const nlohmann::json& obj, const char* key);
}  // namespace json_read

}  // namespace engine
