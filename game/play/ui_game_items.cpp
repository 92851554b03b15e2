// The four items of the play screen: bomb and same-colour (aimed), fresh and clear the board.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/core/time.h"
#include "engine/io/prefab.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/material.h"
#include "engine/ui/rect_transform_utility.h"
#include "foundation/events/state_event.h"
#include "foundation/overlay/game_util.h"
#include "game/board/bubble.h"
#include "game/feedback/game_audio_manager.h"
#include "game/feedback/vibrate_tool.h"
#include "game/play/chain_lightning.h"
#include "game/play/ui_game.h"
#include "game/records/game_manager.h"
#include "game/sdk_facade/sin_os_manager.h"

namespace {

// Radius of the bomb, world units.
constexpr float kBombRadius = 1.5f;
// Seconds the re-deal look lasts; presses within it are ignored.
constexpr float kFreshLength = 0.4f;

void SetCanHit(bool value) {
    if (GameManager::I) GameManager::I->canHit = value;
}

void HideGuide() {
    if (foundation::GameUtil* overlay = foundation::GameUtil::Instance()) overlay->HideGuideMask();
}

bool Shake() {
    return GameManager::I && GameManager::I->gameData.isShake;
}

// This timer is not tied to the screen, so callbacks that touch the screen hold an engine::Ref and
// test it first.
void After(float seconds, std::function<void()> action) {
    foundation::StateEvent::AddEvent(seconds, [action = std::move(action)]() -> bool {
        action();
        return true;
    });
}

// Whether this frame's events lift the primary pointer (the mouse, or the finger on a phone); with
// afterLastPress, only a lift that follows the frame's last press counts.
bool Released(bool afterLastPress) {
    bool released = false;
    for (const engine::PointerEvent& e : engine::Input::pointerEvents()) {
        if (!e.primary) continue;
        // Up then Down in one frame gives false with afterLastPress and true without it; Down then
        // Up gives true either way.
        if (e.phase == engine::PointerPhase::Down && afterLastPress) released = false;
        if (e.phase == engine::PointerPhase::Up) released = true;
    }
    return released;
}

float Distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

// Each click passes two checks of the Ref: one when the button is pressed and one when the action
// runs, which can be later, after an advertisement, when the screen may be gone.
void UIGame::BindItems() {
    engine::Ref<UIGame> self(this);
    auto bind = [self](engine::ui::Button* button, const char* placement, auto action) {
        if (!button) return;
        button->onClick.AddListener([self, placement, action] {
            if (self)
                self->OnItemButton(placement, [self, action] {
                    if (self) action(*self.get());
                });
        });
    };
    bind(btnBomb, kBombPlacement, [](UIGame& g) { g.PickUpItem(g.btnBomb, 1); });
    bind(btnFresh, kFreshPlacement, [](UIGame& g) { g.Fresh(); });
    bind(btnSame, kSamePlacement, [](UIGame& g) { g.PickUpItem(g.btnSame, 3); });
    bind(btnAll, kAllPlacement, [](UIGame& g) { g.ClearBoard(); });
}

void UIGame::OnItemButton(const char* placement, std::function<void()> action) {
    // A second press during the 0.4 s re-deal is dropped before it can reach the advertisement or
    // start another deal.
    if (placement == std::string(kFreshPlacement) && fresh) return;
    if (level.level == 1) {
        HideGuide();
        action();
        // The index is the item number itemPressed reports, so this order must match the hook's 0
        // bomb, 1 fresh, 2 same, 3 all; the strings are compared by content, not by address.
        static const char* const kOrder[] = {kBombPlacement, kFreshPlacement, kSamePlacement, kAllPlacement};
        for (int i = 0; i < 4; ++i)
            if (placement == std::string(kOrder[i]) && guideHooks.itemPressed)
                guideHooks.itemPressed(*this, i);
        return;
    }
    SinOSManager::Instance().AdPlay(placement, AdType::reward, std::move(action), [] {});
}

// Starts aiming: copies the button's first child as an icon under the screen, and does nothing
// while another icon is held. The item itself runs later, from UpdateItems, when the next primary
// press drops it.
void UIGame::PickUpItem(engine::ui::Button* button, int itemType) {
    if (!button || icon) return;
    engine::Transform* source =
        button->transform()->childCount() > 0 ? button->transform()->GetChild(0) : nullptr;
    if (!source) return;
    engine::GameObject* copy = engine::Instantiate(source->gameObject(), transform());
    if (!copy) return;
    copy->SetName("ItemIcon");
    // The icon sits under the pointer, so it must not catch the raycasts meant for what lies below
    // it.
    for (engine::ui::Graphic* g : copy->GetComponentsInChildren<engine::ui::Graphic>())
        g->raycastTarget = false;
    icon = copy->rectTransform();
    if (icon) {
        icon->anchorMin = icon->anchorMax = {0.5f, 0.5f};
        icon->SetAsLastSibling();
    }
    type = itemType;
    iconFrame_ = engine::Time::frameCount();
    SetCanHit(false);
}

// Does one frame's work for the items: steps the re-deal effect, clears dropHeld_ when the pointer
// lifts, moves the icon, then looks for the press that drops it. Without an icon it stops after
// the first two.
void UIGame::UpdateItems() {
    if (fresh && material) {
        // interval falls by flowSpeed per call, not per second: from 1 to 0.97, 0.94 and so on
        // with the default 0.03.
        material->SetFloat("_Interval", interval);
        interval -= flowSpeed;
    }
    // The click of the dropping press's release was delivered before this update.
    if (dropHeld_ && Released(false)) dropHeld_ = false;
    if (!icon) return;
    GameManager* gm = GameManager::I;
    engine::ui::Canvas* canvas =
        gm && gm->UIRoot ? gm->UIRoot->gameObject()->GetComponent<engine::ui::Canvas>() : nullptr;
    const engine::Camera* camera = canvas ? canvas->eventCamera() : &engine::Camera::main();
    engine::Vec2 local;
    engine::RectTransform* parentRect =
        icon->parent() ? dynamic_cast<engine::RectTransform*>(icon->parent()) : nullptr;
    if (parentRect && engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                          parentRect, engine::Input::mousePosition(), camera, local))
        icon->anchoredPosition = local;
    // A click shorter than a frame brings its press along with the release that picked it up.
    if (engine::Time::frameCount() == iconFrame_) return;
    bool pressed = false;
    for (const engine::PointerEvent& e : engine::Input::pointerEvents())
        if (e.phase == engine::PointerPhase::Down && e.primary) pressed = true;
    if (!pressed) return;
    // While a guide points at a bubble, only a press on it drops the item.
    if (guideHooks.pressAllowed && !guideHooks.pressAllowed(engine::Input::mousePosition())) return;
    // Dropping may give taps back at once: the release of the same press must not pop a group.
    dropHeld_ = !Released(true);
    // gm->bubble is the target of the lightning; for the bomb it only decides whether the drop
    // counts, as the blast is centred on the icon. A drop without a bubble still uses up the icon
    // and gives taps back.
    if (type == 3) {
        if (gm && gm->bubble) {
            // The guide's spotlight ends with the drop; taps stay off while the lightning runs.
            HideGuide();
            SetCanHit(false);
            StartCoroutine(SameColour(gm->bubble));
        } else {
            SetCanHit(true);
        }
    } else if (type == 1) {
        HideGuide();
        if (!gm || !gm->bubble)
            SetCanHit(true);
        else
            BombExplode();
    }
    // Must come after BombExplode, which reads the icon's position; clearing the pointer lets
    // PickUpItem start again.
    engine::Destroy(icon->gameObject());
    icon = nullptr;
}

