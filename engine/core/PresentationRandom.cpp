#include "engine/core/PresentationRandom.h"

namespace engine {

namespace {

// Apart from the game's source; the constant keeps the two sequences of one seed unlike.
constexpr std::uint64_t Offset = 0x9e3779b97f4a7c15ULL;

Random& Source() {
    static Random source(Offset);
    return source;
}

} // namespace

Random& PresentationRandom() {
    return Source();
}

void SeedPresentationRandom(std::uint64_t seed) {
    Source().SetSeed(seed ^ Offset);
}

} // namespace engine
