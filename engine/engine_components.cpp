/*
 * Calls the register function of each engine module in turn, so that a program makes one call
 * before it loads prefabs instead of one per module.
 */
#include "engine/engine_components.h"

#include "engine/audio/audio.h"
#include "engine/effects/effects_components.h"
#include "engine/physics/physics_components.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/widgets_registry.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterRenderComponents();
    RegisterAudioComponents();
    ui::RegisterUiComponents();
    ui::RegisterWidgetComponents();
    RegisterPhysicsComponents();
    RegisterEffectsComponents();
}

}  // namespace engine
