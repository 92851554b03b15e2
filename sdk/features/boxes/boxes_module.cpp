// The boxes' module: their view components and their open and remove operations.
#include <utility>

#include "engine/core/process_state.h"
#include "sdk/features/boxes/box_models.h"
#include "sdk/features/boxes/boxes.h"
#include "sdk/ui/feature_registry.h"

namespace sdk {

void InstallBoxesModule() {
    RegisterBoxComponents();
    engine::RegisterStateReset("sdk.features.boxes", [] {
        PopupBoxModel::Instance() = PopupBoxModel();
        BubbleModel::Instance() = BubbleModel();
        // A named one: from a temporary GCC 12 sees its optional path list as maybe uninitialised.
        FloatModel fresh;
        FloatModel::Instance() = std::move(fresh);
    });
    FeatureRegistry::Register(SceneType::PopupBox,
                              {.open = [](ListenerPtr l) { OpenPopupBox(std::move(l)); }, .remove = {}});
    FeatureRegistry::Register(
        SceneType::BubbleBox,
        {.open = [](ListenerPtr l) { OpenBubbleBox(std::move(l)); }, .remove = [] { RemoveBubbleBox(); }});
    FeatureRegistry::Register(SceneType::FloatBox, {.open = [](ListenerPtr l) { OpenFloatBox(std::move(l)); },
                                                    .remove = [] { RemoveFloatBox(); }});
}

}  // namespace sdk
