#include "game/dev/screen_tour.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/io/prefab.h"
#include "engine/platform/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/toggle.h"
#include "game/board/bubble.h"
#include "game/dev/auto_player.h"
#include "game/dev/daily_tour.h"
#include "game/play/ui_game.h"
#include "game/popups/popups.h"
#include "game/records/game_manager.h"

namespace {

bool Shown(engine::Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}

engine::Task Frames(int n) {
    for (int i = 0; i < n; ++i) co_await engine::NextFrame{};
}

engine::Task Until(std::function<bool()> cond, int limit) {
    for (int i = 0; i < limit && !cond(); ++i) co_await engine::NextFrame{};
}

void Shot(const std::string& folder, const char* name) {
    if (auto* rs = engine::RenderSystem::Get()) rs->RequestScreenshot(folder + "/" + name + ".png");
}

// Pops the biggest group until none is left and the result panel shows.
engine::Task PlayOut() {
    for (int guard = 0; guard < 120; ++guard) {
        UIGame* game = UIGame::Instance();
        if (!game || game->pop) break;
        if (Bubble* b = AutoPlayer::BestBubble())
            AutoPlayer::QueueTap(AutoPlayer::ScreenPointOf(b->transform()->position()));
        else
            break;
        co_await Frames(40);
    }
    co_await Until([] { return Shown(UIWin::Instance()) || Shown(UIRevival::Instance()); }, 60 * 20);
}

// A part of a shown view by its path, or null.
engine::GameObject* Part(const char* view, const char* path) {
    engine::GameObject* root = engine::GameObject::Find(view);
    engine::Transform* t = root && root->activeInHierarchy() ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// Pointer events for the next frame: input is read in the frame's event stage, so they are
// pushed from a hook there.
std::vector<engine::PointerEvent>& PendingPointers() {
    static std::vector<engine::PointerEvent> pending;
    static std::weak_ptr<int> hook;
    if (hook.expired())
        if (engine::Engine* e = engine::Engine::Get()) {
            auto token = std::make_shared<int>(0);
            hook = token;
            pending.clear();
            e->AddHook(
                engine::Stage::Events,
                [token] {
                    for (const engine::PointerEvent& p : PendingPointers()) engine::Input::PushPointer(p);
                    PendingPointers().clear();
                },
                100);
        }
    return pending;
}

// A finger stroke in zigzag rows over a share (top to bottom, 0..1) of a widget, a few moves a frame.
engine::Task Scratch(engine::GameObject* cover, float from, float to) {
    if (!cover || !cover->rectTransform()) co_return;
    engine::Vec2 c[4];
    cover->rectTransform()->GetWorldCorners(c);
    auto* canvas = cover->GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) co_return;
    const engine::Vec2 a = canvas->rootCanvas()->WorldToScreen(c[0]),
                       b = canvas->rootCanvas()->WorldToScreen(c[2]);
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y),
                y1 = std::max(a.y, b.y);
    const float rows = 7;
    bool right = true;
    bool down = false;
    int moves = 0;
    for (float y = y1 - (y1 - y0) * from; y >= y1 - (y1 - y0) * to; y -= (y1 - y0) / rows, right = !right)
        for (float t = 0; t <= 1.0f; t += 0.02f) {
            const engine::Vec2 p{right ? x0 + (x1 - x0) * t : x1 - (x1 - x0) * t, y};
            PendingPointers().push_back(
                {0, down ? engine::PointerPhase::Move : engine::PointerPhase::Down, p});
            down = true;
            if (++moves % 3 == 0) co_await engine::NextFrame{};
        }
    PendingPointers().push_back({0, engine::PointerPhase::Up, {x0, y0}});
    co_await engine::NextFrame{};
}

