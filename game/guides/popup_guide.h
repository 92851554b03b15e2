// The first level's welcome popup (how to play) and a small component that hides its object a
// moment after it shows.
#pragma once
#include "engine/core/component.h"
#include "foundation/singleton.h"

namespace engine::ui {
class Button;
}

namespace guides {

/// "Prefabs/UI/PopupGuide": blocks taps on the board until its OK button is pressed.
class PopupGuide : public foundation::Singleton<PopupGuide> {
public:
    static constexpr const char* PanelName = "PopupGuide";
    const char* TypeName() const override { return "PopupGuide"; }
    engine::ui::Button* OK = nullptr;
    /// Seconds between the OK press and the panel's destruction.
    static constexpr float kDestroyDelay = 1;

protected:
    void Awake() override;
    void Start() override;

private:
    void Close();
};

/// Deactivates its object `time` seconds after each activation.
class ItemHide : public engine::Component {
public:
    const char* TypeName() const override { return "ItemHide"; }
    float time = 1;

protected:
    void OnEnable() override;
    void Update() override;

private:
    double hideAt_ = 0;
};

/// Registers the guides' components ("GuideMask", "PopupGuide", "ItemHide") with the prefab loader.
void RegisterGuideComponents();

}  // namespace guides
