/*
 * Drives the shared overlay: the latest GameUtil to awake becomes the live instance and takes its
 * mask and loading mark from its children where they are not set. Guide masks, the loading timeout
 * and delays run as After coroutines started on this component, and the handles kept for the first
 * two let a later call cancel a pending one. The modal dialog is built beside the overlay when
 * first needed and then refilled for each call.
 */
#include "foundation/overlay/game_util.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/toast/toast.h"
#include "foundation/util/timer.h"
#include "foundation/util/util.h"

namespace foundation {
namespace {

engine::Ref<GameUtil>& Live() {
    static engine::Ref<GameUtil> ref;
    return ref;
}

// Both parameters are taken by value so that the coroutine holds its own copies across the wait; a
// reference could outlive the caller's object.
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
    if (!guideMask && transform()->childCount() > 0)
        guideMask = dynamic_cast<engine::Component*>(
            transform()->GetChild(0)->gameObject()->GetComponent<IGuideMask>());
    if (!loading && transform()->childCount() > 1) loading = transform()->GetChild(1)->gameObject();
}

void GameUtil::OnDestroy() {
    // With two overlays, destroying the older one must not clear the reference the newer one set
    // in Awake.
    if (Live().get() == this) Live().reset();
}

void GameUtil::BringToFront() {
    transform()->SetSiblingIndex(1000);
}

namespace {
void SetCanHit(bool value) {
    if (GameUtil::onCanHit) GameUtil::onCanHit(value);
}
}  // namespace

void GameUtil::ShowGuideMask(engine::GameObject* target, const std::string& name, float delay) {
    if (!target || !target->activeInHierarchy()) return;
    BringToFront();
    // The name is recorded and taps stop at once, while the mask itself appears only after delay,
    // so HasShowGuideMask is already true during the wait.
    guides[name] = true;
    curGuide = name;
    if (IGuideMask* m = Mask()) m->SetTarget(target->GetComponent<engine::ui::Image>());
    SetCanHit(false);
    StopCoroutine(guideShow_);
    guideShow_ = StartCoroutine(After(delay, [this] {
        // Looked up again because the mask may have gone away during the delay.
        IGuideMask* m = Mask();
        if (!m) return;
        guideMask->gameObject()->SetActive(true);
        m->Restart();
    }));
}

void GameUtil::HideGuideMask() {
    SetCanHit(true);
    // A show still waiting for its delay must not bring the mask back.
    StopCoroutine(guideShow_);
    if (engine::Component* c = guideMask.get()) c->gameObject()->SetActive(false);
    // Only the current name is cleared; guides keeps its entries, so HasShowGuideMask still
    // answers true for a hidden mask.
    curGuide.clear();
}

bool GameUtil::HasShowGuideMask(const std::string& name) const {
    return guides.count(name) != 0;
}

bool GameUtil::ShowLoading() {
    if (!loading) return false;
    // No new timeout is started for an indicator already up, so repeated calls do not extend its
    // time.
    if (loading->activeSelf()) return true;
    BringToFront();
    loading->SetActive(true);
    // A timeout left from an earlier show must not cut this one short.
    StopCoroutine(loadingTimeout_);
    // Shown at 0 s, hidden at 1 s and shown again at 2 s, the indicator stays until 5 s; the first
    // timeout would have taken it away at 3 s.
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

void GameUtil::ShowModal(const std::string& content, std::function<void()> confim, bool showCancel) {
    if (!modal_) {
        auto tmpl = Util::LoadRes<PrefabAsset>("modal");
        engine::GameObject* dialog = tmpl ? tmpl->Instantiate(transform()->parent()) : nullptr;
        if (!dialog) {
            engine::Log::Error("GameUtil.ShowModal: the dialog template \"modal\" cannot be built");
            return;
        }
        dialog->transform()->SetLocalScale(1.0f);
        dialog->transform()->SetLocalPosition({0, 0});
        modal_ = dialog;
        // The cancel button only closes the dialog.
        if (engine::Transform* close = dialog->transform()->Find("buttonClose"))
            if (auto* b = close->gameObject()->GetComponent<engine::ui::Button>()) {
                engine::Ref<engine::GameObject> ref(dialog);
                b->onClick.AddListener([ref] {
                    if (ref) ref->SetActive(false);
                });
            }
    }
    engine::GameObject* dialog = modal_.get();
    engine::Transform* t = dialog->transform();
    if (engine::Transform* desc = t->Find("desc"))
        if (auto* text = desc->gameObject()->GetComponent<engine::ui::Text>()) text->SetText(content);
    if (engine::Transform* close = t->Find("buttonClose")) close->gameObject()->SetActive(showCancel);
    if (engine::Transform* ok = t->Find("btnConfirm")) {
        if (auto* b = ok->gameObject()->GetComponent<engine::ui::Button>()) {
            // The dialog is reused, so without this the button would also run the confim of
            // earlier calls.
            b->onClick.RemoveAllListeners();
            engine::Ref<engine::GameObject> ref(dialog);
            b->onClick.AddListener([ref, confim = std::move(confim)] {
                // Hiding comes first, so confim runs with the dialog already inactive.
                if (ref) ref->SetActive(false);
                if (confim) confim();
            });
        }
    }
    dialog->SetActive(true);
    t->SetSiblingIndex(1000);
}

}  // namespace foundation
