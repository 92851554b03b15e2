/*
 * Runs one level from filling the board to the win or revival panel. Start reads the level from
 * GameManager and fills bubbles, the list of what is still in play; taps take groups out of it and
 * Update searches it for a remaining move. Points travel as score labels that add themselves to
 * gameData.scoreTemp, so EndOfBoard waits for the last label before GameOver compares that total
 * with the goal. The field time holds back the next search, and pop ends the searching once the
 * board is finished.
 */
#include "game/play/ui_game.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/task.h"
#include "engine/core/time.h"
#include "engine/effects/animator.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/events/event_ma.h"
#include "foundation/events/state_event.h"
#include "foundation/overlay/game_util.h"
#include "foundation/pool/simple_pool.h"
#include "game/achievement/ui_archivement.h"
#include "game/board/bubble.h"
#include "game/board/dealing.h"
#include "game/feedback/game_audio_manager.h"
#include "game/play/game_flow.h"
#include "game/play/prefab_templates.h"
#include "game/play/score_item.h"
#include "game/play/ui_game_effects.h"
#include "game/records/game_manager.h"
#include "game/records/player_data.h"
#include "game/scoring/scoring.h"
#include "game/sdk_facade/sin_os_manager.h"
#include "localisation/i18n.h"

namespace {

// Sibling index of the board's bubbles among the screen's children, when the screen has no root of its own.
constexpr int kBubbleRootSibling = 5;

// The action is taken by value, so it lives in the coroutine's own frame and is still there after
// the wait.
engine::Task AfterSeconds(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds{seconds};
    action();
}

GameData& Data() {
    static GameData none;
    return GameManager::I ? GameManager::I->gameData : none;
}

void CopyPlacement(const engine::RectTransform* from, engine::RectTransform* to) {
    if (!from || !to) return;
    to->anchorMin = from->anchorMin;
    to->anchorMax = from->anchorMax;
    to->pivot = from->pivot;
    to->sizeDelta = from->sizeDelta;
    to->anchoredPosition = from->anchoredPosition;
}

}  // namespace

// ---- Building and starting -------------------------------------------------------------------

void UIGame::Awake() {
    mUIRoot = engine::GameObject::Find("Canvas");
    // The handles are kept because the handlers capture this; OnDestroy uses them to take the
    // handlers off the bus.
    events_.push_back(foundation::EventMa::Register(
        GetCoin::EventId(), [this] { PlayCoinEffect(); }, this));
    events_.push_back(foundation::EventMa::Register(
        GetGoldCoin::EventId(), [this] { PlayGoldCoinEffect(); }, this));
    SetUpTopBar();
}

