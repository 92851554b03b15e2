// The leaderboard's model: the first page of players ranked by their friends' advertisements. It
// has no gate of its own: the friends prize opens it.
#pragma once
#include <vector>

#include "sdk/social/framework/extends_view_model.h"
#include "sdk/social/leaderboard/leaderboard_records.h"

namespace sdk::social {

/// Model of ExtendsSceneType::LeaderboardView; commonData holds a std::vector<InvitedTotalAds>.
class LeaderboardModel : public ViewModel<LeaderboardModel> {
public:
    int pageSize = 50;
    /// The loading overlay is shown during the request only when set.
    bool isLoading = true;

    void Show(ListenerPtr listener) override;
    void ReqStar(VoidCallback success, VoidCallback fail) override;
    void ShowWithLoading(ListenerPtr listener);
    void ShowWithoutLoading(ListenerPtr listener);

    /// GET of one rank page; `answer` gets the page, `fail` the server's msg or the error.
    static void ReqRankPage(int pageNum, int pageSize,
                            std::function<void(std::vector<InvitedTotalAds>)> answer, TextCallback fail);

    /// The entries of the last successful request (empty before one).
    const std::vector<InvitedTotalAds>& Entries() const;
};

}  // namespace sdk::social
