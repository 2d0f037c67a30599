#pragma once
// What every region boss attack pattern shares.
//
// RegionBossAttackBase: the pattern component on a child of the boss. The boss calls Init once
// when it initialises and Attack whenever it stands within reach of its target; Attack returns
// the handle of the routine that runs the whole attack (wind-up to recovery) and the boss waits
// until it ends. A pattern that runs its routine on the boss's component ends with the boss's
// death (which stops every routine on the boss); one that runs it on its own object ends when
// the pattern's object is switched off at that death.
//
// Its helpers are the pieces every pattern is made of:
//   OtherBandTargets   character markers whose band differs from the band copied at Init
//                      (ground strikes, charges, hammers): neutral bands are hit too;
//   HostileTargets     character markers of a band BandData counts hostile to the boss's current
//                      band (bullet hits, the flame): neutral bands are spared;
//   Strike             one hit of stats.damage with the boss's object as the one who hit, not
//                      critical, and for pushing patterns a push away from the strike's origin;
//   ResolveBulletHit   a pattern bullet's end: unsubscribe, hostile filter on the bullet's hit
//                      area, strike each, pushing from the bullet.
// Both filters first drop markers that are gone or are not character markers.
//
// RegionBossAttackAreaCatcher: the hit area of a strike: a sphere of checkRadius at every check
// point, swept straight up without end, collects the markers on the objects of the colliders it
// touches (overlaps at the start included), each once, in order of discovery.

#include "engine/content/ContentFolder.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/player/animation/AnimationKeys.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class CameraImpulseSource;
class SpriteView;
} // namespace engine
class AudioPlayer;
class BandData;
class CharacterInteractableObjectMarker;
class InteractableObjectMarkerBase;
class RegionBossBullet;
class RegionBossCharacterStats;
class RegionBossControllerBase;

class RegionBossAttackAreaCatcher final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> checkPoints;
    float checkRadius = 1.0f;

    // Every check point's sweep, each marker once, in order of first discovery.
    std::vector<InteractableObjectMarkerBase*> GetAttackAreaObjects() const;
    // The sweep of one check point; empty for an index outside the list.
    std::vector<InteractableObjectMarkerBase*> GetAttackAreaObjectsByCheckPoint(int index) const;
    // Makes empty children until the point at `index` exists, then moves it to the world position.
    // A negative index is refused (logged).
    void SetCheckPoint(int index, glm::vec3 position);
    // Destroys every child and empties the list.
    void ClearCheckPoints();
    // The list mirrors the children in child order (the editor keeps it so).
    void MirrorChildren();

private:
    void Sweep(const engine::Transform& point,
               std::vector<InteractableObjectMarkerBase*>& found) const;
};
RECORD_FIELDS(RegionBossAttackAreaCatcher, checkPoints, checkRadius);

class RegionBossAttackBase : public engine::Component {
public:
    engine::Ref<RegionBossAttackAreaCatcher> regionBossAttackAreaCatcher;
    engine::Ref<engine::CameraImpulseSource> impulseSource;

    // Stores the boss, its band and its (scaled) stats. Patterns call it at the end of their own.
    virtual void Init(RegionBossControllerBase& boss);
    // The whole attack; the boss waits for the returned routine.
    virtual engine::RoutineHandle Attack(RegionBossControllerBase& boss) = 0;
    // Fills the hit area from the children and the impulse source from the object when missing.
    virtual void Validate();

    void OnWake() override { Validate(); }

    int MyBandType() const { return myBandType; }
    RegionBossCharacterStats* Stats() const { return stats.get(); }
    RegionBossControllerBase* Boss() const { return regionBossControllerBase.Get(); }

    // The two target filters (see above).
    std::vector<CharacterInteractableObjectMarker*>
    OtherBandTargets(const std::vector<InteractableObjectMarkerBase*>& markers) const;
    std::vector<CharacterInteractableObjectMarker*>
    HostileTargets(const std::vector<InteractableObjectMarkerBase*>& markers) const;
    // One hit of `damageScale` x the boss's damage on the marker; pushes with `force` from
    // `origin` when `push`.
    void Strike(CharacterInteractableObjectMarker& marker, glm::vec3 origin, float force, bool push,
                float damageScale = 1.0f) const;
    // The ground strike: the hit area's markers through the other-band filter, each struck and
    // pushed from the pattern's position. Returns how many were struck.
    int StrikeArea(RegionBossAttackAreaCatcher& area, float force, bool push) const;
    // The end of a pattern's bullet (see above). Returns how many were struck.
    int ResolveBulletHit(RegionBossBullet& bullet, float force);
    // The camera impulse of a strike, when the pattern has a source.
    void EmitImpulse() const;
    // A key of the list drawn with equal chances, played attached to the pattern; nothing for an
    // empty list. The player, or null.
    AudioPlayer* PlayOneOf(const std::vector<AudioKey>& keys);
    // A warning marker made transparent (its own colour with alpha 0); returns that colour.
    static engine::Color MakeTransparent(engine::SpriteView* marker);
    // Fades the marker's tint to `to` over `seconds` of game time; an empty tween without a
    // marker.
    static engine::Tween FadeMarker(engine::SpriteView* marker, engine::Color to, float seconds);
    // Ends the marker's fades and punch (at their ends) and shows it in its idle colour: an attack
    // cut short by the boss's death must not leave its warning lit until the next attack.
    static void ClearMarker(engine::SpriteView* marker, engine::Color idle);
    // Stops or resumes the boss's agent, when it has one.
    void StopAgent(bool stopped) const;
    // Plays the animation on the boss, when it has an animation controller.
    void PlayBossAnimation(AnimationKeys key) const;

    FIELDS_FRIEND(RegionBossAttackBase);

protected:
    int myBandType = 0;
    engine::AssetRef<RegionBossCharacterStats> stats;
    engine::Ref<RegionBossControllerBase> regionBossControllerBase;
    // Fetched by the patterns that filter by hostility.
    const BandData* bandData = nullptr;
};
RECORD_FIELDS(RegionBossAttackBase, regionBossAttackAreaCatcher, impulseSource);
