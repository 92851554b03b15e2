// The slot machine's feature model: the start request that brings the prizes on the reels, and the
// finished request whose reply names the prize the server paid for one play.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "sdk/ui/view_model.h"

namespace sdk {

/// Model of SceneType::Slot.
class SlotModel : public ViewModel<SlotModel> {
public:
    /// The prizes on the reels, from the start reply (the finished reply keeps them).
    HVSlotConfig config;

    /// Asks the server and opens the slot machine (not while it is shown or switched off).
    void Show(ListenerPtr listener) override;
    void ReqStar(VoidCallback success, VoidCallback fail) override;
    /// One play: the reply's prize and balance replace commonData; the balance reaches the game.
    void ReqFinished(VoidCallback success, VoidCallback fail) override;

    /// Whether the last prize is one to show in the settlement: above 0 in a configured currency.
    bool IsPayable() const;
};

/// The reels' symbols: at most this many prizes of the list.
constexpr int kMaxReelSymbols = 9;

/// Where the reels stop: reels 1 and 2 on id1, reel 3 on id3.
struct SlotStops {
    std::string id1, id3;
};

/// The stops of one play. A payable prize stops all reels on its id; otherwise a losing combination
/// a, a, a + 1 among the first symbols, with a = draw modulo (n - 1) (0 with one prize).
SlotStops ChooseStops(const std::vector<HVAward>& awards, const std::optional<HVAward>& award, bool payable,
                      int draw);

/// Why a prize id cannot be a stop: not a plain decimal integer, or not among the first symbols;
/// empty when it is on the reels.
std::string StopProblem(const std::vector<HVAward>& awards, const std::string& id);

}  // namespace sdk
