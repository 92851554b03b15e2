/*
 * Runs the item tutorial as a state machine over guideIdx, from 0 to 7. ShowItemGuid offers a
 * button and moves one step on; OnItemPressed answers the press of that button, for bomb and same
 * by pointing at a bubble on the board. The full path is: pop 1, bomb press 2, bomb ended 3, fresh
 * press and one second 4, same press 5, same ended 6, all press 7. An event that arrives at
 * another step changes nothing, so the hooks may fire at any time.
 */
#include "game/guides/item_tutorial.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/settings.h"
#include "engine/ui/button.h"
#include "foundation/events/state_event.h"
#include "foundation/overlay/game_util.h"
#include "game/board/bubble.h"
#include "game/guides/speech_bubble.h"
#include "game/play/ui_game.h"
#include "game/records/game_manager.h"

namespace guides {
namespace {

// The tutorial step each item guide starts from, and the button names of its speech bubbles.
constexpr int kStartStep[] = {0, 2, 3, 5};
constexpr const char* kGuideName[] = {"btnBomb", "btnFresh", "btnSame", "btnAll"};

// The order is the item index that kStartStep and kGuideName use too; idx must already be in 0 to
// 3.
engine::ui::Button* ItemButton(UIGame& g, int idx) {
    engine::ui::Button* buttons[] = {g.btnBomb, g.btnFresh, g.btnSame, g.btnAll};
    return buttons[idx];
}

// Keeps list order, so an index chosen from these values also fits g.bubbles.
std::vector<float> LocalXs(const UIGame& g) {
    std::vector<float> xs;
    xs.reserve(g.bubbles.size());
    for (Bubble* b : g.bubbles) xs.push_back(b->transform()->localPosition().x);
    return xs;
}

// First of [from, to) whose x passes the test, else the fallback.
template <class Test>
size_t FirstOf(const std::vector<float>& xs, size_t from, size_t to, size_t fallback, Test test) {
    for (size_t i = from; i < to && i < xs.size(); ++i)
        if (test(xs[i])) return i;
    return fallback;
}

// Spotlights an aimed item's target bubble; false when the board is empty.
bool AimGuide(UIGame& g, size_t (*choose)(const std::vector<float>&), const char* mask, const char* bubble,
              const char* logName, size_t logAbove) {
    // The choosers answer 0 even for an empty list, so their index is usable only after this test.
    if (g.bubbles.empty()) {
        engine::Log::Warning(std::string("ItemGuide: no bubble left for the ") + mask + " step; it ends");
        return false;
    }
    const size_t n = g.bubbles.size();
    Bubble* target = g.bubbles[choose(LocalXs(g))];
    // Logged just for boards that reach the chooser's first branch: over 48 bubbles for bomb, over
    // 40 for same.
    if (n > logAbove)
        engine::Log::Info(std::string(logName) + target->gameObject()->name() + " -> " +
                          std::to_string(target->transform()->localPosition().x));
    if (foundation::GameUtil* overlay = foundation::GameUtil::Instance())
        overlay->ShowGuideMask(target->gameObject(), mask, 0);
    if (GameManager::I) GameManager::I->bubble = target;
    if (ShowPopupBubble(bubble, target->transform())) g.popupBubble = PopupBubble();
    return true;
}

}  // namespace

bool ItemTutorialDone() {
    return engine::Settings::GetInt(kItemTutorialDoneKey, 0) == 1;
}

// Over 48 bubbles, takes the first of indices 30 to 47 that lies right of x 200, else 45; 21 to 48
// bubbles give 13 whatever their positions. With 60 bubbles and only index 33 of that range at x
// 240, the answer is 33.
size_t ChooseBombTarget(const std::vector<float>& xs) {
    const size_t n = xs.size();
    if (n > 48) return FirstOf(xs, 30, 48, 45, [](float x) { return x > 200; });
    if (n > 20) return 13;
    return 0;
}

// Looks for a bubble left of x -200, with the first index of the range as fallback. A list of 25
// searches 10 to 19 and gives 10 when none lies that far left; 20 or fewer give 0.
size_t ChooseSameTarget(const std::vector<float>& xs) {
    const size_t n = xs.size();
    if (n > 40) return FirstOf(xs, 30, 40, 30, [](float x) { return x < -200; });
    if (n > 20) return FirstOf(xs, 10, 20, 10, [](float x) { return x < -200; });
    return 0;
}

void ShowItemGuid(UIGame& g, int idx) {
    // The range test must come first, as idx is used as an index in the same condition. The step
    // test absorbs repeated calls: after the bomb offer guideIdx is 1, so the next pop returns
    // here.
    if (idx < 0 || idx > 3 || g.guideIdx != kStartStep[idx]) return;
    engine::ui::Button* button = ItemButton(g, idx);
    if (!button || !button->gameObject()->activeInHierarchy()) {
        // A tutorial pointing at nothing would hold the player: the step is passed over.
        engine::Log::Warning(std::string("ItemGuide: the ") + kGuideName[idx] + " button is " +
                             (button ? "hidden" : "missing") + "; its step ends");
        g.guideIdx = kStartStep[idx] + 1;
        return;
    }
    if (foundation::GameUtil* overlay = foundation::GameUtil::Instance())
        overlay->ShowGuideMask(button->gameObject(), kGuideName[idx], 0);
    // The speech bubble is looked up by the button object's own name, not by kGuideName.
    if (ShowPopupBubble(button->gameObject()->name(), button->transform())) g.popupBubble = PopupBubble();
    g.guideIdx = kStartStep[idx] + 1;
}

void OnItemPressed(UIGame& g, int idx) {
    if (g.level.level != 1) return;
    if (idx == 0 && g.guideIdx == 1) {
        HidePopupBubble();
        if (AimGuide(g, &ChooseBombTarget, "bombuse", "Bomb", "BombBubble:", 48)) g.guideIdx = 2;
    } else if (idx == 1 && g.guideIdx == 3) {
        HidePopupBubble();
        // The screen may be gone when the second has passed, so the event tests its reference.
        // guideIdx stays 3 meanwhile; after two presses of fresh the first event moves it to 4 and
        // the second does nothing.
        engine::Ref<UIGame> self(&g);
        foundation::StateEvent::AddEvent(1.0f, [self] {
            if (self) ShowItemGuid(*self.get(), 2);
        });
    } else if (idx == 2 && g.guideIdx == 4) {
        HidePopupBubble();
        if (AimGuide(g, &ChooseSameTarget, "sameuse", "Same", "SameBubble:", 40)) g.guideIdx = 5;
    } else if (idx == 3 && g.guideIdx == 6) {
        HidePopupBubble();
        g.guideIdx = 7;
        // Following the tutorial ends the first board well short of its goal; a replay must not
        // lead the player through the same loss again.
        engine::Settings::SetInt(kItemTutorialDoneKey, 1);
    }
}

void OnPopped(UIGame& g) {
    GameManager* gm = GameManager::I;
    // The first level is 0 in currLevel but 1 in the level.level that OnItemPressed reads.
    if (gm && gm->gameData.currLevel == 0 && gm->eliminateCount <= 4 && !ItemTutorialDone())
        ShowItemGuid(g, 0);
}

}  // namespace guides
