/*
 * Connects the guides to the play screen: it registers their prefab components, then fills the
 * static hook table with small forwarders to the tutorial and first-run functions.
 */
#include "game/guides/guides_install.h"

#include "game/guides/first_run_guide.h"
#include "game/guides/guide_mask.h"
#include "game/guides/item_tutorial.h"
#include "game/guides/popup_guide.h"
#include "game/play/ui_game.h"

namespace guides {

void InstallGuides() {
    RegisterGuideComponents();
    PlayGuideHooks& h = UIGame::guideHooks;
    h.levelStarted = [](UIGame& g) { OnLevelStarted(g); };
    h.popped = [](UIGame& g) { OnPopped(g); };
    h.itemPressed = [](UIGame& g, int idx) { OnItemPressed(g, idx); };
    h.bombEnded = [](UIGame& g) { ShowItemGuid(g, 1); };
    h.sameEnded = [](UIGame& g) { ShowItemGuid(g, 3); };
    // With no live mask every press goes through; otherwise the mask decides by screen point.
    h.pressAllowed = [](engine::Vec2 screen) {
        GuideMask* mask = LiveMask();
        return !mask || mask->LetsThrough(screen);
    };
}

}  // namespace guides
