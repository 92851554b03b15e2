// Feeds the pauses of a running app into the offline-time rule: a resume counts as a new start, so
// the time away is the pause's length, and the box is offered as after a login.
#pragma once
#include "engine/core/component.h"

namespace sdk {

/// On the persistent "OfflineBoxPauseWatch" object.
class OfflineBoxPauseWatch : public engine::Component {
public:
    const char* TypeName() const override { return "OfflineBoxPauseWatch"; }

    /// The watch of the current scene, if any.
    static OfflineBoxPauseWatch* instance;

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    bool simulated_ = false;  // the tester flag has been applied in this run
};

}  // namespace sdk
