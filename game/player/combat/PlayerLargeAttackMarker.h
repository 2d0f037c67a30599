#pragma once
// PlayerLargeAttackMarker: the flat ground marker under the hero during a large attack on a
// region, pointing at the nearest living attacker. The region logic calls Attack with its
// attackers when the attack starts and StopAttack when it is over.
//
// Attack makes one scene object "LargeAttackMarker" (uniform scale startScale, a sprite view of
// markerSprite) and starts two routines on this component:
// - the nearest attacker, at once and then every 0.5 s of game time: the dead (isDeath) and
//   destroyed attackers are dropped from the marker's own copy of the list, the rest sorted by
//   squared distance to the hero (stable), the first one's transform is the one to point at;
// - the follow, every frame from the frame after Attack: the marker stands at the hero, and its
//   pointing angle eases toward the attacker by markerRotationSpeed of what remains each frame
//   (a plain interpolation of the number: from 350 to 10 it sweeps back through 180). The
//   rotation is flatRotation's x and y with the angle as z.
// An attacker that dies is dropped by the next pass, within 0.5 s, and the marker turns to the
// next nearest one.
//
// With no living attacker to point at (none given, all dead, or the hero gone) the pointing
// angle means nothing, so the marker hides, keeping its last angle, and shows again at the next
// attacker it is told of. It is made hidden and first shown by the follow's first step, placed
// and turned: never at the world's origin for a frame.
//
// StopAttack stops both routines and shrinks the marker to nothing over 0.3 s (ease in sine),
// then destroys it. A second Attack while one runs replaces it: the old marker goes at once. The
// marker object is destroyed with this component, shrinking or not.

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include <vector>

class AICharacterController;

class PlayerLargeAttackMarker final : public engine::Component {
public:
    static constexpr const char* MarkerName = "LargeAttackMarker";
    static constexpr float RecalculatePeriod = 0.5f;
    static constexpr float HideDuration = 0.3f;

    using Attackers = std::vector<engine::Ref<AICharacterController>>;

    // Editor data.
    engine::AssetRef<engine::Texture> markerSprite;
    // Euler angles in degrees that lay the sprite flat; z is replaced by the pointing angle.
    glm::vec3 flatRotation{0.0f};
    float startScale = 1.0f;
    // The share of the remaining angle covered each frame.
    float markerRotationSpeed = 0.1f;

    // The caller's list is copied: the marker never changes it.
    void Attack(const Attackers& attackers);
    void StopAttack();

    void OnDestroyed() override;

    // The heading a ground marker shows for an attacker at `offset` from the hero, in degrees in
    // [0, 360): 0 toward +z, 90 toward -x, 180 toward -z, 270 toward +x. A zero offset gives 0.
    static float PointingAngle(glm::vec3 offset);

    // The marker of the running or shrinking attack; null before Attack and once destroyed.
    engine::Transform* MarkerTransform() const { return markerTransform.Get(); }
    // The attacker pointed at; null when none is alive.
    engine::Transform* NearestEnemy() const { return nearestEnemy.Get(); }
    // The pointing angle now (the marker's z rotation), degrees.
    float Angle() const { return angle; }
    // The attackers still counted, nearest first after each pass.
    const Attackers& AttackableCharacter() const { return attackableCharacter; }
    bool IsAttacking() const { return attacking; }

    FIELDS_FRIEND(PlayerLargeAttackMarker);

private:
    engine::Routine CalculateEnemyRoutine();
    engine::Routine FollowPlayerRoutine();
    void PickNearest();
    // One step of the follow: placed, turned and shown, or hidden with nothing to point at.
    void Follow();
    void StopRoutines();
    void DestroyMarker();

    engine::Ref<engine::Transform> markerTransform;
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<engine::Transform> nearestEnemy;
    Attackers attackableCharacter;
    engine::RoutineHandle followPlayerRoutine;
    engine::RoutineHandle calculateEnemyRoutine;
    float angle = 0.0f;
    bool attacking = false;
};
RECORD_FIELDS(PlayerLargeAttackMarker, markerSprite, flatRotation, startScale, markerRotationSpeed);
