#pragma once
// GroundVehicleBase: what the cart (CartController) and the pallet truck (PalletTrackController)
// share: a mount area around the vehicle, a mount panel offered when the hero enters it, a
// dismount panel offered only while the stick rests, and the hero taken over while riding.
//
// Mount, in this order: (truck: its object takes transportLayer); the hero's move controller
// component off, its item, melee and range areas off, its run-animation speed no longer driven
// (truck: its spine look off); the move component works; the hero's animator layers 0 and 1 at
// weight 1 and layer 2 at 0, cross-fade (0.2 s) to the vehicle's animator state; (cart: the
// hero's body looks at the cart's look point nearest to him); the hero parented to the seat and
// moved to its local zero over 0.5 s (truck: turned to local zero too); (cart: the hero's
// character collider on); mounted; the mount area off; the mount panel hidden; the camera given
// the vehicle (SetCart), switched to CartFollow and then locked; the sounds and the dismount
// button routine (the cart starts the routine before its sound, the truck after).
//
// Dismount at once (cart Dismount, truck DismountImmdeiatly): the hero's running animations are
// completed first (so a dismount inside the 0.5 s seat move lands the hero at the seat, not at
// the seat's local zero taken as a world point after the unparenting); the hero walks again and
// drives its run speed; the move component stops; the body look cleared, the hero unparented, his
// animation Run; not mounted; the mount area on; the dismount panel hidden; the camera unlocked and
// switched to PlayerFollow; the hero's areas on and refreshed; the hero back in the main scene at
// his world position; (cart: Interactions_Cart_Left; truck: its default layer back).
//
// The dismount button routine runs each frame while mounted: the stick released (IsMove false)
// shows the dismount panel once, the stick pushed hides it again.
//
// Forced dismounts, each only while mounted: a location load start (cart Dismount, truck
// DismountImmdeiatly); the hero levelling up (Dismount; the truck with its walk); the hero hit
// (his running animations completed, then Dismount; the truck with its walk).
//
// Mount area: only the hero counts (vehicle_riding::IsHero). Entering shows the mount panel;
// leaving hides it unless mounted. ControllMountArea(value) sets the area's working flag and
// scales its transform to 1 (on) or 0 (off) over 0.5 s, out-back, stopping a running scale.
//
// Nothing is saved. Without the hero, the hub or the camera service the vehicle says so once and
// cannot be mounted.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "game/map_travel/vehicles/VehicleRiding.h"

#include <string>
#include <vector>

class CameraController;
class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class PlayerController;
class SceneController;
class VehicleMoveBase;

class GroundVehicleBase : public engine::Component {
public:
    static constexpr float SeatSeconds = 0.5f;
    static constexpr float AnimationFade = 0.2f;
    static constexpr float AreaScaleSeconds = 0.5f;

    float speed = 5.0f;
    engine::Ref<engine::Transform> playerPosition;
    engine::Ref<engine::Transform> uiPosition;
    engine::Ref<InteractableAreaHelper> mountInteractableArea;

    void OnStart() override { Init(); }
    void OnDestroyed() override;

    void Init();
    void Mount();
    virtual void Dismount() = 0;
    void MountAreaEnter();
    void MountAreaExit();
    void ControllMountArea(bool value);

    bool IsMounted() const { return isMounted; }
    bool IsDismountShown() const { return dismountShown; }
    virtual VehicleMoveBase* MoveComponent() const = 0;
    // "cart" or "truck", for the log.
    virtual const char* KindName() const = 0;

protected:
    virtual vehicle_riding::PanelEvents Events() const = 0;
    virtual const std::string& AnimationKey() const = 0;
    // Steps of Mount that belong to one twin, in their places in the order above.
    virtual void BeforeMount() {}
    virtual void TakeHeroLook(PlayerController& /*hero*/) {}
    virtual void AfterSeat(PlayerController& /*hero*/) {}
    virtual void MountSounds() {}
    virtual bool RoutineBeforeSounds() const = 0;
    // The forced dismounts of a level-up and a hit.
    virtual void ForcedDismount() { Dismount(); }
    virtual void OnLoadStart() { Dismount(); }
    // The shared immediate dismount; `after` runs last (the twin's sound or layer).
    void DismountNow();
    virtual void AfterDismount() {}

    engine::Routine DismountButtonRoutine();

    bool isMounted = false;
    bool dismountShown = false;
    engine::Ref<PlayerController> playerController;
    engine::Ref<CameraController> cameraController;
    engine::Ref<SceneController> sceneController;
    engine::Tween areaScale;
    engine::RoutineHandle dismountRoutine;
    std::vector<engine::ScopedSubscription> subscriptions;
    bool initialised = false;
};
RECORD_FIELDS(GroundVehicleBase, speed, playerPosition, uiPosition, mountInteractableArea);
