// A player bot for testers and for tuning the level goals: it taps the bubble of the biggest
// group through real pointer events, moves on from the win panel and lets a lost run restart.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

class Bubble;

/// Which group the bot taps.
enum class AutoPolicy { Biggest, Smallest };

/// The bot's component, on its own kept object.
class AutoPlayer : public engine::Component {
public:
    const char* TypeName() const override { return "AutoPlayer"; }
    /// Seconds between two taps.
    float interval = 0.9f;
    /// Share of the interval varied at random per tap (0: fixed), so seeded runs differ on fixed boards.
    float jitter = 0;
    /// The group the bot taps: the biggest (a good player) or the smallest of two or more (a careless one).
    AutoPolicy policy = AutoPolicy::Biggest;
    /// Quit the app after this many level ends (0: play on).
    int levelsToPlay = 0;

    /// Creates the bot (once).
    static AutoPlayer* Launch();
    /// The bubble whose group is biggest on the current board (null without a group of two).
    static Bubble* BestBubble(int* groupSize = nullptr);
    /// The bubble of the biggest or the smallest group of two or more (null without one).
    static Bubble* PickBubble(AutoPolicy policy, int* groupSize = nullptr);
    /// The screen point (pixels, y up) of a world point on the play screen's canvas.
    static engine::Vec2 ScreenPointOf(engine::Vec2 world);
    /// A press and release at a screen point, delivered in the next frame's pointer stage (call it
    /// between frames: the frame's end clears the pointer queue).
    static void Tap(engine::Vec2 screen);
    /// The same from inside a frame: the tap is pushed at the start of the next one.
    static void QueueTap(engine::Vec2 screen);
    /// Queues a tap on the centre of a widget's rectangle.
    static void QueueTapOn(engine::Component* widget);

    void Update() override;

private:
    void WatchLevel();
    double next_ = 0;
    int watchedScreen_ = 0;  // instance id of the play screen being watched
    int startScore_ = 0;
    bool reported_ = false;
    int levelsEnded_ = 0;
};
