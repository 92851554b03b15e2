// CanvasGroup: fades, disables or lets ray casts through a whole subtree.
#pragma once
#include "engine/tween/tween_targets.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

/// Alpha multiplies every graphic below; interactable and blocksRaycasts apply to the subtree.
class CanvasGroup : public UiBehaviour, public ITweenAlpha {
public:
    const char* TypeName() const override { return "CanvasGroup"; }
    float TweenAlpha() const override { return alpha; }
    void SetTweenAlpha(float a) override { alpha = a; }
    UiRole role() const override { return UiRole::CanvasGroup; }

    float alpha = 1;
    /// Widgets below take no input when false (they check InteractableInHierarchy).
    bool interactable = true;
    /// Graphics below are not ray cast targets when false.
    bool blocksRaycasts = true;
    /// Stops the walk upwards: groups above this one do not apply.
    bool ignoreParentGroups = false;

    /// Product of the alphas of the enabled groups at and above go.
    static float AlphaInHierarchy(const GameObject* go);
    /// False when an enabled group at or above go is not interactable.
    static bool InteractableInHierarchy(const GameObject* go);
    /// False when an enabled group at or above go does not block ray casts.
    static bool BlocksRaycastsInHierarchy(const GameObject* go);
};

}  // namespace engine::ui
