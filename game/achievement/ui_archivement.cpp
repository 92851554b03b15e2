/*
 * Drives the achievement bar along two tracks that run side by side. Add raises the progress
 * stored in PlayerData, then starts a timer that ends in Claim, while Update moves the visible
 * fill towards the same progress and plays the box animation. The tracks share stepsOpened: Claim
 * marks a box there, and Update stops the fill at the first box not yet marked. The bar then waits
 * until the achievement reward view closes, when RestartStep wraps it if the fourth box was
 * claimed and sets both tracks going again.
 */
#include "game/achievement/ui_archivement.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/effects/animation.h"
#include "engine/effects/particle_system.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/ui/image.h"
#include "foundation/events/state_event.h"
#include "game/records/player_data.h"
#include "game/sdk_facade/reward_view_events.h"
#include "game/sdk_facade/sin_os_manager.h"

namespace {
// Stored progress beyond this is a damaged value, not play (a bar wraps at 100).
constexpr int kMaxStoredStep = 1000;
// Seconds from added progress to the claim. The claim runs on this timer alone and does not wait
// for the fill to reach the box.
constexpr float kClaimDelay = 1.2f;
// The bar that set the closing listener; a later bar takes it over.
UIArchivement* listening = nullptr;
}  // namespace

// The closing listener is one global slot, so it holds a Ref and tests it: a view that closes
// after this bar is destroyed then does nothing.
void UIArchivement::Awake() {
    engine::Ref<UIArchivement> self(this);
    listening = this;
    RewardViewEvents::closed = [self](SceneType scene) {
        if (self) self->OnRewardViewClosed(scene);
    };
    InitStep();
}

// Only the bar that set the listener last may clear it. An older bar destroyed after its successor
// woke must leave the new listener in place.
void UIArchivement::OnDestroy() {
    if (listening != this) return;
    listening = nullptr;
    RewardViewEvents::closed = {};
}

void UIArchivement::OnRewardViewClosed(SceneType scene) {
    if (scene == SceneType::PopupBox || scene == SceneType::Slot || scene == SceneType::Turntable ||
        scene == SceneType::ScratchCard)
        Add(5);
    if (scene == SceneType::Achievement) {
        engine::Ref<UIArchivement> live(this);
        foundation::StateEvent::AddEvent(1.0f, [live] {
            if (live) live->RestartStep();
        });
    }
}

void UIArchivement::Start() {
    engine::Ref<UIArchivement> self(this);
    // The answer is used only while the local progress is 0, so local progress wins over the
    // server's. An idx of 2 stores 50, and InitStep then marks the boxes at 25 and 50 as claimed;
    // an idx of 4 stores 100, which InitStep wraps to 0.
    SinOSManager::Instance().GetAchieveData([self](int idx) {
        if (!self) return;
        if (idx != 0 && PlayerData::I().AchieveStep() == 0) {
            PlayerData::I().SetAchieveStep(idx * 25);
            self->InitStep();
        }
    });
}

// Boxes at or below the stored progress are marked as claimed, so rebuilding the bar never claims
// one. Stored 130 becomes 30 with the first box open; stored -5 or 2000 becomes 0.
void UIArchivement::InitStep() {
    PlayerData& player = PlayerData::I();
    int step = player.AchieveStep();
    if (step < 0 || step > kMaxStoredStep) {
        engine::Log::Error("UIArchivement: stored progress " + std::to_string(step) + " repaired to 0");
        step = 0;
    }
    player.SetAchieveStep(step % 100);
    step = player.AchieveStep();
    if (fill) fill->fillAmount = float(step) / 100.0f;
    for (int i = 0; i < 4; ++i) {
        stepsOpened[size_t(i)] = step >= steps[size_t(i)];
        ShowBox(i, stepsOpened[size_t(i)]);
    }
}

void UIArchivement::ShowBox(int i, bool opened) {
    engine::ui::Image* image = images[size_t(i)];
    const auto& sprite = opened ? boxOpenedSprite : boxSprite;
    if (image && sprite) image->SetSprite(sprite);
}

// Gives the lowest box that is reached but not yet claimed, or -1. When progress passes several
// boxes at once they are therefore claimed one by one, in order.
int UIArchivement::FirstReached() const {
    const int step = PlayerData::I().AchieveStep();
    for (int i = 0; i < 4; ++i)
        if (step >= steps[size_t(i)] && !stepsOpened[size_t(i)]) return i;
    return -1;
}

void UIArchivement::Add(int step) {
    // Hidden, the feature is closed: its boxes must not be claimed from the server.
    if (!gameObject()->activeInHierarchy()) return;
    PlayerData& player = PlayerData::I();
    // Progress may pass 100 here: 95 plus 10 is kept as 105, and the surplus 5 survives the wrap
    // in RestartStep.
    player.SetAchieveStep(player.AchieveStep() + step);
    // Tells Update to work out its target again; the amount itself is read from PlayerData.
    addStep = step;
    if (FirstReached() >= 0) ScheduleClaim();
}

