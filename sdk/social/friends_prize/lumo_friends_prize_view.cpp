/*
 * Runs the prize page on a copy of the model's record: Awake takes the copy and wires the buttons,
 * then Start draws the task, the friends and the countdown from it. The record is requested again
 * when the countdown ends, the app returns or a withdrawal succeeds, and further friends are
 * appended page by page as the list reaches its bottom. On the first visit a guide covers the
 * page, and while it runs the main buttons answer only when they are its current target. Answers
 * can arrive after the page is gone, so the callbacks hold an engine::Ref and test it before
 * touching the view.
 */
#include "sdk/social/friends_prize/lumo_friends_prize_view.h"

#include <map>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/resources.h"
#include "engine/io/settings.h"
#include "engine/platform/device.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "foundation/util/double_extensions.h"
#include "localisation/languages_tool.h"
#include "sdk/cashout/withdraw/lumo_withdraw_view.h"
#include "sdk/core/report/report_events.h"
#include "sdk/core/report/sdk_report.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/social/friends_prize/friends_prize_model.h"
#include "sdk/social/friends_prize/invite_guide_listener.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/local_text.h"
#include "sdk/ui/lumo_scroll_grid_vertical.h"
#include "sdk/ui/lumo_scroll_rect_control.h"

namespace sdk {

namespace {

using social::FriendsPrizeModel;

constexpr size_t kRowIdChars = 18;         // code points of an id a row shows in full
constexpr double kWithdrawPressGap = 3.0;  // seconds in which a second withdraw press is ignored

void SetLabel(engine::ui::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// Without login info the symbol is empty, so amounts are shown without a currency sign.
std::string Symbol() {
    return FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : std::string();
}

std::string Text(const std::string& key) {
    return LanguagesTool::Ins().GetTextByKey(key);
}

// The play task's icon by game code (a code outside the table keeps the template's icon).
std::string TaskIcon(const std::string& gameCode) {
    static const std::map<std::string, std::string> icons = {{"Openbox__offline", "box_blue"},
                                                             {"Openbox__popup", "box1"},
                                                             {"Checkin", "daily_task_entrance"},
                                                             {"login", "daily_task_entrance"},
                                                             {"Openbox__float", "giftBox"},
                                                             {"Openbox__bubble", "box"},
                                                             {"invitation", "invate_icon"},
                                                             {"LuckyWheel", "turntable_entrance"},
                                                             {"LuckyScratch", "scratch_card_entrance"},
                                                             {"Slot", "slot_entrance"}};
    auto it = icons.find(gameCode);
    // The empty path tells RefreshSlot to leave the sprite alone. The code "Slot" gives
    // "Sprites/UI/Atlas/DailyTask/slot_entrance".
    return it == icons.end() ? std::string() : "Sprites/UI/Atlas/DailyTask/" + it->second;
}

}  // namespace

std::string LumoFriendsPrizeView::GetMoneyStr(int num, double amount) {
    return std::to_string(num) + " \u2248 " + Symbol() +
           foundation::DoubleExtensions::ToCurrencyString(amount, true);
}

// Shortens by code points and not by bytes, so a UTF-8 character is never cut in half. Bytes whose
// top two bits are 10 continue a character and are not counted.
std::string LumoFriendsPrizeView::RowUserId(const std::string& userId) {
    if (userId.empty()) return "-";
    size_t points = 0;
    for (size_t i = 0; i < userId.size(); ++i) {
        if ((static_cast<unsigned char>(userId[i]) & 0xC0) == 0x80) continue;  // inside a code point
        // The test is true at the first byte of the 19th code point, when 18 have been counted:
        // the text before it is returned with an ellipsis. An id of exactly 18 code points runs
        // through the loop and comes back whole.
        if (points++ == kRowIdChars) return userId.substr(0, i) + "\u2026";
    }
    return userId;
}

void LumoFriendsPrizeView::Awake() {
    if (Root) {
        // The content clears a notch: the top edge comes down by the unsafe part of the screen.
        const engine::Vec2 screen = engine::Device::ScreenSize();
        const engine::Rect safe = engine::Device::SafeArea();
        const float unsafeTop = float(int(screen.y - safe.yMax()));
        if (unsafeTop > 0) {
            Root->sizeDelta.y -= unsafeTop;
            Root->anchoredPosition.y -= unsafeTop * (1 - Root->pivot.y);
        }
    }
    // Without a record the copy keeps its default values: no task, an empty friends list and
    // withdrawing off.
    if (const LumoInvitationAd* record = FriendsPrizeModel::Instance().Record()) _invitationAd = *record;
    // Every press goes through the guide rule first.
    const std::pair<engine::ui::Button*, void (LumoFriendsPrizeView::*)()> presses[] = {
        {btn_record, &LumoFriendsPrizeView::OnRecord}, {btn_withdraw, &LumoFriendsPrizeView::OnWithDraw},
        {close, &LumoFriendsPrizeView::OnClose},       {btn_rule, &LumoFriendsPrizeView::OnRule},
        {btn_board, &LumoFriendsPrizeView::OnBoard},
    };
    // The button and the member pointer are copied into each listener, because the array lives
    // only until Awake returns.
    for (const auto& press : presses) {
        engine::ui::Button* button = press.first;
        auto action = press.second;
        if (button)
            button->onClick.AddListener([this, button, action] {
                // The rule may move the guide on before the action runs, so the action sees the
                // guide's new state.
                if (GuideRule(button)) (this->*action)();
            });
    }
    for (engine::ui::Button* invite : {btn_invite, guideInviteButton})
        if (invite)
            invite->onClick.AddListener([this, invite] {
                // Set to true only when this press was the guide's target. An invite button is the
                // target only in the last step, so true also means that the press has ended the
                // guide.
                bool advanced = false;
                if (GuideRule(invite, &advanced)) OnInvited(advanced);
            });
    // Bypasses GuideRule because this button has no action besides moving the guide on;
    // OnNextGuide makes the target test itself.
    if (guideButton) guideButton->onClick.AddListener([this] { OnNextGuide(); });
    if (userId_btn_ok)
        userId_btn_ok->onClick.AddListener([this] {
            if (userIdContent) userIdContent->SetActive(false);
        });
    // Registered before Start sets the first cell count, so the listener is in place when the
    // first rows are filled.
    if (FriendItemContent)
        FriendItemContent->AddCellListener([this](LumoScrollGridCell* cell) { FillRow(cell); });
    if (ScrollRectControl) ScrollRectControl->OnBottom = [this] { SetNextPage(); };
    // Texts of the template.
    SetLocalText(transform(), "Root/title", "FriendsPrize");
    SetLocalText(transform(), "Root/pool/caption", "PrizePool");
    SetLocalText(transform(), "Root/pool/time/timeCaption", "RefreshIn");
    SetLocalText(transform(), "Root/task/tips", "PlayTaskTips");
    SetLocalText(transform(), "Root/itmesbg/time_des", "Number of friends' ads yesterday");
    SetLocalText(transform(), "Root/itmesbg/des", "Number of friends");
    SetLocalText(transform(), "Root/itmesbg/emptyTips", "NoFriendsYet");
    SetLocalText(transform(), "Root/task/btn_withdraw/Text", "Withdraw");
    SetLocalText(transform(), "Root/buttons/btn_invite/Text", "Invite");
    SetLocalText(transform(), "Root/buttons/btn_record/Text", "Records");
    SetLocalText(transform(), "Root/buttons/btn_rule/Text", "Rules");
    SetLocalText(transform(), "Root/buttons/btn_board/Text", "Leaderbaoard");
    SetLocalText(transform(), "userIdContent/panel/btn_ok/Text", "OK");
    SetLabel(userIdDesText, Text("User ID"));
    if (id && FrameConst::loginInfo)
        id->SetText("MY ID:" + std::to_string(FrameConst::loginInfo->accountDto.userId));
    if (userIdContent) userIdContent->SetActive(false);
    if (guideMask) guideMask->SetActive(false);
    // The guide's texts and its invite button over the real one.
    SetLabel(guideDesText, Text("Number of friends' ads yesterday"));
    for (engine::ui::Text* label : {guideItemDesText1, guideItemDesText2, guideItemDesText3})
        SetLabel(label, Text("Number of Ads") + ":");
    if (guideMask) SetLocalText(guideMask->transform(), "items/friendCountBg/des", "Number of friends");
    // Copies a local position, so the two buttons cover each other only while their parents share
    // the same origin and scale.
    if (guideInviteButton && btn_invite)
        guideInviteButton->transform()->SetLocalPosition(btn_invite->transform()->localPosition());
}

// The order matters: the page is drawn first because the guide then hides the list and may write a
// sample over the amount, and sortingOrder is read before StartGuide because Lift computes from
// it.
void LumoFriendsPrizeView::Start() {
    SDKExtendsReport::Report(SDKExtendsReportEvent::FriendPrizePageShow);
    RefreshSlot();
    RefreshFriends();
    RefreshLeftTime();
    auto* own = gameObject()->GetComponent<engine::ui::Canvas>();
    sortingOrder = own ? own->sortingOrder : 0;
    if (engine::Settings::GetInt(kShowFriendGuideKey, 0) == 1) {
        // Without the guide this canvas must draw with the page, not at an order of its own.
        if (guideCanvas2) guideCanvas2->overrideSorting = false;
    } else {
        // Saved before the guide begins, so a guide that is cut short is not shown again on the
        // next visit.
        engine::Settings::SetInt(kShowFriendGuideKey, 1);
        StartGuide();
    }
}

void LumoFriendsPrizeView::RefreshSlot() {
    const bool hasTask = !_invitationAd.games.empty();
    // The first task is the one shown, the same one CanWithdraw tests. Without a task an empty
    // record stands in, so the labels are blanked.
    const LumoInvitationAd_Games task = hasTask ? _invitationAd.games.front() : LumoInvitationAd_Games{};
    if (play_slot_icon) {
        const std::string path = TaskIcon(task.gameCode);
        if (auto sprite = path.empty() ? nullptr : engine::Resources::LoadSprite(path))
            play_slot_icon->SetSprite(sprite);
    }
    SetLabel(play_slot_title, hasTask ? task.title : std::string());
    SetLabel(progress, hasTask ? PlayProgressText(task) : std::string());
    if (!hasTask) SdkLog::Warning("friends prize: the answer has no play task; withdrawing stays off");
    // Right after a withdrawal the copied record can still say that the pool is open; withdrawn_
    // keeps the button off until a reload has brought a new record.
    if (btn_withdraw) btn_withdraw->SetInteractable(CanWithdraw(_invitationAd) && !withdrawn_);
    // The two labels take turns: a withdrawn pool shows the countdown, an open one its amount.
    SetActive(time, _invitationAd.withdraw);
    SetActive(amount, !_invitationAd.withdraw);
}

// Starts the list again from the record's own friends, which count as page 1, so the next page to
// ask for is 2. Pages appended earlier are dropped.
void LumoFriendsPrizeView::RefreshFriends() {
    SetLabel(friendCount, std::to_string(_invitationAd.invitedUserNum));
    friends = _invitationAd.invitedAds;
    _friendsPage = 2;
    // Ten or more friends mean that another page may follow; nine or fewer mean that this was the
    // last.
    _hasNextPage = friends.size() > 9;
    if (FriendItemContent) FriendItemContent->ScrollToTop();
    ShowFriends();
}

void LumoFriendsPrizeView::ShowFriends() {
    if (FriendItemContent) FriendItemContent->SetCellCount(int(friends.size()));
    if (emptyTips) emptyTips->SetActive(friends.empty());
}

void LumoFriendsPrizeView::RefreshLeftTime() {
    // The extra second keeps a server value of 0 from stopping the countdown at once: it starts at
    // 1, and Update reloads a second later. A negative value gives 0 or less, and then Update does
    // nothing.
    timeLeft = _invitationAd.timeLeft + 1;
    _oneTime = 0;
    SetLabel(time, TimeText(timeLeft, false));
    SetLabel(amount, Symbol() + foundation::DoubleExtensions::ToCurrencyString(_invitationAd.amount, true));
}

void LumoFriendsPrizeView::Update() {
    // Loading freezes the countdown, so reaching 0 starts one reload and not one per frame.
    if (isLoading || timeLeft <= 0) return;
    _oneTime += engine::Time::unscaledDeltaTime();
    if (_oneTime < 1.0f) return;
    // One frame takes off at most one second, however long it lasted.
    _oneTime = 0;
    timeLeft -= 1;
    SetLabel(time, TimeText(timeLeft, false));
    if (timeLeft <= 0) Reload(true);
}

void LumoFriendsPrizeView::OnApplicationPause(bool paused) {
    // Frame time stops while the app is away: the server's countdown is the true one. The network
    // is often not back yet at this moment, so a failure must not stop the page's countdown and
    // withdraw button for good; the next return tries again.
    if (!paused && !isLoading) Reload(false, true);
}

// Asks for the record again and redraws from it. While isLoading is set the countdown stands still
// and withdraw presses are ignored. Without withFriends the loaded pages and the scroll position
// stay as they are, and clearOnFail decides whether a failed request lets the page run on.
void LumoFriendsPrizeView::Reload(bool withFriends, bool clearOnFail) {
    isLoading = true;
    engine::Ref<LumoFriendsPrizeView> self(this);
    FriendsPrizeModel& model = FriendsPrizeModel::Instance();
    model.pageNum = 1;
    model.ReqStar(
        [self, withFriends] {
            if (!self) return;
            self->isLoading = false;
            // The new record carries the server's own withdraw flag, so the local mark is no
            // longer needed. It must be cleared before RefreshSlot, which reads it.
            self->withdrawn_ = false;
            if (const LumoInvitationAd* record = FriendsPrizeModel::Instance().Record())
                self->_invitationAd = *record;
            self->RefreshSlot();
            if (withFriends) self->RefreshFriends();
            self->RefreshLeftTime();
        },
        [self, clearOnFail] {
            if (!self) return;
            if (clearOnFail) {
                self->isLoading = false;
                SdkLog::Warning("friends prize: the refresh after the return failed; the page counts on");
                return;
            }
            // The countdown stays stopped at its last value until the page is opened again.
            SdkLog::Warning("friends prize: the refresh failed; reopen the page to try again");
        });
}

void LumoFriendsPrizeView::SetNextPage() {
    if (!_hasNextPage) {
        // The message says that the friends prize pool has no next page.
        SdkLog::Info("好友奖金池没有下一页");
        return;
    }
    if (pageLoading_) return;  // one page at a time
    pageLoading_ = true;
    engine::Ref<LumoFriendsPrizeView> self(this);
    // Remembers which page was asked for, since RefreshFriends can set _friendsPage back while the
    // request is under way.
    const int page = _friendsPage;
    FriendsPrizeModel::Instance().ReqPage(
        page,
        [self, page](LumoInvitationAd ad) {
            if (!self) return;
            // Cleared before the page test, so that a dropped answer does not block later
            // requests.
            self->pageLoading_ = false;
            // If page 4 was requested and a rebuild has set the next page to 2, the answer for 4
            // no longer fits the list.
            if (page != self->_friendsPage) return;  // the list was rebuilt meanwhile
            if (ad.invitedAds.empty()) {
                self->_hasNextPage = false;
                return;
            }
            self->_hasNextPage = ad.invitedAds.size() > 9;
            self->_friendsPage += 1;
            // New friends go at the end, so the rows already shown keep their index.
            self->friends.insert(self->friends.end(), ad.invitedAds.begin(), ad.invitedAds.end());
            self->ShowFriends();
        },
        [self] {
            // _friendsPage is unchanged after a failure, so the next time the list reaches its
            // bottom the same page is asked for again.
            if (self) self->pageLoading_ = false;
        });
}

void LumoFriendsPrizeView::FillRow(LumoScrollGridCell* cell) {
    // The index is checked against the current list, which may have become shorter since the cell
    // was set up.
    if (!cell || cell->index() < 0 || size_t(cell->index()) >= friends.size()) return;
    // A copy, because the press listener below keeps it, while friends may be replaced or may move
    // its elements when a page is appended.
    const LumoInvitationAd_Ads info = friends[size_t(cell->index())];
    engine::Transform* row = cell->transform();
    auto label = [row](const char* path) -> engine::ui::Text* {
        engine::Transform* t = row->Find(path);
        return t ? t->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
    };
    SetLabel(label("des"), Text("Number of Ads") + ":");
    SetLabel(label("userId"), RowUserId(info.userId));
    SetLabel(label("money"), GetMoneyStr(info.num, info.amount));
    if (engine::Transform* icon = row->Find("icon"))
        if (auto* button = icon->gameObject()->GetComponent<engine::ui::Button>()) {
            // A cell can be filled more than once. Without this, one press would also run the
            // listeners of friends shown in it before.
            button->onClick.RemoveAllListeners();
            engine::Ref<LumoFriendsPrizeView> self(this);
            button->onClick.AddListener([self, info] {
                if (self) self->HeadClick(info);
            });
        }
}

void LumoFriendsPrizeView::HeadClick(const LumoInvitationAd_Ads& friendInfo) {
    // Shows the id in full, where the row may have shortened it.
    SetLabel(userIdText, friendInfo.userId.empty() ? "-" : friendInfo.userId);
    if (userIdContent) userIdContent->SetActive(true);
}

void LumoFriendsPrizeView::OnRecord() {
    SDKExtendsReport::Report(SDKExtendsReportEvent::WithdrawRecordClick);
    FeatureRegistry::Open(ExtendsSceneType::FriendWithrawRecord, nullptr);
}

void LumoFriendsPrizeView::OnRule() {
    SDKExtendsReport::Report(SDKExtendsReportEvent::FriendPrizeRuleClick);
    FeatureRegistry::Open(ExtendsSceneType::FriendActivityRule, nullptr);
}

void LumoFriendsPrizeView::OnBoard() {
    SDKExtendsReport::Report(SDKExtendsReportEvent::AdLeaderboardClick);
    FeatureRegistry::Open(ExtendsSceneType::LeaderboardView, nullptr);
}

// The page's order goes along so that the invite page can be placed at least 3 above it: with a
// page at 20 it gets 23 or more, over the guide's lifted parts at 22.
void LumoFriendsPrizeView::OnInvited(bool fromGuide) {
    SDKExtendsReport::Report(SDKExtendsReportEvent::FriendPrizeInvitedClick);
    if (!FeatureRegistry::Open(ExtendsSceneType::InviteTask,
                               std::make_shared<InviteGuideListener>(fromGuide, sortingOrder)))
        SdkLog::Warning("friends prize: the invite task is not installed");
}

void LumoFriendsPrizeView::OnWithDraw() {
    // The button is off unless the server says the pool is complete; a press that slips through
    // (or comes after the withdrawal) sends nothing.
    if (isLockView || isLoading || withdrawn_ || !CanWithdraw(_invitationAd)) return;
    // The credit card path has no view of its own: a second press while the first order is on its
    // way must not send another.
    const double now = engine::Time::unscaledTime();
    // A negative value means that no press has been accepted yet. After a press at 10.0 s, one at
    // 12.9 s is ignored and one at 13.0 s passes.
    if (lastWithdrawPress_ >= 0 && now - lastWithdrawPress_ < kWithdrawPressGap) return;
    // Only an accepted press is stored, so quick repeated taps do not lengthen the gap.
    lastWithdrawPress_ = now;
    SDKExtendsReport::Report(SDKExtendsReportEvent::FriendPrizeWithdrawClick);
    LumoWithdrawInfo info;
    info.id = 1;
    info.amount = _invitationAd.amount;
    info.type = LumoWithdrawType::invitation_ad;
    info.withdrawType = _invitationAd.withdrawType;
    info.payIcon = _invitationAd.withdrawTypeIcon;
    engine::Ref<LumoFriendsPrizeView> self(this);
    // The success is reported before the view is tested, so it counts even if the page was closed
    // meanwhile.
    LumoWithdrawView::ShowView(info, [self] {
        SDKExtendsReport::Report(SDKExtendsReportEvent::FriendPrizeWithdrawSuccess);
        if (!self) return;
        // Set before the reload, so the button stays off while the request runs and also if it
        // fails.
        self->withdrawn_ = true;
        if (self->btn_withdraw) self->btn_withdraw->SetInteractable(false);
        self->Reload(false);
    });
}

void LumoFriendsPrizeView::OnClose() {
    if (isLockView) return;
    LumoExtendsView::Destroy();
    ReportEvent_pageQuitClick();
}

// Treats the back key as a press on the close button, so during the guide it closes nothing. The
// result is true in both cases.
bool LumoFriendsPrizeView::OnBackKey() {
    if (GuideRule(close)) OnClose();
    return true;
}

// Outside the guide every press passes. During it only the target's press passes, after moving the
// guide to its next step; others return false and leave the step unchanged. advanced is cleared
// first, so the caller gets a defined value on each path.
bool LumoFriendsPrizeView::GuideRule(engine::ui::Button* pressed, bool* advanced) {
    if (advanced) *advanced = false;
    if (!isGuideing) return true;
    if (!pressed || !guideTaget || pressed->gameObject() != guideTaget.get()) return false;
    NextGuide();
    if (advanced) *advanced = true;
    return true;
}

void LumoFriendsPrizeView::OnNextGuide() {
    // In the last step the target is the invite button, so this button no longer moves the guide.
    if (isGuideing && guideButton && guideTaget.get() == guideButton->gameObject()) NextGuide();
}

void LumoFriendsPrizeView::Lift(engine::ui::Canvas* canvas) {
    if (!canvas) return;
    auto* own = gameObject()->GetComponent<engine::ui::Canvas>();
    canvas->overrideSorting = true;
    // Two above the page. InviteGuideListener counts on this when it adds 3, so the two offsets
    // must change together.
    canvas->sortingOrder = sortingOrder + 2;
    if (own) canvas->sortingLayer = own->sortingLayer;
}

void LumoFriendsPrizeView::PutBack(engine::ui::Canvas* canvas) {
    // Drawing with the view again puts it back under the mask, at the view's order.
    if (!canvas) return;
    canvas->sortingOrder = sortingOrder;
    canvas->overrideSorting = false;
}

void LumoFriendsPrizeView::RebuildGuideLayout() {
    if (!horizontalLayoutGroup) return;
    engine::Ref<LumoFriendsPrizeView> self(this);
    // The group is tested again when the delay ends, because the view or the group may be gone by
    // then.
    engine::Tweens::DelayedCall(0.1f, [self] {
        if (self && self->horizontalLayoutGroup)
            engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(self->horizontalLayoutGroup);
    }).SetTarget(gameObject());
}

// Puts the page into step 0: the talk window and the sample rows are shown and the real list is
// hidden. What is hidden or overwritten here has to be restored in the last branch of NextGuide.
void LumoFriendsPrizeView::StartGuide() {
    if (guideItems) guideItems->SetActive(false);
    if (guideTextBg) guideTextBg->SetActive(false);
    if (guideHand) guideHand->gameObject()->SetActive(false);
    guideIndex = 0;
    isGuideing = true;
    if (guideMask) guideMask->SetActive(true);
    if (guideItems) guideItems->SetActive(true);
    if (guideTextBg) guideTextBg->SetActive(true);
    SetLabel(guideText, Text("Guide1"));
    RebuildGuideLayout();
    guideTaget = guideButton ? guideButton->gameObject() : nullptr;
    Lift(guideCanvas0);
    TalkWindowPos(0);
    if (FriendItemContent) FriendItemContent->gameObject()->SetActive(false);
    if (emptyTips) emptyTips->SetActive(false);
    SetActive(friendCount, false);
    // The sample rows show what friends' ads are worth in the player's money.
    const std::string currency = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.currency : "";
    // Samples exist for IDR and USD only. With another currency the method returns early, leaving
    // the template's row texts and the real pool amount.
    const char* const* samples = currency == "IDR" ? adsStrs2 : currency == "USD" ? adsStrs1 : nullptr;
    if (!samples) return;
    engine::ui::Text* rows[] = {guideItemDesText1, guideItemDesText2, guideItemDesText3};
    for (int i = 0; i < 3; ++i) {
        // The money label is found as a child of the caption's parent, so the two must stay under
        // one parent in the prefab.
        engine::Transform* money = rows[i] ? rows[i]->transform()->parent()->Find("money") : nullptr;
        if (auto* label = money ? money->gameObject()->GetComponent<engine::ui::Text>() : nullptr)
            label->SetText(samples[i]);
    }
    // Overwrites only the label; RefreshLeftTime writes the real amount back when the guide ends.
    SetLabel(amount, currency == "IDR" ? moneyStr2 : moneyStr1);
}

// Leaves step guideIndex and enters the one after it: the old canvas is put back, the next one is
// lifted, and the switch prepares the new step although its cases are numbered by the old one.
void LumoFriendsPrizeView::NextGuide() {
    if (!isGuideing) return;
    if (guideHand) {
        // The hand's tween loops without end, so it has to be killed before the hand is hidden.
        engine::DOKill(guideHand->gameObject());
        guideHand->gameObject()->SetActive(false);
    }
    if (guideMask) guideMask->SetActive(true);
    SetActive(guideInviteButton, false);
    engine::ui::Canvas* canvases[] = {guideCanvas0, guideCanvas1, guideCanvas2,
                                      guideCanvas3, guideCanvas4, guideCanvas5};
    engine::GameObject* withdrawParent = btn_withdraw && btn_withdraw->transform()->parent()
                                             ? btn_withdraw->transform()->parent()->gameObject()
                                             : nullptr;
    PutBack(canvases[guideIndex]);
    // Step 5 is the last. Returning here also keeps guideIndex + 1 below inside the six canvases.
    if (guideIndex >= 5) {
        guideTaget = nullptr;
        isGuideing = false;
        if (guideMask) guideMask->SetActive(false);
        // Some steps force these two labels on or off, so their visibility is set again from the
        // record.
        SetActive(time, _invitationAd.withdraw);
        SetActive(amount, !_invitationAd.withdraw);
        if (withdrawParent) withdrawParent->SetActive(true);
        // The sample withdraw button would cover the real one.
        if (guideSlot) guideSlot->SetActive(false);
        if (FriendItemContent) FriendItemContent->gameObject()->SetActive(true);
        SetActive(friendCount, true);
        // Also decides anew whether the empty tip is shown, which StartGuide had hidden.
        ShowFriends();
        RefreshLeftTime();
        return;
    }
    Lift(canvases[guideIndex + 1]);
    if (guideTextBg) guideTextBg->SetActive(true);
    guideTaget = guideButton ? guideButton->gameObject() : nullptr;
    int talk = 0;
    switch (guideIndex) {
        case 0:
            if (guideSlot) guideSlot->SetActive(false);
            break;
        case 1:
            // Shows the pool amount for this step, even if the record says it was withdrawn.
            SetActive(time, false);
            SetActive(amount, true);
            if (guideSlot) guideSlot->SetActive(false);
            talk = 1;
            break;
        case 2:
            if (guideSlot && withdrawParent) {
                // The sample button takes the place of the real button's group, which stays hidden
                // until the guide ends.
                guideSlot->transform()->SetPosition(withdrawParent->transform()->position());
                guideSlot->SetActive(true);
                withdrawParent->SetActive(false);
            }
            break;
        case 3:
            if (guideCanvas3) guideCanvas3->gameObject()->SetActive(true);
            // Now the countdown is explained, so it replaces the amount whatever the record says.
            SetActive(time, true);
            SetActive(amount, false);
            talk = 1;
            break;
        case 4:
            // From here on only the guide's invite button ends the guide.
            guideTaget = guideInviteButton ? guideInviteButton->gameObject() : nullptr;
            if (guideHand && guideInviteButton) {
                guideHand->SetLocalPosition(guideInviteButton->transform()->localPosition());
                guideHand->gameObject()->SetActive(true);
                // Shrinks the hand to 0.75 in 0.8 s and back in another 0.8 s, repeated until
                // NextGuide kills it.
                engine::DOScale(guideHand, 0.75f, 0.8f)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetEase(engine::Ease::Linear)
                    .SetTarget(guideHand->gameObject());
            }
            SetActive(guideInviteButton, true);
            talk = 1;
            break;
    }
    // The number is that of the step being entered, counted from 1: leaving step 0 shows "Guide2",
    // leaving step 4 "Guide6".
    SetLabel(guideText, Text("Guide" + std::to_string(guideIndex + 2)));
    TalkWindowPos(talk);
    RebuildGuideLayout();
    // Raised last, because the lines above still work with the old step.
    guideIndex += 1;
}

// Moves the talk window a quarter of the height up, to the middle or a quarter down. With a height
// of 1920 that is 480, 0 or -480; another type leaves it where it is.
void LumoFriendsPrizeView::TalkWindowPos(int PosType) {
    if (!guideTextBg) return;
    // The view's height in its own units stands for the screen's.
    const engine::RectTransform* rt = rectTransform();
    const float height = rt ? rt->rect().height : engine::Device::ScreenSize().y;
    float y = 0;
    switch (PosType) {
        case 0:
            y = height * 0.25f;
            break;
        case 1:
            y = 0;
            break;
        case 2:
            y = height * -0.25f;
            break;
        default:
            return;
    }
    guideTextBg->transform()->SetLocalPosition({0, y});
}

}  // namespace sdk
