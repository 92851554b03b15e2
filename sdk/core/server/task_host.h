// Where the SDK's request tasks run: the coroutine runner of the SDK root while it lives.
#pragma once
#include "engine/core/task.h"

namespace engine {
class Component;
}

namespace sdk {

/// The component whose coroutines host request tasks; none means tasks run unhosted.
class TaskHost {
public:
    /// Sets the hosting component (the SDK root at Awake, null at its destruction).
    static void Set(engine::Component* host);
    /// The hosting component, or null.
    static engine::Component* Get();
    /// Starts a task on the host's runner, or unhosted when there is none.
    static engine::TaskHandle Run(engine::Task task);
};

}  // namespace sdk
