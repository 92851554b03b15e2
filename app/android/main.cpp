// Android entry: SDL's Java activity loads libmain.so and calls SDL_main on its own thread. No
// sandbox and no tester switches: the reward server is the configured one and the native side
// answers through the Java bridge, whose natives JNI_OnLoad bound when the library was loaded.
#include <SDL.h>
#include <SDL_main.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/engine_components.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/jni/android_device.h"
#include "engine/platform/jni/java_bridge.h"
#include "foundation/register.h"
#include "game/boot/boot_game.h"
#include "game/sdk_facade/sdk_install.h"
#include "localisation/components/localize.h"
#include "sdk/core/bridge/platform_util.h"
#include "sdk/core/bridge/platform_util_android.h"
#include "sdk/core/bridge/sdk_gaming.h"
#include "sdk/core/sdk_config.h"

int main(int argc, char** argv) {
    // The back key is the game's (it closes the top view, pauses, then ends the game): untrapped,
    // Android would finish the activity on the first press.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    engine::AppOptions options = engine::ParseAppOptions(argc, argv);
    options.fullscreen = true;
    engine::Application app(options);
    if (!app.ok()) return 1;
    std::string error;
    std::unique_ptr<engine::platform::JavaBridge> bridge = engine::platform::JavaBridge::AttachHost(error);
    if (!bridge) {
        engine::Log::Error("Java bridge: " + error);
        return 1;
    }
    // However the run ends, the platform services let go of the bridge before it goes, and the
    // process's state is put back: SDL keeps the process and calls main again at the next launch,
    // which must not inherit this run's singletons, login or pending callbacks.
    struct EndOfRun {
        ~EndOfRun() {
            engine::ResetProcessState();
            sdk::PlatformUtil::SetInstance(nullptr);
            engine::Device::SetBackend(nullptr);
        }
    } endOfRun;
    engine::RegisterEngineComponents();
    foundation::RegisterFoundationComponents();
    RegisterLocalisationComponents();
    game::InstallRewardSdk();
    const sdk::AndroidBridgeNames& names = sdk::SDKConfig::Instance().androidBridge;
    sdk::PlatformUtil::SetInstance(std::make_unique<sdk::PlatformUtilAndroid>(*bridge, names));
    // The phone's reachability, safe area and vibration (the app's DeviceServices takes an Activity).
    if (auto activity = bridge->GetStaticObjectField(names.activityClassName, "currentActivity");
        activity && !activity.value->IsNull()) {
        engine::Device::SetBackend(std::make_unique<engine::platform::AndroidDevice>(
            *bridge, activity.value->AsClass("android/app/Activity")));
    } else {
        engine::Log::Warning("device services: no activity (" + activity.error +
                             "); desktop answers are used");
    }
    sdk::SDKGaming::Create();
    game::BootOptions boot;
    boot.loadingScreen = true;
    if (!game::BootGame(boot)) return 1;
    return app.Run();
}
