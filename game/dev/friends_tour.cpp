#include "game/dev/friends_tour.h"

#include "engine/core/log.h"
#include "game/dev/auto_player.h"
#include "game/dev/tour_steps.h"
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

// Taps a button of the prize page and waits for the screen it opens.
engine::Task Open(const char* button, ExtendsSceneType type) {
    if (engine::Component* b = steps::PrizeButton(button)) AutoPlayer::QueueTapOn(b);
    co_await UntilShown(type, 300);
    co_await Frames(40);
}

}  // namespace

engine::Task FriendsTour(TourSteps& t) {
    if (!SinOSManager::Instance().ExtendsSceneEntrance(ExtendsSceneType::FriendPrize)) {
        engine::Log::Warning("tour: the friends prize is switched off; its shots are left out");
        co_return;
    }
    steps::ReplayPrizeGuide();
    SinOSManager::Instance().OpenFriendsPrize();
    co_await UntilShown(ExtendsSceneType::FriendPrize, 300);
    if (!steps::IsShown(ExtendsSceneType::FriendPrize)) {
        t.Shoot("friends_prize", false);
        co_return;
    }
    co_await Frames(40);
    // A first opening meets the page's guide: photograph it, then walk it to its end, where its
    // invite button opens the invite task, which is closed again.
    t.Shoot("friends_prize_guide", steps::PrizeGuideRuns());
    co_await Frames(2);
    for (int i = 0; i < 5 && steps::PrizeGuideRuns(); ++i) {
        if (engine::Component* next = steps::PrizeButton("guide_next")) AutoPlayer::QueueTapOn(next);
        co_await Frames(20);
    }
    if (steps::PrizeGuideRuns()) {
        if (engine::Component* invite = steps::PrizeButton("guide_invite")) AutoPlayer::QueueTapOn(invite);
        co_await UntilShown(ExtendsSceneType::InviteTask, 300);
        co_await Frames(20);
        steps::Close(ExtendsSceneType::InviteTask);
        co_await Frames(20);
    }
    t.Shoot("friends_prize", steps::IsShown(ExtendsSceneType::FriendPrize));
    co_await Frames(2);
    // The same page as a player without friends sees it.
    if (steps::ShowPrizeWithoutFriends()) {
        co_await Frames(4);
        t.Shoot("friends_prize_empty", steps::IsShown(ExtendsSceneType::FriendPrize));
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
    t.Shoot("friends_prize_record", steps::IsShown(ExtendsSceneType::FriendWithrawRecord));
    co_await Frames(2);
    steps::Close(ExtendsSceneType::FriendWithrawRecord);

    co_await Open("rule", ExtendsSceneType::FriendActivityRule);
    t.Shoot("friends_prize_rule", steps::IsShown(ExtendsSceneType::FriendActivityRule));
    co_await Frames(2);
    steps::Close(ExtendsSceneType::FriendActivityRule);

    co_await Open("board", ExtendsSceneType::LeaderboardView);
    t.Shoot("leaderboard", steps::IsShown(ExtendsSceneType::LeaderboardView));
    co_await Frames(2);
    if (steps::ShowEmptyLeaderboard()) {
        co_await Frames(4);
        t.Shoot("leaderboard_empty", steps::IsShown(ExtendsSceneType::LeaderboardView));
        co_await Frames(2);
    }
    steps::Close(ExtendsSceneType::LeaderboardView);
    co_await Frames(4);

    steps::Close(ExtendsSceneType::FriendPrize);
    co_await Frames(10);
}
