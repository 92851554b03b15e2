// The boxes' module: their view components and their open and remove operations.
#include "sdk/features/boxes/boxes.h"
#include "sdk/ui/feature_registry.h"

namespace sdk {

void InstallBoxesModule() {
    RegisterBoxComponents();
    FeatureRegistry::Register(SceneType::PopupBox,
                              {.open = [](ListenerPtr l) { OpenPopupBox(std::move(l)); }, .remove = {}});
    FeatureRegistry::Register(
        SceneType::BubbleBox,
        {.open = [](ListenerPtr l) { OpenBubbleBox(std::move(l)); }, .remove = [] { RemoveBubbleBox(); }});
    FeatureRegistry::Register(SceneType::FloatBox, {.open = [](ListenerPtr l) { OpenFloatBox(std::move(l)); },
                                                    .remove = [] { RemoveFloatBox(); }});
}

}  // namespace sdk
