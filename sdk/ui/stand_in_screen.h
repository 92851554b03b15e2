// A desktop stand-in for a screen the phone's native side shows (the advertisement, the withdrawal
// page). The testers' tools list the live ones beside the SDK's views without knowing their types,
// so nothing outside the desktop build names them.
#pragma once
#include <vector>

namespace engine {
class GameObject;
}

namespace sdk {

/// Mixed into a stand-in screen's component; it is listed from construction to destruction.
class StandInScreen {
public:
    StandInScreen(const StandInScreen&) = delete;
    StandInScreen& operator=(const StandInScreen&) = delete;

    /// The name the tools know the screen by ("advertisement", "withdraw_page").
    virtual const char* ScreenName() const = 0;
    /// The object the screen is drawn under.
    virtual engine::GameObject* ScreenObject() const = 0;
    /// Waiting for something a tap cannot hurry (a countdown, a request).
    virtual bool ScreenBusy() const = 0;

    /// The stand-ins alive now, oldest first.
    static const std::vector<StandInScreen*>& Live();

protected:
    StandInScreen();
    virtual ~StandInScreen();
};

}  // namespace sdk
