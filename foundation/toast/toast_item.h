// One toast object's motion and fades: its local height moves and its background and text fade
// with the out-cubic ease over game time. The widgets that show the message and take the alphas
// are reached through IToastFace, which the UI layer puts on the toast template.
#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace foundation {

/// The widgets of a toast: a background picture and a text label (child 0 and its first child of
/// the template). A component on the toast's root implements it.
class IToastFace {
public:
    virtual ~IToastFace() = default;
    virtual void SetMessage(const std::string& message) = 0;
    virtual void SetBackgroundAlpha(float alpha) = 0;
    virtual void SetTextAlpha(float alpha) = 0;
    /// True when the toast's root object itself carries a text widget (the floating form fades it).
    virtual bool HasOwnText() const = 0;
};

/// Motion and fade state of one toast object; added to pooled toast objects on first use.
class ToastItem : public engine::Component {
public:
    const char* TypeName() const override { return "ToastItem"; }

    /// The out-cubic ease: fast start, gentle stop.
    static float OutCubic(float t);

    /// Moves local Y from where it is to y in seconds; replaces a move still running. done runs at the end.
    void MoveLocalY(float y, float seconds, std::function<void()> done = {});
    /// Fades the background (or the text) from its current alpha to alpha in seconds.
    void FadeBackground(float alpha, float seconds);
    void FadeText(float alpha, float seconds);
    void SetBackgroundAlpha(float alpha);
    void SetTextAlpha(float alpha);
    void SetMessage(const std::string& message);
    /// Stops every motion and fade where it is.
    void Kill();

    /// Height of the toast's rectangle (0 for a plain object).
    float Height() const;
    bool HasOwnText() const { return face() && face()->HasOwnText(); }
    float backgroundAlpha() const { return backgroundAlpha_; }
    float textAlpha() const { return textAlpha_; }
    const std::string& message() const { return message_; }
    bool moving() const { return move_.active; }

protected:
    void Update() override;

private:
    struct Anim {
        bool active = false;
        float from = 0, to = 0, duration = 0, elapsed = 0;
        // Advances by dt and returns the eased value.
        float Step(float dt);
    };
    IToastFace* face() const;
    float LocalY() const;
    void SetLocalY(float y);

    Anim move_, background_, text_;
    std::function<void()> moveDone_;
    float backgroundAlpha_ = 1, textAlpha_ = 1;
    std::string message_;
};

}  // namespace foundation
