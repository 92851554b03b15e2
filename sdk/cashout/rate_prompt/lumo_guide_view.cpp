/*
 * Singles out one button of the running screen by sorting order. ShowView opens the view through
 * the UI manager; the caller then hands the button to ShowButton, which raises it at once and
 * leaves placing the marker and the hand to a coroutine at the end of the frame. A temporary click
 * listener closes the view and removes the components that were added. The references held across
 * the wait and the click are tested before use, because button or view may be gone by then.
 */
#include "sdk/cashout/rate_prompt/lumo_guide_view.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace sdk {

namespace {

constexpr float kHandScale = 0.75f;
constexpr float kHandSeconds = 0.8f;

// A canvas of its own above the guide (added when missing); true when it was added here.
bool LiftAbove(engine::GameObject* go, int order, engine::ui::Canvas*& canvas) {
    canvas = go->GetComponent<engine::ui::Canvas>();
    const bool added = canvas == nullptr;
    if (added) canvas = go->AddComponent<engine::ui::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    return added;
}

}  // namespace

LumoGuideView* LumoGuideView::ShowView() {
    engine::GameObject* go = SDKUIManager::Instance().ShowView(SceneCommonType::GuideView, nullptr);
    return go ? go->GetComponent<LumoGuideView>() : nullptr;
}

void LumoGuideView::ShowButton(engine::ui::Button* btn) {
    if (!btn) return;
    auto* own = gameObject()->GetComponent<engine::ui::Canvas>();
    // The guide's own sorting order is the base for the stack: a guide at 10 puts the button at 11
    // and the hand at 12. Without a canvas the base is 0.
    const int order = own ? own->sortingOrder : 0;
    StartCoroutine(PlaceAtEndOfFrame(engine::Ref<engine::ui::Button>(btn), order));

    engine::GameObject* go = btn->gameObject();
    engine::ui::Canvas* canvas = nullptr;
    const bool canvasAdded = LiftAbove(go, order + 1, canvas);
    auto* raycaster = go->GetComponent<engine::ui::GraphicRaycaster>();
    const bool raycasterAdded = raycaster == nullptr;
    if (raycasterAdded) raycaster = go->AddComponent<engine::ui::GraphicRaycaster>();

    // The button's own listeners run first; this one, added last, ends the guide and takes itself
    // and what was added off the button again, so the button is as it was.
    auto token = std::make_shared<engine::ui::ListenerToken>();
    engine::Ref<LumoGuideView> self(this);
    engine::Ref<engine::ui::Button> button(btn);
    // Set only for components added above. A null reference here makes the listener leave a canvas
    // or raycaster the button already had.
    engine::Ref<engine::ui::Canvas> addedCanvas(canvasAdded ? canvas : nullptr);
    engine::Ref<engine::ui::GraphicRaycaster> addedRaycaster(raycasterAdded ? raycaster : nullptr);
    *token = btn->onClick.AddListener([self, button, addedCanvas, addedRaycaster, token] {
        if (self) self->CloseView();
        if (addedRaycaster) {
            addedRaycaster->SetEnabled(false);
            engine::Destroy(addedRaycaster.get());
        }
        if (addedCanvas) {
            addedCanvas->SetEnabled(false);
            engine::Destroy(addedCanvas.get());
        }
        // The token is shared because the listener is built before AddListener returns the token
        // it must later remove.
        if (button) button->onClick.RemoveListener(*token);
    });
}

engine::Task LumoGuideView::PlaceAtEndOfFrame(engine::Ref<engine::ui::Button> btn, int order) {
    co_await engine::EndOfFrame{};
    if (!btn) co_return;
    if (target) target->SetPosition(btn->transform()->position());
    if (hand) {
        // Runs between the hand's present scale and 0.75, 0.8 seconds each way, so one full pulse
        // takes 1.6 seconds.
        engine::DOScale(hand, kHandScale, kHandSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
        engine::ui::Canvas* canvas = nullptr;
        LiftAbove(hand->gameObject(), order + 2, canvas);
    }
}

void LumoGuideView::CloseView() {
    if (isLockView) return;
    LumoCommonView::Destroy();
}

}  // namespace sdk
