#pragma once
// BoatController: a boat the hero rides from a dock (DockController summons it, boards the hero
// and lets him off; the boat itself offers no panel). It carries the spawned pet too, and raises
// the static OnBoatUse(true, boat) when the hero has boarded and OnBoatUse(false, boat) when he
// has left (the map button hides itself meanwhile).
//
// Init (called by its dock when the dock starts; once): the services; location-load start and
// level-up followed; registered in the transport registry under boatType, which switches the
// object off (the dock switches it on again); the move component initialised at speed 5 and
// stopped.
//
// Summon(position, rotation): scale 0.01, placed, grows back to 1 over 0.5 s (out-bounce); the
// trail cleared, the mount particles played, Boat_Mount (no owner). It never changes whether the
// boat is shown: a boat its builder hides stays hidden.
//
// Boarding (OnMountButtonClick): the board panel hidden, IsMounted, then Mount: the hero's move
// controller component off, the move component on, the hero parented to mountPosition; the pet,
// when out, parented to petMountPosition with its AI off, moved to local zero (0.5 s), turned to
// local zero (0.3 s, linear) and set to Idle (0.2 s); the hero moved to local zero (0.5 s) and
// turned (0.3 s, linear), and when that turn completes: the collider lent to him
// (AddColliderToPlayer: a trigger box 0.8 times the boat trigger's size, centred where the boat
// trigger's centre is), the mount particles, Shake and Boat_Mount. Meanwhile the camera follows
// the boat (SetBoat, BoatFollow, locked), the seat routine runs (every 1 s while IsMounted the hero
// is put back to the seat over 0.5 s) and OnBoatUse(true) is raised. The hero's areas and
// animation are left alone.
//
// Leaving (OnDismountButtonClick(point, callback)): at once not mounted, the move component
// stopped, Shake, the dismount particles, Boat_Dismount; the hero moves to the point over 0.5 s,
// then the callback and Dismount: the hero unparented into the main scene; the pet likewise,
// walking to the hero over 0.5 s and getting its AI back; the hero's move controller on; the
// camera unlocked and back to PlayerFollow; the lent collider destroyed; OnBoatUse(false).
// Dismount does not touch IsMounted: its callers clear it first.
//
// Forced: a location load start while mounted ends the ride at once (not mounted, stopped,
// Dismount); a level-up stops the boat (mounted or not) and leaves the hero aboard.

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/map_travel/vehicles/TransportDataController.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>

namespace engine {
class Collider;
class ParticleEmitter;
} // namespace engine
class BoatMoveController;
class CameraController;
class PetData;
class PlayerController;
class SceneController;

class BoatController final : public engine::Component {
public:
    static constexpr float BoatSpeed = 5.0f;
    static constexpr float SummonScale = 0.01f;
    static constexpr float SummonSeconds = 0.5f;
    static constexpr float SeatMoveSeconds = 0.5f;
    static constexpr float SeatTurnSeconds = 0.3f;
    static constexpr float SeatRoutinePeriod = 1.0f;
    static constexpr float LentColliderShare = 0.8f;

    // (the hero is on board, the boat)
    static inline engine::Event<bool, BoatController*> OnBoatUse;

    TransportDataController::BoatType boatType = TransportDataController::BoatType::None;
    engine::Ref<engine::Transform> mountPosition;
    engine::Ref<engine::Transform> petMountPosition;
    engine::Ref<engine::Collider> triggerCollider;
    glm::vec3 shakeFactor{0.0f, 10.0f, 0.0f};
    engine::Ref<engine::ParticleEmitter> mountVfx;
    engine::Ref<engine::ParticleEmitter> dismountVfx;
    engine::Ref<engine::ParticleEmitter> trailVfx;
    engine::Ref<BoatMoveController> boatMoveController;

    void OnDestroyed() override;

    void Init();
    void Summon(glm::vec3 position, glm::quat rotation);
    void OnMountButtonClick();
    void OnDismountButtonClick(glm::vec3 dismountPosition, std::function<void()> callback);

    bool IsMounted() const { return isMounted; }
    void SetIsMounted(bool value) { isMounted = value; }
    bool IsInitialised() const { return initialised; }
    // The trigger lent to the hero while he rides; null otherwise.
    engine::Collider* PlayerTriggerCollider() const { return playerTriggerCollider.Get(); }

    FIELDS_FRIEND(BoatController);

private:
    void Mount();
    void Dismount();
    void AddColliderToPlayer();
    void Shake();
    engine::Routine PlayerRotationControll();

    bool isMounted = false;
    bool initialised = false;
    engine::Ref<engine::Collider> playerTriggerCollider;
    engine::Ref<PlayerController> playerController;
    engine::Ref<TransportDataController> transportDataController;
    engine::Ref<CameraController> cameraController;
    engine::Ref<SceneController> sceneController;
    engine::RoutineHandle seatRoutine;
};
RECORD_FIELDS(BoatController, boatType, mountPosition, petMountPosition, triggerCollider,
              shakeFactor, mountVfx, dismountVfx, trailVfx, boatMoveController);
COMPONENT_TYPE_IN_SOURCE(BoatController);
