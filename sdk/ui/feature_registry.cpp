/*
 * Stores the open and remove operations of features in one static table per enum type and runs
 * them on request. The public overloads only choose the table; Find and OpenIn do the shared work.
 * Registering a SceneType or SceneCommonType feature also hands its open operation to
 * FeatureActions, so the core can show it without using this registry.
 */
#include "sdk/ui/feature_registry.h"

#include <map>

#include "sdk/core/feature_actions.h"

namespace sdk {

namespace {

// A separate map for each enum type, so equal numbers from different enums do not collide.
template <class Key>
std::map<Key, FeatureOps>& Table() {
    static std::map<Key, FeatureOps> table;
    return table;
}

// The pointer leads into the table, so it must not be used after Clear.
template <class Key>
const FeatureOps* Find(Key type) {
    auto& table = Table<Key>();
    auto it = table.find(type);
    return it == table.end() ? nullptr : &it->second;
}

template <class Key>
bool OpenIn(Key type, ListenerPtr listener) {
    const FeatureOps* ops = Find(type);
    if (!ops || !ops->open) return false;
    auto open = ops->open;  // the operation may register again
    open(std::move(listener));
    // True means that an open operation ran, not that a view appeared: the feature may still
    // refuse by its own rules.
    return true;
}

}  // namespace

void FeatureRegistry::Register(SceneType type, FeatureOps ops) {
    // The lambda copies open before the next line moves ops away; swapping the two lines would
    // leave it empty.
    if (ops.open) FeatureActions::SetShow(type, [open = ops.open] { open(nullptr); });
    Table<SceneType>()[type] = std::move(ops);
}
void FeatureRegistry::Register(SceneCommonType type, FeatureOps ops) {
    if (ops.open) FeatureActions::SetShow(type, [open = ops.open] { open(nullptr); });
    Table<SceneCommonType>()[type] = std::move(ops);
}
// This type gets no show action in the core and is opened through the registry alone.
void FeatureRegistry::Register(ExtendsSceneType type, FeatureOps ops) {
    Table<ExtendsSceneType>()[type] = std::move(ops);
}

bool FeatureRegistry::Has(SceneType type) {
    return Find(type) != nullptr;
}
bool FeatureRegistry::Has(SceneCommonType type) {
    return Find(type) != nullptr;
}
bool FeatureRegistry::Has(ExtendsSceneType type) {
    return Find(type) != nullptr;
}

bool FeatureRegistry::Open(SceneType type, ListenerPtr listener) {
    return OpenIn(type, std::move(listener));
}
bool FeatureRegistry::Open(SceneCommonType type, ListenerPtr listener) {
    return OpenIn(type, std::move(listener));
}
bool FeatureRegistry::Open(ExtendsSceneType type, ListenerPtr listener) {
    return OpenIn(type, std::move(listener));
}

// Empties the tables only; show actions already given to FeatureActions are not touched here.
void FeatureRegistry::Clear() {
    Table<SceneType>().clear();
    Table<SceneCommonType>().clear();
    Table<ExtendsSceneType>().clear();
}

bool FeatureRegistry::Remove(SceneType type) {
    const FeatureOps* ops = Find(type);
    if (!ops || !ops->remove) return false;
    // Copied for the same reason as in OpenIn: registering again would replace the function while
    // it runs.
    auto remove = ops->remove;
    remove();
    return true;
}

}  // namespace sdk
