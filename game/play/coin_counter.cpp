#include "game/play/coin_counter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/sdk_facade/sin_os_manager.h"

namespace {

// Digits after the point in a formatted amount (0 for "1.2K": the suffix ends the number).
int Decimals(const std::string& text) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos) return 0;
    size_t end = dot + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    return end == text.size() ? int(end - dot - 1) : 0;
}

}  // namespace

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
    // Midway amounts step by the smallest unit the two ends show (cents from 0.01 to 0.05), so a
    // count never shows a raw fraction.
    const SinOSManager& sdk = SinOSManager::Instance();
    const int decimals =
        std::max(Decimals(sdk.GetCurrencyString(from)), Decimals(sdk.GetCurrencyString(value)));
    const double unit = std::pow(10.0, -decimals);
    count_ = engine::Tweens::Float(from, value, kCountSeconds, [ref, unit](float x) {
                 if (ref)
                     ref->SetText(SinOSManager::Instance().GetCurrencyString(std::round(x / unit) * unit));
             }).SetTarget(owner_);
}
