#pragma once
// TaxiModelController: a taxi stop's car, shown whole or broken, with a door that opens and closes.
// The door's closed rotation and the open target's rotation (world) are recorded when the car
// wakes. OpenDoor and CloseDoor stop the door's running turn and turn it over 0.5 s (out-bounce to
// open, out-back to close); nothing in the game calls them (scene events may).
//
//   { "type": "TaxiModelController", "fields": { "fullCar": { "ref": "car-full" },
//     "brokenCar": { "ref": "car-broken" }, "door": { "ref": "door" },
//     "doorOpenTarget": { "ref": "door-open" } } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"

#include <glm/gtc/quaternion.hpp>

class TaxiModelController final : public engine::Component {
public:
    static constexpr float DoorSeconds = 0.5f;

    engine::Ref<engine::Transform> fullCar;
    engine::Ref<engine::Transform> brokenCar;
    engine::Ref<engine::Transform> door;
    engine::Ref<engine::Transform> doorOpenTarget;

    void OnWake() override;

    void SetBrokenCar();
    void SetFullCar();
    void OpenDoor();
    void CloseDoor();

    glm::quat DoorClosedTargetRotation() const { return doorClosedTargetRotation; }
    glm::quat DoorOpenTargetRotation() const { return doorOpenTargetRotation; }

    FIELDS_FRIEND(TaxiModelController);

private:
    void TurnDoor(glm::quat to, bool opening);

    glm::quat doorClosedTargetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat doorOpenTargetRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
RECORD_FIELDS(TaxiModelController, fullCar, brokenCar, door, doorOpenTarget);
