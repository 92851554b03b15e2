// The one place the SDK and the game ask for an advertisement: it covers the screen with the
// "ad loading" view, hands the request to the bridge, and turns the stream of ad events of the
// play into the caller's actions, each run at most once. The game's music pauses while an
// advertisement is on screen.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "sdk/ui/ad_types.h"

namespace sdk {

/// The state of one play: its remaining actions. Several plays may overlap.
class AdPlayback {
public:
    AdPlayback(std::string placement, AdCallbacks callbacks)
        : placement_(std::move(placement)), callbacks_(std::move(callbacks)) {}
    /// One answer of the native side: hides the loading view, pauses or resumes the music, and
    /// runs (and removes) the action for the event named.
    void OnAnswer(const std::string& answer);
    /// Actions not yet run.
    const AdCallbacks& pending() const { return callbacks_; }

private:
    std::string placement_;
    AdCallbacks callbacks_;
};

/// Static entry of advertisements.
class AdModel {
public:
    /// Plays an advertisement; everything comes back through the callbacks.
    static void Play(const std::string& adPlacement, AdType adType, BannerType bannerType,
                     AdCallbacks callbacks);

    /// The game's background music: paused when an advertisement shows, resumed when it closes.
    /// The game sets them (its sound player's PauseBGM and ResumeBGM); empty ones are skipped.
    static inline std::function<void()> pauseMusic;
    static inline std::function<void()> resumeMusic;
};

}  // namespace sdk
