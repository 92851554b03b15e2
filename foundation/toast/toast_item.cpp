/*
 * Drives one toast's height and two alphas from Update, which steps each active Anim by the
 * frame's delta time and writes the result to the widgets. The current alphas are stored here, so
 * a new fade starts from the stored value and not from the widget's colour. Starting a fade or a
 * timed move only records an Anim; the first change shows at the next Update.
 */
#include "foundation/toast/toast_item.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "foundation/util/plugin_extension.h"

namespace foundation {

float ToastItem::OutCubic(float t) {
    float u = 1 - t;
    return 1 - u * u * u;
}

float ToastItem::Anim::Step(float dt) {
    elapsed += dt;
    // A duration of zero or less counts as finished, which avoids the division and lands on the
    // target at the first step.
    float t = duration > 0 ? elapsed / duration : 1;
    if (t >= 1) {
        active = false;
        return to;
    }
    // Halfway through a move from 0 to 100, OutCubic(0.5) is 0.875, so the value is already 87.5.
    return from + (to - from) * OutCubic(t);
}

engine::ui::Graphic* ToastItem::Background() const {
    engine::Transform* t = transform();
    return t->childCount() > 0 ? t->GetChild(0)->gameObject()->GetComponent<engine::ui::Graphic>() : nullptr;
}

engine::ui::Text* ToastItem::MessageText() const {
    engine::Transform* t = transform();
    if (t->childCount() == 0 || t->GetChild(0)->childCount() == 0) return nullptr;
    return t->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>();
}

engine::ui::Text* ToastItem::OwnText() const {
    return gameObject()->GetComponent<engine::ui::Text>();
}

bool ToastItem::HasOwnText() const {
    return OwnText() != nullptr;
}

void ToastItem::ApplyBackground() {
    PluginExtension::SetColorAlpha(Background(), backgroundAlpha_);
}

// The stacked form's message text, or the root's own text of the floating form.
void ToastItem::ApplyText() {
    engine::ui::Text* text = MessageText();
    PluginExtension::SetColorAlpha(text ? text : OwnText(), textAlpha_);
}

float ToastItem::LocalY() const {
    return transform()->localPosition().y;
}

void ToastItem::SetLocalY(float y) {
    engine::Vec2 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x, y});
}

float ToastItem::TargetLocalY() const {
    return move_.active ? move_.to : LocalY();
}

void ToastItem::MoveLocalY(float y, float seconds, std::function<void()> done) {
    // Here done runs inside this call, before it returns. The move state is cleared first, so done
    // may start another move.
    if (seconds <= 0) {
        move_.active = false;
        moveDone_ = nullptr;
        SetLocalY(y);
        if (done) done();
        return;
    }
    // Starting from the current height keeps a replaced move from jumping. The replaced move's
    // callback is dropped without being run.
    move_ = {true, LocalY(), y, seconds, 0};
    moveDone_ = std::move(done);
}

void ToastItem::FadeBackground(float alpha, float seconds) {
    background_ = {true, backgroundAlpha_, alpha, seconds, 0};
}

void ToastItem::FadeText(float alpha, float seconds) {
    text_ = {true, textAlpha_, alpha, seconds, 0};
}

void ToastItem::SetBackgroundAlpha(float alpha) {
    // The fade must stop first, or the next Update would overwrite the alpha set here.
    background_.active = false;
    backgroundAlpha_ = alpha;
    ApplyBackground();
}

void ToastItem::SetTextAlpha(float alpha) {
    text_.active = false;
    textAlpha_ = alpha;
    ApplyText();
}

void ToastItem::SetMessage(const std::string& message) {
    message_ = message;
    if (engine::ui::Text* text = MessageText()) text->SetText(message);
}

void ToastItem::Kill() {
    // Heights and alphas stay as they are, and the pending move callback is discarded, not called.
    move_.active = background_.active = text_.active = false;
    moveDone_ = nullptr;
}

float ToastItem::Height() const {
    auto* rt = gameObject()->rectTransform();
    return rt ? rt->rect().height : 0;
}

void ToastItem::Update() {
    float dt = engine::Time::deltaTime();
    if (background_.active) {
        backgroundAlpha_ = background_.Step(dt);
        ApplyBackground();
    }
    if (text_.active) {
        textAlpha_ = text_.Step(dt);
        ApplyText();
    }
    if (move_.active) {
        SetLocalY(move_.Step(dt));
        // Step clears active on the last frame, so this holds just once, when the move has
        // arrived.
        if (!move_.active && moveDone_) {
            // Taking the callback out first lets done start a new move with its own callback. The
            // move comes last in Update so that no member is touched after done.
            auto done = std::move(moveDone_);
            moveDone_ = nullptr;
            done();  // may despawn this object
        }
    }
}

}  // namespace foundation
