#pragma once
// The audio components placed in locations: AudioAreaTrigger (an ambient area sound faded in
// while the hero is inside its PlayerTrigger), AudioTrigger (sounds when the hero enters and
// leaves, and random sounds while it stays) and AudioListenerRotator (keeps the listener turned
// about the vertical axis with the main camera).
//
// Both triggers subscribe to the PlayerTrigger on their object (or the one set in the editor)
// when they start and unsubscribe when destroyed. With the remote sounds switch off they play
// nothing (the service returns no players).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/player/hero/PlayerTrigger.h"

#include <glm/vec2.hpp>

#include <vector>

class AudioAreaTrigger final : public engine::Component {
public:
    engine::Ref<PlayerTrigger> playerTrigger;
    AudioKey areaSound = AudioKey::Ambient_Sea_Beach;
    float fadeTime = 3.0f;

    void OnStart() override;
    void OnDestroyed() override;

    FIELDS_FRIEND(AudioAreaTrigger);

private:
    std::vector<engine::ScopedSubscription> subscriptions;
};
RECORD_FIELDS(AudioAreaTrigger, playerTrigger, areaSound, fadeTime);

class AudioTrigger final : public engine::Component {
public:
    engine::Ref<PlayerTrigger> playerTrigger;
    std::vector<AudioKey> onEnterSounds;
    std::vector<AudioKey> onExitSounds;
    std::vector<AudioKey> onAreaSounds;
    float onEnterCooldown = 1.0f;
    float onExitCooldown = 1.0f;
    // Minimum and maximum pause between area sounds, in game seconds.
    glm::vec2 onAreaRandomCooldown{4.0f, 7.0f};

    void PlayOnEnterSound();
    void PlayOnExitSound();
    // Starts (true) or stops (false) the area routine; only with area sounds to play.
    void PlayOnAreaSound(bool play);
    bool IsAreaRoutineRunning() const { return areaRoutine.IsRunning(); }

    void OnStart() override;
    void OnDestroyed() override;

    FIELDS_FRIEND(AudioTrigger);

private:
    engine::Routine AreaSounds();
    void PlayRandom(const std::vector<AudioKey>& keys);

    std::vector<engine::ScopedSubscription> subscriptions;
    engine::RoutineHandle areaRoutine;
    // Game time of the last enter and exit sound. A trigger that never played one plays the
    // first at once: with the stored times at 0, a hero entering within the first cooldown of the
    // run would otherwise be met with silence.
    double lastOnTriggerEnterTime = 0.0;
    double lastOnTriggerExitTime = 0.0;
    bool playedEnter = false;
    bool playedExit = false;
};
RECORD_FIELDS(AudioTrigger, playerTrigger, onEnterSounds, onExitSounds, onAreaSounds,
              onEnterCooldown, onExitCooldown, onAreaRandomCooldown);

class AudioListenerRotator final : public engine::Component {
public:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::Transform> mainCamera;
};
RECORD_NO_FIELDS(AudioListenerRotator);
