// Per-frame waits: plain delays and condition waits with a time limit, counted on scaled time.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"

namespace foundation {

/// One wait.
struct WaitBundle {
    int uuid = 0;
    std::function<void()> onCompleted;
    std::function<void()> onFailed;
    std::function<bool()> condition;
    float curTime = 0;    // seconds left for a condition wait
    float awaitTime = 0;  // seconds left for a plain delay
    int type = 0;         // 0 plain delay, 1 condition wait
};

/// The wait counter: a lazily created component on its own host object, kept across scene loads.
class WaitTool : public engine::Component {
public:
    /// The instance, created on first use.
    static WaitTool& I();

    /// A plain delay of awaitTime seconds; returns the key it was filed under.
    int AddWait(std::function<void()> onComplete, float awaitTime);
    /// A condition wait under the caller's key; a key already waiting is ignored.
    void AddWait(int uuid, std::function<void()> onComplete, std::function<void()> onFailed,
                 std::function<bool()> condition, float maxTime);

    /// Optional; runs every frame before the waits are counted.
    std::function<void()> onUpdate;
    /// Ids finished in the current frame.
    std::vector<int> listPreRemove;
    /// Waits being counted, in the order they arrived (keyed by uuid).
    std::vector<WaitBundle> dicWaitBundle;
    /// Waits added since the last frame.
    std::vector<WaitBundle> dicWaitTempBundle;

    /// True when the key is in either table.
    bool IsWaiting(int uuid) const;
    /// One frame's step with the frame's scaled delta; Update calls it.
    void Step(float deltaTime);

    const char* TypeName() const override { return "WaitTool"; }

protected:
    void Update() override;
};

}  // namespace foundation
