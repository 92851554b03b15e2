/*
 * Shows login diagnostics and frame statistics on a read-only panel. The prefab loader fills two
 * lists of row objects, and a row's index alone decides which value it shows. Enabling the panel
 * requests the diagnostics and fills the rows from the callback; disabling it blanks them again.
 * Update works independently of that request: it builds the statistics label on its first pass and
 * refreshes it from the application's frame log afterwards.
 */
#include "game/dev/judge_panel.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/io/prefab.h"
#include "engine/platform/application.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/records/game_version.h"
#include "game/sdk_facade/login_diagnostics.h"

namespace {

// The label is searched for under the row's first child only, so texts elsewhere in the row are
// left alone; a null or childless row gives null, which SetRow ignores.
engine::ui::Text* RowLabel(engine::GameObject* row) {
    if (!row || row->transform()->childCount() == 0) return nullptr;
    return row->transform()->GetChild(0)->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
}

void SetRow(engine::GameObject* row, const std::string& text) {
    if (engine::ui::Text* label = RowLabel(row)) label->SetText(text);
}

// The toggle serves as an indicator: it is locked against taps and set without notifying
// listeners. Both 1 and 2 switch it on, so a balance of 2 shows as on, with the label telling it
// apart from 1.
void SetSelect(engine::GameObject* row, int value, const std::string& label) {
    if (!row) return;
    if (auto* toggle = row->GetComponentInChildren<engine::ui::Toggle>(true)) {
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
    // The answer may come after the panel is destroyed, so the callback holds a Ref and checks it
    // instead of capturing the bare pointer.
    engine::Ref<JudgePanel> self(this);
    RequestLoginDiagnostics([self](const LoginDiagnostics& info) {
        JudgePanel* p = self.get();
        if (!p) return;
        // A prefab with fewer rows than expected yields null here, and the setters skip null rows.
        auto row = [p](size_t i) { return i < p->texts.size() ? p->texts[i] : nullptr; };
        auto sel = [p](size_t i) { return i < p->selects.size() ? p->selects[i] : nullptr; };
        engine::Application* app = engine::Application::Get();
        SetRow(row(0), app ? app->options().title : std::string());
        SetRow(row(1), info.countryCode);
        SetRow(row(2), "");
        SetRow(row(3), game::kGameVersion);
        SetRow(row(4), info.created);
        SetSelect(sel(0), info.audit ? 1 : 0, info.audit ? "开启" : "关闭");
        const int switches[] = {info.checkin,  info.luckyScratch, info.luckyWheel, info.slot,
                                info.popupBox, info.bubbleBox,    info.offlineBox};
        // Row 0 holds the audit state, so switch i goes to row i + 1: checkin lands in row 1 and
        // offlineBox in row 7, leaving row 8 for the balance. The order of the array must match
        // the prefab's rows.
        for (size_t i = 0; i < 7; ++i) SetSelect(sel(i + 1), switches[i], YesNo(switches[i]));
        const char* balance = info.balance == 0 ? "关闭,不展示" : info.balance == 1 ? "可展示" : "不可点击";
        SetSelect(sel(8), info.balance, balance);
    });
}

void JudgePanel::Update() {
    engine::Application* app = engine::Application::Get();
    // While the label doesn't exist the counter is not consulted, so the first pass builds it at
    // once. After that 29 updates return early and the 30th rewrites the text.
    if (!app || (frameStats_ && ++sinceStats_ < 30)) return;
    sinceStats_ = 0;
    if (!frameStats_) {
        // A three-line label along the bottom edge of the panel's window.
        engine::Transform* window = transform()->Find("Window");
        engine::GameObject* go =
            engine::GameObject::Create("frameStats", window ? window : transform(), true);
        engine::RectTransform* rt = go->rectTransform();
        // Anchored to the full bottom edge: the width is the parent's less 90, which leaves 45 on
        // each side, and the label starts 34 above the edge.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 0};
        rt->pivot = {0.5f, 0};
        rt->sizeDelta = {-90, 80};
        rt->anchoredPosition = {0, 34};
        frameStats_ = go->AddComponent<engine::ui::Text>();
        frameStats_->fontSize = 19;
        frameStats_->alignment = engine::ui::TextAnchor::LowerLeft;
        frameStats_->color = engine::Color::Hex(0x4A3F6B);
        frameStats_->raycastTarget = false;
    }
    const engine::FrameLog& log = app->frameLog();
    engine::FrameLog::Summary s = log.Summarize();
    const auto& h = log.histogram();
    const engine::RenderStats& drawn = app->renderSystem().lastFrame();
    engine::Vec2 screen = app->screenSize();
    char text[320];
    // Fill is pixels drawn over pixels on screen: 5,000,000 filled on a 2000 by 1000 screen prints
    // 2.50x. The area is held to at least 1 so that an empty screen can't divide by zero, and
    // snprintf cuts the text to the buffer.
    std::snprintf(text, sizeof text,
                  "Frames p50 %.1f ms  p99 %.1f ms  slow %.0f%%\nFill %.2fx screen  draws %d  switches %d\n"
                  "ms <8:%lld <16:%lld <33:%lld <50:%lld <100:%lld <700:%lld more:%lld",
                  s.p50, s.p99, s.slowShare * 100,
                  drawn.pixelsFilled / double(std::max(1.0f, screen.x * screen.y)), drawn.drawCalls,
                  drawn.textureSwitches, static_cast<long long>(h[0]), static_cast<long long>(h[1]),
                  static_cast<long long>(h[2]), static_cast<long long>(h[3]), static_cast<long long>(h[4]),
                  static_cast<long long>(h[5]), static_cast<long long>(h[6]));
    frameStats_->SetText(text);
}

// The statistics label is kept, so enabling the panel again reuses it.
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

namespace {

void RefList(const nlohmann::json& j, const char* key, std::vector<engine::GameObject*>& list,
             engine::PrefabContext& ctx) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    // The list gets its full size before any reference is resolved, because each callback writes
    // to its own slot by index. An entry that isn't resolved stays null and the later rows keep
    // their positions. The callbacks hold the list by reference, so it must neither move nor
    // shrink until they have run.
    list.assign(it->size(), nullptr);
    for (size_t i = 0; i < it->size(); ++i)
        ctx.RefObject((*it)[i], [&list, i](engine::GameObject* go) { list[i] = go; });
}

}  // namespace

void RegisterDevComponents() {
    engine::RegisterComponent<JudgePanel>(
        "JudgePanel", [](JudgePanel& p, const nlohmann::json& j, engine::PrefabContext& ctx) {
            RefList(j, "texts", p.texts, ctx);
            RefList(j, "selects", p.selects, ctx);
        });
}
