/*
 * Keeps two registries of show actions, one per scene enumeration, behind the shared helpers Set
 * and Run. Each map lives inside an accessor function and is built on first use, so modules can
 * register even during static initialisation.
 */
#include "sdk/core/feature_actions.h"

#include <map>

namespace sdk {

namespace {

std::map<SceneType, std::function<void()>>& Scenes() {
    static std::map<SceneType, std::function<void()>> actions;
    return actions;
}

std::map<SceneCommonType, std::function<void()>>& Commons() {
    static std::map<SceneCommonType, std::function<void()>> actions;
    return actions;
}

template <class Key>
void Set(std::map<Key, std::function<void()>>& actions, Key type, std::function<void()> show) {
    // An empty function is never stored, so Run can call what it finds without a check and Has
    // counts real actions alone.
    if (show)
        actions[type] = std::move(show);
    else
        actions.erase(type);
}

template <class Key>
bool Run(std::map<Key, std::function<void()>>& actions, Key type) {
    auto it = actions.find(type);
    if (it == actions.end()) return false;
    // Without the copy, a SetShow or Clear made from inside the action would destroy the function
    // while it runs.
    auto show = it->second;  // the action may replace itself
    show();
    return true;
}

}  // namespace

void FeatureActions::SetShow(SceneType type, std::function<void()> show) {
    Set(Scenes(), type, std::move(show));
}
void FeatureActions::SetShow(SceneCommonType type, std::function<void()> show) {
    Set(Commons(), type, std::move(show));
}
bool FeatureActions::Show(SceneType type) {
    return Run(Scenes(), type);
}
bool FeatureActions::Show(SceneCommonType type) {
    return Run(Commons(), type);
}
void FeatureActions::Clear() {
    Scenes().clear();
    Commons().clear();
}

bool FeatureActions::Has(SceneType type) {
    return Scenes().count(type) > 0;
}

}  // namespace sdk
