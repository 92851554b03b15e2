// Statistics event names, spelled as the statistics service knows them.
#pragma once

namespace sdk {

/// Reward SDK events.
struct SDKReportEvent {
    // SDKReport::TrackLogin sends this for successful and failed logins alike; the is_sucessful
    // property, "1" or "0", tells them apart.
    static constexpr const char* SdkLogin = "sdk_login";
    // Carries the interval, formatted by FormatN2, and page_name.
    static constexpr const char* SdkDoubleReward = "sdk_double_reward";
    // Carries level, plus any properties the caller adds.
    static constexpr const char* GamePass = "game_pass";
    // Carries numbered properties: key1, key2 and so on.
    static constexpr const char* KeyEvent = "key_event";
    static constexpr const char* PageShow = "page_show";
    // The spelling "buttom" is part of the name that is sent, here and in the names below;
    // correcting it would report a different event.
    static constexpr const char* ButtomClick = "buttom_click";
    static constexpr const char* PageQuitClick = "page_quit_click";
    static constexpr const char* ButtomClickCancel = "buttom_click_cancel";
    static constexpr const char* RewardReceive = "reward_receive";
    static constexpr const char* RewardButtomClick = "reward_buttom_click";
    static constexpr const char* ScratchButtomClick = "scratch_buttom_click";
    static constexpr const char* ScratchStart = "scratch_start";
    // "scartch" is likewise sent as written, unlike the "scratch" in the two names above.
    static constexpr const char* ScartchFinished = "scartch_finished";
    static constexpr const char* EmailSend = "email_send";
    static constexpr const char* WithdrawSuccess = "withdraw_success";
    // The four achievement ad events are sent without properties, each by the SDKReport method of
    // the same name.
    static constexpr const char* AchievementAdClick = "achievement_ad_click";
    static constexpr const char* AchievementAdShow = "achievement_ad_show";
    static constexpr const char* AchievementAdSuccess = "achievement_ad_success";
    static constexpr const char* AchievementAdFailed = "achievement_ad_failed";
};

/// Social feature events.
struct SDKExtendsReportEvent {
    // The four invite events each have a Track method in SDKExtendsReport, which sends them
    // without properties.
    static constexpr const char* InviteEntranceClick = "invite_entrance_click";
    static constexpr const char* InviteEntranceShow = "invite_entrance_show";
    static constexpr const char* InvitePageShow = "invite_page_show";
    static constexpr const char* InviteClick = "invite_click";
    // From here on the names have no Track method of their own; SDKExtendsReport::Report takes
    // them directly, with optional properties.
    static constexpr const char* DailyTaskEntranceShow = "daily_task_entrance_show";
    static constexpr const char* DailyTaskEntranceClick = "daily_task_entrance_click";
    static constexpr const char* DailyTaskPageShow = "daily_task_page_show";
    static constexpr const char* DailyTaskWithdrawClick = "daily_task_withdraw_click";
    static constexpr const char* DailyTaskClickClaim = "daily_task_click_claim";
    static constexpr const char* NoviceTaskPageShow = "novice_task_page_show";
    static constexpr const char* NoviceTaskPageShowFail = "novice_task_page_show_fail";
    static constexpr const char* NoviceTaskWithdrawClick = "novice_task_withdraw_click";
    static constexpr const char* NoviceTaskWithdrawClose = "novice_task_withdraw_close";
    static constexpr const char* NoviceTaskWithdrawSuccess = "novice_task_withdraw_success";
    static constexpr const char* FriendPrizeEntranceClick = "friend_prize_entrance_click";
    static constexpr const char* FriendPrizeEntranceShow = "friend_prize_entrance_show";
    static constexpr const char* FriendPrizePageShow = "friend_prize_page_show";
    static constexpr const char* FriendPrizeInvitedClick = "friend_prize_invited_click";
    static constexpr const char* FriendPrizeWithdrawClick = "friend_prize_withdraw_click";
    static constexpr const char* FriendPrizeWithdrawSuccess = "friend_prize_withdraw_success";
    static constexpr const char* FriendPrizeRuleClick = "friend_prize_rule_click";
    static constexpr const char* WithdrawRecordClick = "withdraw_record_click";
    static constexpr const char* WithdrawRecordPageShow = "withdraw_record_page_show";
    static constexpr const char* AdLeaderboardClick = "ad_leaderboard_click";
    static constexpr const char* AdLeaderboardPageShow = "ad_leaderboard_page_show";
};

/// Attribution service events.
struct SDKExtendsReportAFEvent {
    // Same text as the constant in SDKExtendsReportEvent, but meant for the other channel:
    // SDKExtendsAFReport::Report passes it to TrackModel::ReportAFEvent. An event sent on one
    // channel doesn't appear on the other, so reporting to both takes two calls.
    static constexpr const char* NoviceTaskWithdrawSuccess = "novice_task_withdraw_success";
};

}  // namespace sdk
