// One toast object's motion and fades: its local height moves and its background and text fade
// with the out-cubic ease over game time. The template's child 0 carries the background graphic,
// that child's first child the message text; the floating form fades a text on the root itself.
#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace engine::ui {
class Graphic;
class Text;
}  // namespace engine::ui

namespace foundation {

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

    /// Where local Y is heading: the end of a running move, else where it is.
    float TargetLocalY() const;
    /// Height of the toast's rectangle (0 for a plain object).
    float Height() const;
    /// True when the toast's root object itself carries a text (the floating form fades it).
    bool HasOwnText() const;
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
    engine::ui::Graphic* Background() const;
    engine::ui::Text* MessageText() const;
    engine::ui::Text* OwnText() const;
    void ApplyBackground();
    void ApplyText();
    float LocalY() const;
    void SetLocalY(float y);

    Anim move_, background_, text_;
    std::function<void()> moveDone_;
    float backgroundAlpha_ = 1, textAlpha_ = 1;
    std::string message_;
};

}  // namespace foundation
