// The leaderboard page: players ranked by their friends' advertisements, the first three with a
// trophy, the rest with their rank, through the recycling grid. Further pages are asked for at the
// list's bottom, at most once a second, while the list is shorter than 50 and the last page was full.
#pragma once
#include <vector>

#include "sdk/social/leaderboard/leaderboard_records.h"
#include "sdk/ui/lumo_view.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class ScrollRect;
}  // namespace ui
}  // namespace engine

namespace sdk {

class LumoScrollGridCell;
class LumoScrollGridVertical;

/// View of ExtendsSceneType::LeaderboardView.
class LeaderboardView : public LumoExtendsView {
public:
    const char* TypeName() const override { return "LeaderboardView"; }

    engine::ui::Button* closeBtn = nullptr;
    /// The rows: a recycling grid whose cell template is the row.
    LumoScrollGridVertical* itemParent = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
    /// Shown instead of the rows while the board is empty.
    engine::GameObject* emptyTips = nullptr;

    /// Seconds (unscaled) of the last page request.
    double lastTimer = 0;
    /// Page shown last, from 1.
    int pageIndex = 1;
    int pageSize = 50;
    std::vector<InvitedTotalAds> inviteInfo;

    /// Fills one row for the entry at index (0 is first place).
    static void SetData(engine::GameObject* row, const InvitedTotalAds& entry, int index);
    /// The close button's handler: closes unless locked and reports the page quit.
    void CloseView();
    /// The back key closes the view as its close button does.
    bool OnBackKey() override;
    /// Shows the rows of inviteInfo (and the empty text when there are none).
    void ShowRows();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FillRow(LumoScrollGridCell* cell);
    bool pageLoading_ = false;
    /// An empty page came back: there is nothing further to ask for.
    bool lastPageSeen_ = false;
};

}  // namespace sdk
