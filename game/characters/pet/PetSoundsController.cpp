/*
 * Gives the pet its voice: a routine started by Init plays idle sounds at random intervals, while
 * PlayAggressiveSound answers calls from outside, limited by a cooldown. Both go through
 * PlayRandom, which notes time and key in played and starts the sound with the pet's transform.
 */
#include "game/characters/pet/PetSoundsController.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/routine/Waits.h"
#include "game/characters/pet/PetController.h"
#include "game/foundation/audio/AudioService.h"

#include <algorithm>

void PetSoundsController::Init(PetController& pet) {
    petController = engine::Ref<PetController>(&pet);
    // Stops the loop of an earlier Init, which would otherwise keep playing beside the new one.
    StopRoutine(idle);
    idle = StartRoutine(IdleRoutine());
}

engine::Routine PetSoundsController::IdleRoutine() {
    if (idleSounds.empty()) {
        co_return;
    }
    while (true) {
        // The two ends are sorted, so a cooldown of (8, 3) still means 3 to 8 seconds.
        const float low = std::min(randomCooldown.x, randomCooldown.y);
        const float high = std::max(randomCooldown.x, randomCooldown.y);
        const float pause = engine::GameRandom().Range(low, high);
        co_await engine::WaitSeconds{pause};
        PlayRandom(idleSounds);
        // Long pauses end in two sounds: with a limit of 6, a pause of 7 plays a pair and a pause
        // of 4 plays one.
        if (pause >= cooldownForDoubleSound) {
            co_await engine::WaitSeconds{secondSoundDelay};
            PlayRandom(idleSounds);
        }
    }
}

void PetSoundsController::PlayAggressiveSound() {
    const double now = engine::Engine::Get().GetClock().Time();
    if (now < lastAggressiveSoundTime + aggressiveSoundCooldown || aggressiveSounds.empty()) {
        return;
    }
    PlayRandom(aggressiveSounds);
    // Stamped only when a sound was played, so refused calls do not lengthen the wait. With a
    // cooldown of 4 and a sound at 10, a call at 12 is dropped and one at 14 plays.
    lastAggressiveSoundTime = now;
}

void PetSoundsController::PlayRandom(const std::vector<AudioKey>& from) {
    // The list must not be empty, which both callers check; three sounds give an index of 0, 1 or
    // 2.
    const int pick = engine::GameRandom().Range(0, static_cast<int>(from.size()));
    const AudioKey key = from[static_cast<std::size_t>(pick)];
    played.push_back({engine::Engine::Get().GetClock().Time(), key});
    AudioService::PlaySound(key, &GetTransform());
}
