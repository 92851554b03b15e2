#include "sdk/features/sign_in/sign_in_module.h"

#include <nlohmann/json.hpp>

#include "engine/io/prefab.h"
#include "engine/ui/button.h"
#include "sdk/core/sdk_hooks.h"
#include "sdk/features/components/button_custom.h"
#include "sdk/features/sign_in/lumo_sign_in_view.h"
#include "sdk/features/sign_in/sign_in_model.h"

namespace sdk {

namespace {

void ReadSignInView(LumoSignInView& v, const nlohmann::json& j, engine::PrefabContext& ctx) {
    if (j.contains("closeBtn")) ctx.Ref(j["closeBtn"], v.closeBtn);
    if (j.contains("getBtn")) ctx.Ref(j["getBtn"], v.getBtn);
    if (j.contains("videoObj"))
        ctx.RefObject(j["videoObj"], [&v](engine::GameObject* go) { v.videoObj = go; });
}

}  // namespace

void RegisterSignInFeature() {
    engine::RegisterComponent<LumoSignInView>("LumoSignInView", ReadSignInView);
    SDKHooks::autoShowSignIn = [] { SignInModel::Instance().AutoShow(nullptr); };
}

void OpenSignIn(ListenerPtr listener) {
    SignInModel::Instance().Show(std::move(listener));
}

}  // namespace sdk
