/*
 * Keeps one live component reachable through Instance and uses it to show toasts and a loading
 * panel and to run delayed actions. Awake must run first, as it registers the instance, the
 * default toast channel and the timer host.
 */
#include "foundation/util/game_util.h"

#include "engine/core/game_object.h"
#include "foundation/toast/toast.h"
#include "foundation/util/timer.h"

namespace foundation {
namespace {

engine::Ref<GameUtil>& Live() {
    static engine::Ref<GameUtil> ref;
    return ref;
}

engine::Task After(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds{seconds};
    if (action) action();
}

}  // namespace

GameUtil* GameUtil::Instance() {
    return Live().get();
}

void GameUtil::Awake() {
    Live() = this;
    Toast::Init(nullptr, transform(), "toast");
    Timer::Init(this);
    // A panel that is already set wins; otherwise the second child is used, if there is one.
    if (!loading && transform()->childCount() > 1) loading = transform()->GetChild(1)->gameObject();
}

void GameUtil::OnDestroy() {
    // Only the registered object clears the reference, so destroying an older one leaves its
    // successor in place.
    if (Live().get() == this) Live().reset();
}

void GameUtil::BringToFront() {
    transform()->SetSiblingIndex(1000);
}

bool GameUtil::HasShowGuideMask(const std::string& name) const {
    return guides.count(name) != 0;
}

bool GameUtil::ShowLoading() {
    // True means the panel was already up; a fresh show and a missing panel both return false.
    if (!loading) return false;
    if (loading->activeSelf()) return true;
    BringToFront();
    loading->SetActive(true);
    // A timeout left from an earlier show must not cut this one short.
    StopCoroutine(loadingTimeout_);
    loadingTimeout_ = StartCoroutine(After(LoadingTimeout, [this] { HideLoading(); }));
    return false;
}

void GameUtil::HideLoading() {
    if (loading) loading->SetActive(false);
}

void GameUtil::ShowToast(const std::string& text) {
    BringToFront();
    Toast::ShowToast(text, ToastTime);
}

void GameUtil::Delay(float duration, std::function<void()> action) {
    StartCoroutine(After(duration, std::move(action)));
}

}  // namespace foundation
