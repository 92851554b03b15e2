#include "game/dev/sdk_popup_closer.h"

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/dev/auto_player.h"
#include "game/sdk_facade/sdk_screens.h"

namespace {

// Frames between two taps: the first one's close has taken effect by then.
constexpr int kTapGap = 15;
int lastTapFrame = -1000;

}  // namespace

bool CloseSdkPopups() {
    for (const SdkScreen& screen : ShownSdkScreens()) {
        if (!screen.blocking) continue;
        // Only the topmost covering screen takes taps; a busy one (an advertisement counting, a
        // request running) is waited for.
        const int frame = engine::Time::frameCount();
        if (frame - lastTapFrame >= kTapGap)
            if (engine::ui::Button* way = SdkDismissButton(screen)) {
                AutoPlayer::QueueTapOn(way);
                lastTapFrame = frame;
            }
        return true;
    }
    return false;
}