void UIGame::SetUpTopBar() {
    SinOSManager& sdk = SinOSManager::Instance();
    auto child = [this](const char* path) -> engine::GameObject* {
        engine::Transform* t = transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    };
    inviteTaskEntrance = child("top/InviteTaskEntrance");
    invitationAdEntrance = child("top/InvitationAdEntrance");
    dailyTaskEntrance = child("top/DailyTaskEntrance");

    bool hideCoins = GameManager::mAuditMode || sdk.BalanceStatus() == 0;
    for (engine::ui::Text* counter : {mSilverCoinNum, mGoldCoinNum})
        if (counter && counter->transform()->parent())
            counter->transform()->parent()->gameObject()->SetActive(!hideCoins);

    silverCoin.Bind(mSilverCoinNum, this);
    goldCoin.Bind(mGoldCoinNum, this);
    // A negative SDK amount is not shown; the one in PlayerData is used instead. Zero counts as a
    // real balance.
    silverCoin.Set(sdk.coin >= 0 ? sdk.coin : PlayerData::I().SilverCoin());
    goldCoin.Set(sdk.cash >= 0 ? sdk.cash : PlayerData::I().GoldCoin());

    // The first balance of a run is shown at once; later changes count (CountCoins).
    events_.push_back(foundation::EventMa::Register(
        SDKInitCoin::EventId(), [this](float) { silverCoin.Set(SinOSManager::Instance().coin); }, this));
    events_.push_back(foundation::EventMa::Register(
        SDKInitGoldCoin::EventId(), [this](float) { goldCoin.Set(SinOSManager::Instance().cash); }, this));

    auto bindCounter = [](engine::ui::Text* counter, int sysCodeIdx) {
        if (!counter || !counter->transform()->parent()) return;
        auto* button = counter->transform()->parent()->gameObject()->GetComponent<engine::ui::Button>();
        if (!button) return;
        // The balance status is read at the tap, not when binding, so a change during the level
        // counts. With a status other than 1 the tap still hides the guide mask but starts no
        // withdrawal.
        button->onClick.AddListener([sysCodeIdx] {
            if (foundation::GameUtil* overlay = foundation::GameUtil::Instance()) overlay->HideGuideMask();
            if (SinOSManager::Instance().BalanceStatus() == 1) SinOSManager::Instance().Withdraw(sysCodeIdx);
        });
    };
    bindCounter(mSilverCoinNum, 0);
    bindCounter(mGoldCoinNum, 1);

    // Entrances show only while their feature is open.
    struct Entrance {
        engine::GameObject* go;
        ExtendsSceneType type;
        void (SinOSManager::*open)();
    };
    for (Entrance e :
         {Entrance{inviteTaskEntrance, ExtendsSceneType::InviteTask, &SinOSManager::OpenInviteTask},
          Entrance{invitationAdEntrance, ExtendsSceneType::FriendPrize, &SinOSManager::OpenFriendsPrize},
          Entrance{dailyTaskEntrance, ExtendsSceneType::DailyTask, nullptr}}) {
        if (!e.go) continue;
        e.go->SetActive(sdk.ExtendsSceneEntrance(e.type));
        if (!e.open) continue;
        if (auto* button = e.go->GetComponent<engine::ui::Button>()) {
            auto open = e.open;
            button->onClick.AddListener([open] {
                if (foundation::GameUtil* overlay = foundation::GameUtil::Instance())
                    overlay->HideGuideMask();
                (SinOSManager::Instance().*open)();
            });
        }
    }
    if (engine::GameObject* achievement = child("top/UIAchievement")) {
        achievementBar = achievement->GetComponent<UIArchivement>();
        achievement->SetActive(sdk.SceneEntrance(SceneType::Achievement));
    }
}

void UIGame::Start() {
    GameManager* gm = GameManager::I;
    if (!gm) {
        engine::Log::Error("UIGame: no GameManager in the scene");
        return;
    }
    GameManager::Save();
    gm->eliminateCount = 0;
    SinOSManager::Instance().HoldRewardBoxes(false);
    if (!gm->hasSignin) {
        // Set before the delay, so a second screen started within the three seconds does not queue
        // these views again.
        gm->hasSignin = true;
        foundation::StateEvent::AddEvent(3.0f, [] {
            SinOSManager::Instance().OpenSignInView();
            SinOSManager::Instance().OpenOfflineBox();
        });
    }
    level = gm->GetCurrentLevel();
    GameFlow::ShowLevelBanner(level.level, level.score);
    // The running total starts again from the last won score. With score at 1000, a lost try that
    // reached 1400 leaves score alone, so the next try begins at 1000.
    gm->gameData.scoreTemp = gm->gameData.score;
    UpdateScoreText();
    if (lv) lv->SetText(i18n::t("22", std::to_string(level.level)));
    if (goalNum) goalNum->SetText(std::to_string(level.score));
    if (bg && level.bgIndex >= 0 && size_t(level.bgIndex) < bgs.size())
        bg->SetSprite(bgs[size_t(level.bgIndex)]);
    if (level.bubbleIndex < 0 || size_t(level.bubbleIndex) >= bubbleSkins.size()) {
        engine::Log::Error("UIGame: level " + std::to_string(level.level) + " names a missing bubble skin");
        // The index is put right here because the preload below and ReadFixedLayout use it
        // unclamped. With no skins at all it becomes 0 too, and both of them test for an empty
        // list first.
        level.bubbleIndex = 0;
    }
    if (!bubbleSkins.empty())
        for (auto& e : bubbleSkins[size_t(level.bubbleIndex)].explosions)
            if (e) foundation::SimplePool::Preload(e.get(), 1, gm->explosionParent);
    FillBoard();
    if (btnPause) btnPause->onClick.AddListener([] { GameFlow::ShowPause(); });
    BindItems();
    ResetCheckTime(kFirstCheckDelay);
    PlayRoleState("gameRoleLogin");
    SinOSManager::Instance().TrackKeyEvent({"", std::to_string(level.level)});
    if (guideHooks.levelStarted) guideHooks.levelStarted(*this);
}

