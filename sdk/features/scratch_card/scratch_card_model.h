// The scratch card's feature model: the start request that brings the next card's prize, and the
// finished request that pays a scratched card through the settlement.
#pragma once
#include <optional>
#include <string>

#include "sdk/ui/view_model.h"

namespace sdk {

/// Model of SceneType::ScratchCard.
class ScratchCardModel : public ViewModel<ScratchCardModel> {
public:
    /// The prize of the card to scratch next; replaced by every start and finished reply.
    std::optional<HVAward> config;
    /// Whether the last finished reply opened the settlement (false when its prize was unusable).
    bool lastPaid = false;

    /// Asks the server and opens the scratch card (not while it is shown or switched off).
    void Show(ListenerPtr listener) override;
    void ReqStar(VoidCallback success, VoidCallback fail) override;
    /// Pays the scratched card: settlement and balance.
    void ReqFinished(VoidCallback success, VoidCallback fail) override;
};

/// Why a prize cannot be shown or paid (no prize, amount not above 0, unknown currency); empty
/// when it is usable.
std::string PrizeProblem(const std::optional<HVAward>& award);

}  // namespace sdk
