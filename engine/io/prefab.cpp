/*
 * Builds scene objects from JSON prefab trees in two passes. BuildNode creates each object
 * inactive, lets the component readers fill in fields, and collects references as paths in the
 * context's pending_ list, because their targets may not exist yet. Once the tree stands,
 * Prefab::Build looks the paths up and hands the objects to the waiting callbacks, then sends
 * OnPrefabLoaded through the tree. A nested prefab gets its own context and is resolved and
 * flagged inside BuildNested. Every built object keeps its JSON node in prefabSource, which the
 * free Instantiate uses to build a copy.
 */
#include "engine/io/prefab.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/resources.h"

using nlohmann::json;

namespace engine {
namespace {

// The reader may be empty, which Reader reports as null; the factory must be callable, since
// Create calls it without a check.
struct RegistryEntry {
    ComponentFactory factory;
    ComponentReader reader;
};

// A function-local static is constructed on first use, so types can be registered from static
// initialisers in any order. The transparent std::less lets find take a string_view without making
// a std::string.
std::map<std::string, RegistryEntry, std::less<>>& Registry() {
    static std::map<std::string, RegistryEntry, std::less<>> r;
    return r;
}

// Returns the path in a reference value. An empty string is a valid path, the root itself, so a
// value that is no reference is marked by "\x01" instead, and RefObject tests for that same mark.
std::string RefPath(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_object()) {
        if (auto it = v.find("ref"); it != v.end() && it->is_string()) return it->get<std::string>();
    }
    return "\x01";  // not a reference
}

// Sets both anchors from a named preset; y grows upwards, so "top" has y = 1. Equal min and max
// pin the rect to a point, while differing ones stretch it along that axis. An unknown name leaves
// the anchors as they were and logs a warning.
void ApplyAnchorPreset(RectTransform& rt, std::string_view preset) {
    struct P {
        const char* name;
        Vec2 min, max;
    };
    static const P presets[] = {
        {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},
        {"stretch", {0, 0}, {1, 1}},
        {"top", {0.5f, 1}, {0.5f, 1}},
        {"bottom", {0.5f, 0}, {0.5f, 0}},
        {"left", {0, 0.5f}, {0, 0.5f}},
        {"right", {1, 0.5f}, {1, 0.5f}},
        {"top-left", {0, 1}, {0, 1}},
        {"top-right", {1, 1}, {1, 1}},
        {"bottom-left", {0, 0}, {0, 0}},
        {"bottom-right", {1, 0}, {1, 0}},
        {"top-stretch", {0, 1}, {1, 1}},
        {"bottom-stretch", {0, 0}, {1, 0}},
        {"middle-stretch", {0, 0.5f}, {1, 0.5f}},
        {"left-stretch", {0, 0}, {0, 1}},
        {"right-stretch", {1, 0}, {1, 1}},
        {"center-stretch", {0.5f, 0}, {0.5f, 1}},
    };
    for (auto& p : presets) {
        if (preset == p.name) {
            rt.anchorMin = p.min;
            rt.anchorMax = p.max;
            return;
        }
    }
    Log::Warning("Prefab: unknown anchor preset \"" + std::string(preset) + "\"");
}

// Position and rotation are written even when the node lacks them, using their defaults, while
// scale is touched only when its key is present. BuildNested calls this a second time on a
// finished instance, so an outer node with only "scale" also resets position and rotation.
void ReadTransform(GameObject* go, const json& n) {
    Transform* t = go->transform();
    if (auto* rt = go->rectTransform()) {
        const json* r = &n;
        // The rect fields may sit in a "rect" object or directly on the node; with "rect": true
        // they are read from the node itself.
        if (auto it = n.find("rect"); it != n.end() && it->is_object()) r = &*it;
        if (auto a = r->find("anchor"); a != r->end() && a->is_string())
            ApplyAnchorPreset(*rt, a->get<std::string>());
        // Explicit anchors come after the preset so that they can override one corner of it.
        if (json_read::Has(*r, "anchorMin")) rt->anchorMin = json_read::Vec(*r, "anchorMin", rt->anchorMin);
        if (json_read::Has(*r, "anchorMax")) rt->anchorMax = json_read::Vec(*r, "anchorMax", rt->anchorMax);
        rt->pivot = json_read::Vec(*r, "pivot", rt->pivot);
        // Must follow the anchor reads, because it picks the default size. With "top-stretch" the
        // anchors are (0, 1) and (1, 1), so a missing "size" becomes (0, 0); with "center" they
        // are equal and the current sizeDelta stays.
        bool stretched = rt->anchorMin != rt->anchorMax;
        rt->sizeDelta = json_read::Vec(*r, "size", stretched ? Vec2{0, 0} : rt->sizeDelta);
        rt->anchoredPosition = json_read::Vec(*r, "pos", json_read::Vec(n, "position", {}));
    } else {
        t->SetLocalPosition(json_read::Vec(n, "position", {}));
    }
    t->SetLocalRotation(json_read::Float(n, "rotation", 0));
    // A single number scales both axes, so 2 gives (2, 2). An object with only one member keeps 1
    // for the other: {"x": 2} gives (2, 1).
    if (auto s = n.find("scale"); s != n.end())
        t->SetLocalScale(s->is_number() ? Vec2{s->get<float>(), s->get<float>()}
                                        : json_read::ToVec2(*s, {1, 1}));
}

// Decides the transform kind, which is needed before the object is created. "rect": false refuses
// a rect even under a rect parent, any other "rect" value or an "anchor" key asks for one, and
// otherwise the node follows its parent.
bool WantsRect(const json& n, Transform* parent) {
    if (auto it = n.find("rect"); it != n.end()) return !(it->is_boolean() && !it->get<bool>());
    if (n.contains("anchor")) return true;
    return parent && dynamic_cast<RectTransform*>(parent);
}

// Declared ahead because BuildNode and BuildNested call each other.
GameObject* BuildNode(const PrefabNode& src, const json& n, Transform* parent, PrefabContext& ctx, int depth);
void ActivateBuilt(GameObject* go, const json& n);

GameObject* BuildNested(const PrefabNode& src, const json& n, Transform* parent, PrefabContext& outer,
                        int depth) {
    // The const operator[] needs the key to exist; BuildNode has already checked that it is there
    // and holds a string.
    std::string path = n["prefab"].get<std::string>();
    auto doc = Resources::LoadJson(path);
    if (!doc || !doc->is_object()) {
        outer.Warn("nested prefab \"" + path + "\" not found");
        return nullptr;
    }
    PrefabNode inner{doc, doc.get(), path};
    // A fresh context makes the inner prefab's references resolve against its own root, so its
    // paths work the same wherever it is placed.
    PrefabContext ctx;
    ctx.path_ = path;
    // Only this step raises the depth; children pass it on unchanged. The limit therefore counts
    // prefabs inside prefabs, not levels of the object tree.
    GameObject* go = BuildNode(inner, *doc, parent, ctx, depth + 1);
    if (!go) return nullptr;
    ctx.root_ = go;
    // The inner references are resolved here because this context ends with the call. A path that
    // is not found hands null to its callback.
    for (auto& [p, assign] : ctx.pending_) {
        Transform* t = p.empty() || p == "." ? go->transform() : go->transform()->Find(p);
        assign(t ? t->gameObject() : nullptr);
    }
    // The outer node may rename and re-place the instance.
    if (auto name = n.find("name"); name != n.end() && name->is_string())
        go->SetName(name->get<std::string>());
    if (n.contains("rect") || n.contains("position") || n.contains("anchor") || n.contains("scale") ||
        n.contains("rotation"))
        ReadTransform(go, n);
    // Flags come from the inner document first, then the outer node's "active" may override the
    // root's.
    ActivateBuilt(go, *doc);
    if (auto active = n.find("active"); active != n.end() && active->is_boolean())
        go->SetActive(active->get<bool>());
    // Replaces the inner node stored by BuildNode with the outer one. A later copy then repeats
    // the outer overrides, and ActivateBuilt sees the "prefab" key and leaves this instance alone.
    go->prefabSource = std::make_shared<PrefabNode>(PrefabNode{src.document, &n, src.path});
    return go;
}

GameObject* BuildNode(const PrefabNode& src, const json& n, Transform* parent, PrefabContext& ctx,
                      int depth) {
    // The outermost build starts at 0, so nested levels 1 to 32 are built and level 33 is refused.
    // A prefab that includes itself ends here instead of overflowing the stack.
    if (depth > 32) {
        ctx.Warn("prefab nesting too deep (a prefab includes itself?)");
        return nullptr;
    }
    if (!n.is_object()) {
        ctx.Warn("object node is not a JSON object");
        return nullptr;
    }
    if (auto p = n.find("prefab"); p != n.end() && p->is_string())
        return BuildNested(src, n, parent, ctx, depth);

    GameObject* go =
        GameObject::Create(json_read::String(n, "name", "GameObject"), parent, WantsRect(n, parent));
    // Built inactive so Awake and OnEnable see fields and references already set.
    go->SetActive(false);
    // Set at the first object so that readers can already call root() while the rest of the tree
    // is being built.
    if (!ctx.root_) ctx.root_ = go;
    // A missing layer is taken from the parent, whose own layer is already set, so one value at
    // the top passes down the tree.
    go->SetLayer(json_read::Int(n, "layer", parent ? parent->gameObject()->layer() : 0));
    ReadTransform(go, n);
    // The raw node pointer stays valid because the shared document is stored next to it.
    go->prefabSource = std::make_shared<PrefabNode>(PrefabNode{src.document, &n, src.path});

    if (auto comps = n.find("components"); comps != n.end() && comps->is_array()) {
        for (const json& cj : *comps) {
            // A missing or non-string type becomes an empty name, which is looked up like any
            // other; an unregistered name costs only this component.
            std::string type = json_read::String(cj, "type");
            auto comp = ComponentRegistry::Create(type);
            if (!comp) {
                ctx.Warn("unknown component type \"" + type + "\" on " + go->name());
                continue;
            }
            Component* c = go->AddComponent(std::move(comp));
            if (auto* reader = ComponentRegistry::Reader(type)) {
                // A field of the wrong kind in a hand-edited file costs that component the rest of
                // its fields, not the game.
                try {
                    (*reader)(*c, cj, ctx);
                } catch (const json::exception& e) {
                    // References the reader queued before the exception stay in pending_ and are
                    // still resolved.
                    ctx.Warn("component \"" + type + "\" on " + go->name() +
                             " has a field of the wrong kind (" + e.what() +
                             "); the rest of its fields keep their defaults");
                }
            }
            if (auto enabled = cj.find("enabled"); enabled != cj.end() && enabled->is_boolean())
                c->SetEnabled(enabled->get<bool>());
        }
    }
    // The children share this context, so their references join the same list. A child that fails
    // to build returns null, which is ignored, and its siblings are still built.
    if (auto kids = n.find("children"); kids != n.end() && kids->is_array())
        for (const json& k : *kids) BuildNode(src, k, go->transform(), ctx, depth);
    return go;
}

// Walks the live objects and finds each one's JSON through prefabSource rather than by child
// index, so a child node that could not be built does not shift the pairing.
void ActivateBuilt(GameObject* go, const json& n) {
    // Children first get their own flags; the root is activated last so Awake runs top-down once.
    for (Transform* c : go->transform()->children()) {
        // Children without a source node did not come from JSON and keep the flag they have.
        if (!c->gameObject()->prefabSource) continue;
        const json& cn = *c->gameObject()->prefabSource->node;
        if (cn.contains("prefab")) continue;  // nested instances set their own flags
        ActivateBuilt(c->gameObject(), cn);
    }
    go->SetActive(json_read::Bool(n, "active", true));
}

// Calls an object's components before those of its children. It runs only from Prefab::Build,
// after references are assigned, and goes down into nested instances too, so they get the call
// from the outermost build.
void NotifyLoaded(GameObject* go) {
    for (auto& c : go->components()) c->OnPrefabLoaded();
    for (Transform* t : go->transform()->children()) NotifyLoaded(t->gameObject());
}

}  // namespace

