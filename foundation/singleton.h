// Panels of the game: found in the scene, or built from "Prefabs/UI/<PanelName>" under "Canvas" on
// first show. A panel class derives from Singleton<itself> and names its template:
//
//   class UIWin : public foundation::Singleton<UIWin> {
//   public:
//       static constexpr const char* PanelName = "UIWin";
//   };
#pragma once
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace foundation {

namespace detail {
/// Instantiates "Prefabs/UI/<name>" under the object named "Canvas"; null (logged) when it fails.
engine::GameObject* InstantiatePanel(std::string_view name);
}  // namespace detail

/// Base of every full-screen panel and popup; one instance per T.
template <class T>
class Singleton : public engine::Component {
public:
    /// The panel, or null. An empty or dead cache is refilled from the scene, inactive objects included;
    /// a panel already queued for destruction no longer counts.
    static T* Instance() {
        if (T* t = instance.get(); t && !t->gameObject()->IsPendingDestroy()) return t;
        instance.reset();
        if (engine::Scene* scene = engine::Scene::Current()) {
            for (engine::GameObject* root : scene->roots()) {
                if (T* t = FindIn(root)) {
                    instance = t;
                    return t;
                }
            }
        }
        return nullptr;
    }
    /// Alias of Instance().
    static T* I() { return Instance(); }

    /// Builds the panel if needed, activates it and moves it to the top of its siblings.
    static T* Show() {
        T* t = Instance();
        if (!t) {
            engine::GameObject* go = detail::InstantiatePanel(T::PanelName);
            if (!go) return nullptr;
            t = go->GetComponentInChildren<T>(true);
            if (!t) return nullptr;
            instance = t;
        }
        t->gameObject()->SetActive(true);
        t->transform()->SetAsLastSibling();
        return t;
    }

    /// Deactivates the panel, keeping it for the next Show.
    static void Hide() {
        if (T* t = Instance()) t->gameObject()->SetActive(false);
    }

private:
    static T* FindIn(engine::GameObject* go) {
        if (go->IsPendingDestroy()) return nullptr;
        if (T* t = go->GetComponent<T>()) return t;
        for (engine::Transform* c : go->transform()->children())
            if (T* t = FindIn(c->gameObject())) return t;
        return nullptr;
    }

    static inline engine::Ref<T> instance;
};

}  // namespace foundation
