#include "game/dev/turntable_tour.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/achievement/ui_archivement.h"
#include "game/dev/auto_player.h"
#include "game/dev/tour_steps.h"
#include "game/play/ui_game.h"
#include "game/records/player_data.h"
#include "game/sdk_facade/games_tour_steps.h"

namespace {

namespace steps = games_tour_steps;

constexpr const char* kWheel = "LumoTurntableView";
constexpr const char* kScratch = "LumoScratcherView";

// A part of a shown view by its path, or null.
engine::GameObject* Part(const char* view, const char* path) {
    engine::GameObject* root = engine::GameObject::Find(view);
    engine::Transform* t = root && root->activeInHierarchy() ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

void TapOn(engine::Component* widget) {
    if (widget && widget->gameObject()->activeInHierarchy()) AutoPlayer::QueueTapOn(widget);
}

// A tap on one of the play screen's entrances ("top/TurntableEntrance").
void TapEntrance(const char* path) {
    UIGame* game = UIGame::Instance();
    engine::Transform* entrance = game ? game->transform()->Find(path) : nullptr;
    if (entrance) TapOn(entrance->gameObject()->GetComponent<engine::ui::Button>());
}

StepOptions Keeping(std::vector<std::string> keep, std::function<void()> poke = {}, int every = 90) {
    StepOptions o;
    o.keep = std::move(keep);
    o.poke = std::move(poke);
    o.pokeEvery = every;
    o.limit = 60 * 40;
    return o;
}

}  // namespace

engine::Task TurntableTour(TourSteps& t) {
    // Closing the slot machine may have filled the achievement bar to a box, whose settlement would
    // then open over the turning wheel: the wheel's round starts on an empty bar.
    if (UIArchivement* bar = UIGame::Instance() ? UIGame::Instance()->achievementBar : nullptr) {
        PlayerData::I().SetAchieveStep(0);
        bar->InitStep();
    }
    // Options are built before each co_await: brace lists inside one trip the compiler.
    const std::vector<std::string> wheelAndPay{"turntable", "settlement"}, wheel{"turntable"},
        wheelAndToast{"turntable", "toast"}, card{"scratch_card"};
    StepOptions open = Keeping(wheel, [] { TapEntrance("top/TurntableEntrance"); });
    co_await t.Reach(
        "turntable_start", [] { return Part(kWheel, "content") != nullptr; }, open);
    // The spin plays its advertisement first (watched to its end), then the wheel turns for 4 s.
    StepOptions press = Keeping(wheelAndPay, [] {
        if (steps::WheelIdle()) TapOn(steps::WheelSpinButton());
    });
    co_await t.Await("wheel turning", steps::WheelSpinning, press);
    StepOptions turning = Keeping(wheelAndPay);
    turning.settle = 1.0f;
    co_await t.Reach("turntable_spin", steps::WheelSpinning, turning);
    StepOptions stopped = Keeping(wheelAndPay);
    stopped.settle = 0.2f;  // the winning slice flashes
    co_await t.Reach(
        "turntable_win", [] { return Part(kWheel, "content") && !steps::WheelSpinning(); }, stopped);
    // Back at rest once the settlement was said no to: the day's spins used up, and a tap on the
    // spin button shows the limit toast.
    StepOptions rest = Keeping(wheel);
    co_await t.Await("wheel at rest", steps::WheelIdle, rest);
    steps::ShowWheelAtDailyLimit();
    StepOptions limit = Keeping(
        wheelAndToast,
        [] {
            if (!steps::ToastRunning()) TapOn(steps::WheelSpinButton());
        },
        30);
    limit.settle = 0.3f;
    co_await t.Reach("turntable_no_plays", steps::ToastInFullView, limit);

    // The scratch card on a day whose cards are all scratched.
    StepOptions again = Keeping(card, [] { TapEntrance("top/ScratchCardEntrance"); });
    co_await t.Await(
        "scratch card again", [] { return Part(kScratch, "content") != nullptr; }, again);
    StepOptions used = Keeping(card);
    co_await t.Await("scratch card at rest", steps::ShowScratchCardAtDailyLimit, used);
    StepOptions noCards = Keeping(card);
    noCards.settle = 0.3f;
    co_await t.Reach(
        "scratch_card_no_plays", [] { return Part(kScratch, "content") != nullptr; }, noCards);
}
