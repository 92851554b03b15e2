/*
 * Adds up frame time and, at interval, steps curCount through 1, 2, 3 and 0, rewriting the label
 * with that many dots.
 */
#include "sdk/ui/lumo_ad_load_view.h"

#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace sdk {

void LumoAdLoadView::OnEnable() {
    if (text) text->SetText(kText);
}

void LumoAdLoadView::Update() {
    curTime += engine::Time::deltaTime();
    if (curTime < interval) return;
    curCount = curCount >= 3 ? 0 : curCount + 1;
    if (text) text->SetText(std::string(kText) + std::string(size_t(curCount), '.'));
    curTime = 0;
}

}  // namespace sdk
