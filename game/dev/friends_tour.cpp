#include "game/dev/friends_tour.h"

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "game/dev/auto_player.h"
#include "game/sdk_facade/friends_tour_steps.h"
#include "game/sdk_facade/sin_os_manager.h"

namespace {

namespace steps = friends_tour_steps;

engine::Task Frames(int n) {
    for (int i = 0; i < n; ++i) co_await engine::NextFrame{};
}

engine::Task UntilShown(ExtendsSceneType type, int limit) {
    for (int i = 0; i < limit && !steps::IsShown(type); ++i) co_await engine::NextFrame{};
}

void Shot(const std::string& folder, const char* name) {
    if (auto* rs = engine::RenderSystem::Get()) rs->RequestScreenshot(folder + "/" + name + ".png");
}

// Taps a button of the prize page and waits for the screen it opens.
engine::Task Open(const char* button, ExtendsSceneType type) {
    if (engine::Component* b = steps::PrizeButton(button)) AutoPlayer::QueueTapOn(b);
    co_await UntilShown(type, 300);
    co_await Frames(40);
}

}  // namespace

engine::Task FriendsTour(std::string folder) {
    if (!SinOSManager::Instance().ExtendsSceneEntrance(ExtendsSceneType::FriendPrize)) {
        engine::Log::Warning("tour: the friends prize is switched off; its shots are left out");
        co_return;
    }
    SinOSManager::Instance().OpenFriendsPrize();
    co_await UntilShown(ExtendsSceneType::FriendPrize, 300);
    if (!steps::IsShown(ExtendsSceneType::FriendPrize)) {
        engine::Log::Warning("tour: the friends prize did not open");
        co_return;
    }
    co_await Frames(40);
    Shot(folder, "friends_prize");
    co_await Frames(2);
    // The same page as a player without friends sees it.
    if (steps::ShowPrizeWithoutFriends()) {
        co_await Frames(4);
        Shot(folder, "friends_prize_empty");
        co_await Frames(2);
    }

    // Finish the play task and withdraw the pool once, so the record has a line.
    for (int i = 0; i < 5; ++i) {
        steps::FinishPlayTask();
        co_await Frames(20);
    }
    steps::RefreshPrize();
    co_await Frames(40);
    if (engine::Component* withdraw = steps::PrizeButton("withdraw")) AutoPlayer::QueueTapOn(withdraw);
    co_await Frames(60);
    steps::CloseWithdraw();  // a country paid through a form: the record stays empty
    co_await Frames(300);    // the toast of the withdrawal goes

    co_await Open("record", ExtendsSceneType::FriendWithrawRecord);
    Shot(folder, "friends_prize_record");
    co_await Frames(2);
    steps::Close(ExtendsSceneType::FriendWithrawRecord);

    co_await Open("rule", ExtendsSceneType::FriendActivityRule);
    Shot(folder, "friends_prize_rule");
    co_await Frames(2);
    steps::Close(ExtendsSceneType::FriendActivityRule);

    co_await Open("board", ExtendsSceneType::LeaderboardView);
    Shot(folder, "leaderboard");
    co_await Frames(2);
    if (steps::ShowEmptyLeaderboard()) {
        co_await Frames(4);
        Shot(folder, "leaderboard_empty");
        co_await Frames(2);
    }
    steps::Close(ExtendsSceneType::LeaderboardView);
    co_await Frames(4);

    steps::Close(ExtendsSceneType::FriendPrize);
    co_await Frames(10);
}
