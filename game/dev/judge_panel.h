// The diagnostics panel for testers: what the reward layer's login answered (product, country,
// version, account creation, the audit switch and the feature switches).
#pragma once
#include <vector>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

/// The diagnostics panel: the login configuration and the frame figures, filled while it is enabled.
class JudgePanel : public engine::Component {
public:
    const char* TypeName() const override { return "JudgePanel"; }
    std::vector<engine::GameObject*> texts;    // five rows, a label in each first child
    std::vector<engine::GameObject*> selects;  // nine rows, each with a toggle and its label

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Refreshes the frame figures (times, histogram, fill, draw calls) twice a second.
    void Update() override;

private:
    engine::ui::Text* frameStats_ = nullptr;
    int sinceStats_ = 0;
};

/// Registers the tester tools' components with the prefab loader.
void RegisterDevComponents();
