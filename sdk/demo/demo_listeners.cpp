/*
 * Turns each view event into one log line that begins with the listener's type; the extending
 * listener also opens a follow-up scene for two of the types.
 */
#include "sdk/demo/demo_listeners.h"

#include "sdk/core/sdk_log.h"
#include "sdk/ui/feature_registry.h"

namespace sdk {

void SDKDemoLifeListener::OnShow() {
    SdkLog::Info(type + " OnShow");
}
void SDKDemoLifeListener::OnOpen() {
    SdkLog::Info(type + " OnOpen");
}
void SDKDemoLifeListener::OnFail(const std::string& error) {
    SdkLog::Info(type + "打开失败，因为" + error);
}
void SDKDemoLifeListener::OnHide() {
    SdkLog::Info(type + " OnHide");
}
void SDKDemoLifeListener::OnDestroy() {
    SdkLog::Info(type + " OnDestroy");
}

// The base logs first, so the failure line is written before the popup box is opened; types other
// than "NoviceTask" only log.
void SDKDemoExtendsLifeListener::OnFail(const std::string& error) {
    SDKDemoLifeListener::OnFail(error);
    if (type == "NoviceTask") FeatureRegistry::Open(SceneType::PopupBox, nullptr);
}

void SDKDemoExtendsLifeListener::OnDestroy() {
    SDKDemoLifeListener::OnDestroy();
    if (type == "sign_in") FeatureRegistry::Open(ExtendsSceneType::DailyTaskGuide, nullptr);
}

}  // namespace sdk
