// What the SDK root and the login hand to parts built above the core (views, audio, features).
// Each hook may be empty; the core then skips that step.
#pragma once
#include <functional>

namespace engine {
struct Camera;
}

namespace sdk {

/// Settable steps of start-up and login that belong to the view, audio and feature layers.
struct SDKHooks {
    /// Hands SDKGaming's uiCamera to the view manager.
    static inline std::function<void(engine::Camera*)> setUiCamera;
    /// Shows the log console view unless it is showing.
    static inline std::function<void()> showLogView;
    /// Creates the persistent "AudioManager" object with the SDK audio component.
    static inline std::function<void()> createAudioManager;
    /// Shows the offline box or the sign-in view after login, without a listener.
    static inline std::function<void()> autoShowOfflineBox;
    static inline std::function<void()> autoShowSignIn;
    /// Opens the rate guide view.
    static inline std::function<void()> openRateGuide;
};

}  // namespace sdk
