#pragma once
// PlatformMovablePartBase: something a moving platform carries. The platform calls OnStartMove
// when the part enters its carrying area, Move on every step of its movement, and OnEndMove when
// the part leaves.
//
// PlayerPlatformMovablePart: the hero's part. It moves the hero through its character controller
// by the platform's own motion since the last step, so the hero rides along (and still collides).
// The spawned pet (PetData.GetSpawnedPet) rides with the hero:
//   start  the pet's running moves stop, its own control goes off (states and agent), it moves
//          to the platform's pet point in 0.5 s, turns to that point's rotation in 0.5 s and
//          cross-fades to Idle (0.2);
//   step   it moves towards the pet point by at most frame time x the platform's speed;
//   end    its running moves stop and it moves in 0.5 s to the nearest mesh point within 5 m of
//          the hero (the hero's own position when there is none); when it is there its control
//          comes back (PetAiControll(true): Idle, re-evaluated a frame later).
// A platform without a pet point carries the pet at the platform's own position. Without the pet
// service or a spawned pet only the hero moves.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

namespace engine {
class CharacterController;
}
class MovablePlatformController;
class PetController;
class PetData;

class PlatformMovablePartBase : public engine::Component {
public:
    virtual void OnStartMove(MovablePlatformController& /*platform*/) {}
    virtual void Move(MovablePlatformController& platform) = 0;
    virtual void OnEndMove(MovablePlatformController& /*platform*/) {}
};

class PlayerPlatformMovablePart final : public PlatformMovablePartBase {
public:
    engine::Ref<engine::CharacterController> characterController;

    static constexpr float PetMoveTime = 0.5f;
    static constexpr float PetLandingRadius = 5.0f;

    void OnWake() override;
    void OnStartMove(MovablePlatformController& platform) override;
    void Move(MovablePlatformController& platform) override;
    void OnEndMove(MovablePlatformController& platform) override;

    FIELDS_FRIEND(PlayerPlatformMovablePart);

private:
    PetController* Pet() const;

    PetData* petData = nullptr; // a registered asset: it lives for the run
    glm::vec3 lastPos{0.0f};
};
RECORD_FIELDS(PlayerPlatformMovablePart, characterController);
