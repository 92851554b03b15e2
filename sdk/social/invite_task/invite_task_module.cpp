// The invite task's module: its prefab components, its open operation and its state reset.
#include <nlohmann/json.hpp>

#include "engine/core/process_state.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/social/invite_task/invite_item.h"
#include "sdk/social/invite_task/invite_task_model.h"
#include "sdk/social/invite_task/lumo_invite_task_view.h"
#include "sdk/ui/feature_registry.h"

namespace sdk {

namespace {

using engine::PrefabContext;
using nlohmann::json;
namespace jr = engine::json_read;

// Sprites are named by resource path, unlike the object references around them. An empty path
// gives null silently, while a path that does not load gives null with a warning, so reading the
// prefab goes on either way.
std::shared_ptr<engine::Sprite> SpriteAt(const json& j, const char* key, PrefabContext& ctx) {
    const std::string path = jr::String(j, key);
    if (path.empty()) return nullptr;
    auto sprite = engine::Resources::LoadSprite(path);
    if (!sprite) ctx.Warn(std::string(key) + ": no sprite " + path);
    return sprite;
}

// The keys are the names the prefab data uses, so renaming one means changing the prefabs too. The
// view checks the object references for null before it uses them.
void ReadView(social::LumoInviteTaskView& v, const json& j, PrefabContext& ctx) {
    ctx.RefIf(j, "closeBtn", v.closeBtn);
    ctx.RefIf(j, "inviteBtn", v.inviteBtn);
    ctx.RefIf(j, "creditCardBtn", v.creditCardBtn);
    ctx.RefIf(j, "withdraw", v.withdraw);
    ctx.RefIf(j, "slider", v.slider);
    ctx.RefIf(j, "withdrawImg", v.withdrawImg);
    ctx.RefIf(j, "inviteTargetText", v.inviteTargetText);
    ctx.RefIf(j, "inviteReward", v.inviteReward);
    v.sprite_withdraw = SpriteAt(j, "sprite_withdraw", ctx);
    v.sprite_withdraw_grey = SpriteAt(j, "sprite_withdraw_grey", ctx);
    ctx.RefIf(j, "InviteItem", v.InviteItem);
    ctx.RefIf(j, "InviteItemContent", v.InviteItemContent);
    ctx.RefIf(j, "guideView", v.guideView);
    ctx.RefIf(j, "guideHand", v.guideHand);
    ctx.RefIf(j, "userIdContent", v.userIdContent);
    ctx.RefIf(j, "userIdBg", v.userIdBg);
    ctx.RefIf(j, "userId_btn_ok", v.userId_btn_ok);
    ctx.RefIf(j, "userIdText", v.userIdText);
    ctx.RefIf(j, "progressText", v.progressText);
    ctx.RefIf(j, "emptyTips", v.emptyTips);
}

}  // namespace

void InstallInviteTaskModule() {
    engine::RegisterComponent<social::LumoInviteTaskView>("LumoInviteTaskView", ReadView);
    // Registered without a reader, because the row finds its children by name in FindParts.
    engine::RegisterComponent<social::InviteItem>("InviteItem");
    // Assigning a fresh model into the singleton keeps the object in place but drops the record it
    // held, so a pointer from Data() must not be kept across a reset.
    engine::RegisterStateReset("sdk.social.invite_task",
                               [] { social::InviteTaskModel::Instance() = social::InviteTaskModel(); });
    // Opening goes through the model, not straight to the view, because the view's Start needs the
    // record already loaded.
    FeatureRegistry::Register(
        ExtendsSceneType::InviteTask,
        {.open = [](ListenerPtr l) { social::InviteTaskModel::Instance().Show(std::move(l)); },
         .remove = {}});
}

}  // namespace sdk
