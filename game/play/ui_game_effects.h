// Effects of the play screen built on the particle and animation facilities: the character's
// states and the coin flights.
#pragma once
