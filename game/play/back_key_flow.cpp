#include "game/play/back_key_flow.h"

#include "engine/core/game_object.h"
#include "game/play/game_flow.h"
#include "game/play/ui_game.h"
#include "game/popups/popups.h"

namespace {

template <class Panel>
bool Open() {
    Panel* panel = Panel::Instance();
    return panel && panel->gameObject()->activeInHierarchy();
}

}  // namespace

bool PauseOnBackKey() {
    if (!Open<UIGame>()) return false;
    if (Open<PopupPause>() || Open<UIWin>() || Open<UIRevival>() || Open<PopupRestart>() || Open<UISet>())
        return false;
    GameFlow::ShowPause();
    return true;
}
