// The friends prize page: the prize pool (or the countdown to the next pool once it was withdrawn),
// the play task that unlocks the withdrawal, the invited friends page by page with the ads each
// watched and their worth, and the buttons to the record, the rules, the leaderboard and the invite
// task. The countdown runs on frame time and is re-read from the server when the app resumes.
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "sdk/social/friends_prize/friends_prize_records.h"
#include "sdk/ui/lumo_view.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
namespace ui {
class Button;
class Canvas;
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
    // First-run guide parts: a dim mask with a talk window and its "next" button, sample friend
    // rows, and canvases lifted above the mask one step at a time.
    engine::GameObject* guideMask = nullptr;
    engine::ui::Button* guideButton = nullptr;
    engine::ui::Button* guideInviteButton = nullptr;
    engine::Transform* guideHand = nullptr;
    engine::GameObject* guideTextBg = nullptr;
    engine::GameObject* guideSlot = nullptr;
    engine::ui::Text* guideText = nullptr;
    engine::RectTransform* horizontalLayoutGroup = nullptr;
    engine::GameObject* guideItems = nullptr;
    engine::ui::Canvas* guideCanvas0 = nullptr;
    engine::ui::Canvas* guideCanvas1 = nullptr;
    engine::ui::Canvas* guideCanvas2 = nullptr;
    engine::ui::Canvas* guideCanvas3 = nullptr;
    engine::ui::Canvas* guideCanvas4 = nullptr;
    engine::ui::Canvas* guideCanvas5 = nullptr;
    engine::ui::Text* guideDesText = nullptr;
    engine::ui::Text* guideItemDesText1 = nullptr;
    engine::ui::Text* guideItemDesText2 = nullptr;
    engine::ui::Text* guideItemDesText3 = nullptr;

    /// Settings key: 1 once the guide has started (it runs once per installation).
    static constexpr const char* kShowFriendGuideKey = "LUMO_SHOW_FIREND_GUIDE";
    /// Sample texts of the guide's friend rows and pool, by currency (USD, IDR).
    static constexpr const char* adsStrs1[3] = {"200 \u2248 $0.2", "100 \u2248 $0.1", "100 \u2248 $0.1"};
    static constexpr const char* adsStrs2[3] = {"200 \u2248 RP3.000", "100 \u2248 RP1.500",
                                                "100 \u2248 RP1.500"};
    static constexpr const char* moneyStr1 = "$0.4";
    static constexpr const char* moneyStr2 = "RP6.000";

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
    /// The guide runs; its step (0 to 5) and the only object a press may reach meanwhile.
    bool isGuideing = false;
    int guideIndex = 0;
    engine::Ref<engine::GameObject> guideTaget;
    /// The view canvas's order (lifted guide canvases go 2 above it).
    int sortingOrder = 0;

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
    /// Starts the guide at its first step.
    void StartGuide();
    /// Moves the guide one step on (the last step ends it).
    void NextGuide();
    /// Places the guide's talk window: 0 high, 1 in the middle, 2 low.
    void TalkWindowPos(int PosType);

    // Button handlers.
    void OnRecord();
    void OnRule();
    void OnBoard();
    /// `fromGuide`: this press ended the guide, so the invite task starts its own.
    void OnInvited(bool fromGuide = false);
    void OnWithDraw();
    void OnClose();
    /// The back key presses the close button: the guide's rule holds it back while the guide runs.
    bool OnBackKey() override;
    /// The guide's "next" button: only advances the guide.
    void OnNextGuide();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    /// While the guide runs only its target may be pressed (and that press advances it). Returns
    /// whether the press goes on to the button's own work; `advanced` tells whether it moved the guide.
    bool GuideRule(engine::ui::Button* pressed, bool* advanced = nullptr);
    void Lift(engine::ui::Canvas* canvas);
    void PutBack(engine::ui::Canvas* canvas);
    void RebuildGuideLayout();
    void FillRow(LumoScrollGridCell* cell);
    void ShowFriends();
    /// Re-reads the record (countdown end, withdrawal, resume); `withFriends` rebuilds the list too.
    /// A failed re-read keeps the refresh mark (the countdown stays stopped) unless `clearOnFail`.
    void Reload(bool withFriends, bool clearOnFail = false);
    bool pageLoading_ = false;
    /// Set from a successful withdrawal until the next record arrives: the button stays off.
    bool withdrawn_ = false;
    /// Unscaled time of the last withdraw press that sent an order (-1: none yet).
    double lastWithdrawPress_ = -1;
};

}  // namespace sdk
