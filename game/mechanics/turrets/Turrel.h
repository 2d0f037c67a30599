#pragma once
// Turrel: a fixed gun of a location, of a band. Once its tile's build part is built (OnBuild or
// OnBuildImmidetaly) it scans with its rays every 0.1 s, takes the first damageable marker of a
// band hostile to its own that the rays touch, turns its rotating parts toward it through an aim
// point ("TurretTarget") and, once aimed, lets its barrels (TurrelShootController) fire bursts at
// it. Without a target it sweeps its aim over its look points and shows its patrol markers. It
// saves nothing.
//
// - Scan: each ray (from its start point along the point's forward, up to its distance) keeps its
//   first hit among the bodies of rayCastMask: solid colliders and the triggers of marked objects
//   (a character's own capsule); triggers without a marker (sensing areas, hint and sound zones)
//   are passed through, since a member's look area would stop every ray short. The hit colliders'
//   markers (on the collider's own object), in ray order and each once,
//   are kept when they are damageable and of a band the turret's is hostile to (BandData). A
//   target no ray touches any more is dropped; without a target the first kept marker that can be
//   interacted with is taken, and the firing step starts afresh.
// - Firing step, every frame: with a target, the barrels start (once) when the aim point has come
//   within 1 unit of the target's position raised by 1; without one, they stop and the step ends.
//   A new target taken while the barrels fire stops them: they start again on the new target
//   only once aimed at it, so no barrel ever fires at what the scan lost.
// - Rotate, every frame once built: with a target, the aim point moves toward it by the fraction
//   lookToTargetSpeed x frame time, the parts aim at it, the attack markers stand on the target
//   (plus attackAreaVisualizersOffset) and fade in as the patrol markers fade out (0.5 s); the
//   turret then keeps its aim 3 s after losing it. Without a target it patrols: the aim point
//   moves toward look point curPatrulTargetIndex by patrulTargetSpeed x frame time until within 1
//   unit, then on to the next (after the last, the first). A target taken also moves the index on.
// - Rays without a start point or with a distance of 0 or less are dropped at start; a turret
//   without rays sees nothing, one without look points keeps its aim; each is said once.
// - Logged: the target taken and lost ("turret 'T': targets 'M'", "... loses its target"), the
//   barrels' start and stop, and every burst (by the barrels).
//
// Partial: the editing aid that fills rayCastData from rayCastPointsParrent's children is an
// editor tool; content lists the rays itself.
//
//   { "type": "Turrel", "fields": { "bandType": 5, "decorationAnimationBulder": { "ref": "part",
//     "component": "DecorationAnimationBulderPart" }, "turretRotateParts": [ { "rotationLimit":
//     { "ref": "base", "component": "RotationLimit" } } ], "turretControllers": [ { "ref":
//     "barrel", "component": "TurrelShootController" } ], "lookToTargetSpeed": 4,
//     "patrulTargetSpeed": 1, "rayCastData": [ { "raycastStartPoint": { "ref": "ray-0",
//     "component": "Transform" }, "raycastDistance": 6 } ], "lookPointsParrent": { "ref":
//     "look", "component": "Transform" } } }

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ik/RotationLimit.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

class BandData;
class DamagableInteractableObjectMarker;
class DecorationAnimationBulderPart;
class TurrelShootController;

class Turrel final : public engine::Component {
public:
    static constexpr float ScanSeconds = 0.1f;
    static constexpr float HoldSeconds = 3.0f;
    static constexpr float MarkerFadeSeconds = 0.5f;

    struct RaycastData {
        engine::Ref<engine::Transform> raycastStartPoint;
        float raycastDistance = 3.0f;
    };
    struct TurretPart {
        engine::Ref<engine::RotationLimit> rotationLimit;
        // Turns the limit's transform to look at the point, keeping its up, then limits it.
        void AimAt(glm::vec3 target) const;
    };

    // Editor data.
    int bandType = 0;
    engine::Ref<DecorationAnimationBulderPart> decorationAnimationBulder;
    std::vector<TurretPart> turretRotateParts;
    std::vector<engine::Ref<TurrelShootController>> turretControllers;
    float lookToTargetSpeed = 3.0f;
    float patrulTargetSpeed = 1.0f;
    engine::Ref<engine::Transform> rayCastPointsParrent;
    std::vector<RaycastData> rayCastData;
    std::uint32_t rayCastMask = 0xffffffffu;
    engine::Ref<engine::Transform> lookPointsParrent;
    std::vector<engine::Ref<engine::SpriteView>> patrulAttackAreaVisualizers;
    glm::vec3 attackAreaVisualizersOffset{0.0f, 0.05f, 0.0f};
    std::vector<engine::Ref<engine::SpriteView>> attackAreaVisualizers;

    void OnStart() override;
    void OnDestroyed() override;

    // One scan now (the routine's step; tests call it).
    void Scan();

    bool IsBuilded() const { return isBuilded; }
    bool IsShooting() const { return isShooting; }
    bool IsShowVisualizers() const { return isShowVisualizers; }
    DamagableInteractableObjectMarker* CurTarget() const { return curTarget.Get(); }
    const std::vector<engine::Ref<DamagableInteractableObjectMarker>>& TargetInAreas() const {
        return targetInAreas;
    }
    int CurPatrulTargetIndex() const { return curPatrulTargetIndex; }
    const std::vector<engine::Ref<engine::Transform>>& LookPoints() const { return lookPoints; }
    engine::Transform* TargetPoint() const { return targetPoint.Get(); }

    FIELDS_FRIEND(Turrel);

private:
    engine::Routine ScanRoutine();
    engine::Routine RotateRoutine();
    engine::Routine FireRoutine();
    void RestartFiring();
    void StopBarrels();
    void RotateStep(float dt);
    void MoveAimTowards(glm::vec3 goal, float fraction);
    void FadeMarkers(bool attack);
    void SetTarget(DamagableInteractableObjectMarker* target);

    engine::Ref<DamagableInteractableObjectMarker> curTarget;
    std::vector<engine::Ref<DamagableInteractableObjectMarker>> targetInAreas;
    int curPatrulTargetIndex = 0;
    std::vector<engine::Ref<engine::Transform>> lookPoints;
    bool isBuilded = false;
    bool isShooting = false;
    bool isShowVisualizers = true;
    float holdTime = 0.0f;
    BandData* bandData = nullptr;
    engine::RoutineHandle shootRoutine;
    engine::Ref<engine::Transform> targetPoint;
    engine::ScopedSubscription buildSubscription;
    engine::ScopedSubscription buildAtOnceSubscription;
    bool saidNoLookPoints = false;
};
RECORD_FIELDS(Turrel::RaycastData, raycastStartPoint, raycastDistance);
RECORD_FIELDS(Turrel::TurretPart, rotationLimit);
RECORD_FIELDS(Turrel, bandType, decorationAnimationBulder, turretRotateParts, turretControllers,
              lookToTargetSpeed, patrulTargetSpeed, rayCastPointsParrent, rayCastData, rayCastMask,
              lookPointsParrent, patrulAttackAreaVisualizers, attackAreaVisualizersOffset,
              attackAreaVisualizers);
COMPONENT_TYPE_IN_SOURCE(Turrel);
