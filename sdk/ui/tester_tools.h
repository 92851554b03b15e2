// Testers' screens the log console can open (the SDK demo panel), by name. A tools module registers
// its screen when installed; the console offers only what is registered.
#pragma once
#include <functional>
#include <string>

namespace sdk {

/// Named testers' screens.
class TesterTools {
public:
    /// The name of the SDK demo panel.
    static constexpr const char* kSdkDemo = "sdk_demo";
    /// Registers (again: replaces; an empty action removes) the opener of a screen.
    static void Register(const std::string& name, std::function<void()> open);
    /// Opens a screen; false when none is registered under the name.
    static bool Open(const std::string& name);
    /// Whether a screen is registered.
    static bool Has(const std::string& name);
    /// Forgets every screen (the process state reset).
    static void Clear();
};

}  // namespace sdk
