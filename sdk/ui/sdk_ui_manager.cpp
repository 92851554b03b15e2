/*
 * Keeps at most one registered object per view type in three maps and takes it through creation,
 * show, hide and destruction. The public overloads pick a map and a family struct, and the shared
 * templates do the work, so the three families follow the same steps. Listener calls run
 * synchronously inside those steps and can re-enter the manager, so a map is updated before a new
 * view is activated and before OnDestroy is sent.
 */
#include "sdk/ui/sdk_ui_manager.h"

#include "engine/io/prefab.h"
#include "engine/ui/canvas.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/sdk_tool.h"
#include "sdk/ui/lumo_view.h"
#include "sdk/ui/sdk_res_config.h"

namespace sdk {

namespace {

// What differs between the three families.
struct RewardFamily {
    using Key = SceneType;
    using Base = LumoView;
    static const SDKUIConfig* Config(Key type) {
        const SDKResConfig* asset = SDKResConfig::Get();
        return asset ? asset->GetConfig(type) : nullptr;
    }
    static std::string Name(Key type) { return SceneTypeName(type); }
    // Ends with the tag that closes the color Show opens in front of the name, so change the two
    // strings together.
    static constexpr const char* kMissing = " 打开失败，请检查 LumoSDK->资源配置 </color>";
};

struct CommonFamily {
    using Key = SceneCommonType;
    using Base = LumoCommonView;
    static const SDKCommonUIConfig* Config(Key type) {
        const SDKCommonResConfig* asset = SDKCommonResConfig::Get();
        return asset ? asset->GetConfig(type) : nullptr;
    }
    static std::string Name(Key type) { return SceneCommonTypeName(type); }
    static constexpr const char* kMissing = " 打开失败，请检查 LumoSDK->资源配置 </color>";
};

struct ExtendsFamily {
    using Key = ExtendsSceneType;
    using Base = LumoExtendsView;
    static const SDKExtendsUIConfig* Config(Key type) {
        const SDKExtendsResConfig* asset = SDKExtendsResConfig::Get();
        return asset ? asset->GetConfig(type) : nullptr;
    }
    static std::string Name(Key type) { return ExtendsSceneTypeName(type); }
    static constexpr const char* kMissing = " 打开失败，请检查 LumoSDK->拓展资源配置 </color>";
};

void LogStep(const std::string& name, const char* step) {
    SdkLog::Info("<color=#0000FF>" + name + " " + step + "</color>");
}

// The registered object, dropping an entry whose object died outside the manager.
template <class Map>
engine::GameObject* Registered(Map& dic, typename Map::key_type type) {
    // An object pending destruction counts as gone, so the next Show builds a new view instead of
    // reviving a dying one. The lookup can erase, which means even IsShow and GetView may change
    // the map.
    auto it = dic.find(type);
    if (it == dic.end()) return nullptr;
    if (engine::GameObject* go = it->second.get(); go && !go->IsPendingDestroy()) return go;
    dic.erase(it);
    return nullptr;
}

template <class Family, class Map>
engine::GameObject* Show(Map& dic, typename Family::Key type, const ListenerPtr& listener,
                         engine::Transform* root, engine::Camera* camera) {
    const std::string name = Family::Name(type);
    const auto* config = Family::Config(type);
    // Checked before the map lookup, so an existing view also fails to show again once its entry
    // is gone.
    if (!config) {
        if (listener) listener->OnFail("config is null");
        SdkLog::Info("<color=#FF0000>" + name + Family::kMissing);
        return nullptr;
    }
    if (engine::GameObject* existing = Registered(dic, type)) {
        // On a re-show the new listener replaces the old one, even when it is null, and hears
        // OnOpen but not OnShow. Parent, canvas settings and transform are left as they are.
        existing->SetActive(true);
        if (auto* base = existing->template GetComponent<typename Family::Base>()) base->listener = listener;
        if (listener) {
            listener->OnOpen();
            LogStep(name, "OnOpen");
        }
        return existing;
    }
    engine::GameObject* view = engine::Prefab::Instantiate(config->view, root);
    if (!view) {
        if (listener) listener->OnFail("config is null");
        SdkLog::Error("<color=#FF0000>" + name + Family::kMissing + " (" + config->view + ")");
        return nullptr;
    }
    // Listener and type are set before OnShow and the activation below, so code run by either can
    // read them. A template without the component still opens, but Hide and Remove then have no
    // listener to tell.
    if (auto* base = view->template GetComponent<typename Family::Base>()) {
        base->listener = listener;
        base->sceneType = type;
    } else {
        SdkLog::Warning(name + ": the view template has no view component");
    }
    if (listener) {
        listener->OnShow();
        LogStep(name, "OnShow");
    }
    std::string objectName = view->name();
    // Cuts the 7 characters of the instance suffix: LumoSettlementView(Clone) becomes
    // LumoSettlementView.
    if (auto at = objectName.find("(Clone)"); at != std::string::npos) objectName.erase(at, 7);
    view->SetName(objectName);
    if (auto* canvas = view->template GetComponent<engine::ui::Canvas>()) {
        canvas->worldCamera = camera;
        canvas->SetSortingLayerName(config->sortingLayer);
        canvas->sortingOrder = config->sortingOrder;
    }
    view->transform()->SetLocalPosition({0, 0});
    view->transform()->SetLocalScale({1, 1});
    view->transform()->SetLocalRotation(0);
    dic[type] = view;  // before activation, so a view that closes itself at once is found
    // Activation can run view code that destroys the object, so the reference is tested before the
    // raw pointer is used again. The caller then gets null and the listener hears no OnOpen.
    engine::Ref<engine::GameObject> alive(view);
    view->SetActive(true);
    if (!alive) return nullptr;
    if (listener) {
        listener->OnOpen();
        LogStep(name, "OnOpen");
    }
    // Particle effects draw in the view's layer and keep their own orders.
    SDKTool::SetParticleLayer(view->transform(), config->sortingLayer, -1);
    return view;
}

template <class Family, class Map>
void Hide(Map& dic, typename Family::Key type) {
    // The map entry stays, so the next Show takes the reuse path. OnHide runs with the view
    // already inactive, and hiding a hidden view sends it again.
    engine::GameObject* view = Registered(dic, type);
    if (!view) return;
    view->SetActive(false);
    auto* base = view->template GetComponent<typename Family::Base>();
    if (base && base->listener) {
        base->listener->OnHide();
        SdkLog::Info("<color=#0000FFFF>" + Family::Name(type) + " OnHide</color>");
    }
}

template <class Family, class Map>
void Remove(Map& dic, typename Family::Key type) {
    engine::GameObject* view = Registered(dic, type);
    if (!view) return;
    // The entry goes first, so a listener that calls DestroyView from OnDestroy finds nothing, and
    // one that calls ShowView gets a fresh object.
    dic.erase(type);
    auto* base = view->template GetComponent<typename Family::Base>();
    if (base && base->listener) {
        ListenerPtr listener = base->listener;  // the call may replace the view's listener
        listener->OnDestroy();
        SdkLog::Info("<color=#0000FFFF>" + Family::Name(type) + " OnDestroy</color>");
    }
    engine::Destroy(view);
}

template <class Map>
bool Showing(Map& dic, typename Map::key_type type) {
    engine::GameObject* view = Registered(dic, type);
    return view && view->activeSelf();
}

}  // namespace

SDKUIManager& SDKUIManager::Instance() {
    static SDKUIManager manager;
    return manager;
}

engine::Transform* SDKUIManager::UIRoot() {
    // The scene is searched again whenever the cached root is unset or has died.
    if (!uiRoot)
        if (engine::GameObject* root = engine::GameObject::Find("SDKGaming")) uiRoot = root->transform();
    return uiRoot.get();
}

void SDKUIManager::ShowView(SceneType type, ListenerPtr listener) {
    Show<RewardFamily>(viewDic, type, listener, UIRoot(), uiCamera);
}
void SDKUIManager::HideView(SceneType type) {
    Hide<RewardFamily>(viewDic, type);
}
void SDKUIManager::DestroyView(SceneType type) {
    Remove<RewardFamily>(viewDic, type);
}
bool SDKUIManager::IsShow(SceneType type) {
    return Showing(viewDic, type);
}
engine::GameObject* SDKUIManager::GetView(SceneType type) {
    return Registered(viewDic, type);
}

int SDKUIManager::GetViewShowTimes(SceneType type) {
    // A missing key starts at 0, so successive calls return 1, 2, 3. Reading the count also raises
    // it, and ShowView does not touch it.
    return ++viewShowTimes[type];
}

engine::GameObject* SDKUIManager::ShowView(SceneCommonType type, ListenerPtr listener) {
    return Show<CommonFamily>(commonViewDic, type, listener, UIRoot(), uiCamera);
}
void SDKUIManager::HideView(SceneCommonType type) {
    Hide<CommonFamily>(commonViewDic, type);
}
void SDKUIManager::DestroyView(SceneCommonType type) {
    Remove<CommonFamily>(commonViewDic, type);
}
bool SDKUIManager::IsShow(SceneCommonType type) {
    return Showing(commonViewDic, type);
}

void SDKUIManager::ShowView(ExtendsSceneType type, ListenerPtr listener) {
    Show<ExtendsFamily>(extendsViewDic, type, listener, UIRoot(), uiCamera);
}
void SDKUIManager::HideView(ExtendsSceneType type) {
    Hide<ExtendsFamily>(extendsViewDic, type);
}
void SDKUIManager::DestroyView(ExtendsSceneType type) {
    Remove<ExtendsFamily>(extendsViewDic, type);
}
bool SDKUIManager::IsShow(ExtendsSceneType type) {
    return Showing(extendsViewDic, type);
}

void SDKUIManager::ResetForTests() {
    // Generic because the maps have different key types. Views are destroyed at once, without the
    // OnDestroy call that Remove makes.
    auto clear = [](auto& dic) {
        for (auto& [type, view] : dic)
            if (engine::GameObject* go = view.get()) engine::DestroyImmediate(go);
        dic.clear();
    };
    clear(viewDic);
    clear(commonViewDic);
    clear(extendsViewDic);
    viewShowTimes.clear();
    uiRoot.reset();
    uiCamera = nullptr;
}

// Being const, it cannot drop dead entries through Registered, so it tests each reference itself.
// activeInHierarchy also needs active parents, so a view under an inactive root does not count,
// while IsShow looks only at the view's own flag.
bool SDKUIManager::AnyViewShown() const {
    auto any = [](const auto& dic) {
        for (const auto& [type, view] : dic)
            if (view && view->activeInHierarchy()) return true;
        return false;
    };
    return any(viewDic) || any(commonViewDic) || any(extendsViewDic);
}

}  // namespace sdk
