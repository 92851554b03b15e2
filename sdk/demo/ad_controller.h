// The SDK demo panel for testers: one button per SDK operation, each run against the configured
// server (the in-process sandbox on desktop) with its result written to the log and the panel's
// status line. A feature that is not part of this build answers "not built".
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class InputField;
class Text;
class Toggle;
}  // namespace engine::ui

namespace sdk {

/// One operation the panel offers.
struct DemoOperation {
    std::string name;
    std::function<void()> run;
};

/// The panel (on the root of its prefab).
class ADController : public engine::Component {
public:
    const char* TypeName() const override { return "ADController"; }

    /// Stored setting holding the assist access code (tester controls of the server).
    static constexpr const char* kAssistCodeKey = "sdk_assist_code";
    /// What the log says when an operation's feature is not in this build.
    static constexpr const char* kNotBuilt = "not built";

    /// The open panel, or null.
    static ADController* Instance;
    /// Opens the panel over everything (again: brings it back); false when its prefab is missing.
    static bool Open();
    /// Every operation, in the panel's order.
    static const std::vector<DemoOperation>& Operations();
    /// Runs an operation by name; false when there is none.
    static bool Run(const std::string& name);
    /// Writes an operation's result to the log ("[SDK demo] name: result") and the status line.
    static void Result(const std::string& name, const std::string& result);

    /// Layout references (editor).
    engine::ui::Text* userIdText = nullptr;
    engine::ui::Text* coinTxt = nullptr;
    engine::ui::Text* cashTxt = nullptr;
    engine::ui::Text* statusText = nullptr;
    engine::ui::InputField* countryInput = nullptr;
    engine::ui::InputField* offlineInternal = nullptr;
    engine::ui::InputField* prdidInput = nullptr;
    engine::ui::InputField* versionInput = nullptr;
    engine::ui::Toggle* debugToggle = nullptr;
    engine::ui::Toggle* newAccountToggle = nullptr;
    engine::Transform* buttonParent = nullptr;
    engine::GameObject* buttonTemplate = nullptr;
    engine::ui::Button* closeBtn = nullptr;

    /// The country typed into the country field.
    static std::string countryCode;

    /// Offline interval field: an integer becomes the offline box's interval; anything else is refused.
    static void SetOfflineInterval(const std::string& text);
    /// Product field: the login configuration's product id.
    static void SetPrdid(const std::string& text);
    /// Version field (integers only): the login configuration's version.
    static void SetVersion(const std::string& text);
    /// Balance notifications: currency 0 to cashTxt, currency 1 to coinTxt (in currency format).
    void CurrencyUpdate(const std::string& sysCode, double amount);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

/// Registers the panel's component and its opener with the testers' tools.
void InstallDemoModule();

}  // namespace sdk
