/*
 * Shows the bubble box, plays its entrance and hands a tap over to the popup box. Start hides the
 * parts and waits one frame, PlaceAfterFrame puts the root at the model's position, and Appear
 * runs the entrance. isLockView is held during the entrance, so Tap does nothing until the idle
 * clip starts.
 */
#include "sdk/features/boxes/lumo_bubble_box_view.h"

#include "engine/core/game_object.h"
#include "engine/effects/animation.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "sdk/features/boxes/box_models.h"

namespace sdk {

namespace {

constexpr const char* kIdleClip = "bubbleIdle";
constexpr float kStartScale = 0.9f;
// Canvas units the bubble rises and comes back while it appears.
constexpr float kBobHeight = 20;

}  // namespace

void LumoBubbleBoxView::Start() {
    if (bubbleBtn) bubbleBtn->onClick.AddListener([this] { Tap(); });
    // Hidden until it is placed, so the bubble is not seen at its authored position for a frame.
    if (root) root->gameObject()->SetActive(false);
    if (lizi) lizi->SetActive(false);
    StartCoroutine(PlaceAfterFrame());
}

engine::Task LumoBubbleBoxView::PlaceAfterFrame() {
    // The canvas has placed itself by the end of the first frame, so local positions mean what
    // the game meant.
    co_await engine::EndOfFrame{};
    if (root) {
        root->SetLocalPosition(BubbleModel::Instance().showPos);
        root->gameObject()->SetActive(true);
    }
    Appear();
}

void LumoBubbleBoxView::Appear() {
    isLockView = true;
    // The tween can finish after the view is gone, so its callback goes through a reference that
    // can be tested.
    engine::Ref<LumoBubbleBoxView> self(this);
    auto appeared = [self] {
        if (!self) return;
        if (self->ani) self->ani->Play(kIdleClip);
        if (self->lizi) self->lizi->SetActive(true);
        self->isLockView = false;
    };
    // Without a picture to animate, the bubble becomes tappable at once.
    if (!box) {
        appeared();
        return;
    }
    engine::ui::Image* image =
        bubbleBtn ? bubbleBtn->gameObject()->GetComponent<engine::ui::Image>() : nullptr;
    // White with zero alpha, so the fade to opaque white changes only the transparency.
    if (image) image->color = engine::Color{1, 1, 1, 0};
    box->SetLocalScale({kStartScale, kStartScale});
    const engine::Vec2 p = box->localPosition();

    engine::Sequence appear = engine::Tweens::NewSequence();
    appear.AppendInterval(kAppearDelay);
    // Goes up 20 units and back to p, ending where it began. Growth and fade are joined to it, so
    // after the 0.5 second wait all three share the next 0.5 seconds and the lock lasts about one
    // second.
    engine::Tween bob = engine::DOLocalPath(box, {p + engine::Vec2{0, kBobHeight}, p}, kAppearTime);
    bob.SetEase(engine::Ease::Linear);
    appear.Append(bob);
    appear.Join(engine::DOScale(box, 1.0f, kAppearTime));
    if (image) appear.Join(engine::DOColor(image, engine::Color::White(), kAppearTime));
    appear.SetTarget(box);
    appear.OnComplete(appeared);
}

void LumoBubbleBoxView::Tap() {
    if (isLockView) return;
    // BoxToShow copies the data into the popup model, so the payment does not depend on this view.
    PopupBoxModel::Instance().BoxToShow(SceneType::BubbleBox, BubbleModel::Instance().commonData, nullptr);
    LumoView::Destroy();
}

}  // namespace sdk
