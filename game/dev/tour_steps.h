// The steps of the screen tour: wait for a screen (at most a number of frames), saying no to SDK
// popups the step is not looking for, let it settle, write `<name>.png`; a screen not reached fails
// the tour with a log line naming it and a non-zero exit code. A new screen is one Reach line.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/task.h"

/// How one step waits.
struct StepOptions {
    /// Run every pokeEvery frames while the screen is not reached and no SDK popup covers the game
    /// (a tap that leads there, an opener of the SDK).
    std::function<void()> poke;
    int pokeEvery = 30;
    /// Frames the step may wait (60 a second: the tour runs on the stepped clock).
    int limit = 60 * 30;
    /// Seconds the screen is left to settle (its opening animation) before the shot.
    float settle = 0.8f;
    /// SDK screens the step leaves open (the box being claimed while the step waits for its
    /// settlement); every other covering SDK screen gets its no-thanks tap.
    std::vector<std::string> keep;
};

/// The tour's step runner; lives as long as the tour's coroutine.
class TourSteps {
public:
    explicit TourSteps(std::string folder) : folder_(std::move(folder)) {}

    /// Waits until reached() holds, settles and writes `<name>.png`; fails the tour otherwise.
    engine::Task Reach(std::string name, std::function<bool()> reached, StepOptions options = {});
    /// The same without a shot: a screen passed on the way ("menu again").
    engine::Task Await(std::string what, std::function<bool()> reached, StepOptions options = {});
    /// A shot taken by a part of the tour that times its own steps: written when shown holds, else
    /// the tour fails naming the screen.
    void Shoot(const std::string& name, bool shown);
    /// Checks that every shot was written, logs the result and quits (0, or 1 naming a missing file).
    engine::Task Finish();

    /// The folder the shots go to.
    const std::string& folder() const { return folder_; }
    /// Names of the screens shot so far.
    const std::vector<std::string>& shots() const { return shots_; }

private:
    engine::Task Wait(const std::string& what, std::function<bool()> reached, const StepOptions& options);
    void Fail(const std::string& why);

    std::string folder_;
    std::vector<std::string> shots_;
    bool failed_ = false;
};

/// A wait of whole frames.
engine::Task WaitFrames(int n);
