// The boxes' module: their view components and their open and remove operations.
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
        FloatModel::Instance() = FloatModel();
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
