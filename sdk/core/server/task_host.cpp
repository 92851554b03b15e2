/*
 * Keeps one process-wide pointer that does not own its component; it must be cleared before the
 * component dies, because Run dereferences it.
 */
#include "sdk/core/server/task_host.h"

#include "engine/core/component.h"

namespace sdk {

namespace {
engine::Component* host = nullptr;
}

void TaskHost::Set(engine::Component* component) {
    host = component;
}

engine::Component* TaskHost::Get() {
    return host;
}

engine::TaskHandle TaskHost::Run(engine::Task task) {
    if (host) return host->StartCoroutine(std::move(task));
    return engine::Tasks::Start(nullptr, std::move(task));
}

}  // namespace sdk
