#pragma once
// PlayerTrigger: a trigger that reports the hero entering and leaving it, always in pairs.
// The audio triggers and the other hero-sensing areas build on it.
//
// - The first collider that enters and whose object carries a PlayerController makes that
//   hero the remembered one; colliders of other objects are ignored from then on.
// - Enter is reported only while the hero is outside, exit only while it is inside: a second
//   collider of the hero entering raises nothing, and its first collider leaving raises the exit.
// - While Disabled is set, entering and leaving are ignored (the hero counts as inside until a
//   leave is seen with the flag clear, or the component is disabled).
// - Disabling the component (or deactivating its object) while the hero is inside raises the
//   exit itself, so every enter has its exit.
// - OnPlayerEnterCalls: scene calls the content wires to the hero's entering (a hint, a lever's
//   wiring), made right after OnPlayerEnter, with the same once-per-entry rule.
// Needs a rigid body on the same object (kinematic) so that the physics layer senses the pairs.

#include "engine/content/SceneEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/player/hero/PlayerController.h"

class PlayerTrigger final : public engine::Component {
public:
    engine::Event<PlayerController&> OnPlayerEnter;
    engine::Event<PlayerController&> OnPlayerExit;
    // Editor data.
    engine::SceneEvent OnPlayerEnterCalls;

    bool Disabled() const { return disabled; }
    void SetDisabled(bool value) { disabled = value; }
    bool IsPlayerInside() const { return isPlayerInside; }
    PlayerController* Player() const { return playerController.Get(); }

    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerExited(engine::Collider& other) override;
    void OnDisabled() override;

    FIELDS_FRIEND(PlayerTrigger);

private:
    // The remembered hero when the collider belongs to its object (remembering the first match).
    PlayerController* HeroOf(engine::Collider& other, bool mayRemember);

    engine::Ref<PlayerController> playerController;
    bool isPlayerInside = false;
    bool disabled = false;
};
RECORD_FIELDS(PlayerTrigger, disabled, OnPlayerEnterCalls);
