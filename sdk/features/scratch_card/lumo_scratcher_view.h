// The scratch card screen: a stack of two cards; the front one is scratched with the finger and,
// once cleared, paid through the settlement, after which the back card slides to the front. The
// server limits the cards of a day and may ask for a rewarded advertisement before each card.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/task.h"
#include "sdk/ui/lumo_view.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace sdk {

class ButtonCustom;
class ScratcherCard;

/// View of SceneType::ScratchCard.
class LumoScratcherView : public LumoView {
public:
    const char* TypeName() const override { return "LumoScratcherView"; }

    /// Stored once the player has scratched: the finger guide no longer shows.
    static constexpr const char* kGuideKey = "ScratcherFingerGuide";

    engine::ui::Button* closeBtn = nullptr;
    ScratcherCard* currentCard = nullptr;
    ScratcherCard* nextCard = nullptr;
    engine::ui::Text* cardsLeftText = nullptr;
    /// Cover over a card that may not be scratched; its button plays the advertisement.
    engine::GameObject* lockView = nullptr;
    ButtonCustom* videoBtn = nullptr;
    engine::ui::Text* tipsText = nullptr;
    /// The finger guide and the hand that runs along path (local points of guideView).
    engine::GameObject* guideView = nullptr;
    engine::GameObject* handObj = nullptr;
    std::vector<engine::Vec2> path;

    int curCardIndex = 0;
    int nextCardIndex = 1;
    /// Cards of this round still to play when the view opened.
    int totalCardNum = 8;
    /// Cards paid while this view is open.
    int playTimes = 0;
    /// Cards allowed in this round; -1 until first computed.
    int levelMaxPerRound = -1;
    engine::Vec2 currentCardPos, nextCardPos;
    /// Set by a rewarded advertisement that played to the end or earned its reward.
    bool isReward = false;

    /// The lock button's handler: a rewarded advertisement unlocks the front card.
    void Unlock();
    /// The close button's handler (nothing while a card is paid or the cards move).
    void Close();
    /// The back key closes the view as its close button does.
    bool OnBackKey() override;
    /// Shows the lock, the front card's lock and the cards left again from the model's data.
    void Refresh();

protected:
    void Start() override;
    /// The next card follows the settlement's closing while the view is shown.
    void OnEnable() override;
    void OnDisable() override;

private:
    bool FrontLocked() const;
    void LockView();
    void GuideCheck(bool isAdBack);
    engine::Task Guide();
    void CardsLeft();
    void ScratchStarted();
    void CardScratched();
    engine::Task PayCard();
    void SettlementClosed();
    void NextCard();
    void FinishSwap();
    void Report(const char* event, bool finished);

    int settlementToken_ = -1;
    bool awaitingSettlement_ = false;
    bool closed_ = false;
};

}  // namespace sdk