// Bubbles come from the screen's own root with dealt colours when the level is random or names no
// layout, and otherwise from the layout prefab with the colours it carries. A layout that cannot
// be loaded falls back to dealing. Each way fills bubbles first, since AdoptBubbles hooks up only
// what the list holds by then.
void UIGame::FillBoard() {
    bubbles.clear();
    if (level.random || level.bubbleRoot.empty()) {
        if (bubbleRoot) bubbleRoot->GetComponentsInChildren<Bubble>(bubbles);
        InitBubbles();
    } else {
        engine::GameObject* own = bubbleRoot;
        engine::GameObject* layout = engine::Prefab::Instantiate(level.bubbleRoot, transform());
        if (!layout) {
            engine::Log::Error("UIGame: layout " + level.bubbleRoot + " not found; dealing colours instead");
            if (bubbleRoot) bubbleRoot->GetComponentsInChildren<Bubble>(bubbles);
            InitBubbles();
        } else {
            // The layout takes the place of the board's own root, between the glass back and front.
            int sibling = kBubbleRootSibling;
            if (own) {
                CopyPlacement(own->rectTransform(), layout->rectTransform());
                own->SetActive(false);
                if (own->transform()->parent() == transform()) sibling = own->transform()->GetSiblingIndex();
            }
            layout->transform()->SetSiblingIndex(sibling);
            bubbleRoot = layout;
            layout->GetComponentsInChildren<Bubble>(bubbles);
            ReadFixedLayout();
        }
    }
    for (Bubble* b : bubbles)
        if (b->image) b->image->material = nullptr;
    AdoptBubbles();
}

// The screen owns its board's bubbles: their taps and their vanishing report here.
void UIGame::AdoptBubbles() {
    // Bubbles vanish after a delay and may do so while the screen is being torn down. The Ref and
    // the pending-destroy test turn such late calls into nothing instead of letting them reach a
    // dead screen.
    engine::Ref<UIGame> self(this);
    auto live = [self]() -> UIGame* {
        UIGame* game = self.get();
        return game && !game->gameObject()->IsPendingDestroy() ? game : nullptr;
    };
    for (Bubble* b : bubbles) {
        b->onTap = [live](Bubble& bubble) {
            if (UIGame* game = live()) game->OnBubbleTap(&bubble);
        };
        b->onVanish = [live](Bubble& bubble) {
            UIGame* game = live();
            if (!game) return false;
            // This gives one label per popped group: OnBubbleTap sets fly on the last member only,
            // and the effect carries the score of the whole group. EndOfBoard does not mark its
            // bubbles as hit, so clearing the board makes no labels here.
            if (bubble.isHit && bubble.fly && bubble.effect)
                game->CreatScoreText(bubble.effect->score, bubble.transform());
            return true;
        };
    }
}

void UIGame::ReadFixedLayout() {
    if (bubbleSkins.empty()) return;
    const BubbleSkin& skin = bubbleSkins[size_t(level.bubbleIndex)];
    for (Bubble* b : bubbles) b->ReadColourFrom(skin);
}

void UIGame::InitBubbles() {
    if (bubbleSkins.empty()) return;
    const BubbleSkin& skin =
        bubbleSkins[size_t(std::clamp(level.bubbleIndex, 0, int(bubbleSkins.size()) - 1))];
    static const std::vector<int> none;
    const std::vector<int>& proportions = level.proportions ? *level.proportions : none;
    std::vector<int> ids = DealColourIds(int(bubbles.size()), proportions);
    for (size_t i = 0; i < bubbles.size(); ++i) bubbles[i]->Init(skin, ids[i]);
}

void UIGame::ResetCheckTime(float seconds) {
    time = engine::Time::time() + seconds;
}

// With no bubbles left there is nothing to search, so the check moves up to the moment the last
// one has gone. The minimum only brings the check forward and never puts it off.
void UIGame::CheckSoonWhenEmpty(float lastGone) {
    if (bubbles.empty()) time = std::min(time, engine::Time::time() + lastGone);
}

void UIGame::UpdateScoreText() {
    if (scoreText) scoreText->SetText(std::to_string(Data().scoreTemp));
}