void UIArchivement::Deduct(int step) {
    PlayerData::I().SetAchieveStep(PlayerData::I().AchieveStep() - step);
}

// Several timers may be pending at once. That is harmless to the order of boxes, because Claim
// looks up the reached box when it runs, not when it was scheduled.
void UIArchivement::ScheduleClaim() {
    engine::Ref<UIArchivement> self(this);
    foundation::StateEvent::AddEvent(kClaimDelay, [self] {
        // One frame later, as the bar's own routine does.
        foundation::StateEvent::AddEvent(0.0f, [self] {
            if (self) self->Claim();
        });
    });
}

void UIArchivement::Claim() {
    const int i = FirstReached();
    if (i < 0) return;
    nImage = i;
    // Remembered until the reward view closes, when RestartStep uses it to decide whether to wrap
    // the bar.
    fBig = i == 3;
    // The fourth box keeps its closed picture; the wrap in RestartStep likewise leaves its picture
    // alone.
    if (!fBig) ShowBox(i, true);
    // The box counts as claimed even when the claim fails: it is not offered again until the bar wraps.
    stepsOpened[size_t(i)] = true;
    // Nothing is done in the callback. The bar goes on when the achievement view reports that it
    // closed.
    SinOSManager::Instance().ShowAchieveReward([] {});
}

// After the fourth box, progress of 105 drops to 5, the fill starts from zero and all four boxes
// can be claimed again. After an earlier box only the second half runs, which resumes a fill that
// Update halted.
void UIArchivement::RestartStep() {
    if (fBig) {
        if (fill) fill->fillAmount = 0;
        addStep = 0;
        Deduct(100);
        for (int i = 0; i < 4; ++i) {
            stepsOpened[size_t(i)] = false;
            if (i < 3) ShowBox(i, false);
        }
        fBig = false;
    }
    engine::Ref<UIArchivement> self(this);
    foundation::StateEvent::AddEvent(0.0f, [self] {
        if (!self || !self->fill) return;
        // A fill halted at 0.25 with progress 30 is still behind, so Update gets a new target of
        // 0.30. The claim scheduled with it ends quietly if no further box has been reached.
        if (self->fill->fillAmount < float(PlayerData::I().AchieveStep()) / 100.0f) {
            self->addStep = 1;
            self->ScheduleClaim();
        }
    });
}

void UIArchivement::Update() {
    if (addStep > 0) {
        nextStep = float(PlayerData::I().AchieveStep()) / 100.0f;
        addStep = 0;
    }
    // A target of 0 is never above the fill, so it keeps the bar still.
    if (!fill || nextStep <= fill->fillAmount) return;
    fill->fillAmount = std::min(nextStep, fill->fillAmount + engine::Time::deltaTime() * fillSpeed);
    int next = -1;
    for (int i = 0; i < 4 && next < 0; ++i)
        if (!stepsOpened[size_t(i)]) next = i;
    const float threshold = next < 0 ? 1.0f : float(steps[size_t(next)]) / 100.0f;
    if (next >= 0 && fill->fillAmount >= threshold) {
        // A frame's step can overshoot the box, so the fill is set back to exactly its threshold.
        // Clearing the target holds it there until addStep is set again.
        fill->fillAmount = threshold;
        nextStep = 0;
        nImage = next;
        if (images[size_t(next)])
            if (auto* ani = images[size_t(next)]->gameObject()->GetComponent<engine::Animation>())
                ani->Play("boxOpenScale");
        if (pss[size_t(next)]) pss[size_t(next)]->Play();
    }
}

// References missing from the prefab stay null, which the methods above test before use. The
// thresholds in steps are not read here, so they keep their defaults.
void RegisterAchievementComponents() {
    engine::RegisterComponent<UIArchivement>(
        "UIArchivement", [](UIArchivement& a, const nlohmann::json& j, engine::PrefabContext& ctx) {
            a.fillSpeed = engine::json_read::Float(j, "fillSpeed", a.fillSpeed);
            for (int i = 0; i < 4; ++i) {
                const std::string image = "image" + std::to_string(i), ps = "ps" + std::to_string(i);
                if (j.contains(image)) ctx.Ref(j[image], a.images[size_t(i)]);
                if (j.contains(ps)) ctx.Ref(j[ps], a.pss[size_t(i)]);
            }
            if (j.contains("fill")) ctx.Ref(j["fill"], a.fill);
            if (j.contains("boxSprite"))
                a.boxSprite = engine::Resources::LoadSprite(j["boxSprite"].get<std::string>());
            if (j.contains("boxOpenedSprite"))
                a.boxOpenedSprite = engine::Resources::LoadSprite(j["boxOpenedSprite"].get<std::string>());
        });
}