// A key holding JSON null gives a pointer to that null value, not nullptr. RefIf therefore clears
// the field for "key": null but leaves it alone when the key is missing.
const json* PrefabContext::Member(const json& node, const char* key) {
    if (!node.is_object()) return nullptr;
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

void PrefabContext::RefEach(const json& node, const char* key, const std::function<void(size_t)>& size,
                            std::function<void(size_t, GameObject*)> assign) {
    const json* list = Member(node, key);
    if (!list || !list->is_array()) return;
    // Sizing comes before any element, because an element that is no reference calls assign at
    // once. For three elements this is size(3), then assign for 0, 1 and 2, each now or when the
    // tree is complete.
    size(list->size());
    for (size_t i = 0; i < list->size(); ++i)
        RefObject((*list)[i], [assign, i](GameObject* go) { assign(i, go); });
}

// Queues the callback until the tree is complete, except for a value that is no reference: that
// one gets null immediately. JSON null is an accepted way to say "none" and gives no warning;
// something like {"ref": 5} does.
void PrefabContext::RefObject(const json& value, std::function<void(GameObject*)> assign) {
    std::string p = RefPath(value);
    if (p == "\x01") {
        if (!value.is_null()) Warn("reference is neither a path string nor {\"ref\": path}");
        assign(nullptr);
        return;
    }
    // The Ref overloads capture the field by reference, so the field must stay at the same address
    // until the builder runs this callback.
    pending_.emplace_back(std::move(p), std::move(assign));
}

void PrefabContext::Warn(std::string_view message) const {
    Log::Warning("Prefab " + path_ + ": " + std::string(message));
}

// Registering a name again replaces the earlier factory and reader.
void ComponentRegistry::Register(std::string type, ComponentFactory factory, ComponentReader reader) {
    Registry()[std::move(type)] = {std::move(factory), std::move(reader)};
}

bool ComponentRegistry::Has(std::string_view type) {
    return Registry().find(type) != Registry().end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view type) {
    auto it = Registry().find(type);
    return it == Registry().end() ? nullptr : it->second.factory();
}

// Null means either an unknown type or one registered with an empty reader. RegisterComponent
// wraps its reader in a lambda, so types registered through it get a non-null result.
const ComponentReader* ComponentRegistry::Reader(std::string_view type) {
    auto it = Registry().find(type);
    return it == Registry().end() || !it->second.reader ? nullptr : &it->second.reader;
}

namespace {
// Path of `target` below `n` by object names ("a/b"), or false when it is not below n.
bool NodePath(const json& n, const json* target, std::string& path) {
    // Nodes are matched by address, so the target must belong to this very document. A match on n
    // itself leaves the path empty, which is why the root's name never appears in it.
    if (&n == target) return true;
    auto kids = n.find("children");
    if (kids == n.end() || !kids->is_array()) return false;
    for (const json& k : *kids) {
        std::string sub;
        if (!NodePath(k, target, sub)) continue;
        // The default must equal the one in BuildNode, or paths through unnamed nodes would not
        // match the built objects.
        std::string name = json_read::String(k, "name", "GameObject");
        path = sub.empty() ? name : name + "/" + sub;
        return true;
    }
    return false;
}
}  // namespace

// Expects node.node to be non-null. Returns null when the root cannot be built; a failure further
// down only leaves that part out.
GameObject* Prefab::Build(const PrefabNode& node, Transform* parent) {
    PrefabContext ctx;
    ctx.path_ = node.path;
    GameObject* go = BuildNode(node, *node.node, parent, ctx, 0);
    if (!go) return nullptr;
    // When the root node is itself a nested prefab, BuildNode passes it on without setting the
    // root of this context.
    ctx.root_ = go;
    // A piece of a prefab rebuilt alone (a cloned list item): its references are written from
    // the prefab's root, so the piece's own path is taken off the front.
    std::string prefix;
    if (node.document && node.node != node.document.get()) NodePath(*node.document, node.node, prefix);
    for (auto& [p, assign] : ctx.pending_) {
        // With the prefix "List/Item", "List/Item/Label" becomes "Label" and "List/Item" becomes
        // the empty path, the piece itself. The test for '/' keeps "List/Items" from being cut. A
        // path outside the piece stays whole and is looked up as it is.
        if (!prefix.empty() && p.compare(0, prefix.size(), prefix) == 0 &&
            (p.size() == prefix.size() || p[prefix.size()] == '/'))
            p = p.size() == prefix.size() ? std::string() : p.substr(prefix.size() + 1);
        Transform* t = p.empty() || p == "." ? go->transform() : go->transform()->Find(p);
        if (!t) ctx.Warn("reference \"" + p + "\" not found under " + go->name());
        assign(t ? t->gameObject() : nullptr);
    }
    NotifyLoaded(go);
    // A nested root already got its flags in BuildNested, and its outer node does not describe the
    // children.
    if (!node.node->contains("prefab")) ActivateBuilt(go, *node.node);
    return go;
}

GameObject* Prefab::Instantiate(std::string_view path, Transform* parent) {
    auto doc = Resources::LoadJson(path);
    if (!doc || !doc->is_object()) {
        Log::Error("Prefab: \"" + std::string(path) + "\" not found");
        return nullptr;
    }
    GameObject* go = Build({doc, doc.get(), std::string(path)}, parent);
    // The suffix is added after Build, so OnPrefabLoaded still sees the plain name.
    if (go) go->SetName(go->name() + "(Clone)");
    return go;
}

// Expects the path without its extension and does not parse the file, so true does not promise
// that it will build.
bool Prefab::Exists(std::string_view path) {
    return Resources::Exists(path, {".json"});
}

GameObject* Prefab::BuildFromText(std::string_view text, Transform* parent, std::string path) {
    // The arguments turn exceptions off, so bad text gives a discarded value, and allow comments
    // in the JSON.
    auto j = json::parse(text, nullptr, false, true);
    if (j.is_discarded()) {
        Log::Error("Prefab " + path + ": not valid JSON");
        return nullptr;
    }
    auto doc = std::make_shared<const json>(std::move(j));
    return Build({doc, doc.get(), std::move(path)}, parent);
}

namespace {
// Copies the object tree without its components. Each copy stays inactive until its own children
// are in place, then takes the original's flag.
GameObject* CloneBare(GameObject* src, Transform* parent) {
    GameObject* go = GameObject::Create(src->name(), parent, src->rectTransform() != nullptr);
    go->SetActive(false);
    go->SetLayer(src->layer());
    Transform* t = go->transform();
    if (auto* rs = src->rectTransform()) {
        auto* rt = go->rectTransform();
        rt->anchorMin = rs->anchorMin;
        rt->anchorMax = rs->anchorMax;
        rt->pivot = rs->pivot;
        rt->sizeDelta = rs->sizeDelta;
        rt->anchoredPosition = rs->anchoredPosition;
    } else {
        t->SetLocalPosition(src->transform()->localPosition());
    }
    t->SetLocalRotation(src->transform()->localRotation());
    t->SetLocalScale(src->transform()->localScale());
    for (Transform* c : src->transform()->children()) CloneBare(c->gameObject(), t);
    go->SetActive(src->activeSelf());
    return go;
}
}  // namespace

// A prefab object is rebuilt from its JSON, so changes made to the original since it was built are
// not carried over. With worldPositionStays, the original's current world position and rotation
// are applied, but not its scale.
GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original || original->IsDestroyed()) {
        Log::Error("Instantiate: the original is null or destroyed");
        return nullptr;
    }
    GameObject* go =
        original->prefabSource ? Prefab::Build(*original->prefabSource, parent) : CloneBare(original, parent);
    if (!go) return nullptr;
    go->SetName(original->name() + "(Clone)");
    if (worldPositionStays) {
        go->transform()->SetPosition(original->transform()->position());
        go->transform()->SetRotation(original->transform()->rotation());
    }
    return go;
}

