// Toasts: short messages that slide in, stay and fade out, stacking upwards when several come in
// quick succession; and floating texts that rise and fade. Each named channel (ToastModule) has its
// own template; toast objects come from the pool and their delays from Timer's named schedules.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace foundation {

class ToastItem;

/// One toast channel.
class ToastModule {
public:
    /// A new channel; one template instance is preloaded into the pool under the parent.
    ToastModule(std::string pName, engine::GameObject* pPref, engine::Transform* pParentTrans);
    ~ToastModule();
    ToastModule(const ToastModule&) = delete;
    ToastModule& operator=(const ToastModule&) = delete;

    /// Stacking form: slides msg in, keeps it time seconds (more when others are queued), fades it out.
    ToastModule& ShowToast(const std::string& msg, float time);
    /// Floating form: places a toast at localPos; it rises to offsetY (when moveUp) and fades.
    ToastModule& ShowToast(engine::Vec2 localPos, bool moveUp, float tsUp, float offsetY);
    /// Returns every stacked toast to the pool at once, cancelling their pending steps.
    void Clear();

    /// True while the channel's template and parent still exist.
    bool alive() const { return pref.alive() && parent.alive(); }

    std::string name;
    engine::Ref<engine::GameObject> pref;
    engine::Ref<engine::Transform> parent;
    /// Sibling index of the next toast, so later toasts draw on top.
    int siblingIndex = 10;
    /// Toasts shown by the stacking form, oldest first.
    std::deque<engine::Ref<engine::GameObject>> queue;
    float tsIn = 0.2f;
    static constexpr float bgAlpha = 0.75f;
    static constexpr float tsFadeIn = 0.5f;
    static constexpr float tsOut = 0.4f;
    static constexpr float OffsetY = 100;
    /// Extra seconds per toast already queued, counted up to three.
    static constexpr float ExtraPerQueued = 0.3f;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    ToastItem* GetToast();
    /// Runs step later under a schedule name, unless this channel is gone by then.
    void Later(const std::string& scheduleName, float delay, std::function<void()> step);
    void Squash(engine::GameObject* newest);
};

/// The channels (static).
class Toast {
public:
    /// Template of the default channel "toast".
    static constexpr const char* DefaultTemplatePath = "Prefabs/UI/Toast";

    /// The channel of that name, made on first use (or again when its scene objects are gone);
    /// "toast" always uses the packaged default template and becomes the default channel.
    static ToastModule* Init(engine::GameObject* pPref, engine::Transform* pParentTrans,
                             const std::string& name);
    /// Stacking toast on the default channel.
    static void ShowToast(const std::string& msg, float time);
    /// Stacking toast on a named channel.
    static void ShowToast2(const std::string& name, engine::GameObject* pPref,
                           engine::Transform* pParentTrans, const std::string& msg, float time);
    /// Floating toast on a named channel.
    static void ShowToast2(const std::string& name, engine::GameObject* pPref,
                           engine::Transform* pParentTrans, engine::Vec2 localPos, bool moveUp, float tsUp,
                           float offsetY);
    /// Clears the stacked toasts of a channel, if it exists.
    static void ClearToast(const std::string& name);
    /// The default channel, or null before the overlay made it.
    static ToastModule* moduleDef();
    /// The channel of that name, or null.
    static ToastModule* Find(const std::string& name);
};

}  // namespace foundation
