// Stars of the win panel, earned by how few bubbles the board kept: 3 stars for 0 to 3 bubbles
// left, 2 for 4 to 7, 1 for 8 or more. Earned stars show in full colour, the others as dim shapes.
#pragma once

namespace engine::ui {
class Image;
}

/// Number of stars (1 to 3) for the bubbles left on the board at the level end.
int WinStars(int remaining);

/// Colours the panel's three star images (null ones skipped) for the given number of stars.
void ShowWinStars(engine::ui::Image* const (&stars)[3], int count);
