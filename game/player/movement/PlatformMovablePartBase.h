#pragma once
// PlatformMovablePartBase: something a moving platform carries. The platform calls OnStartMove
// when the part enters its carrying area, Move on every step of its movement, and OnEndMove when
// the part leaves.
//
// PlayerPlatformMovablePart: the hero's part. It moves the hero through its character controller
// by the platform's own motion since the last step, so the hero rides along (and still collides).
// A carried pet is to ride with it (placed at the platform's pet point, walked back to the hero
// at the end); there is never a pet out until pets exist, so only the hero moves.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

namespace engine {
class CharacterController;
}
class MovablePlatformController;

class PlatformMovablePartBase : public engine::Component {
public:
    virtual void OnStartMove(MovablePlatformController& /*platform*/) {}
    virtual void Move(MovablePlatformController& platform) = 0;
    virtual void OnEndMove(MovablePlatformController& /*platform*/) {}
};

class PlayerPlatformMovablePart final : public PlatformMovablePartBase {
public:
    engine::Ref<engine::CharacterController> characterController;

    void OnStartMove(MovablePlatformController& platform) override;
    void Move(MovablePlatformController& platform) override;

    FIELDS_FRIEND(PlayerPlatformMovablePart);

private:
    glm::vec3 lastPos{0.0f};
};
RECORD_FIELDS(PlayerPlatformMovablePart, characterController);
