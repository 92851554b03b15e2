// One coin counter of the play screen's top bar, and the only writer of its label: it jumps to a
// balance shown at once and counts to a balance that changed.
#pragma once
#include "engine/tween/tween.h"

namespace engine {
class Object;
namespace ui {
class Text;
}
}  // namespace engine

/// A counter label with the value it shows.
class CoinCounter {
public:
    /// The label it writes (may be null: nothing is written) and the object its count dies with.
    void Bind(engine::ui::Text* label, engine::Object* owner);
    /// Shows value at once, stopping a count that runs.
    void Set(float value);
    /// Counts from the value shown last to value in kCountSeconds; nothing when it is the same.
    void CountTo(float value);
    /// The value shown last (the end of a running count).
    float value() const { return value_; }

    /// Length of a count.
    static constexpr float kCountSeconds = 1.5f;

private:
    engine::ui::Text* label_ = nullptr;
    engine::Object* owner_ = nullptr;
    float value_ = 0;
    engine::Tween count_;
};
