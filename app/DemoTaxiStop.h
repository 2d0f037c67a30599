#pragma once
// DemoTaxiStop: a taxi stop of the bundled demo that stands in for the game's own stops (which come
// with the taxi route). It relays only what the driver's bubble needs of a standing taxi: the
// hero entering or leaving the driver's look area and entering the boarding area, in the stops'
// order (OnPlayerEnterInLookAreaInvoke / OnPlayerExitFromLookAreaInvoke, then
// OnPlayerEnterInDriveAreaInvoke). It never drives: no ride, breakdown or repair happens in the
// demo. Not game code; registered by RegisterDemoTypes.
//
//   { "type": "DemoTaxiStop", "fields": { "driver": { "ref": "driver",
//     "component": "TaxiDriverController" }, "lookArea": { "ref": "look",
//     "component": "InteractableAreaHelper" }, "driveArea": { "ref": "board",
//     "component": "InteractableAreaHelper" } } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class TaxiDriverController;

namespace drifters {

class DemoTaxiStop final : public engine::Component {
public:
    engine::Ref<TaxiDriverController> driver;
    engine::Ref<InteractableAreaHelper> lookArea;
    engine::Ref<InteractableAreaHelper> driveArea;

    void OnStart() override;
    void OnDestroyed() override;

private:
    void Look(InteractableObjectMarkerBase& marker, bool entered);
    void Board(InteractableObjectMarkerBase& marker);

    engine::Ref<InteractableAreaHelper> lookSubscribed;
    engine::Ref<InteractableAreaHelper> driveSubscribed;
    engine::EventToken lookIn = 0;
    engine::EventToken lookOut = 0;
    engine::EventToken boardIn = 0;
};
RECORD_FIELDS(DemoTaxiStop, driver, lookArea, driveArea);

} // namespace drifters