void UIGame::OnDestroy() {
    // Unregistered here, so the next level's screen does not meet the dead handlers on the bus.
    for (foundation::EventHandler h : events_) foundation::EventMa::Unregister(h);
    events_.clear();
    DOKill(this);
    for (engine::GameObject* line : lines) engine::Destroy(line);
    lines.clear();
}

// ---- Popping ---------------------------------------------------------------------------------

void UIGame::OnBubbleTap(Bubble* b) {
    GameManager* gm = GameManager::I;
    // A hit bubble is still on screen until its delayed destruction; refusing it here keeps a
    // quick second tap from scoring the same group again.
    if (!b || b->isHit || !gm || !gm->canHit || dropHeld_) return;
    std::vector<Bubble*> group{b};
    b->ForeachColliders(b->transform(), group);
    int n = int(group.size());

    std::optional<BubbleEffect> effect;
    // The group size picks the row. Without a matching row the group still pops, but effect stays
    // empty and onVanish then makes no score label.
    if (int row = FindBubbleEffect(bubbleEffects, n); row >= 0) {
        const BubbleEffect& e = bubbleEffects[size_t(row)];
        if (engine::GameObject* banner = e.effectObject.get()) {
            banner->SetActive(false);  // a banner still showing starts again
            banner->SetActive(true);
        }
        if (e.effectClip) GameAudioManager::Play(e.effectClip);
        if (!e.animClip.empty()) PlayRoleState(e.animClip);
        // A row that removes nothing ends the tap here, after its banner, sound and role
        // animation, with the board, the counters and the check time untouched.
        if (!e.remove) return;
        // The score goes into a copy, so one group's points do not stay in the table row that
        // later taps use.
        effect = e.Clone();
        effect->score = scoring::GroupScore(n);
    }
    b->effect = effect;

    // Members vanish one after another: a group of three goes at 0.04, 0.09 and 0.14 s and leaves
    // delay at 0.19, which the check times below build on.
    float delay = 0.04f;
    for (Bubble* member : group) {
        if (member->body) member->body->AddForce(gm->force, engine::ForceMode2D::Impulse);
        engine::Destroy(member->gameObject(), delay);
        // The bubble leaves the list at once although its object lives a little longer, so HasMove
        // and EndOfBoard see only what remains in play.
        std::erase(bubbles, member);
        member->isHit = true;
        member->effect = effect;
        delay += 0.05f;
    }
    SinOSManager& sdk = SinOSManager::Instance();
    sdk.OpenPopupBox();
    sdk.OpenBubbleBox();
    sdk.OpenFloatBox();
    PlayerData::I().SetEliCount(PlayerData::I().EliCount() + 1);
    sdk.TrackKeyEvent({std::to_string(PlayerData::I().EliCount())});
    // The last member has the longest delay, so the group's label starts when the whole group has
    // gone.
    group.back()->fly = true;
    // After the group of three the next check waits 2.29 s, in which the other bubbles can settle.
    // If the board is now empty, the following call shortens that to 0.19 s.
    ResetCheckTime(delay + 0.1f + 2);
    CheckSoonWhenEmpty(delay);
    gm->eliminateCount += 1;
    if (n > 1 && achievementBar) achievementBar->Add(1);
    if (gm->gameData.currLevel == 0 && gm->eliminateCount == 1) {
        sdk.OpenNoviceTask();
        engine::Log::Info("OpenNoviceTask");
    }
    b->isHit = true;
    if (guideHooks.popped) guideHooks.popped(*this);
}

void UIGame::CreatScoreText(int score, engine::Transform* from) {
    GameManager* gm = GameManager::I;
    if (!gm || !gm->scoreText || !gm->UIRoot) return;
    engine::GameObject* go = engine::Instantiate(gm->scoreText, gm->UIRoot);
    go->SetActive(true);
    if (from) go->transform()->SetPosition(from->position());
    auto* item = go->GetComponent<ScoreItem>();
    if (!item) {
        engine::Log::Error("UIGame: the score label template has no ScoreItem");
        engine::Destroy(go);
        return;
    }
    item->scorePosition = scorePosition;
    if (item->scoreText) item->scoreText->SetText("+" + std::to_string(score));
    if (scorePosition)
        engine::DOMove(go->transform(), scorePosition->position(), ScoreItem::kFlightTime)
            .SetEase(engine::Ease::Flash);
    item->score = score;
    item->flyScore = scoring::CountInRate(score);
    // The label hangs under GameManager's UIRoot, not under this screen, and may outlast it, so
    // the callback holds a Ref and tests it at each step.
    engine::Ref<UIGame> self(this);
    item->onCount = [self] {
        if (self) self->UpdateScoreText();
    };
}

