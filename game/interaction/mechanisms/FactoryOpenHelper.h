#pragma once
// FactoryOpenHelper: the factory's door, which opens once its cable carries power. A scene event
// (the generator) calls ActivateCabel; no game code does.
//
// - When it wakes the location-load trigger and the no-power sign are scaled to zero.
// - While the hero (its marker's object carries the PlayerController) stands in the area in front
//   of the unpowered door, the sign loops: it grows to 1 over 0.7 s (out-bounce), waits 2 s,
//   shrinks to 0 over 0.4 s (in-back), waits 1 s, back and forth without end. Leaving kills the
//   loop and shrinks the sign over 0.4 s (in-back).
// - ActivateCabel: the lamps switch to powered, cableActive is set, the area stops working and
//   shrinks to nothing over 0.5 s (in-back), the trigger grows to full size over 0.5 s
//   (out-bounce), and the sign's loop is killed before the sign shrinks over 0.4 s (in-back): a
//   loop left running would grow the sign again, so it never shows once the cable is powered.
// - Nothing is saved: after a load the door comes back from the generator's replayed call.
//
//   { "type": "FactoryOpenHelper", "fields": { "lamps": [ ... ],
//     "noPowerParent": { "ref": "sign" },
//     "noActivateArea": { "ref": "area", "component": "InteractableAreaHelper" },
//     "locationLoadTrigger": { "ref": "ring", "component": "LocationLoadTrigger" } } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "game/interaction/mechanisms/OpenerLamps.h"

#include <vector>

class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class LocationLoadTrigger;

class FactoryOpenHelper final : public engine::Component {
public:
    using LampData = OpenerLampData;

    static constexpr float SignGrowSeconds = 0.7f;
    static constexpr float SignShownSeconds = 2.0f;
    static constexpr float SignShrinkSeconds = 0.4f;
    static constexpr float SignHiddenSeconds = 1.0f;
    static constexpr float OpenSeconds = 0.5f;

    // Editor-set.
    std::vector<LampData> lamps;
    engine::Ref<engine::Transform> noPowerParent;
    engine::Ref<InteractableAreaHelper> noActivateArea;
    engine::Ref<LocationLoadTrigger> locationLoadTrigger;

    void OnWake() override;
    void OnDestroyed() override;

    void ActivateCabel();

    bool CableActive() const { return cableActive; }
    bool IsSignLooping() const { return noPowerAnimation.IsActive(); }

    FIELDS_FRIEND(FactoryOpenHelper);

private:
    void OnAreaAdd(InteractableObjectMarkerBase& marker);
    void OnAreaRemove(InteractableObjectMarkerBase& marker);
    void HideSign();

    bool cableActive = false;
    bool heroInArea = false;
    // A hero who dies in front of the door reports no exit: his death ends the sign's loop.
    engine::ScopedSubscription heroDeath;
    engine::Tween noPowerAnimation;
    engine::EventToken addToken = 0;
    engine::EventToken removeToken = 0;
};
RECORD_FIELDS(FactoryOpenHelper, lamps, noPowerParent, noActivateArea, locationLoadTrigger);
