#include "game/play/back_key_flow.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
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
    // Back on the pause panel resumes, as its continue button does; on the settings it closes them.
    if (Open<PopupPause>()) {
        if (engine::ui::Button* resume = PopupPause::Instance()->btnContinue) resume->onClick.Invoke();
        return true;
    }
    if (Open<UISet>()) {
        UISet::Hide();
        return true;
    }
    // A level-end panel waits for its own buttons: back never skips or quits past it.
    if (Open<UIWin>() || Open<UIRevival>() || Open<PopupRestart>()) return true;
    GameFlow::ShowPause();
    return true;
}
