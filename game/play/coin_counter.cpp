#include "game/play/coin_counter.h"

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/sdk_facade/sin_os_manager.h"

void CoinCounter::Bind(engine::ui::Text* label, engine::Object* owner) {
    label_ = label;
    owner_ = owner;
}

void CoinCounter::Set(float value) {
    count_.Kill();
    value_ = value;
    if (label_) label_->SetText(SinOSManager::Instance().GetCurrencyString(value_));
}

void CoinCounter::CountTo(float value) {
    if (value == value_) return;
    float from = value_;
    value_ = value;
    if (!label_) return;
    count_.Kill();
    engine::Ref<engine::ui::Text> ref(label_);
    count_ = engine::Tweens::Float(from, value, kCountSeconds, [ref](float x) {
                 if (ref) ref->SetText(SinOSManager::Instance().GetCurrencyString(x));
             }).SetTarget(owner_);
}
