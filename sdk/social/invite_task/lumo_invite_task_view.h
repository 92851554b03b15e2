// The invite task's screen: the target and the reward of one group of friends, the progress bar
// toward the next group, the withdraw button (lit while a complete group waits), the invite button
// (the native share), and the paged list of invited friends with their games.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "sdk/social/invite_task/hv_data_invite.h"
#include "sdk/ui/lumo_view.h"

namespace engine {
class GameObject;
class Transform;
struct Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace sdk {
class LumoScrollGridCell;
class LumoScrollGridVertical;
class LumoScrollRectControl;
}  // namespace sdk

namespace sdk::social {

/// View of ExtendsSceneType::InviteTask; reads InviteTaskModel's record when it starts.
class LumoInviteTaskView : public LumoExtendsView {
public:
    const char* TypeName() const override { return "LumoInviteTaskView"; }

    /// Settings key: 1 once the credit-card guide was shown.
    static constexpr const char* kShowInviteGuideKey = "LUMO_SHOW_INVITE_GUIDE";
    /// Friends per page (a full first page means there may be more).
    static constexpr int pageSize = 10;

    // Editor parts.
    engine::ui::Button* closeBtn = nullptr;
    engine::ui::Button* inviteBtn = nullptr;
    engine::ui::Button* creditCardBtn = nullptr;  // hidden until a group was withdrawn in dollars
    engine::ui::Button* withdraw = nullptr;
    engine::ui::Image* slider = nullptr;  // filled by the progress
    engine::ui::Image* withdrawImg = nullptr;
    engine::ui::Text* inviteTargetText = nullptr;
    engine::ui::Text* inviteReward = nullptr;
    std::shared_ptr<engine::Sprite> sprite_withdraw, sprite_withdraw_grey;
    engine::GameObject* InviteItem = nullptr;         // the row template
    engine::GameObject* InviteItemContent = nullptr;  // the list (grid and bottom detection)
    engine::GameObject* guideView = nullptr;
    engine::Transform* guideHand = nullptr;
    engine::Transform* userIdContent = nullptr;
    engine::GameObject* userIdBg = nullptr;
    engine::ui::Button* userId_btn_ok = nullptr;
    engine::ui::Text* userIdText = nullptr;
    /// Optional: "completed/target" over the bar, and the note shown while the list is empty.
    engine::ui::Text* progressText = nullptr;
    engine::GameObject* emptyTips = nullptr;

    /// Starts the invite-button guide (the friends prize guide calls it when it opens this view).
    void StartGuide();
    /// Ends the guide.
    void NextGuide();
    /// Opens the user-id pop-up.
    void ShowUserId(const std::string& userId);
    /// The invite button: ends a running guide, then the native share behind the loading overlay.
    void Invite();
    /// The withdraw button: one withdrawal order of a complete group (nothing while none is
    /// complete or an order is under way).
    void OnWithDraw();
    /// Loads the next page when there is one (the list's bottom reach).
    void SetNextPage();
    /// Closes the view unless it is locked, and reports the page quit.
    void CloseView();
    bool OnBackKey() override;

    bool IsCanWithDraw() const { return isCanWithDraw; }
    bool IsGuideing() const { return isGuideing; }
    const std::vector<InviteFriendInfo>& Inviteds() const { return inviteds; }
    bool HasNextPage() const { return _hasNextPage; }
    int InvitePage() const { return _invitePage; }
    /// Whether a withdrawal this view started has not ended yet.
    bool WithdrawPending() const { return withdrawPending_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void UpdateView(const HVData_Invite& data);
    void OnCellUpdate(LumoScrollGridCell* cell);
    void ShowList();
    void RefreshHeader();

    bool isCanWithDraw = false;
    std::vector<InviteFriendInfo> inviteds;
    LumoScrollGridVertical* scrollGridVertical = nullptr;
    LumoScrollRectControl* scrollRectControl = nullptr;
    int _invitePage = 2;
    bool _hasNextPage = false;
    bool isGuideing = false;
    engine::Ref<engine::GameObject> guideTarget;
    bool pageLoading_ = false;      // a page request is in flight
    bool withdrawPending_ = false;  // from the order until its flow has left the screen
    int pendingFrames_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sdk::social
