/*
 * Keeps the SDK's root object, which connects the engine's frame to the rest of the SDK and
 * returns native answers to their callbacks. bindCallBack files a callback under a new identifier;
 * the answer comes back as "identifier|payload", either from the Java message queue that Update
 * drains or by a direct call to SDKCallBack. Awake publishes the instance and the task host before
 * the start steps run, because those may bind callbacks or start tasks. OnDestroy takes both back.
 */
#include "sdk/core/bridge/sdk_gaming.h"

#include "localisation/languages_tool.h"

#include "engine/core/game_object.h"
#include "engine/io/settings.h"
#include "engine/net/http_client.h"
#include "foundation/timer/timer_manager.h"
#include "foundation/util/double_extensions.h"
#include "sdk/core/bridge/callback_message.h"
#include "sdk/core/bridge/platform_util.h"
#include "sdk/core/date_time_text.h"
#include "sdk/core/feature_actions.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/secret_mask.h"
#include "sdk/core/server/frame_const.h"
#include "sdk/core/server/task_host.h"

namespace sdk {

// Null before Awake and after the current root's OnDestroy, so users have to test it.
SDKGaming* SDKGaming::instance = nullptr;

std::string NowDateTimeText() {
    return LocalDateTimeText();
}

SDKGaming* SDKGaming::Create() {
    // The name is also an address: DrainNativeMessages accepts only messages sent to this object's
    // name, so the native side must use the same one.
    const std::string& name = SDKConfig::Instance().androidBridge.receiverObjectName;
    engine::GameObject* root = engine::GameObject::Create(name.empty() ? "SDKGaming" : name);
    return root->AddComponent<SDKGaming>();
}

namespace {

// In the order they were first added.
std::vector<std::pair<std::string, std::function<void(SDKGaming&)>>>& StartStepList() {
    // A static inside the function is made on first use, so steps can be added even while other
    // statics are being initialised.
    static std::vector<std::pair<std::string, std::function<void(SDKGaming&)>>> steps;
    return steps;
}

}  // namespace

// Adding a known name replaces its step but keeps its place: A, B and then a new A run as new A,
// B. A step added after Awake waits for the next root.
void SDKGaming::AddStartStep(const std::string& name, std::function<void(SDKGaming&)> step) {
    for (auto& [known, existing] : StartStepList())
        if (known == name) {
            existing = std::move(step);
            return;
        }
    StartStepList().emplace_back(name, std::move(step));
}

engine::TaskHandle SDKGaming::Run(engine::Task task) {
    return TaskHost::Run(std::move(task));
}

void SDKGaming::Awake() {
    instance = this;
    TaskHost::Set(this);
    gameObject()->DontDestroyOnLoad();
    engine::Settings::SetString(FrameConst::SDK_GAME_START_TIME, NowDateTimeText());
    // Answers of web requests reach their tasks at the task step of the frame.
    if (engine::Engine* engine = engine::Engine::Get())
        pollHook_ = engine->AddHook(
            engine::Stage::Tasks, [] { engine::net::HttpClient::Shared().Poll(); }, -100);
    foundation::TimerManager::Instance().UpdateTimeStamp();  // not Init: timers made earlier keep unique ids
    // The SDK's language asks the native side when the system language alone does not decide.
    LanguagesTool::SetLocaleQuery([](std::function<void(const std::string&)> reply) {
        PlatformUtil::GetInstance().GetLanguagesAndCountry(std::move(reply));
    });
    // Read at each call, since the login comes later; until then the currency is the empty text.
    foundation::DoubleExtensions::SetAccountCurrencyProvider(
        [] { return FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.currency : std::string(); });
    // A step must not add a step under a new name, because growing the vector would invalidate
    // this loop. A step may still install another bridge, and the InitApplovinMax call below then
    // reaches that one.
    for (const auto& [name, step] : StartStepList()) step(*this);
    if (SDKConfig::Instance().loginConfig.isOpenLog || engine::Settings::GetInt("hv_log_open") == 1)
        ShowLogView();
    PlatformUtil::GetInstance().InitApplovinMax();
}

void SDKGaming::Update() {
    // Native answers come before the timers, so a timer that fires in this frame already sees
    // their effects.
    DrainNativeMessages();
    foundation::TimerManager::Instance().DoUpdate();
}

void SDKGaming::FixedUpdate() {
    foundation::TimerManager::Instance().DoFixUpdate();
}

void SDKGaming::OnApplicationPause(bool paused) {
    SdkLog::Info(std::string("the app pause status:") + (paused ? "True" : "False"));
    if (paused) engine::Settings::SetString(FrameConst::SDK_GAME_PAUSE_TIME, NowDateTimeText());
}

void SDKGaming::OnDestroy() {
    // At shutdown the engine may be gone before this object, and then there is no hook left to
    // remove.
    if (pollHook_ != 0)
        if (engine::Engine* engine = engine::Engine::Get()) engine->RemoveHook(pollHook_);
    pollHook_ = 0;
    // When a newer root has already taken over, destroying the old one must not clear the newer
    // one's instance and task host.
    if (instance == this) {
        instance = nullptr;
        TaskHost::Set(nullptr);
    }
}

// The counter goes up before use, so a new callback doesn't replace an earlier one. An empty
// callback gets an identifier too.
std::string SDKGaming::bindCallBack(TextCallback callback, bool carriesCredentials) {
    const std::string identifier = std::to_string(++callIdentifier);
    callbackDic[identifier] = std::move(callback);
    if (carriesCredentials) credentialIdentifiers_.insert(identifier);
    return identifier;
}

void SDKGaming::SDKCallBack(const std::string& msgName) {
    const CallbackMessage message = SplitCallbackMessage(msgName);
    // Has to happen before the log line below, which writes out the whole message.
    if (credentialIdentifiers_.count(message.identifier)) {
        // Login answers: "1|<login result>|<authorization>"; the token inside the result is masked
        // by its JSON member name, everything after it is the authorization value.
        const std::vector<std::string_view> pieces = SplitPieces(msgName);
        // In "7|1|{...}|abc" the pieces 0 to 2 are the identifier, the status and the result, so
        // masking starts with "abc" at index 3.
        for (size_t i = 3; i < pieces.size(); ++i) SecretMask::Remember(pieces[i]);
    }
    SdkLog::Info("Sdk回调=" + msgName);
    auto it = callbackDic.find(message.identifier);
    if (it == callbackDic.end()) {
        SdkLog::Error("not find call-> " + message.identifier);
        return;
    }
    // The identifier is known but nobody wants the answer, which is no error. The entry stays in
    // the map, so further answers under the same identifier, such as the stages of an ad, still
    // reach their callback.
    if (!it->second) return;
    // Stops a standard exception here, so that one failing callback doesn't keep the remaining
    // messages of the frame from being delivered.
    try {
        it->second(message.payload);
    } catch (const std::exception& e) {
        SdkLog::Error(std::string("SDK callback failed: ") + e.what());
    }
}

void SDKGaming::ShowLogView() {
    FeatureActions::Show(SceneType::Log);
}

void SDKGaming::DrainNativeMessages() {
    // Takes the waiting messages in one go; those that arrive while the callbacks run wait for the
    // next Update.
    engine::platform::JavaMessageQueue::Process().TakeAll(drained_);
    for (const engine::platform::JavaMessage& m : drained_) {
        if (m.object == gameObject()->name() && m.method == "SDKCallBack")
            SDKCallBack(m.message);
        else
            SdkLog::Error("no receiver for the native message to " + m.object + "." + m.method);
    }
    drained_.clear();
}

}  // namespace sdk
