/*
 * Gives a component its view of the owning GameObject, its enable switch and its coroutine calls,
 * which go to Tasks with the component as host. SetEnabled shares onEnabledCalled_ with
 * GameObject's Activate and Deactivate, and that flag keeps OnEnable and OnDisable paired
 * whichever side triggers them.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/task.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

RectTransform* Component::rectTransform() const {
    return gameObject_ ? gameObject_->rectTransform() : nullptr;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (IsTransform() || on == enabled_) return;
    enabled_ = on;
    // On an inactive object only the flag changes; Activate reads enabled_ later and sends
    // OnEnable then.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    Scene* scene = gameObject_->scene();
    if (on && !onEnabledCalled_) {
        onEnabledCalled_ = true;
        if (scene) scene->Register(this);
        OnEnable();
    } else if (!on && onEnabledCalled_) {
        onEnabledCalled_ = false;
        if (scene) scene->Unregister(this);
        OnDisable();
    }
}

TaskHandle Component::StartCoroutine(Task task) {
    // Only the object has to be active: a disabled component can still host a coroutine.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning(std::string("StartCoroutine: ") + (gameObject_ ? gameObject_->name() : "?") +
                     " is inactive; activate it before starting a task on it");
        return {};
    }
    return Tasks::Start(this, std::move(task));
}

void Component::StopCoroutine(const TaskHandle& handle) {
    Tasks::Stop(handle);
}

void Component::StopAllCoroutines() {
    Tasks::StopAllFor(this);
}

}  // namespace engine
