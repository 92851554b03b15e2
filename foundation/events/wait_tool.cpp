/*
 * Counts waits down on a component that is created on first use. Both AddWait forms file into the
 * pending table; Step runs onUpdate, moves the pending waits into the main table, counts each down
 * and calls its callback, then erases the finished keys in one go. That erase goes by uuid alone,
 * so a key must be unique across both tables, which is why both AddWait forms check IsWaiting.
 */
#include "foundation/events/wait_tool.h"

#include <algorithm>
#include <random>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace foundation {
namespace {

engine::Ref<WaitTool>& Instance() {
    static engine::Ref<WaitTool> ref;
    return ref;
}

bool Contains(const std::vector<WaitBundle>& table, int uuid) {
    return std::any_of(table.begin(), table.end(), [uuid](const WaitBundle& w) { return w.uuid == uuid; });
}

}  // namespace

WaitTool& WaitTool::I() {
    auto& ref = Instance();
    if (!ref) {
        auto* go = engine::GameObject::Create("WaitTool");
        go->DontDestroyOnLoad();
        ref = go->AddComponent<WaitTool>();
    }
    return *ref;
}

bool WaitTool::IsWaiting(int uuid) const {
    return Contains(dicWaitBundle, uuid) || Contains(dicWaitTempBundle, uuid);
}

int WaitTool::AddWait(std::function<void()> onComplete, float awaitTime) {
    static std::minstd_rand random(20240601u);
    std::uniform_int_distribution<unsigned> pick(0, 9999);
    // The key starts from the callback's kind and is pushed on until it is free.
    unsigned key = unsigned(std::hash<std::string_view>{}(onComplete ? onComplete.target_type().name() : ""));
    // Each round adds a draw of 0 to 9999 to the last key: from 5000 a draw of 17 gives 5017, and
    // if that is waiting a draw of 200 gives 5217.
    do key += pick(random);
    while (IsWaiting(int(key)));
    WaitBundle w;
    w.uuid = int(key);
    w.onCompleted = std::move(onComplete);
    w.awaitTime = awaitTime;
    w.type = 0;
    dicWaitTempBundle.push_back(std::move(w));
    return int(key);
}

void WaitTool::AddWait(int uuid, std::function<void()> onComplete, std::function<void()> onFailed,
                       std::function<bool()> condition, float maxTime) {
    // This also drops a wait filed under a key from that key's own callback, since the key leaves
    // the table only at the end of Step.
    if (IsWaiting(uuid)) return;
    WaitBundle w;
    w.uuid = uuid;
    w.onCompleted = std::move(onComplete);
    w.onFailed = std::move(onFailed);
    w.condition = std::move(condition);
    w.curTime = maxTime;
    w.type = 1;
    dicWaitTempBundle.push_back(std::move(w));
}

void WaitTool::Update() {
    Step(engine::Time::deltaTime());
}

void WaitTool::Step(float deltaTime) {
    // Runs before the merge, so waits it adds are counted in this same step.
    if (onUpdate) onUpdate();
    for (auto& w : dicWaitTempBundle) dicWaitBundle.push_back(std::move(w));
    dicWaitTempBundle.clear();
    // Callbacks may add waits: they land in the pending table, so this walk's table stays put.
    for (size_t i = 0; i < dicWaitBundle.size(); ++i) {
        WaitBundle& w = dicWaitBundle[i];
        if (w.type == 0) {
            w.awaitTime -= deltaTime;
            if (w.awaitTime <= 0) {
                listPreRemove.push_back(w.uuid);
                if (w.onCompleted) w.onCompleted();
            }
        } else {
            w.curTime -= deltaTime;
            // The condition is asked before the limit is checked, so one that turns true in the
            // last frame still completes. With maxTime 1 and steps of 0.4 the time left goes 0.6,
            // 0.2, -0.2, and the third step is the last.
            if (w.condition && w.condition()) {
                listPreRemove.push_back(w.uuid);
                if (w.onCompleted) w.onCompleted();
            } else if (w.curTime <= 0) {
                listPreRemove.push_back(w.uuid);
                if (w.onFailed) w.onFailed();
            }
        }
    }
    std::erase_if(dicWaitBundle, [this](const WaitBundle& w) {
        return std::find(listPreRemove.begin(), listPreRemove.end(), w.uuid) != listPreRemove.end();
    });
    listPreRemove.clear();
}

}  // namespace foundation
