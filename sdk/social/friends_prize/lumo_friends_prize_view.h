// The friends prize page: the prize pool (or the countdown to the next pool once it was withdrawn),
// the play task that unlocks the withdrawal, the invited friends page by page with the ads each
// watched and their worth, and the buttons to the record, the rules, the leaderboard and the invite
// task. The countdown runs on frame time and is re-read from the server when the app resumes.
#pragma once
#include <string>
#include <vector>

#include "sdk/social/friends_prize/friends_prize_records.h"
#include "sdk/ui/lumo_view.h"

namespace engine {
class GameObject;
class RectTransform;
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

/// View of ExtendsSceneType::FriendPrize.
class LumoFriendsPrizeView : public LumoExtendsView {
public:
    const char* TypeName() const override { return "LumoFriendsPrizeView"; }

    // Editor members.
    engine::ui::Button* btn_record = nullptr;
    engine::ui::Button* btn_withdraw = nullptr;
    engine::ui::Button* btn_invite = nullptr;
    engine::ui::Button* btn_board = nullptr;
    engine::ui::Button* btn_rule = nullptr;
    engine::ui::Button* close = nullptr;
    engine::ui::Text* progress = nullptr;
    engine::ui::Text* time = nullptr;
    engine::ui::Text* amount = nullptr;
    engine::ui::Text* play_slot_title = nullptr;
    engine::ui::Text* friendCount = nullptr;
    engine::ui::Text* id = nullptr;
    engine::ui::Image* play_slot_icon = nullptr;
    /// The friends list: a recycling grid whose cell template is the friend row.
    LumoScrollGridVertical* FriendItemContent = nullptr;
    LumoScrollRectControl* ScrollRectControl = nullptr;
    /// Shown instead of the list while it is empty.
    engine::GameObject* emptyTips = nullptr;
    engine::GameObject* userIdContent = nullptr;
    engine::ui::Button* userId_btn_ok = nullptr;
    engine::ui::Text* userIdText = nullptr;
    engine::ui::Text* userIdDesText = nullptr;
    engine::RectTransform* Root = nullptr;

    /// The record shown.
    LumoInvitationAd _invitationAd;
    /// A refresh of the record is running (the countdown waits).
    bool isLoading = false;
    /// Seconds accumulated toward the next countdown tick.
    float _oneTime = 0;
    /// Seconds shown by the countdown.
    int timeLeft = 0;
    /// Next friends page to ask for, and whether there is one.
    int _friendsPage = 2;
    bool _hasNextPage = true;
    /// The friends listed so far (the grid's items).
    std::vector<LumoInvitationAd_Ads> friends;

    /// Friend row text: the count, " ≈ ", the currency symbol and the amount.
    static std::string GetMoneyStr(int num, double amount);
    /// A friend's id as a row shows it: "-" when empty, shortened with "…" when very long.
    static std::string RowUserId(const std::string& userId);

    void RefreshSlot();
    void RefreshFriends();
    void RefreshLeftTime();
    /// Asks for the next page of friends (the list's bottom was reached).
    void SetNextPage();
    /// Re-reads the record from the server and rebuilds the friend list.
    void RefreshRecord() { Reload(true); }
    /// Shows a friend's full id in the pop-up.
    void HeadClick(const LumoInvitationAd_Ads& friendInfo);

    // Button handlers.
    void OnRecord();
    void OnRule();
    void OnBoard();
    void OnInvited();
    void OnWithDraw();
    void OnClose();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void FillRow(LumoScrollGridCell* cell);
    void ShowFriends();
    /// Re-reads the record (countdown end, withdrawal, resume); `withFriends` rebuilds the list too.
    void Reload(bool withFriends);
    bool pageLoading_ = false;
    /// Set from a successful withdrawal until the next record arrives: the button stays off.
    bool withdrawn_ = false;
    /// Unscaled time of the last withdraw press that sent an order (-1: none yet).
    double lastWithdrawPress_ = -1;
};

}  // namespace sdk