// The scratch card from the play screen's entrance: locked behind its advertisement, scratched
// half, cleared, and paid.
engine::Task ScratchCardTour(std::string folder) {
    constexpr const char* kView = "LumoScratcherView";
    UIGame* game = UIGame::Instance();
    engine::Transform* entrance = game ? game->transform()->Find("top/ScratchCardEntrance") : nullptr;
    if (!entrance || !entrance->gameObject()->activeInHierarchy()) co_return;
    AutoPlayer::QueueTapOn(entrance->gameObject()->GetComponent<engine::ui::Button>());
    co_await Until([] { return Part(kView, "content") != nullptr; }, 600);
    co_await Frames(40);
    Shot(folder, "scratch_card_start");
    if (engine::GameObject* unlock = Part(kView, "content/lockView/videoBtn");
        unlock && unlock->activeInHierarchy())
        AutoPlayer::QueueTapOn(unlock->GetComponent<engine::ui::Button>());
    co_await Frames(30);
    co_await Scratch(Part(kView, "content/cards/cardA/cover"), 0.0f, 0.45f);
    co_await Frames(5);
    Shot(folder, "scratch_card_scratching");
    co_await Scratch(Part(kView, "content/cards/cardA/cover"), 0.45f, 1.0f);
    co_await Frames(40);
    Shot(folder, "scratch_card_win");
    co_await Until([] { return Part("LumoSettlementView", "root") != nullptr; }, 600);
    co_await Frames(50);
    Shot(folder, "scratch_card_settlement");
    co_await Frames(2);
}

engine::Task Tour(std::string folder) {
    co_await Frames(40);
    Shot(folder, "01_level_start");
    co_await Until([] { return GameManager::I && GameManager::I->canHit; }, 300);
    if (Bubble* b = AutoPlayer::BestBubble())
        AutoPlayer::QueueTap(AutoPlayer::ScreenPointOf(b->transform()->position()));
    co_await Frames(50);
    Shot(folder, "02_pop");
    co_await PlayOut();
    co_await Frames(40);
    Shot(folder, "03_win");
    if (UIWin* win = UIWin::Instance()) AutoPlayer::QueueTapOn(win->nextBtn);
    co_await Frames(140);
    if (UIGame* game = UIGame::Instance()) AutoPlayer::QueueTapOn(game->btnPause);
    co_await Frames(40);
    Shot(folder, "04_pause");
    if (PopupPause* pause = PopupPause::Instance()) AutoPlayer::QueueTapOn(pause->btnContinue);
    co_await Frames(10);
    // A goal out of reach, to see the way a lost level goes.
    if (UIGame* game = UIGame::Instance()) game->level.score += 100000;
    co_await PlayOut();
    co_await Frames(40);
    Shot(folder, "05_revival");
    co_await Until([] { return Shown(PopupRestart::Instance()); }, 60 * 8);
    co_await Frames(40);
    Shot(folder, "06_restart");
    if (PopupRestart* restart = PopupRestart::Instance()) AutoPlayer::QueueTapOn(restart->again);
    co_await Frames(120);
    UISet::Show();
    co_await Frames(40);
    Shot(folder, "07_settings");
    co_await Frames(2);
    UISet::Hide();
    co_await DailyTour(folder);
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    engine::GameObject* judge =
        engine::Prefab::Instantiate("Prefabs/UI/JudgePanel", canvas ? canvas->transform() : nullptr);
    if (judge) judge->SetActive(true);
    co_await Frames(20);
    Shot(folder, "08_diagnostics");
    co_await Frames(2);
    if (judge) engine::Destroy(judge);
    co_await ScratchCardTour(folder);
    engine::Log::Info("tour: screenshots written to " + folder);
    engine::Engine::Get()->Quit();
}

}  // namespace

ScreenTour* ScreenTour::Launch(const std::string& folder) {
    std::filesystem::create_directories(folder);
    engine::GameObject* go = engine::GameObject::Create("ScreenTour");
    go->DontDestroyOnLoad();
    auto* tour = go->AddComponent<ScreenTour>();
    tour->folder = folder;
    return tour;
}

void ScreenTour::Start() {
    StartCoroutine(Tour(folder));
}
