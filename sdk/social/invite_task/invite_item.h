// One invited friend's row of the invite task list: an avatar that opens the user-id pop-up and one
// line per game asked of the friend with its progress.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "sdk/social/invite_task/hv_data_invite.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace sdk::social {

class LumoInviteTaskView;

/// On the row template; the children are found by name ("avatar_btn", "task_content", whose first
/// child is the game-row template), so copies made by the list work the same.
class InviteItem : public engine::Component {
public:
    const char* TypeName() const override { return "InviteItem"; }

    /// Games that fit the row at its template height; more make the row taller.
    static constexpr int kGamesPerRow = 3;

    engine::ui::Button* avatar_btn = nullptr;
    engine::Transform* task_content = nullptr;
    engine::GameObject* taskItem = nullptr;

    /// Shows the friend: one game row per game, in order ("des" = title, "progress" = current/target).
    void ShowContent(LumoInviteTaskView* taskView, const InviteFriendInfo& info);
    /// The friend shown, for the avatar's pop-up.
    const InviteFriendInfo& info() const { return _info; }

protected:
    void Awake() override;

private:
    void FindParts();
    engine::Ref<LumoInviteTaskView> _taskView;
    InviteFriendInfo _info;
    float baseHeight_ = -1;  // the template's height (fits kGamesPerRow games)
};

/// The progress text of a game: current level in green, then "/" and the target.
std::string InviteGameProgress(const TaskInfo& game);

}  // namespace sdk::social
