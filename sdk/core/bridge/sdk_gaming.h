// The reward SDK's root component: hosts the request tasks, routes the native side's messages to
// waiting callbacks, pumps the timer service and the web client, and records start and pause times.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/task.h"
#include "engine/platform/jni/java_message_queue.h"
#include "sdk/core/server/sdk_tool.h"

namespace engine {
struct Camera;
}

namespace sdk {

/// One per process, on a root object kept across scene loads (see Create).
class SDKGaming : public engine::Component {
public:
    /// The single instance while it lives.
    static SDKGaming* instance;

    /// Camera for SDK views, handed to the view manager at start.
    engine::Camera* uiCamera = nullptr;
    /// Waiting callbacks by identifier; entries stay (ads answer several times on one identifier).
    std::unordered_map<std::string, TextCallback> callbackDic;
    /// Last identifier handed out.
    int callIdentifier = 0;

    /// Makes the root object (named as the native side addresses it) with this component.
    static SDKGaming* Create();
    /// Adds a step the root runs at its Awake, after its own set-up (the view layer hands over the
    /// camera and creates the audio object); adding a name again replaces its step.
    static void AddStartStep(const std::string& name, std::function<void(SDKGaming&)> step);
    /// Starts a task on the instance's runner, or unhosted when there is none.
    static engine::TaskHandle Run(engine::Task task);

    /// Stores the callback under the next identifier and returns it ("1" first). A callback marked
    /// as carrying credentials has every data piece of its messages masked in the log.
    std::string bindCallBack(TextCallback callback, bool carriesCredentials = false);
    /// Entry for native messages "<identifier>|<payload>": logs them masked and calls the callback.
    void SDKCallBack(const std::string& msgName);
    /// Opens the log console.
    void ShowLogView();
    /// Hands queued bridge messages for this object to SDKCallBack (done every frame).
    void DrainNativeMessages();

    const char* TypeName() const override { return "SDKGaming"; }

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    std::unordered_set<std::string> credentialIdentifiers_;
    std::vector<engine::platform::JavaMessage> drained_;
    engine::HookId pollHook_ = 0;
};

/// The local date-time as stored under the start and pause keys.
std::string NowDateTimeText();

}  // namespace sdk
