// The in-game log console for testers: while it exists it captures every engine log line into the
// process-wide FrameConst::logList and shows the lines captured since it opened, coloured by type and
// time-stamped, through the recycling grid (only the visible lines have objects). Its buttons clear
// the list, copy it (credentials masked), show and copy the SDK's configuration and login state,
// open the ad-mediation debugger and the SDK demo panel. Three quick taps on the switch close it
// for good ("hv_log_open" = 0).
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/task.h"
#include "sdk/ui/lumo_view.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace sdk {

class LumoScrollGridCell;
class LumoScrollGridVertical;

/// View of scene type Log.
class LumoLog : public LumoView {
public:
    const char* TypeName() const override { return "LumoLog"; }

    /// Stored setting that opens the console at start-up when 1.
    static constexpr const char* kOpenKey = "hv_log_open";
    /// Taps closer together than this count as one quick series (seconds).
    static constexpr double kQuickTap = 0.25;

    /// The open console, or null.
    static LumoLog* Instance;

    /// The panel of lines, buttons and configuration (editor).
    engine::GameObject* logRoot = nullptr;
    /// The recycling grid the lines live in; its cell template is the line template (editor).
    LumoScrollGridVertical* grid = nullptr;
    engine::ui::Button* switchBtn = nullptr;
    engine::ui::Button* clearBtn = nullptr;
    engine::ui::Button* copyBtn = nullptr;
    engine::ui::Text* configText = nullptr;
    engine::ui::Button* configCopyBtn = nullptr;
    engine::ui::Button* showAdDebugBtn = nullptr;
    /// Optional controls (editor): close the console, open the SDK demo panel.
    engine::ui::Button* closeBtn = nullptr;
    engine::ui::Button* demoBtn = nullptr;

    /// Quick taps counted on the switch.
    int click = 0;
    /// Real time (seconds since start-up) of the last switch tap.
    double lastClickTime = -1e300;

    /// The colour of a line of this record type (LogVO::type): red for errors and exceptions,
    /// yellow for warnings, white otherwise.
    static engine::Color LineColor(int type);
    /// The hidden opening gesture (slot machine): stores "hv_log_open" = 1 and opens the console.
    static void OpenByGesture();

    /// Lines this console shows (captured since it opened or was last cleared).
    int LineCount() const;
    /// The text of shown line i (0 is the oldest shown): "yyyy-MM-dd HH:mm:ss " + message.
    std::string LineText(int i) const;

    void SwitchClick();
    void ClearLog();
    void CopyLog();
    void CopyConfig();
    void ShowAdDebug();
    void Close();
    /// The open panel closes as its close button does; folded to its switch the console lets the
    /// key pass to the view under it.
    bool OnBackKey() override;
    /// Rebuilds the configuration text (version, login configuration, share link, login state).
    void ResetConfigInfo();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleLog(const engine::LogEntry& entry);
    void FillLine(LumoScrollGridCell* cell);
    void ShowLines();
    engine::Task RespaceConfig();

    void CaptureOtherThreads();

    engine::LogSubscription subscription_ = 0;
    // Lines logged on other threads (the embedded server's) wait here for the main thread, which
    // alone touches the record list.
    std::thread::id mainThread_;
    std::mutex otherThreadsMutex_;
    std::vector<engine::LogEntry> otherThreads_;
    uint64_t shownFrom_ = 0;  // logList.added() when the console opened or cleared
    bool linesChanged_ = false;
    std::string lineScratch_;
};

/// Registers the console: its component and the show action of scene type Log.
void InstallLogConsoleModule();

}  // namespace sdk