// ---- Every frame -----------------------------------------------------------------------------

void UIGame::Update() {
    CountCoins();
    UpdateItems();
    // No search runs before the set time, after the board has ended or while stop is set. The time
    // is moved on before searching, so a board that still has a move is searched about every two
    // seconds and not each frame.
    if (engine::Time::time() <= time || pop || stop) return;
    time = engine::Time::time() + 2;
    if (HasMove()) return;
    EndOfBoard();
}

// The scratch list is cleared for each bubble, or separate groups would add up to a false move.
// The search stops at the first group of two or more.
bool UIGame::HasMove() {
    for (Bubble* b : bubbles) {
        scratch_.clear();
        b->ForeachColliders(b->transform(), scratch_);
        if (scratch_.size() >= 2) return true;
    }
    return false;
}

void UIGame::EndOfBoard() {
    // Kept in a field because the win panel asks for it later, when bubbles has long been emptied.
    remaining = int(bubbles.size());
    int bonus = scoring::EndBonus(remaining);
    // The label is placed while the bubbles still exist, at the last one, or at flyPoint on an
    // empty board. A bonus of 0 flies too, and its label removes itself on arrival.
    CreatScoreText(bonus, bubbles.empty() ? flyPoint : bubbles.back()->transform());
    remainingScore = bonus;
    BubbleEffect plain;
    plain.clip = engine::AudioClip::Load("Sounds/bubble4");
    float delay = 0.1f;
    for (Bubble* b : bubbles) {
        b->effect = plain;
        engine::Destroy(b->gameObject(), delay);
        delay += 0.05f;
    }
    bubbles.clear();
    pop = true;
    // No reward box may open over the level end and its panels.
    SinOSManager::Instance().HoldRewardBoxes(true);
    engine::Ref<UIGame> self(this);
    // With four bubbles left they go at 0.1 to 0.25 s, delay ends at 0.3 and the first try comes
    // at 1.3 s. Returning false keeps the event waiting while labels still count, since GameOver
    // needs the full scoreTemp. A screen destroyed meanwhile ends the event without a result.
    foundation::StateEvent::AddEvent(delay + 1, [self]() -> bool {
        if (!self) return true;
        if (ScoreItem::LiveCount() > 0) return false;
        self->GameOver();
        return true;
    });
    if (engine::GameObject* blast = engine::Prefab::Instantiate("Prefabs/Particle/Bomb", transform()))
        engine::Destroy(blast, 2);
}

void UIGame::CountCoins() {
    silverCoin.CountTo(PlayerData::I().SilverCoin());
    goldCoin.CountTo(PlayerData::I().GoldCoin());
}

// ---- Level end -------------------------------------------------------------------------------

void UIGame::GameOver() {
    SinOSManager& sdk = SinOSManager::Instance();
    sdk.RemoveBubbleBox();
    sdk.RemoveFloatBox();
    GameData& data = Data();
    if (data.scoreTemp >= level.score) {
        // Level and score are raised before the save, so the win is kept even if the game closes
        // before the panel opens, and the next screen starts the next level.
        data.currLevel += 1;
        data.score = data.scoreTemp;
        GameManager::Save();
        sdk.TrackGamePass(data.currLevel);
        PlayRoleState("happy");
        StartCoroutine(AfterSeconds(gameOverTime, [] {
            GameFlow::ShowWin();
            SinOSManager::Instance().OpenSlot();
        }));
    } else {
        PlayRoleState("sad");
        // A loss writes neither level nor score, so another try plays the same level from the old
        // total.
        StartCoroutine(AfterSeconds(gameOverTime, [] { GameFlow::ShowRevival(); }));
    }
}

// ---- Prefab fields ---------------------------------------------------------------------------

