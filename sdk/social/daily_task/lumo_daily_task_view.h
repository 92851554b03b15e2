// The daily task screen: the days left, the bar with one withdraw marker per tier, and the task
// list (a recycling grid) whose rows claim finished tasks; plus the small guide that leads in.
#pragma once
#include <functional>
#include <string>

#include "sdk/social/daily_task/daily_task_data.h"
#include "sdk/ui/lumo_view.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace sdk {
class LumoScrollGridVertical;
}

namespace sdk::social {

class LumoDailyTaskView;

/// One task row (on the row template; the grid refills it for the task of its cell).
class TaskItem : public engine::Component {
public:
    const char* TypeName() const override { return "TaskItem"; }

    engine::ui::Button* claimBtn = nullptr;
    engine::ui::Image* claimBtnBg = nullptr;
    engine::ui::Image* icon = nullptr;
    engine::ui::Text* taskTitle = nullptr;
    engine::ui::Text* taskProgress = nullptr;
    engine::ui::Text* moneyText = nullptr;
    /// The button's word (claim or finished); hidden while the task runs.
    engine::GameObject* taskBtnText = nullptr;

    /// Shows task `index` of the view's record.
    void ShowContent(LumoDailyTaskView* taskView, int index);

protected:
    void Awake() override;
    void Start() override;

private:
    void OnClaimClick();
    LumoDailyTaskView* _taskView = nullptr;
    int _info = -1;
};

/// One withdraw marker on the bar.
class LineItem : public engine::Component {
public:
    const char* TypeName() const override { return "LineItem"; }

    /// The bar segment after the marker.
    engine::ui::Image* Line = nullptr;
    engine::ui::Text* moneyText = nullptr;
    engine::ui::Button* btn = nullptr;
    /// Shown when the tier cannot be withdrawn.
    engine::GameObject* icon = nullptr;

    void ShowContent(const WithdrawAmount& withdrawAmount, int index, bool showLine,
                     std::function<void(int)> action);

protected:
    void Awake() override;

private:
    std::function<void(int)> _action;
    int _withdrawAmount = -1;
};

/// View of ExtendsSceneType::DailyTask.
class LumoDailyTaskView : public LumoExtendsView {
public:
    const char* TypeName() const override { return "LumoDailyTaskView"; }

    /// Width over which the tier markers are spread.
    static constexpr float kBarWidth = 550;

    engine::ui::Button* closeBtn = nullptr;
    /// The credit card; shown for US-dollar accounts once a tier was withdrawn.
    engine::ui::Button* btn_credit = nullptr;
    engine::ui::Text* remainDaysText = nullptr;
    /// Horizontal fill.
    engine::ui::Image* progress = nullptr;
    engine::Transform* lineItemContent = nullptr;
    engine::GameObject* lineItem = nullptr;
    /// The task list.
    LumoScrollGridVertical* taskItemContent = nullptr;
    engine::GameObject* taskItem = nullptr;
    /// Shown instead of an empty task list.
    engine::GameObject* emptyTips = nullptr;

    /// Rebuilds the bar and the tiers.
    void UpdateProgress();
    void UpdateView();
    /// The record on show (the model's).
    HVData_DailyTask& Record();
    /// The claim of task `index` (from its row).
    void ClaimTask(int index);
    /// The withdraw marker of tier `index`.
    void OnWithdrawClick(int index);
    /// The close button's handler: closes unless locked and reports the page quit.
    void CloseView();
    /// The back key closes the view as its close button does.
    bool OnBackKey() override;

protected:
    void Start() override;

private:
    void UpdateTasks();
    void Refresh();
};

/// View of ExtendsSceneType::DailyTaskGuide.
class LumoDailyTaskGuideView : public LumoExtendsView {
public:
    const char* TypeName() const override { return "LumoDailyTaskGuideView"; }

    /// Closes the guide and opens the daily task.
    engine::ui::Button* btn = nullptr;
    /// Closes the guide only.
    engine::ui::Button* closeBtn = nullptr;

    void OnGoClick();
    void CloseView();

protected:
    void Start() override;
};

}  // namespace sdk::social
