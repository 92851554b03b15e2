#include "foundation/toast/toast_item.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace foundation {

float ToastItem::OutCubic(float t) {
    float u = 1 - t;
    return 1 - u * u * u;
}

float ToastItem::Anim::Step(float dt) {
    elapsed += dt;
    float t = duration > 0 ? elapsed / duration : 1;
    if (t >= 1) {
        active = false;
        return to;
    }
    return from + (to - from) * OutCubic(t);
}

IToastFace* ToastItem::face() const {
    return gameObject() ? gameObject()->GetComponent<IToastFace>() : nullptr;
}

float ToastItem::LocalY() const {
    return transform()->localPosition().y;
}

void ToastItem::SetLocalY(float y) {
    engine::Vec2 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x, y});
}

void ToastItem::MoveLocalY(float y, float seconds, std::function<void()> done) {
    if (seconds <= 0) {
        move_.active = false;
        moveDone_ = nullptr;
        SetLocalY(y);
        if (done) done();
        return;
    }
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
    background_.active = false;
    backgroundAlpha_ = alpha;
    if (IToastFace* f = face()) f->SetBackgroundAlpha(alpha);
}

void ToastItem::SetTextAlpha(float alpha) {
    text_.active = false;
    textAlpha_ = alpha;
    if (IToastFace* f = face()) f->SetTextAlpha(alpha);
}

void ToastItem::SetMessage(const std::string& message) {
    message_ = message;
    if (IToastFace* f = face()) f->SetMessage(message);
}

void ToastItem::Kill() {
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
        if (IToastFace* f = face()) f->SetBackgroundAlpha(backgroundAlpha_);
    }
    if (text_.active) {
        textAlpha_ = text_.Step(dt);
        if (IToastFace* f = face()) f->SetTextAlpha(textAlpha_);
    }
    if (move_.active) {
        SetLocalY(move_.Step(dt));
        if (!move_.active && moveDone_) {
            auto done = std::move(moveDone_);
            moveDone_ = nullptr;
            done();  // may despawn this object
        }
    }
}

}  // namespace foundation
