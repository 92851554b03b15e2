/*
 * Shows the answer of a fresh login as read-only rows. OnEnable asks for the login, and its
 * callback fills texts with general facts and selects with a status, seven feature switches and
 * the balance mode. Rows are matched by position in the two lists, so their order in the panel
 * must follow the indexes used here. OnDisable blanks the rows, so old values do not show while
 * the next login is pending.
 */
#include "engine/core/game_object.h"
#include "engine/platform/application.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/boot/boot_game.h"
#include "game/popups/popups.h"
#include "sdk/core/login/lumo_sdk.h"

namespace {

// The label is looked up under the row's first child, not in the whole row, so texts under its
// other children stay untouched.
engine::ui::Text* RowLabel(engine::GameObject* row) {
    if (!row || row->transform()->childCount() == 0) return nullptr;
    return row->transform()->GetChild(0)->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
}

void SetRow(engine::GameObject* row, const std::string& text) {
    if (engine::ui::Text* label = RowLabel(row)) label->SetText(text);
}

void SetSelect(engine::GameObject* row, int value, const std::string& label) {
    if (!row) return;
    if (auto* toggle = row->GetComponentInChildren<engine::ui::Toggle>(true)) {
        // The toggle only displays a value: it cannot be pressed, and setting it raises no change
        // event.
        toggle->SetInteractable(false);
        toggle->SetIsOnWithoutNotify(value == 1 || value == 2);
    }
    if (auto* text = row->GetComponentInChildren<engine::ui::Text>(true)) text->SetText(label);
}

std::string YesNo(int v) {
    return v == 1 ? "是" : "否";
}

}  // namespace

void JudgePanel::OnEnable() {
    engine::Ref<JudgePanel> self(this);
    sdk::LumoSDK::LoginAgain(
        [self](const sdk::LoginInfo& info) {
            JudgePanel* p = self.get();
            if (!p) return;
            // An index past the end yields null, which SetRow and SetSelect ignore, so a shorter
            // list just shows less.
            auto row = [p](size_t i) { return i < p->texts.size() ? p->texts[i] : nullptr; };
            auto sel = [p](size_t i) { return i < p->selects.size() ? p->selects[i] : nullptr; };
            engine::Application* app = engine::Application::Get();
            const sdk::GameScenesMap& m = info.configDto.gameScenesMap;
            SetRow(row(0), app ? app->options().title : std::string());
            SetRow(row(1), info.accountDto.countryCode);
            SetRow(row(2), "");
            SetRow(row(3), game::kGameVersion);
            SetRow(row(4), info.accountDto.ctime);
            bool audit = info.configDto.mstatus;
            SetSelect(sel(0), audit ? 1 : 0, audit ? "开启" : "关闭");
            const int switches[] = {m.Checkin,        m.LuckyScratch,    m.LuckyWheel,      m.Slot,
                                    m.Openbox__popup, m.Openbox__bubble, m.Openbox__offline};
            for (size_t i = 0; i < 7; ++i) SetSelect(sel(i + 1), switches[i], YesNo(switches[i]));
            // 0 turns the toggle off, 1 and 2 both turn it on, and only the text tells those two
            // apart.
            const char* balance = m.Balance == 0 ? "关闭,不展示" : m.Balance == 1 ? "可展示" : "不可点击";
            SetSelect(sel(8), m.Balance, balance);
        },
        nullptr);
}

void JudgePanel::OnDisable() {
    for (engine::GameObject* row : texts) SetRow(row, "");
    for (engine::GameObject* row : selects) {
        if (!row) continue;
        if (auto* toggle = row->GetComponentInChildren<engine::ui::Toggle>(true)) {
            toggle->SetIsOnWithoutNotify(false);
            toggle->SetInteractable(false);
        }
        for (auto* text : row->GetComponentsInChildren<engine::ui::Text>(true)) text->SetText("");
    }
}
