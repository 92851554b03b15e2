/*
 * Writes one alpha value into a graphic; ToastItem applies its fades through it.
 */
#include "foundation/util/plugin_extension.h"

#include "engine/ui/graphic.h"

namespace foundation {

void PluginExtension::SetColorAlpha(engine::ui::Graphic* graphic, float a) {
    if (!graphic) return;
    graphic->color.a = a;
}

}  // namespace foundation
