/*
 * Paints the seven sign-in slots from SignInModel and lets the player claim today's prize. Awake
 * finds the slot parts by path and sets the fixed texts, then Start connects the buttons and calls
 * ShowDays, which draws the state of each slot from the model's config. Claim sends the request
 * and, on success, draws the slots again. Between sending and the answer isLockView blocks both
 * another claim and closing.
 */
#include "sdk/features/sign_in/lumo_sign_in_view.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "foundation/util/double_extensions.h"
#include "localisation/languages_tool.h"
#include "sdk/core/server/sdk_tool.h"
#include "sdk/features/sign_in/sign_in_model.h"
#include "sdk/ui/audio_manager.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/lumo_toast_view.h"

namespace sdk {

namespace {

// Yields null for a null root, an unknown path or an object without the component, so callers test
// the result once instead of each step.
template <class T>
T* Part(engine::Transform* root, const char* path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

engine::GameObject* PartObject(engine::Transform* root, const char* path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// "{0}" of a text table entry replaced by the value.
std::string Format(std::string text, const std::string& value) {
    // Only the first placeholder is replaced, 3 being its length: "Day {0}" with "2" becomes "Day
    // 2". A text without one comes back unchanged.
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

}  // namespace

void LumoSignInView::Awake() {
    LanguagesTool& texts = LanguagesTool::Ins();
    engine::Transform* root = transform();
    for (int i = 1; i <= kSignInDays; ++i) {
        SignItem& item = items[size_t(i - 1)];
        // Object names count from 1 and the array from 0, so item1 fills items[0]. A slot that is
        // not found keeps a null transform, which ShowDays skips.
        item.transform = root->Find("Root/ItemLayout/item" + std::to_string(i));
        if (!item.transform) continue;
        item.coinIcon = Part<engine::ui::Image>(item.transform, "coinIcon");
        item.amoutText = Part<engine::ui::Text>(item.transform, "amountText");
        item.dayText = Part<engine::ui::Text>(item.transform, "day/Text");
        item.mask = PartObject(item.transform, "mask");
        item.signedIcon = PartObject(item.transform, "signed");
        item.signEffect = PartObject(item.transform, "signFrame");
        if (item.dayText) {
            item.dayText->alignment = engine::ui::TextAnchor::MiddleCenter;
            item.dayText->SetText(Format(texts.GetTextByKey("Dayx"), std::to_string(i)));
        }
        SetActive(PartObject(item.transform, "day/Image"), false);
    }
    if (auto* title = Part<engine::ui::Text>(root, "Root/titleImage/Text")) {
        std::string text = texts.GetTextByKey("Checkin7days"), out;
        // Colours each digit 7 and copies the other bytes as they are. Working by bytes is fine
        // for UTF-8, where the byte of an ASCII digit does not occur inside a longer character.
        for (char c : text) out += c == '7' ? std::string("<color=#FDE034>7</color>") : std::string(1, c);
        title->SetText(out);
    }
    if (auto* claim = Part<engine::ui::Text>(root, "Root/cliamBtn_click/claim"))
        claim->SetText(texts.GetTextByKey("Claim"));
}

void LumoSignInView::Start() {
    if (closeBtn) closeBtn->onClick.AddListener([this] { Close(); });
    if (getBtn) {
        getBtn->onClick.AddListener([this] { Claim(); });
        getBtn->isOpenClickScale = true;
    }
    ShowDays();
}

void LumoSignInView::ShowDays() {
    const SignInModel& model = SignInModel::Instance();
    const HVSignConfig& config = model.config;
    if (getBtn) {
        getBtn->gameObject()->SetActive(!model.IsUpLimit());
        if (auto* rect = getBtn->gameObject()->rectTransform())
            engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
    // The award list may be shorter or longer than the slots; the smaller count keeps both indices
    // in range, and slots beyond the list keep their present look.
    const size_t count = std::min(config.awards.size(), items.size());
    for (size_t i = 0; i < count; ++i) {
        SignItem& item = items[i];
        if (!item.transform) continue;
        const HVAward& award = config.awards[i];
        if (item.coinIcon) SDKTool::SetCurrencyIcon(item.coinIcon, award.sysCode, award.sysIcon);
        if (item.amoutText)
            item.amoutText->SetText(foundation::DoubleExtensions::ToCurrencyString(award.amount, true));
        const int day = int(i);
        // currentDay counts from 0. With currentDay 2 and checkedToday 0, slots 0 and 1 are done,
        // slot 2 is open and the rest are neither; once checkedToday is 1, slot 2 is done too. At
        // currentDay 7 every slot is done and none is open.
        const bool done = day < config.currentDay || (day == config.currentDay && config.checkedToday == 1);
        const bool open = day == config.currentDay && config.checkedToday == 0;
        SetActive(item.mask, done);
        SetActive(item.signedIcon, done);
        SetActive(item.signEffect, open);
    }
}

void LumoSignInView::Claim() {
    // Played before the lock test, so a tap that is ignored during a pending claim still sounds.
    AudioManager::Play(SoundName::GameEnsure, 1.0f);
    if (isLockView) return;
    SignInModel& model = SignInModel::Instance();
    model.ReportEvent_spinClick();
    if (model.config.checkedToday == 1) {
        LumoToastView::Show("Today is Already sign", false, 2.0f);
        return;
    }
    // Both callbacks below must release this lock, otherwise the view could neither claim again
    // nor be closed by Close.
    isLockView = true;
    // The answer can arrive after the view is gone, so the callbacks hold this reference and test
    // it instead of using a plain pointer.
    engine::Ref<LumoSignInView> self(this);
    model.ReqFinished(
        [self] {
            if (!self) return;
            self->isLockView = false;
            self->ShowDays();
        },
        [self] {
            if (self) self->isLockView = false;
        });
}

bool LumoSignInView::OnBackKey() {
    Close();
    // Returned even when the lock makes Close do nothing.
    return true;
}

void LumoSignInView::Close() {
    if (isLockView) return;
    LumoView::Destroy();
    ReportEvent_pageQuitClick();
}

}  // namespace sdk