void UIGame::PlayLoopFor(const char* clip, float seconds) {
    engine::AudioSource* source = GameAudioManager::Play(engine::AudioClip::Load(clip), 1, true);
    engine::Log::Info(std::string("UIGame: ") + clip + " plays for " + std::to_string(seconds) + " s");
    engine::Ref<engine::AudioSource> ref(source);
    After(seconds, [ref] {
        if (ref) ref.get()->Stop();
    });
}

void UIGame::BombExplode() {
    GameManager* gm = GameManager::I;
    engine::Vec2 at = icon->position();
    std::vector<Bubble*> hit;
    auto keep = std::remove_if(bubbles.begin(), bubbles.end(), [&](Bubble* b) {
        // A bubble whose centre is exactly 1.5 units away survives. The predicate runs once per
        // bubble, so hit holds no duplicates.
        if (Distance(b->transform()->position(), at) >= kBombRadius) return false;
        hit.push_back(b);
        return true;
    });
    bubbles.erase(keep, bubbles.end());
    int n = int(hit.size());
    if (n == 0) {
        // Only possible with bubbles larger than the bomb: nothing else would give taps back.
        SetCanHit(true);
        return;
    }
    for (Bubble* b : hit)
        if (b->image) b->image->color = engine::Color{0, 0, 0, 1};
    // 20 points a bubble, so 6 hits show 120; the label starts at the last hit bubble, which must
    // still exist here.
    CreatScoreText(20 * n, hit.back()->transform());
    PlayLoopFor("Sounds/bubble5", std::max(bomb2 + bomb1 * n, 0.1f));
    for (Bubble* b : hit) {
        b->type = int(BubbleRemoval::Bomb);
        engine::Destroy(b->gameObject(), 0.1f);
    }
    if (Shake()) VibrateTool::Vibrate(200);
    time = engine::Time::time() + 1.1;
    engine::Ref<UIGame> self(this);
    After(1.1f, [self] {
        SetCanHit(true);
        if (self && self->guideIdx == 2) {
            if (self->popupBubble) self->popupBubble->SetActive(false);
            if (guideHooks.bombEnded) guideHooks.bombEnded(*self.get());
        }
    });
    GameAudioManager::Play(engine::AudioClip::Load("Sounds/bomb"));
    if (gm && gm->UIRoot && gm->bubble)
        if (engine::GameObject* fx = engine::Prefab::Instantiate("Prefabs/Particle/bubbleBomb", gm->UIRoot)) {
            fx->transform()->SetPosition(gm->bubble->transform()->position());
            engine::Destroy(fx, 2);
        }
}

