// The base of the games of chance played a round of plays per opening (the wheel, the slot
// machine): the plays counter of this opening, the advertisement mark, the day's limit line, and
// the play button's press, which holds the button from the press until the server's answer so a
// double tap never asks twice.
#pragma once
#include "sdk/ui/lumo_view.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace sdk {

class ButtonCustom;
class ViewModelBase;

/// A reward view that pays a few plays per opening through the server's finished request.
class LumoRoundView : public LumoView {
public:
    const char* TypeName() const override { return "LumoRoundView"; }

    engine::ui::Button* backBtn = nullptr;
    /// "Freetimes:used/allowed" of this opening.
    engine::ui::Text* currentText = nullptr;
    ButtonCustom* playBtn = nullptr;
    /// The advertisement mark on the play button.
    engine::GameObject* videoObj = nullptr;
    /// The line that says the day's plays are used up (optional).
    engine::ui::Text* tipsText = nullptr;

    /// Plays paid while the view is open.
    int playTimes = 0;
    /// Plays allowed in this opening; -1 until first computed.
    int levelMaxPerRound = -1;

    /// The back button's handler; nothing while a play runs.
    void Close();
    /// The back key closes the view as its back button does (a running play keeps it open).
    bool OnBackKey() override;
    /// The plays counter, the advertisement mark and the limit line from the model's data; closes
    /// the view once this opening's plays are used.
    void UpdateBtn();

protected:
    /// The feature's model.
    virtual ViewModelBase& Model() const = 0;
    /// The rewarded advertisement's placement name.
    virtual const char* AdPlacement() const = 0;
    /// The text key of the limit line.
    virtual const char* LimitTextKey() const = 0;
    /// Sends the finished request; the button is held until Unlock.
    virtual void Request() = 0;

    /// The play button's press: the limit toast at the day's limit; otherwise holds the button and
    /// requests, after a rewarded advertisement when the server asks for one (closed without its
    /// reward, the button is free again).
    void Press();
    /// Frees the play button.
    void Unlock();
    /// Connects the back and play buttons (the play button to Press, with its press scaling).
    void ConnectButtons();

private:
    bool closed_ = false;
};

}  // namespace sdk
