/*
 * Fills one friend's row by copying a hidden game line once per game and writing the title and
 * progress into the copy. FindParts looks the children up by name, and both Awake and ShowContent
 * call it, so a row can be filled before it has woken. The row keeps its own copy of the friend
 * for the avatar press.
 */
#include "sdk/social/invite_task/invite_item.h"

#include "engine/core/game_object.h"
#include "engine/io/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/text.h"
#include "sdk/social/invite_task/lumo_invite_task_view.h"

namespace sdk::social {

namespace {

void SetChildText(engine::Transform* row, const char* child, const std::string& text) {
    engine::Transform* t = row->Find(child);
    if (auto* label = t ? t->gameObject()->GetComponent<engine::ui::Text>() : nullptr) label->SetText(text);
}

}  // namespace

std::string InviteGameProgress(const TaskInfo& game) {
    return "<color=#03AE07>" + std::to_string(game.currentLevel) + "</color>/" + std::to_string(game.levels);
}

void InviteItem::Awake() {
    FindParts();
    if (avatar_btn)
        avatar_btn->onClick.AddListener([this] {
            // _taskView stays empty until the first ShowContent, and a press before that does
            // nothing.
            if (_taskView) _taskView->ShowUserId(_info.userId);
        });
}

void InviteItem::FindParts() {
    engine::Transform* t = transform();
    if (!avatar_btn)
        if (engine::Transform* a = t->Find("avatar_btn"))
            avatar_btn = a->gameObject()->GetComponent<engine::ui::Button>();
    if (!task_content) task_content = t->Find("task_content");
    if (!taskItem && task_content && task_content->childCount() > 0)
        taskItem = task_content->GetChild(0)->gameObject();
    // Read once per row, so refilling it starts from the same height instead of adding to the last
    // one.
    if (baseHeight_ < 0 && gameObject()->rectTransform())
        baseHeight_ = gameObject()->rectTransform()->sizeDelta.y;
}

void InviteItem::ShowContent(LumoInviteTaskView* taskView, const InviteFriendInfo& info) {
    FindParts();
    _taskView = taskView;
    _info = info;
    if (!task_content || !taskItem) return;
    // Child 0 is the template and stays; going backwards keeps the remaining indexes valid whether
    // or not Destroy detaches at once.
    for (int i = task_content->childCount() - 1; i >= 1; --i) {
        engine::GameObject* old = task_content->GetChild(i)->gameObject();
        old->SetActive(false);
        engine::Destroy(old);
    }
    taskItem->SetActive(false);
    for (const TaskInfo& game : info.games) {
        engine::GameObject* line = engine::Instantiate(taskItem, task_content);
        if (!line) continue;
        line->SetActive(true);
        SetChildText(line->transform(), "des", game.title);
        SetChildText(line->transform(), "progress", InviteGameProgress(game));
    }
    // A friend with more games than the template holds gets a taller row.
    auto* rt = gameObject()->rectTransform();
    auto* item = taskItem->rectTransform();
    if (rt && item && baseHeight_ > 0) {
        const auto* column =
            task_content->gameObject()->GetComponent<engine::ui::HorizontalOrVerticalLayoutGroup>();
        const float line = item->sizeDelta.y + (column ? column->spacing : 0);
        const int extra = std::max(0, int(info.games.size()) - kGamesPerRow);
        // Five games give extra 2, so a 40-high line with spacing 10 adds 100; three or fewer keep
        // baseHeight_.
        rt->sizeDelta.y = baseHeight_ + line * float(extra);
    }
}

}  // namespace sdk::social
