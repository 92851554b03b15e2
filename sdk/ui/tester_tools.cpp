/*
 * Keeps one process-wide map from a screen's name to the action that opens it; registering,
 * opening, asking and clearing all go through that map.
 */
#include "sdk/ui/tester_tools.h"

#include <map>

namespace sdk {

namespace {

// Built on the first call, so a registration made during static initialisation already finds a
// constructed map.
std::map<std::string, std::function<void()>>& Tools() {
    static std::map<std::string, std::function<void()>> tools;
    return tools;
}

}  // namespace

void TesterTools::Register(const std::string& name, std::function<void()> open) {
    if (open)
        Tools()[name] = std::move(open);
    else
        Tools().erase(name);
}

bool TesterTools::Open(const std::string& name) {
    auto it = Tools().find(name);
    if (it == Tools().end()) return false;
    auto open = it->second;  // the screen may register again while opening
    open();
    return true;
}

bool TesterTools::Has(const std::string& name) {
    return Tools().count(name) != 0;
}

void TesterTools::Clear() {
    Tools().clear();
}

}  // namespace sdk
