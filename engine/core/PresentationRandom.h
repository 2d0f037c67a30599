#pragma once
// PresentationRandom: the second random source, for draws that only decorate (a widget's shake,
// a hint's pause). It is reseeded from the engine's seed whenever an engine is made, so a run
// stays reproducible, but it is apart from GameRandom(): a decoration added to a screen never
// moves a draw of play (a patrol's pause, a drop's place, a member's choice). Game rules never
// draw from it. Main thread only.

#include "engine/core/Random.h"

#include <cstdint>

namespace engine {

Random& PresentationRandom();
// Engine only: called with the engine's seed when an engine is made.
void SeedPresentationRandom(std::uint64_t seed);

} // namespace engine