void UIGame::Fresh() {
    // A new list replaces the shared one, whose contents are const, so other holders of the old
    // list keep theirs. The five entries add up to 72.
    level.proportions = std::make_shared<const std::vector<int>>(std::vector<int>{14, 14, 14, 14, 16});
    engine::Ref<UIGame> self(this);
    // The new colours are dealt 0.1 s into the 0.4 s effect, so the change happens beneath the
    // flow material.
    After(0.1f, [self] {
        if (self) self->InitBubbles();
    });
    fresh = true;
    interval = 1;
    for (Bubble* b : bubbles)
        if (b->image) b->image->material = material;
    After(kFreshLength, [self] {
        if (!self) return;
        for (Bubble* b : self->bubbles)
            if (b->image) b->image->material = nullptr;
        self->fresh = false;
    });
    GameAudioManager::Play(engine::AudioClip::Load("Sounds/change"));
}

// Coroutine that links the target and the other bubbles of its id by lightning, one hop after
// another, then removes them together. The group leaves bubbles before the first wait, and is held
// by Ref because objects may die between waits. Taps stay off and the move check is stopped until
// the end.
engine::Task UIGame::SameColour(Bubble* target) {
    std::vector<Bubble*> group{target};
    for (Bubble* b : bubbles)
        if (b != target && b->id == target->id) group.push_back(b);
    std::erase_if(bubbles,
                  [&](Bubble* b) { return std::find(group.begin(), group.end(), b) != group.end(); });
    std::vector<engine::Ref<Bubble>> refs(group.begin(), group.end());
    BubbleEffect plain;
    plain.clip = engine::AudioClip::Load("Sounds/bubble4");
    GameAudioManager::Play(engine::AudioClip::Load("Sounds/lighting"));
    stop = true;
    for (size_t i = 0; i < refs.size(); ++i) {
        if (!refs[i]) continue;
        refs[i].get()->effect = plain;
        // The last bubble has no successor, so 4 bubbles draw 3 lines; a vanished neighbour is
        // skipped.
        if (i + 1 >= refs.size() || !refs[i + 1]) continue;
        engine::GameObject* go = engine::Prefab::Instantiate("Prefabs/Particle/lighting", transform());
        ChainLightning* line = go ? go->GetComponent<ChainLightning>() : nullptr;
        if (!line || !line->point1 || !line->point2) continue;
        engine::Vec2 from = refs[i].get()->transform()->position();
        for (engine::RectTransform* end : {line->point1, line->point2}) {
            end->SetParent(transform());
            end->SetPosition(from);
        }
        line->nextPoint = refs[i + 1].get()->transform()->position();
        lines.push_back(go);
        // A destroyed line also ends the wait, or the routine would hang with taps off.
        engine::Ref<ChainLightning> lineRef(line);
        // A named awaiter: this compiler destroys a temporary one with captures twice.
        engine::WaitUntil arrived{[lineRef] { return !lineRef || lineRef.get()->isDone; }};
        co_await arrived;
    }
    co_await engine::WaitForSeconds{0.3f};
    if (refs.back()) CreatScoreText(20 * int(refs.size()), refs.back().get()->transform());
    for (auto& b : refs)
        if (b) {
            b.get()->type = int(BubbleRemoval::Same);
            engine::Destroy(b.get()->gameObject());
        }
    if (Shake()) VibrateTool::Vibrate(200);
    for (engine::GameObject* line : lines) engine::Destroy(line);
    lines.clear();
    stop = false;
    SetCanHit(true);
    if (guideIdx == 5 && guideHooks.sameEnded) guideHooks.sameEnded(*this);
    // Set at the end, as the routine's length grows with the number of hops.
    time = engine::Time::time() + 2;
}

void UIGame::ClearBoard() {
    SetCanHit(false);
    if (bubbles.empty()) {
        SetCanHit(true);
        return;
    }
    int n = int(bubbles.size());
    CreatScoreText(20 * n, bubbles.back()->transform());
    PlayLoopFor("Sounds/bubble5", std::max(allClear2 + allClear1 * n, 0.1f));
    // Bubbles vanish one by one, 0.02 s apart: with 40 the last goes at 0.8 s, d is 0.02 * 41 =
    // 0.82 s, and taps return at 1.82 s.
    float delay = 0.02f;
    for (Bubble* b : bubbles) {
        b->type = int(BubbleRemoval::AllClear);
        engine::Destroy(b->gameObject(), delay);
        delay += 0.02f;
    }
    if (Shake()) VibrateTool::Vibrate(800);
    // The objects die later, but the list is emptied now so that it keeps no pointers to bubbles
    // about to be destroyed.
    bubbles.clear();
    float d = 0.02f * float(n + 1);
    time = engine::Time::time() + d + 1;
    CheckSoonWhenEmpty(d);
    After(d + 1, [] { SetCanHit(true); });
    GameAudioManager::Play(engine::AudioClip::Load("Sounds/allClear"));
}
