// A player bot for testers and for tuning the level goals: it taps the bubble of the biggest
// group through real pointer events, moves on from the win panel and lets a lost run restart.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

class Bubble;

/// The bot's component, on its own kept object.
class AutoPlayer : public engine::Component {
public:
    const char* TypeName() const override { return "AutoPlayer"; }
    /// Seconds between two taps.
    float interval = 0.9f;

    /// Creates the bot (once).
    static AutoPlayer* Launch();
    /// The bubble whose group is biggest on the current board (null without a group of two).
    static Bubble* BestBubble(int* groupSize = nullptr);
    /// The screen point (pixels, y up) of a world point on the play screen's canvas.
    static engine::Vec2 ScreenPointOf(engine::Vec2 world);
    /// A press and release at a screen point, delivered in the next frame's pointer stage.
    static void Tap(engine::Vec2 screen);

protected:
    void Update() override;

private:
    double next_ = 0;
};
