#include "sdk/features/turntable/lumo_turntable_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/effects/animation.h"
#include "engine/io/prefab.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/core/sdk_log.h"
#include "sdk/features/turntable/lumo_turntable_item.h"
#include "sdk/features/turntable/turntable_model.h"
#include "sdk/ui/local_text.h"

namespace sdk {

namespace {
const char* kLightClip = "light";
}  // namespace

void LumoTurntableView::Start() {
    SetLocalText(transform(), "content/title/text", "LuckyWheel");
    SetLocalText(transform(), "content/playBtn/row/label", "Spin");
    ConnectButtons();
    if (light) lightAni = light->gameObject()->GetComponent<engine::Animation>();
    UpdateBtn();
    BuildWheel();
}

void LumoTurntableView::BuildWheel() {
    const auto& awards = TurntableModel::Instance().config.awards;
    if (!itemOri || !itemParent || awards.empty()) return;
    const float angle = 360.0f / float(awards.size());
    for (size_t i = 0; i < awards.size(); ++i) {
        engine::GameObject* copy = engine::Instantiate(itemOri, itemParent, true);
        copy->SetActive(true);
        copy->transform()->SetAsFirstSibling();
        auto* item = copy->GetComponent<LumoTurntableItem>();
        if (!item) continue;
        item->Layout(angle, int(i), awards[i]);
        if (item->awardText && textParent) item->awardText->transform()->SetParent(textParent, true);
        items.push_back(item);
    }
}

ViewModelBase& LumoTurntableView::Model() const {
    return TurntableModel::Instance();
}

void LumoTurntableView::Request() {
    engine::Ref<LumoTurntableView> self(this);
    TurntableModel::Instance().ReqFinished(
        [self] {
            // Closed while the request flew: the prize is still the player's.
            if (!self) {
                TurntableModel::Instance().Settle();
                return;
            }
            self->Turn();
        },
        [self] {
            if (self) self->Unlock();
        });
}

void LumoTurntableView::Turn() {
    TurntableModel& model = TurntableModel::Instance();
    const int k = model.WonSlice();
    if (k < 0 || size_t(k) >= items.size() || !itemParent) {
        SdkLog::Error("not find awardid->" +
                      (model.commonData.award ? model.commonData.award->id : std::string()));
        // The server counted the spin; the balance it sent is the truth either way.
        model.SyncCoin();
        Unlock();
        return;
    }
    unsettled_ = true;
    spinning_ = true;
    if (lightAni) lightAni->Stop(kLightClip);
    if (light) light->color = engine::Color::White();

    // Starting from the wheel's angle within one turn, the tween turns it several times over and
    // stops with slice k where slice 0 started, under the pointer.
    const float target = -(360.0f / float(items.size())) * float(k) - kFullTurns;
    engine::Ref<LumoTurntableView> self(this);
    if (light) {
        engine::Transform* lt = light->transform();
        lt->SetLocalRotation(std::fmod(lt->localRotation(), 360.0f));
        engine::DOLocalRotate(lt, target, kTurnTime, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::OutCirc)
            .SetTarget(lt)
            .OnComplete([self] {
                // The finished tween removes itself; killing it from its own callback is not safe.
                if (self && self->lightAni) self->lightAni->Play(kLightClip);
            });
    }
    engine::Transform* wheel = itemParent;
    wheel->SetLocalRotation(std::fmod(wheel->localRotation(), 360.0f));
    engine::DOLocalRotate(wheel, target, kTurnTime, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::OutCirc)
        .SetTarget(wheel)
        .OnComplete([self, k] {
            if (self) self->WheelStopped(k);
        });
}

void LumoTurntableView::WheelStopped(int slice) {
    spinning_ = false;
    if (light) light->color = engine::Color{1, 1, 1, 1};
    if (TurntableModel::Instance().PaysPrize()) items[size_t(slice)]->AwardEffect();
    StartCoroutine(EndTask(slice));
}

engine::Task LumoTurntableView::EndTask(int) {
    co_await engine::WaitForSeconds{kSettleWait};
    Unlock();
    unsettled_ = false;
    TurntableModel::Instance().Settle();
    ++playTimes;
    UpdateBtn();
}

void LumoTurntableView::OnDestroy() {
    // Taken off the screen mid-spin: the player still gets to see what the server paid.
    if (unsettled_) {
        unsettled_ = false;
        TurntableModel::Instance().Settle();
    }
    // The turning tweens target the wheel and the light, and die with them.
}

}  // namespace sdk
