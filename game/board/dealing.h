// Dealing colours over a random level's bubbles.
#pragma once
#include <vector>

/// Colour id for each of bubbleCount bubbles: for each colour c in order, proportions[c] bubbles
/// picked uniformly at random among those not yet coloured (stopping when none is left); every
/// bubble still uncoloured gets colour 4. Uses the engine's seeded random numbers.
std::vector<int> DealColourIds(int bubbleCount, const std::vector<int>& proportions);

/// The colour the bubbles left over after dealing get.
inline constexpr int kLeftoverColour = 4;
