#include "engine/core/process_state.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

std::vector<std::pair<std::string, std::function<void()>>>& Resets() {
    static std::vector<std::pair<std::string, std::function<void()>>> resets;
    return resets;
}

}  // namespace

void RegisterStateReset(const std::string& name, std::function<void()> reset) {
    for (auto& entry : Resets())
        if (entry.first == name) {
            entry.second = std::move(reset);
            return;
        }
    Resets().emplace_back(name, std::move(reset));
}

void ResetProcessState() {
    // A reset may register another (a module installed again): run over a snapshot.
    const auto snapshot = Resets();
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        if (it->second) it->second();
}

}  // namespace engine
