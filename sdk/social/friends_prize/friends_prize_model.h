// The friends prize's models: the prize page (with its friend pages), the withdrawal record page and
// the rule page. The prize page and the record page open only when the login switched them on.
#pragma once
#include <functional>
#include <string>

#include "sdk/social/framework/extends_view_model.h"
#include "sdk/social/friends_prize/friends_prize_records.h"

namespace sdk::social {

/// Model of ExtendsSceneType::FriendPrize; commonData holds a LumoInvitationAd.
class FriendsPrizeModel : public ViewModel<FriendsPrizeModel> {
public:
    /// Page the next ReqStar asks for (1 after Show).
    int pageNum = 1;
    int pageSize = 10;

    void Show(ListenerPtr listener) override;
    /// GET of the page pageNum; success stores the record in commonData.
    void ReqStar(VoidCallback success, VoidCallback fail) override;
    /// One page of friends (for the list's next page); pageNum becomes `page`. The record goes to
    /// `success` only (commonData is left alone).
    void ReqPage(int page, std::function<void(LumoInvitationAd)> success, VoidCallback fail);

    /// The record of the last successful ReqStar (null before one).
    const LumoInvitationAd* Record() const { return Data<LumoInvitationAd>(); }
};

/// Model of ExtendsSceneType::FriendWithrawRecord; commonData holds a LumoInvitationAdWithdrawRecord.
class FriendsPrizeWithrawRecordModel : public ViewModel<FriendsPrizeWithrawRecordModel> {
public:
    void Show(ListenerPtr listener) override;
    void ReqStar(VoidCallback success, VoidCallback fail) override;

    const LumoInvitationAdWithdrawRecord* Record() const { return Data<LumoInvitationAdWithdrawRecord>(); }
};

/// Model of ExtendsSceneType::FriendActivityRule: no request, the page opens at once.
class FriendsActivityRuleModel : public ViewModel<FriendsActivityRuleModel> {
public:
    void Show(ListenerPtr listener) override;
    void ReqStar(VoidCallback success, VoidCallback fail) override;
};

/// Cleans a prize page read from the server in place: negative counts become 0, an empty play
/// task list gets nothing added (the view shows no task). Answers the problems found, one per line.
std::string SanitizeInvitationAd(LumoInvitationAd& ad);

}  // namespace sdk::social