namespace {

using nlohmann::json;

void ReadSkins(UIGame& g, const json& list) {
    if (!list.is_array()) return;
    g.bubbleSkins.clear();
    for (const json& s : list) {
        BubbleSkin skin;
        skin.name = engine::json_read::String(s, "name", skin.name);
        if (auto it = s.find("bubbles"); it != s.end() && it->is_array())
            for (const json& p : *it)
                skin.bubbles.push_back(engine::Resources::LoadSprite(p.get<std::string>()));
        // Skins that name the same prefab share one template. A missing prefab leaves a null
        // entry, which holds its place in the list and is skipped by the preload in Start.
        if (auto it = s.find("explosions"); it != s.end() && it->is_array())
            for (const json& p : *it)
                skin.explosions.emplace_back(PrefabTemplates::Get(p.get<std::string>()));
        g.bubbleSkins.push_back(std::move(skin));
    }
}

void ReadEffects(UIGame& g, const json& list, engine::PrefabContext& ctx) {
    if (!list.is_array()) return;
    // The rows are all made before the loop, because the effectObject callbacks find theirs again
    // by index. An index stays usable if the vector is filled anew, where a reference to the row
    // would dangle, and the bounds test in the callback covers a shorter list.
    g.bubbleEffects.assign(list.size(), BubbleEffect{});
    for (size_t i = 0; i < list.size(); ++i) {
        const json& e = list[i];
        BubbleEffect& row = g.bubbleEffects[i];
        using namespace engine::json_read;
        row.name = String(e, "name");
        row.numberHit = Int(e, "numberHit", 0);
        if (auto c = String(e, "clip"); !c.empty()) row.clip = engine::AudioClip::Load(c);
        if (auto c = String(e, "effectClip"); !c.empty()) row.effectClip = engine::AudioClip::Load(c);
        row.remove = Bool(e, "remove", true);
        row.animClip = String(e, "animClip");
        if (auto it = e.find("effectObject"); it != e.end() && !it->is_null()) {
            UIGame* game = &g;
            ctx.RefObject(*it, [game, i](engine::GameObject* go) {
                if (i < game->bubbleEffects.size()) game->bubbleEffects[i].effectObject = go;
            });
        }
    }
}

}  // namespace

void RegisterPlayScreenComponents() {
    // The menu and mask screens are set by the start-up screens of one run, not of the process.
    engine::RegisterStateReset("game.play.flow", [] {
        GameFlow::showMainMenu = {};
        GameFlow::showMask = {};
    });
    engine::RegisterComponent<UIGame>("UIGame", [](UIGame& g, const json& j, engine::PrefabContext& ctx) {
        using namespace engine::json_read;
        ctx.RefIf(j, "scorePosition", g.scorePosition);
        ctx.RefIf(j, "scoreText", g.scoreText);
        ctx.RefIf(j, "lv", g.lv);
        ctx.RefIf(j, "goalNum", g.goalNum);
        ctx.RefIf(j, "btnBomb", g.btnBomb);
        ctx.RefIf(j, "btnFresh", g.btnFresh);
        ctx.RefIf(j, "btnSame", g.btnSame);
        ctx.RefIf(j, "btnAll", g.btnAll);
        ctx.RefIf(j, "btnPause", g.btnPause);
        ctx.RefIf(j, "icon", g.icon);
        ctx.RefIf(j, "bg", g.bg);
        ctx.RefIf(j, "flyPoint", g.flyPoint);
        ctx.RefIf(j, "mGoldCoinNum", g.mGoldCoinNum);
        ctx.RefIf(j, "mSilverCoinNum", g.mSilverCoinNum);
        ctx.RefIf(j, "bubbleRoot", g.bubbleRoot);
        ctx.RefIf(j, "animator", g.animator);
        ctx.RefIf(j, "popupBubble", g.popupBubble);
        // The present value serves as the default, so a field left out of the prefab keeps what
        // the class gave it.
        g.gameOverTime = Float(j, "gameOverTime", g.gameOverTime);
        g.flowSpeed = Float(j, "flowSpeed", g.flowSpeed);
        if (auto it = j.find("bgs"); it != j.end() && it->is_array())
            for (const json& p : *it) g.bgs.push_back(engine::Resources::LoadSprite(p.get<std::string>()));
        if (auto it = j.find("bubbleSkins"); it != j.end()) ReadSkins(g, *it);
        if (auto it = j.find("bubbleEffects"); it != j.end()) ReadEffects(g, *it, ctx);
    });
}
