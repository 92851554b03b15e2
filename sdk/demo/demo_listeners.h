// View listeners of the SDK demo panel: they write every step of a view's life to the log.
#pragma once
#include <string>

#include "sdk/ui/sdk_view_life_listener.h"

namespace sdk {

/// Logs type + " OnShow", " OnOpen", " OnHide", " OnDestroy" and type + "打开失败，因为" + error.
class SDKDemoLifeListener : public SDKViewLifeListener {
public:
    explicit SDKDemoLifeListener(std::string type) : type(std::move(type)) {}
    std::string type;
    void OnShow() override;
    void OnOpen() override;
    void OnFail(const std::string& error) override;
    void OnHide() override;
    void OnDestroy() override;
};

/// As SDKDemoLifeListener; a failed "NoviceTask" opens the popup box, a destroyed "sign_in" the
/// daily-task guide.
class SDKDemoExtendsLifeListener : public SDKDemoLifeListener {
public:
    using SDKDemoLifeListener::SDKDemoLifeListener;
    void OnFail(const std::string& error) override;
    void OnDestroy() override;
};

/// The friends prize's listener (logs only).
class FriendsPrizeLifeListener : public SDKDemoLifeListener {
public:
    using SDKDemoLifeListener::SDKDemoLifeListener;
};

}  // namespace sdk
