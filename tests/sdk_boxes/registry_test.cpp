// The feature registry after the SDK's install step: the built features answer, the others are
// closed; a registration reaches the core's show action too.
#include <gtest/gtest.h>

#include "sdk/core/feature_actions.h"
#include "sdk/features/install_features.h"
#include "sdk/ui/feature_registry.h"
#include "sdk/ui/sdk_view_life_listener.h"

namespace boxes_test {
namespace {

using sdk::FeatureRegistry;
using sdk::SceneType;

TEST(FeatureRegistryTest, InstallRegistersTheBuiltFeaturesOnly) {
    sdk::InstallFeatures();
    sdk::InstallFeatures();  // repeatable
    for (SceneType built :
         {SceneType::PopupBox, SceneType::BubbleBox, SceneType::FloatBox, SceneType::ScratchCard,
          SceneType::Turntable, SceneType::SignIn, SceneType::OfflineBox, SceneType::Slot})
        EXPECT_TRUE(FeatureRegistry::Has(built)) << int(built);
    for (SceneType missing : {SceneType::Achievement}) {
        EXPECT_FALSE(FeatureRegistry::Has(missing)) << int(missing);
        EXPECT_FALSE(FeatureRegistry::Open(missing, nullptr)) << "not built: nothing opens";
        EXPECT_FALSE(sdk::FeatureActions::Show(missing));
    }
    EXPECT_FALSE(FeatureRegistry::Remove(SceneType::PopupBox)) << "the popup box has nothing to remove";
    EXPECT_FALSE(FeatureRegistry::Open(sdk::ExtendsSceneType::InviteTask, nullptr));
    // Cash-out: the card and the rate prompt open by type; the withdrawal view and the guide need
    // more than a listener and are opened by their own calls.
    EXPECT_TRUE(FeatureRegistry::Has(sdk::SceneCommonType::CreditCard));
    EXPECT_TRUE(FeatureRegistry::Has(sdk::SceneCommonType::RateView));
    EXPECT_FALSE(FeatureRegistry::Has(sdk::SceneCommonType::Withdraw));
    EXPECT_FALSE(FeatureRegistry::Has(sdk::SceneCommonType::GuideView));
}

TEST(FeatureRegistryTest, OpenHandsOverTheListenerAndTheCoreShowsWithout) {
    std::vector<bool> opened;  // whether each open had a listener
    FeatureRegistry::Register(
        sdk::SceneCommonType::GuideView,
        {.open = [&](sdk::ListenerPtr l) { opened.push_back(l != nullptr); }, .remove = {}});
    auto listener = std::make_shared<sdk::ViewImp>(SceneType::None);
    EXPECT_TRUE(FeatureRegistry::Open(sdk::SceneCommonType::GuideView, listener));
    EXPECT_TRUE(sdk::FeatureActions::Show(sdk::SceneCommonType::GuideView));
    EXPECT_EQ(opened, (std::vector<bool>{true, false}));

    FeatureRegistry::Register(sdk::ExtendsSceneType::LeaderboardView, {.open = {}, .remove = [] {}});
    EXPECT_TRUE(FeatureRegistry::Has(sdk::ExtendsSceneType::LeaderboardView));
    EXPECT_FALSE(FeatureRegistry::Open(sdk::ExtendsSceneType::LeaderboardView, listener))
        << "no open operation";
}

}  // namespace
}  // namespace boxes_test
