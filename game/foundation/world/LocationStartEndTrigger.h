#pragma once
// LocationStartEndTrigger: a plain trigger volume on the way between two locations. When the
// hero's collider enters it, it reports the completion of one location and then the start of
// another to analytics, each when its flag is set. The analytics reporter itself drops a start
// whose key is not above the last one it started and a completion of any other location, so the
// hero may pass the volume as often as it likes.
//
// Needs a trigger collider on its own object. Other colliders are ignored.
//
//   { "type": "LocationStartEndTrigger", "fields": { "endLocation": 2, "startLocation": 3 } }

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"
#include "game/foundation/tools/NamedKeys.h"

class LocationStartEndTrigger final : public engine::Component {
public:
    int endLocation = 0;
    bool isSendEndLocation = true;
    int startLocation = 0;
    bool isSendStartLocation = true;

    void OnTriggerEntered(engine::Collider& other) override;

    static const NamedKeyList& GetLocationKeys();
};
RECORD_FIELDS(LocationStartEndTrigger, endLocation, isSendEndLocation, startLocation,
              isSendStartLocation);
