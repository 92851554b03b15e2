// The new-user envelope's two views: the reward (the amount, a withdraw button and a decline button
// that grows in after 3 s) and the gift box the player taps open before it.
#pragma once
#include <memory>
#include <optional>

#include "sdk/social/novice_task/novice_task_data.h"
#include "sdk/ui/lumo_view.h"

namespace engine {
class GameObject;
class Transform;
struct Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace sdk::social {

/// View of ExtendsSceneType::NoviceTaskReward.
class LumoNoviceTaskRewardView : public LumoExtendsView {
public:
    const char* TypeName() const override { return "LumoNoviceTaskRewardView"; }

    /// Seconds before the decline button grows in, and how long it grows.
    static constexpr float kNoThanksDelay = 3.0f;
    static constexpr float kNoThanksGrow = 0.5f;

    /// The amount on show.
    static std::optional<LumoNewUserAmount> withdrawAmount;
    /// Sets the amount and shows the reward view without a listener.
    static void Show(const LumoNewUserAmount& amount);

    engine::ui::Text* amountText = nullptr;
    engine::ui::Button* noThanksBtn = nullptr;
    engine::ui::Button* withdrawBtn = nullptr;

    void OnWithdrawClick();
    void OnNoThanksBtnClick();
    /// Closes without a report (unless locked).
    void CloseView();

protected:
    void Start() override;

private:
    void Withdraw();
    bool withdrawn_ = false;
};

/// View of ExtendsSceneType::NoviceTask: a closed box; a tap opens it and then the reward view.
class LumoNoviceTaskView : public LumoExtendsView {
public:
    const char* TypeName() const override { return "LumoNoviceTaskView"; }

    engine::ui::Button* root = nullptr;
    engine::ui::Image* title = nullptr;
    std::shared_ptr<engine::Sprite> titleImgEn, titleImgId;
    engine::Transform* boxBtn = nullptr;
    engine::Transform* openBox = nullptr;

    void OpenBox();
    /// Closes unless locked; isClickQuit reports the cancel.
    void CloseView(bool isClickQuit);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StopBoxAnimations();
};

}  // namespace sdk::social
