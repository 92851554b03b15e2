/*
 * Captures engine log lines into a list shared by the whole process and shows the newest part of
 * it through a recycling grid. Main-thread lines go straight into the list, while those from other
 * threads wait in a locked queue that Update empties. Both paths just set linesChanged_, and
 * Update then redraws once for the frame. The shown lines are the tail of the list, counted from
 * shownFrom_, so grid indices must be turned into list indices before a record is read.
 */
#include "sdk/ui/lumo_log.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/prefab.h"
#include "engine/io/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "sdk/core/bridge/platform_util.h"
#include "sdk/core/date_time_text.h"
#include "sdk/core/feature_actions.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/secret_mask.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/login_info.h"
#include "sdk/core/server/share_config.h"
#include "sdk/ui/lumo_scroll_grid_vertical.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/tester_tools.h"

namespace sdk {

LumoLog* LumoLog::Instance = nullptr;

namespace {

constexpr size_t kStampLength = 19;  // "yyyy-MM-dd HH:mm:ss"

void Bind(engine::ui::Button* button, std::function<void()> action) {
    if (button) button->onClick.AddListener(std::move(action));
}

}  // namespace

engine::Color LumoLog::LineColor(int type) {
    if (type == 0 || type == 4) return {1, 0, 0, 1};
    if (type == 2) return {1, 0.92f, 0.016f, 1};
    return engine::Color::White();
}

void LumoLog::OpenByGesture() {
    engine::Settings::SetInt(kOpenKey, 1);
    FeatureActions::Show(SceneType::Log);
}

void LumoLog::Awake() {
    Instance = this;
    // The thread id and the starting count are set before subscribing, because HandleLog compares
    // against mainThread_ from the first line it receives.
    mainThread_ = std::this_thread::get_id();
    shownFrom_ = FrameConst::logList.added();
    subscription_ = engine::Log::Subscribe([this](const engine::LogEntry& e) { HandleLog(e); });
}

void LumoLog::Start() {
    Bind(switchBtn, [this] { SwitchClick(); });
    Bind(clearBtn, [this] { ClearLog(); });
    Bind(copyBtn, [this] { CopyLog(); });
    Bind(configCopyBtn, [this] { CopyConfig(); });
    Bind(showAdDebugBtn, [this] { ShowAdDebug(); });
    Bind(closeBtn, [this] { Close(); });
    if (demoBtn) {
        demoBtn->gameObject()->SetActive(TesterTools::Has(TesterTools::kSdkDemo));
        Bind(demoBtn, [] { TesterTools::Open(TesterTools::kSdkDemo); });
    }
    // The listener is in place before ShowLines builds the cells, so they are filled as they are
    // created.
    if (grid) grid->AddCellListener([this](LumoScrollGridCell* cell) { FillLine(cell); });
    ResetConfigInfo();
    ShowLines();
}

void LumoLog::OnDestroy() {
    // The subscribed lambda holds a bare this, so the subscription must end before the object
    // does.
    engine::Log::Unsubscribe(subscription_);
    subscription_ = 0;
    if (Instance == this) Instance = nullptr;
}

void LumoLog::HandleLog(const engine::LogEntry& entry) {
    // Another thread may touch nothing but the queue here: logList and linesChanged_ have no lock
    // and belong to the main thread.
    if (std::this_thread::get_id() != mainThread_) {
        std::lock_guard lock(otherThreadsMutex_);
        otherThreads_.push_back(entry);
        return;
    }
    // Capture only: the grid catches up once per frame, however many lines arrive.
    FrameConst::logList.Add(entry.type, entry.message, entry.stackTrace);
    linesChanged_ = true;
}

void LumoLog::CaptureOtherThreads() {
    std::vector<engine::LogEntry> waiting;
    {
        std::lock_guard lock(otherThreadsMutex_);
        if (otherThreads_.empty()) return;
        // Swapping the queue out keeps the lock short, so logging threads need not wait while the
        // records are added. These lines land behind main-thread lines already captured, even if
        // they were logged earlier.
        waiting.swap(otherThreads_);
    }
    for (const engine::LogEntry& e : waiting) FrameConst::logList.Add(e.type, e.message, e.stackTrace);
    linesChanged_ = true;
}

void LumoLog::Update() {
    CaptureOtherThreads();
    if (linesChanged_) ShowLines();
}

// Takes the smaller of what the list holds and what was added since shownFrom_. With shownFrom_
// 40, added() 100 and size() 50, the result is min(50, 60) = 50, so an index never reaches before
// the list's start.
int LumoLog::LineCount() const {
    const LogList& store = FrameConst::logList;
    return int(std::min<uint64_t>(uint64_t(store.size()), store.added() - shownFrom_));
}

std::string LumoLog::LineText(int i) const {
    const LogList& store = FrameConst::logList;
    const LogVO& record = store[store.size() - LineCount() + i];
    return LocalDateTimeText(record.unixTime).substr(0, kStampLength) + " " + record.message;
}

void LumoLog::FillLine(LumoScrollGridCell* cell) {
    const int count = LineCount();
    // The grid works with the count from the last ShowLines, which can be larger than the present
    // one after the shared list was emptied elsewhere; such a cell is left as it is.
    if (cell->index() >= count) return;
    auto* text = cell->gameObject()->GetComponentInChildren<engine::ui::Text>();
    if (!text) return;
    const LogList& store = FrameConst::logList;
    const LogVO& record = store[store.size() - count + cell->index()];
    // The member string is reused so that refilling cells during a scroll can keep its buffer
    // instead of allocating a new one per line.
    lineScratch_.assign(LocalDateTimeText(record.unixTime), 0, kStampLength);
    lineScratch_ += ' ';
    lineScratch_ += record.message;
    text->SetText(lineScratch_);
    text->color = LineColor(record.type);
}

void LumoLog::ShowLines() {
    linesChanged_ = false;
    if (!grid) return;
    engine::ui::ScrollRect* scroll = grid->scrollRect;
    // Follow the newest line unless the tester has scrolled up to read.
    const bool follow = !scroll || scroll->verticalNormalizedPosition() <= 0.01f;
    // The follow test above has to come first, since a new cell count changes the content height
    // and with it the normalised position.
    grid->SetCellCount(LineCount());
    // scrollRect is read again because the grid creates it inside its first SetCellCount; the copy
    // taken above is still null on that first call.
    if (follow && grid->scrollRect) grid->scrollRect->SetVerticalNormalizedPosition(0);
}

void LumoLog::SwitchClick() {
    const double now = engine::Time::realtimeSinceStartup();
    // Taps are measured from the previous tap, not from the first. The first tap sets click to 1,
    // a quick second one finds 1 and raises it to 2, and a quick third finds 2 and closes the
    // console. The first two also fold and unfold the panel, and a slow tap starts the series
    // again at 1.
    if (now - lastClickTime <= kQuickTap) {
        if (click++ >= 2) {
            click = 0;
            engine::Settings::SetInt(kOpenKey, 0);
            Close();
            return;
        }
    } else {
        click = 1;
    }
    lastClickTime = now;
    if (logRoot) logRoot->SetActive(!logRoot->activeSelf());
    ResetConfigInfo();
}

void LumoLog::ClearLog() {
    FrameConst::logList.clear();
    // Moving the mark along with the clearing makes the shown count start again from 0.
    shownFrom_ = FrameConst::logList.added();
    ShowLines();
}

void LumoLog::CopyLog() {
    // This copies from the shared list itself, so shownFrom_ does not limit it to the lines on
    // show.
    PlatformUtil::GetInstance().CopyToClipBoard(FrameConst::logList.CopyText());
}

void LumoLog::CopyConfig() {
    if (configText) PlatformUtil::GetInstance().CopyToClipBoard(SecretMask::Mask(configText->text()));
}

void LumoLog::ShowAdDebug() {
    PlatformUtil::GetInstance().ShowMediationDebugger();
}

void LumoLog::Close() {
    if (!isLockView) Destroy();
}

bool LumoLog::OnBackKey() {
    if (logRoot && !logRoot->activeSelf()) return false;
    return LumoView::OnBackKey();
}

// Share settings and login data may both be absent: the link is then left empty, and a red line
// stands in for the login details.
void LumoLog::ResetConfigInfo() {
    if (!configText) return;
    const SDKConfig& config = SDKConfig::Instance();
    std::string info = "<color=#00FF00>SDK版本</color>: " + config.SDK_VERSION +
                       " \n<color=#00FF00>配置信息</color>: " + LoginConfigJson(config.loginConfig) +
                       " \n<color=#00FF00>oneLink</color>: " +
                       (ShareSource::config ? ShareSource::config->OneLinkId_Android : std::string()) + " \n";
    if (FrameConst::loginInfo)
        info += "<color=#00FF00>登陆信息</color>: " + MaskedLoginInfoJson(*FrameConst::loginInfo) + " \n";
    else
        info += "<color=#FF0000>未登录或登陆失败</color>\n";
    // The configuration carries the mediation key and the login the device id: masked as in the log.
    configText->SetText(SecretMask::Mask(info));
    StartCoroutine(RespaceConfig());
}

// Runs 0.1 seconds after the text was set and changes the spacing of the layout group on the
// label's parent; without a parent or a group it does nothing.
engine::Task LumoLog::RespaceConfig() {
    co_await engine::WaitForSeconds{0.1f};
    if (!configText) co_return;
    engine::Transform* parent = configText->transform()->parent();
    if (auto* group =
            parent ? parent->gameObject()->GetComponent<engine::ui::VerticalLayoutGroup>() : nullptr)
        group->SetSpacing(1);
}

void InstallLogConsoleModule() {
    engine::RegisterComponent<LumoLog>("LumoLog",
                                       [](LumoLog& v, const nlohmann::json& j, engine::PrefabContext& ctx) {
                                           ctx.RefIf(j, "logRoot", v.logRoot);
                                           ctx.RefIf(j, "grid", v.grid);
                                           ctx.RefIf(j, "switchBtn", v.switchBtn);
                                           ctx.RefIf(j, "clearBtn", v.clearBtn);
                                           ctx.RefIf(j, "copyBtn", v.copyBtn);
                                           ctx.RefIf(j, "configText", v.configText);
                                           ctx.RefIf(j, "configCopyBtn", v.configCopyBtn);
                                           ctx.RefIf(j, "showAdDebugBtn", v.showAdDebugBtn);
                                           ctx.RefIf(j, "closeBtn", v.closeBtn);
                                           ctx.RefIf(j, "demoBtn", v.demoBtn);
                                       });
    // The line list and the tester tools are process-wide and outlive the view, so they are
    // emptied by the state reset and not by OnDestroy.
    engine::RegisterStateReset("sdk.ui.log", [] {
        FrameConst::logList.clear();
        TesterTools::Clear();
    });
    FeatureActions::SetShow(SceneType::Log,
                            [] { SDKUIManager::Instance().ShowView(SceneType::Log, nullptr); });
}

}  // namespace sdk
