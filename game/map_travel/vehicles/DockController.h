#pragma once
// DockController: where the hero gets on and off a boat. It watches two areas: the mooring area
// (spawnBoatArea, on the water and the pier's edge), which notices boats arriving and leaving and
// arms the pier area when the hero steps into it; and the pier area (sitToBoatArea), where the
// hero is offered the summon button (no boat at the dock) or the board button (a boat lies there).
// Nothing is saved.
//
// - Init (start; once, also when its boat builder asks first): the services; both areas
//   followed; its own boat, when set, initialised (it registers and is switched off) and switched
//   on again.
// - Mooring area: a boat (its marker is a BoatInteractableObjectMarker on an object with a
//   BoatController) becomes the dock's boat, and when it is mounted the leave button is shown; the
//   hero switches the pier area's reporting on. Leaving: the boat is gone (leave button hidden);
//   the hero silences the pier area again.
// - Pier area, the hero enters: the summon button without a boat, else the board button; leaves:
//   both hidden.
// - Summon: the farthest live, shown boat of the registry from the hero. None: nothing changes
//   (the registry says so once). Else it becomes the dock's boat and is summoned to
//   boatSpawnPosition; the summon button hidden; both areas silent; 0.1 s later (unscaled) the
//   board button is shown and both areas report again.
// - Board (Mount): the boat takes the hero (it hides the board button); the pier area silent; the
//   leave button shown. Leave (Dismount): the boat not mounted; both areas silent; the leave
//   button hidden; the boat walks the hero to dismountPosition, then both areas report again.
// - InteractableAreasControll(value): both areas' objects on or off (the boat builder keeps them
//   off until its boat is built).

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"

class BoatController;
class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class PlayerController;
class TransportDataController;

class DockController final : public engine::Component {
public:
    static constexpr float SettleSeconds = 0.1f;

    engine::Ref<BoatController> boatController;
    engine::Ref<InteractableAreaHelper> spawnBoatArea;
    engine::Ref<InteractableAreaHelper> sitToBoatArea;
    engine::Ref<engine::Transform> boatSpawnPosition;
    engine::Ref<engine::Transform> dismountPosition;
    engine::Ref<engine::Transform> uiPosition;

    void OnStart() override { Init(); }
    void Init();
    void InteractableAreasControll(bool value);

    void OnSpawnBoatButtonClick();
    void Mount();
    void Dismount();

    BoatController* Boat() const { return boatController.Get(); }
    bool IsInitialised() const { return initialised; }

    FIELDS_FRIEND(DockController);

private:
    void InteractableAreaHelper_OnObjectAdd(InteractableObjectMarkerBase& marker);
    void InteractableAreaHelper_OnObjectRemove(InteractableObjectMarkerBase& marker);
    void SitToBoatArea_OnObjectAdd(InteractableObjectMarkerBase& marker);
    void SitToBoatArea_OnObjectRemove(InteractableObjectMarkerBase& marker);
    void AreasReport(bool value);
    static BoatController* BoatOf(InteractableObjectMarkerBase& marker);

    bool initialised = false;
    engine::Ref<TransportDataController> transportDataController;
    engine::Ref<PlayerController> playerController;
};
RECORD_FIELDS(DockController, boatController, spawnBoatArea, sitToBoatArea, boatSpawnPosition,
              dismountPosition, uiPosition);
COMPONENT_TYPE_IN_SOURCE(DockController);
