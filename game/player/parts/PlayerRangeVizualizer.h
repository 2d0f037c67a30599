#pragma once
// PlayerRangeVizualizer: on the hero, what the player sees of its ranged weapon: a ring at the
// edge of the weapon's reach with a ripple inside while a usable ranged weapon (level 1 or more)
// is selected, a zone under the character being shot at, and a sign when the hero holds too few
// bullets for a shot.
//
// - Zone: at every weapon selection (the weapon holder's OnTakeWeapon) the ring grows to the
//   ranged weapon's reach over 0.5 s and the ripple is set to it at once, or, for any other
//   selection, both shrink to nothing over 0.5 s.
// - Target zone: detached to the scene root at start, so that it stays where it is put. SetTarget
//   grows it to full size over 0.5 s and puts it under the target every frame while both exist
//   (a routine on the global host, stopped on every change and when the hero goes); ClearTarget
//   takes it away at once.
// - No-bullets sign: pops up over 0.7 s, holds 2 s, goes over 0.4 s, and may come again only a
//   random 1 to 3 s of real time after that, so it shows at most once per 4.1 to 6.1 s however
//   often it is asked for (the ranged state asks at every evaluation while bullets are short).
//   Showing or hiding the zone takes the sign away at once and allows it again. The sign is not
//   shown at start.
//
// Every part is editor data and optional: a missing one is left out.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"

class PlayerController;

class PlayerRangeVizualizer final : public engine::Component {
public:
    static constexpr float ZoneSeconds = 0.5f;
    static constexpr float SignShowSeconds = 0.7f;
    static constexpr float SignHoldSeconds = 2.0f;
    static constexpr float SignHideSeconds = 0.4f;
    static constexpr float SignCoolDownMin = 1.0f;
    static constexpr float SignCoolDownMax = 3.0f;

    // Editor data.
    engine::Ref<engine::ParticleEmitter> borderZoneParticle;
    engine::Ref<engine::ParticleEmitter> zoneRippleParticle;
    engine::Ref<engine::ParticleEmitter> enemyZone;
    engine::Ref<engine::Transform> noArrowsParent;

    void OnStart() override;
    void OnDestroyed() override;

    // Shows the no-bullets sign unless it shows or cools down already.
    void ShowBoArrowParticle();
    // Follows `target` with the target zone; the one already followed changes nothing, none
    // clears the zone.
    void SetTarget(engine::Transform* target);
    void ClearTarget();
    void ShowZone();
    void HideZone();
    // ShowZone for a ranged selection, HideZone for any other.
    void CheckToShowZone();

    engine::Transform* Target() const { return enemyZonetarget.Get(); }
    // The sign may be shown now (it is hidden and not cooling down).
    bool IsHideNoArrows() const { return isHideNoArrows; }

    FIELDS_FRIEND(PlayerRangeVizualizer);

private:
    engine::Routine MoveEnemyZoneRoutine();
    void StopSign();
    void StopFollowing();

    engine::Ref<PlayerController> playerController;
    engine::RoutineHandle moveEnemyZoneRoutine;
    engine::Ref<engine::Transform> enemyZonetarget;
    engine::Sequence seq;
    // The wait after the sign before it may show again.
    engine::Tween coolDown;
    bool isHideNoArrows = true;
    engine::ScopedSubscription takeWeaponSubscription;
};
RECORD_FIELDS(PlayerRangeVizualizer, borderZoneParticle, zoneRippleParticle, enemyZone,
              noArrowsParent);
