#pragma once
// PetSoundsController: the pet's idle barks and its snarls when the hero is hurt.
//
// Idle: from Init, repeatedly, a pause drawn uniformly in randomCooldown (game time), then a random
// idle sound at the pet; a pause of at least cooldownForDoubleSound is followed, after
// secondSoundDelay, by a second one. With no idle sounds the routine ends at once. It stops with
// the component.
//
// PlayAggressiveSound: nothing while the game time is below the last one + aggressiveSoundCooldown
// (the last starts at 0, so none in the first 4 s of the game); else a random aggressive sound at
// the pet, and the time is kept.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/foundation/audio/AudioKey.h"

#include <glm/vec2.hpp>

#include <vector>

class PetController;

class PetSoundsController final : public engine::Component {
public:
    std::vector<AudioKey> idleSounds;
    glm::vec2 randomCooldown{6.0f, 10.0f};
    float cooldownForDoubleSound = 8.0f;
    float secondSoundDelay = 0.4f;
    std::vector<AudioKey> aggressiveSounds;
    float aggressiveSoundCooldown = 4.0f;

    void Init(PetController& pet);
    void PlayAggressiveSound();
    double LastAggressiveSoundTime() const { return lastAggressiveSoundTime; }
    // Every sound asked for, with the game time it was asked at (what the player heard).
    struct Played {
        double time = 0.0;
        AudioKey key{};
    };
    const std::vector<Played>& PlayedSounds() const { return played; }
    bool IsIdleRunning() const { return idle.IsRunning(); }

private:
    engine::Routine IdleRoutine();
    void PlayRandom(const std::vector<AudioKey>& from);

    engine::Ref<PetController> petController;
    double lastAggressiveSoundTime = 0.0;
    engine::RoutineHandle idle;
    std::vector<Played> played;
};
RECORD_FIELDS(PetSoundsController, idleSounds, randomCooldown, cooldownForDoubleSound,
              secondSoundDelay, aggressiveSounds, aggressiveSoundCooldown);
