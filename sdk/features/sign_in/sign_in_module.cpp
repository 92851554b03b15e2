/*
 * Connects the sign-in feature to the rest of the program: InstallSignInModule registers the
 * view's prefab reader, the model's reset and the two ways of opening, all of which act on the
 * single SignInModel instance.
 */
#include "sdk/features/sign_in/sign_in_module.h"

#include <nlohmann/json.hpp>

#include "engine/core/process_state.h"
#include "engine/io/prefab.h"
#include "engine/ui/button.h"
#include "sdk/core/feature_actions.h"
#include "sdk/features/sign_in/lumo_sign_in_view.h"
#include "sdk/features/sign_in/sign_in_model.h"
#include "sdk/ui/button_custom.h"
#include "sdk/ui/feature_registry.h"

namespace sdk {

namespace {

void ReadSignInView(LumoSignInView& v, const nlohmann::json& j, engine::PrefabContext& ctx) {
    ctx.RefIf(j, "closeBtn", v.closeBtn);
    ctx.RefIf(j, "getBtn", v.getBtn);
    ctx.RefIf(j, "videoObj", v.videoObj);
}

}  // namespace

void InstallSignInModule() {
    engine::RegisterComponent<LumoSignInView>("LumoSignInView", ReadSignInView);
    // Assigns a fresh model into the existing instance instead of replacing the object, so
    // references to it stay valid while config and isAutoShow return to their defaults.
    engine::RegisterStateReset("sdk.features.sign_in", [] { SignInModel::Instance() = SignInModel(); });
    FeatureRegistry::Register(SceneType::SignIn,
                              {.open = [](ListenerPtr l) { OpenSignIn(std::move(l)); }, .remove = {}});
    // The login's automatic opening (after the registry's plain one).
    FeatureActions::SetShow(SceneType::SignIn, [] { SignInModel::Instance().AutoShow(nullptr); });
}

void OpenSignIn(ListenerPtr listener) {
    SignInModel::Instance().Show(std::move(listener));
}

}  // namespace sdk
