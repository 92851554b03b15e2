#include "game/dev/social_tour.h"

#include <functional>
#include <memory>

#include "game/dev/tour_steps.h"
#include "game/sdk_facade/sin_os_manager.h"
#include "game/sdk_facade/social_tour_steps.h"

namespace {

namespace steps = social_tour_steps;

// The invite task through the facade, as the play screen's entrance opens it.
StepOptions OpenInvite() {
    return {.poke = [] { SinOSManager::Instance().OpenInviteTask(); },
            .pokeEvery = 90,
            .limit = 60 * 30,
            .settle = 3.8f,  // the close button shows up after 3 s
            .keep = {"invite_task"}};
}

}  // namespace

engine::Task SocialTour(TourSteps& t) {
    co_await t.Reach(
        "invite_task", [] { return steps::InviteTaskShown() && steps::InviteTaskFriends() > 0; },
        OpenInvite());
    steps::CloseInviteTask();
    co_await t.Await("invite task closed", [] { return !steps::InviteTaskShown(); });

    // A second player of the same database starts without friends.
    auto logged = std::make_shared<int>(0);  // 0 waiting, 1 in, -1 failed
    // A capturing lambda is never written inside a co_await expression (tools/check_coroutines.py).
    const std::function<bool()> loggedIn = [logged] { return *logged == 1; };
    steps::LoginAsDevice("tour-no-friends", [logged](bool ok) { *logged = ok ? 1 : -1; });
    co_await t.Await("second player logged in", loggedIn);
    co_await t.Reach(
        "invite_task_empty", [] { return steps::InviteTaskShown() && steps::InviteTaskFriends() == 0; },
        OpenInvite());
    steps::CloseInviteTask();
    co_await t.Await("empty invite task closed", [] { return !steps::InviteTaskShown(); });
    *logged = 0;
    steps::LoginAsDevice("", [logged](bool ok) { *logged = ok ? 1 : -1; });
    co_await t.Await("first player back", loggedIn);
}
