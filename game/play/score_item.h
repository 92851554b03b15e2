// The flying score label: flies to the score display, then counts its points into the running
// total a few per frame.
#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

/// "+N" label made by UIGame::CreatScoreText from the template GameManager::scoreText.
class ScoreItem : public engine::Component {
public:
    const char* TypeName() const override { return "ScoreItem"; }

    engine::Ref<engine::Transform> scorePosition;  // where the label flies to
    engine::ui::Text* scoreText = nullptr;         // shows "+" and the points
    int score = 0;                                 // points still to count in
    int flyScore = 5;                              // points counted in per frame
    /// Set by the screen that made the label: after each step counted into the running total.
    std::function<void()> onCount;

    /// Labels alive now (the level end waits until none is left).
    static int LiveCount();
    /// Distance (world units) from the score display at which counting starts.
    static constexpr float kArriveDistance = 0.2f;
    /// Seconds of the flight.
    static constexpr float kFlightTime = 1;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool counted_ = false;  // kept in LiveCount until destroyed
};

/// Registers ScoreItem with the prefab loader.
void RegisterScoreItemComponents();
