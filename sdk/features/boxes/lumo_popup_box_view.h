// The popup box's screen: a gift that bounces in the middle of the screen. Opening it (after a
// rewarded advertisement when the server asks) pays through the settlement with a burst; the
// no-thanks button dismisses it. Either way the interval of the kind of box it paid for counts
// from its closing.
#pragma once
#include "sdk/ui/lumo_view.h"

namespace engine {
class Animation;
class ParticleSystem;
class Transform;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace sdk {

/// View of SceneType::PopupBox.
class LumoPopupBoxView : public LumoView {
public:
    const char* TypeName() const override { return "LumoPopupBoxView"; }
    /// The back key is "no thanks" (nothing while the box bursts).
    bool OnBackKey() override {
        Close(true);
        return true;
    }

    /// The gift itself and the open button under it; both open the box.
    engine::ui::Button* boxBtn = nullptr;
    engine::ui::Button* boxTextBtn = nullptr;
    /// The opened gift (left as authored).
    engine::Transform* openBox = nullptr;
    engine::ui::Button* noThanksBtn = nullptr;
    /// Carries the idle clip "popupBoxIdle".
    engine::Animation* boxAni = nullptr;

    /// Optional dressing: the advertisement mark (shown exactly when opening plays one), the coin
    /// icon of the account the box pays into, and the burst of light as the box opens.
    engine::GameObject* playIcon = nullptr;
    engine::ui::Image* coinIcon = nullptr;
    engine::ParticleSystem* burstFx = nullptr;

    /// Set by a rewarded advertisement that played to the end or earned its reward.
    bool isReward = false;

    /// The open buttons' handler.
    void Open();
    /// The no-thanks handler (reports the cancel).
    void NoThanks() { Close(true); }

protected:
    void Start() override;
    void OnEnable() override;

private:
    void OpenWithAdvertisement();
    void RequestPayment();
    void Burst();
    void Close(bool report);
    void Unlock();
    // The open buttons look disabled while an advertisement loads or plays.
    void SetWaiting(bool waiting);
    bool closed_ = false;  // the view is on its way out: a second close in the same frame does nothing
};

}  // namespace sdk
