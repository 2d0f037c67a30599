#pragma once
// The tags on a trash can's children by which the can finds them when its content leaves the
// reference to that child empty: the door, the empty child whose rotation is the door's open
// rotation, the parent of the trash pieces, the parent of the hit particles and the interaction
// block (the visual that shows the can may be looted). They carry nothing.

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"

class TrashCanDoorMarker final : public engine::Component {};
RECORD_NO_FIELDS(TrashCanDoorMarker);

class TrashCanDoorOpenTargetMarker final : public engine::Component {};
RECORD_NO_FIELDS(TrashCanDoorOpenTargetMarker);

class TrashCanTrashParrentMarker final : public engine::Component {};
RECORD_NO_FIELDS(TrashCanTrashParrentMarker);

class TrashCanDamageVFXParrentMarker final : public engine::Component {};
RECORD_NO_FIELDS(TrashCanDamageVFXParrentMarker);

class TrashCanInteractableBlockMarker final : public engine::Component {};
RECORD_NO_FIELDS(TrashCanInteractableBlockMarker);
