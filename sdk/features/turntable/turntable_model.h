// The turntable's feature model: the start request that brings the prizes on the wheel, and the
// finished request whose reply names the prize the wheel lands on.
#pragma once
#include <optional>
#include <string>

#include "sdk/ui/view_model.h"

namespace sdk {

/// Model of SceneType::Turntable.
class TurntableModel : public ViewModel<TurntableModel> {
public:
    /// The prizes on the wheel in slice order, from the last start reply.
    HVTurntableConfig config;

    /// Asks the server and opens the wheel (not while it is shown or switched off).
    void Show(ListenerPtr listener) override;
    void ReqStar(VoidCallback success, VoidCallback fail) override;
    /// Asks for one spin: the reply's award is the prize won (commonData only is replaced).
    void ReqFinished(VoidCallback success, VoidCallback fail) override;

    /// The slice of the prize won (commonData.award) on the wheel; -1 when it is on none.
    int WonSlice() const;
    /// Whether the prize won pays something (amount above 0, known currency).
    bool PaysPrize() const;
    /// Hands the prize won to the player: the settlement when it pays, else the reply's balance
    /// only. True when the settlement opened.
    bool Settle();
};

/// Why a prize cannot stand on the wheel or be paid (amount below 0, unknown currency); empty when
/// it can. A zero amount is a prize of nothing and allowed.
std::string WheelPrizeProblem(const HVAward& award);

}  // namespace sdk
