// The game's overlay object: guide mask, loading mark, modal dialog, toasts and delayed actions.
// It hosts Timer's schedules and the default toast channel.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/task.h"

namespace engine::ui {
class Image;
}

namespace foundation {

/// The spotlight overlay of the guides, as the overlay drives it (the game's guide mask implements it).
class IGuideMask {
public:
    virtual ~IGuideMask() = default;
    /// The picture the spotlight frames.
    virtual void SetTarget(engine::ui::Image* target) = 0;
    /// Starts the spotlight's animation again.
    virtual void Restart() = 0;
};

/// The overlay component; static Instance is the live one.
class GameUtil : public engine::Component {
public:
    const char* TypeName() const override { return "GameUtil"; }

    /// The live overlay, or null.
    static GameUtil* Instance();

    /// Tells the game whether taps on the board are allowed (the game root sets it).
    static inline std::function<void(bool)> onCanHit;

    /// The guide mask (a component implementing IGuideMask); when not set, the one on the first child.
    engine::Ref<engine::Component> guideMask;
    /// The loading indicator; when not set, the object's second child.
    engine::GameObject* loading = nullptr;
    /// Names of every guide mask shown so far, and the one on screen ("" for none).
    std::map<std::string, bool> guides;
    std::string curGuide;

    /// Seconds the loading indicator stays up unless hidden earlier.
    static constexpr float LoadingTimeout = 3;
    /// Seconds a toast of ShowToast stays.
    static constexpr float ToastTime = 1.3f;

    /// Spotlights target's image after delay seconds, recording name; taps stop. Inactive targets are
    /// ignored.
    void ShowGuideMask(engine::GameObject* target, const std::string& name, float delay);
    /// Hides the guide mask (a pending show is dropped); taps resume.
    void HideGuideMask();
    /// Whether a guide mask of that name was ever shown.
    bool HasShowGuideMask(const std::string& name) const;
    const std::string& GetCurGuide() const { return curGuide; }

    /// True when the indicator was already up; otherwise brings the overlay on top, shows it for 3 s.
    bool ShowLoading();
    void HideLoading();
    /// Brings the overlay on top and shows text on the default toast channel for 1.3 s.
    void ShowToast(const std::string& text);
    /// Runs action after duration seconds of game time; the wait ends with the overlay.
    void Delay(float duration, std::function<void()> action);
    /// Shows the modal dialog ("Prefabs/PopupModal", built once beside the overlay) with content;
    /// its confirm button hides it and runs confim (the latest one only); cancel shows when asked.
    void ShowModal(const std::string& content, std::function<void()> confim = {}, bool showCancel = false);

    /// The modal dialog, once built.
    engine::GameObject* modal() const { return modal_.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BringToFront();
    IGuideMask* Mask() const { return dynamic_cast<IGuideMask*>(guideMask.get()); }
    engine::TaskHandle loadingTimeout_;
    engine::TaskHandle guideShow_;
    engine::Ref<engine::GameObject> modal_;
};

}  // namespace foundation
