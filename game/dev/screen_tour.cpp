#include "game/dev/screen_tour.h"

#include <filesystem>
#include <functional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/io/prefab.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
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
    if (engine::GameObject* judge =
            engine::Prefab::Instantiate("Prefabs/UI/JudgePanel", canvas ? canvas->transform() : nullptr))
        judge->SetActive(true);
    co_await Frames(20);
    Shot(folder, "08_diagnostics");
    co_await Frames(2);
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
