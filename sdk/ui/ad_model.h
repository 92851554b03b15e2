// The one place the SDK and the game ask for an advertisement: it covers the screen with the
// "ad loading" view, hands the request to the bridge, and turns the stream of ad events of the
// play into the caller's actions, each run at most once. The game's music pauses while an
// advertisement is on screen.
#pragma once
#include <functional>
#include <memory>
#include <set>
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
    /// The play has ended (closed, or failed to load or show).
    bool ended() const { return ended_; }

private:
    bool ended_ = false;
    std::string placement_;
    AdCallbacks callbacks_;
};

/// Static entry of advertisements.
class AdModel {
public:
    /// Plays an advertisement; everything comes back through the callbacks.
    static void Play(const std::string& adPlacement, AdType adType, BannerType bannerType,
                     AdCallbacks callbacks);
    /// Plays a rewarded advertisement: watched (played or rewarded) and closed runs watched, a load
    /// or show failure or a close before the end runs notWatched; either runs once.
    static void PlayRewarded(const std::string& adPlacement, std::function<void()> watched,
                             std::function<void()> notWatched);
    /// Plays asked for and not yet ended (a play whose bridge dropped its answer no longer counts).
    static int Playing();

    /// The game's background music: paused when an advertisement shows, resumed when it closes.
    /// The game sets them (its sound player's PauseBGM and ResumeBGM); empty ones are skipped.
    static inline std::function<void()> pauseMusic;
    /// Marks a placement whose caller pays on "close", watched to the end or not, so a simulated
    /// advertisement can say its skip keeps the reward.
    static void SetSkipPays(const std::string& adPlacement, bool pays);
    /// Whether a skip of this placement's advertisement still pays (false unless marked).
    static bool SkipPays(const std::string& adPlacement);
    /// Forgets every mark (state reset).
    static void ClearSkipPays();
    static inline std::function<void()> resumeMusic;
};

}  // namespace sdk