namespace json_read {

// An array needs numbers in its first two places and anything after them is ignored: [3, 4, 9]
// gives (3, 4).
Vec2 ToVec2(const json& v, Vec2 fallback) {
    if (v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number())
        return {v[0].get<float>(), v[1].get<float>()};
    if (v.is_object()) {
        // A member that is not a number keeps the fallback's, as a missing one does.
        auto member = [&v](const char* key, float fb) {
            auto it = v.find(key);
            return it != v.end() && it->is_number() ? it->get<float>() : fb;
        };
        return {member("x", fallback.x), member("y", fallback.y)};
    }
    return fallback;
}

Color ToColor(const json& v, Color fallback) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        if (s.size() != 6 && s.size() != 8) return fallback;
        char* end = nullptr;
        unsigned long x = std::strtoul(s.c_str(), &end, 16);
        if (*end) return fallback;
        // Six digits carry no alpha. With eight, the last two are the alpha: "#FF800080" gives the
        // colour FF8000 and 128 / 255, about 0.5.
        if (s.size() == 6) return Color::Hex(uint32_t(x));
        return Color::Hex(uint32_t(x >> 8), (x & 255) / 255.0f);
    }
    if (v.is_array() && v.size() >= 3) {
        // One wrong entry among the first four rejects the whole colour, not just that channel. A
        // missing fourth entry means alpha 1, and values are not clamped.
        for (size_t i = 0; i < v.size() && i < 4; ++i)
            if (!v[i].is_number()) return fallback;
        Color c{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                v.size() > 3 ? v[3].get<float>() : 1.0f};
        return c;
    }
    return fallback;
}

bool Has(const json& o, const char* key) {
    return o.is_object() && o.contains(key);
}

// Like the readers below, gives the fallback for a missing key or a value of the wrong kind. find
// returns end() on anything but an object, so such a node is accepted too. Only true and false
// count; 1 or "true" gives the fallback.
bool Bool(const json& o, const char* key, bool fallback) {
    auto it = o.find(key);
    return it != o.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

float Float(const json& o, const char* key, float fallback) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? it->get<float>() : fallback;
}

// A fractional number is accepted and cut towards zero, so 2.7 gives 2.
int Int(const json& o, const char* key, int fallback) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? it->get<int>() : fallback;
}

std::string String(const json& o, const char* key, std::string_view fallback) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

Vec2 Vec(const json& o, const char* key, Vec2 fallback) {
    auto it = o.find(key);
    return it != o.end() ? ToVec2(*it, fallback) : fallback;
}

Color Colour(const json& o, const char* key, Color fallback) {
    auto it = o.find(key);
    return it != o.end() ? ToColor(*it, fallback) : fallback;
}

}  // namespace json_read
}  // namespace engine
