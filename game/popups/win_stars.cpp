#include "game/popups/win_stars.h"

#include "engine/ui/image.h"

int WinStars(int remaining) {
    if (remaining <= 3) return 3;
    if (remaining <= 7) return 2;
    return 1;
}

void ShowWinStars(engine::ui::Image* const (&stars)[3], int count) {
    // A star not earned keeps its place as a dark, half-clear shape.
    const engine::Color earned{1, 1, 1, 1}, missed{0.22f, 0.2f, 0.3f, 0.55f};
    for (int i = 0; i < 3; ++i)
        if (stars[i]) stars[i]->color = i < count ? earned : missed;
}
