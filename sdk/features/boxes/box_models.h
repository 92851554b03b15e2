// The three treasure boxes of play: the popup box that opens in the middle of the screen and pays
// through the settlement, the bubble box that waits at a board position to be tapped, and the float
// box that flies once across the screen. A tapped bubble or float box hands its server data to the
// popup box, which then pays for it (its `source`).
#pragma once
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "sdk/ui/view_model.h"

namespace sdk {

/// The popup box; also the one that pays for tapped bubble and float boxes.
class PopupBoxModel : public ViewModel<PopupBoxModel> {
public:
    /// Loading view during the start request; the limit toast shows only when set.
    bool isLoading = true;
    /// The kind of box being paid: PopupBox, BubbleBox or FloatBox.
    SceneType source = SceneType::PopupBox;

    /// Asks the server and shows the box when the interval rule allows (not while it is shown).
    void Show(ListenerPtr listener) override;
    void ShowWithLoading(ListenerPtr listener);
    /// The game's way in: no loading view, no limit toast.
    void ShowWithoutLoading(ListenerPtr listener);
    /// Shows the popup box for a tapped bubble or float box with that box's data; no request.
    void BoxToShow(SceneType type, const HVDataCommon& data, ListenerPtr listener);
    /// Plays "GameAward" and opens the settlement, naming the kind of box that paid.
    void ShowSettlement();

    void ReqStar(VoidCallback success, VoidCallback fail) override;
    /// Pays the box: the body carries the game code of `source`.
    void ReqFinished(VoidCallback success, VoidCallback fail) override;

protected:
    bool ShowsLimitToast() const override { return isLoading; }
};

/// The bubble box.
class BubbleModel : public ViewModel<BubbleModel> {
public:
    /// Local position of the bubble on its view; the last one given stays.
    engine::Vec2 showPos{0, 0};

    /// Asks the server and shows the bubble at showPos when the interval rule allows.
    void Show(ListenerPtr listener) override;
    void Show(engine::Vec2 pos, ListenerPtr listener);
    /// Takes the bubble off the screen (game over).
    void Remove() { DestroyView(); }

    void ReqStar(VoidCallback success, VoidCallback fail) override;
    /// Pays the bubble directly (the views go through the popup box instead).
    void ReqFinished(VoidCallback success, VoidCallback fail) override;
};

/// The float box.
class FloatModel : public ViewModel<FloatModel> {
public:
    /// World points relative to the UI camera; absent: the view's own path.
    std::optional<std::vector<engine::Vec2>> paths;

    /// Asks the server and flies the box when the interval rule allows.
    void Show(ListenerPtr listener) override;
    void Show(std::vector<engine::Vec2> points, ListenerPtr listener);
    /// Takes the box off the screen (game over).
    void Remove() { DestroyView(); }

    void ReqStar(VoidCallback success, VoidCallback fail) override;
    /// Pays the float box directly (the views go through the popup box instead).
    void ReqFinished(VoidCallback success, VoidCallback fail) override;
};

/// The model whose lastShowTime a closing popup box sets for its source.
ViewModelBase& BoxModelOf(SceneType source);

}  // namespace sdk
