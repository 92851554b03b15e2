#include "sdk/social/friends_prize/invite_guide_listener.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "sdk/social/invite_task/lumo_invite_task_view.h"

namespace sdk {

namespace {
// The fixed order the page was designed with; the views' configured orders may be higher.
constexpr int kInviteSortingOrder = 11;
}  // namespace

void InviteGuideListener::OnOpen() {
    engine::GameObject* view = engine::GameObject::Find("LumoInviteTaskView");
    if (!view) return;
    // Never below the prize page (and its guide's lifted parts), whatever the configured orders.
    if (auto* canvas = view->GetComponent<engine::ui::Canvas>())
        canvas->sortingOrder = std::max({kInviteSortingOrder, canvas->sortingOrder, prizeSortingOrder + 3});
    if (isGuideing)
        if (auto* invite = view->GetComponent<social::LumoInviteTaskView>()) invite->StartGuide();
}

}  // namespace sdk
