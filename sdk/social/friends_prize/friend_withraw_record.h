// The friends prize's withdrawal record page: one row per withdrawal with its time, amount and
// transfer state, through the recycling grid.
#pragma once
#include "sdk/social/friends_prize/friends_prize_records.h"
#include "sdk/ui/lumo_view.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace sdk {

class LumoScrollGridCell;
class LumoScrollGridVertical;

/// View of ExtendsSceneType::FriendWithrawRecord.
class FriendWithrawRecord : public LumoExtendsView {
public:
    const char* TypeName() const override { return "FriendWithrawRecord"; }

    LumoInvitationAdWithdrawRecord _withdrawRecord;
    engine::ui::Button* close = nullptr;
    /// The list: a recycling grid whose cell template is the record row.
    LumoScrollGridVertical* RecordItemContent = nullptr;
    /// Shown instead of the list while it is empty.
    engine::GameObject* emptyTips = nullptr;

    /// Rebuilds the rows from _withdrawRecord.
    void RefreshView();

protected:
    void Awake() override;
    void Start() override;

private:
    void FillRow(LumoScrollGridCell* cell);
};

/// View of ExtendsSceneType::FriendActivityRule: the six rules.
class FriendActivityRuleView : public LumoExtendsView {
public:
    const char* TypeName() const override { return "FriendActivityRuleView"; }

    engine::ui::Button* close = nullptr;

protected:
    void Awake() override;
};

}  // namespace sdk
