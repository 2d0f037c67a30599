/*
 * Shows a weapon's reach, a marker under a target and a sign, by scaling their transforms between
 * zero and a size. Weapon selections go through CheckToShowZone to ShowZone or HideZone, while
 * SetTarget starts a routine that carries the marker along. The flag isHideNoArrows is the sign's
 * gate: ShowBoArrowParticle closes it, and it opens again at the end of the cool-down, in
 * ShowZone, or once HideZone has shrunk the sign.
 */
#include "game/player/parts/PlayerRangeVizualizer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/startup/Coroutines.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/hero/PlayerController.h"
#include "game/progression/weapons/WeaponStats.h"

namespace {

// Gives null for an emitter that is unset or gone. The helpers below accept null, so callers pass
// the result on unchecked.
engine::Transform* TransformOf(const engine::Ref<engine::ParticleEmitter>& emitter) {
    engine::ParticleEmitter* live = emitter.Get();
    return live != nullptr ? &live->GetTransform() : nullptr;
}

void SetScale(engine::Transform* transform, float scale) {
    if (transform != nullptr) {
        transform->SetLocalScale(glm::vec3(scale));
    }
}

// Stops what is tweening the transform, then tweens its scale; null without a transform.
engine::Tween ScaleAfresh(engine::Transform* transform, float to, float seconds,
                          engine::Ease ease) {
    if (transform == nullptr) {
        return {};
    }
    // An older scale tween left running would keep writing the same scale and fight the new one.
    engine::Tweens::KillTarget(*transform);
    engine::Tween tween = engine::ScaleTo(*transform, to, seconds);
    tween.SetEase(ease);
    return tween;
}

void StopTweens(engine::Transform* transform) {
    if (transform != nullptr) {
        engine::Tweens::KillTarget(*transform);
    }
}

} // namespace

void PlayerRangeVizualizer::OnStart() {
    if (engine::Transform* zone = TransformOf(enemyZone)) {
        // Without a parent, the local scale set later is also the world size, whatever the hero's
        // own scale.
        zone->SetParent(nullptr);
    }
    // Hidden before the hero is looked up, so that the early return below leaves nothing showing.
    SetScale(TransformOf(borderZoneParticle), 0.0f);
    SetScale(TransformOf(zoneRippleParticle), 0.0f);
    SetScale(TransformOf(enemyZone), 0.0f);
    SetScale(noArrowsParent.Get(), 0.0f);
    playerController = Singleton::TryGetSingleton<PlayerController>();
    PlayerController* hero = playerController.Get();
    CharactersWeaponController* weapons =
        hero != nullptr ? hero->PlayerWeaponController() : nullptr;
    if (weapons == nullptr) {
        engine::Log::Warning("'{}': no hero with weapons; the range zone is never shown",
                             Object().Name());
        return;
    }
    takeWeaponSubscription = weapons->OnTakeWeapon.SubscribeScoped([this] { CheckToShowZone(); });
}

void PlayerRangeVizualizer::OnDestroyed() {
    takeWeaponSubscription.Reset();
    // The routine belongs to the global host and would not end with this component, so it is
    // stopped by hand.
    StopFollowing();
    StopSign();
}

void PlayerRangeVizualizer::CheckToShowZone() {
    const PlayerController* hero = playerController.Get();
    const CharactersWeaponController* weapons =
        hero != nullptr ? hero->PlayerWeaponController() : nullptr;
    // With nothing selected the cast gives null too, and the zone is hidden.
    if (weapons != nullptr &&
        dynamic_cast<RangeWeaponStats*>(weapons->CurSelectedWeaponStats()) != nullptr) {
        ShowZone();
    } else {
        HideZone();
    }
}

void PlayerRangeVizualizer::StopSign() {
    seq.Kill();
    seq = {};
    coolDown.Kill();
    coolDown = {};
}

void PlayerRangeVizualizer::ShowZone() {
    // The sign is cleared before the weapon is checked, so a weapon that is not usable still
    // removes the sign and opens its gate.
    StopTweens(noArrowsParent.Get());
    SetScale(noArrowsParent.Get(), 0.0f);
    StopSign();
    isHideNoArrows = true;
    const PlayerController* hero = playerController.Get();
    const CharactersWeaponController* weapons =
        hero != nullptr ? hero->PlayerWeaponController() : nullptr;
    const RangeWeaponStats* weapon = weapons != nullptr ? weapons->CurRangeWeapon() : nullptr;
    if (weapon == nullptr || weapon->WeaponLevel() <= 0.0f) {
        return; // owned but not usable: no reach to show
    }
    // The reach is used directly as the scale: a range of 6 gives a scale of 6. OutBack runs past
    // its end value for a moment, so the ring swells beyond the reach before it settles.
    const float reach = weapon->WeaponAttackRange();
    ScaleAfresh(TransformOf(borderZoneParticle), reach, ZoneSeconds, engine::Ease::OutBack);
    SetScale(TransformOf(zoneRippleParticle), reach);
    if (engine::ParticleEmitter* ripple = zoneRippleParticle.Get()) {
        ripple->Play();
    }
}

void PlayerRangeVizualizer::HideZone() {
    ScaleAfresh(TransformOf(borderZoneParticle), 0.0f, ZoneSeconds, engine::Ease::InBack);
    ScaleAfresh(TransformOf(zoneRippleParticle), 0.0f, ZoneSeconds, engine::Ease::InBack);
    // This also kills a cool-down that was due to open the gate, so the completion of the shrink
    // below has to open it instead.
    StopSign();
    engine::Tween hide =
        ScaleAfresh(noArrowsParent.Get(), 0.0f, SignHideSeconds, engine::Ease::InBack);
    // An empty tween means there is no sign transform. No completion would ever arrive, so the
    // gate is opened here.
    if (!hide) {
        isHideNoArrows = true;
        return;
    }
    // The shrink is bound to the sign's transform, not to this component, so the callback must
    // cope with the component being gone.
    engine::Ref<PlayerRangeVizualizer> self(this);
    hide.OnComplete([self] {
        if (PlayerRangeVizualizer* live = self.Get()) {
            live->isHideNoArrows = true;
        }
    });
}

void PlayerRangeVizualizer::ShowBoArrowParticle() {
    if (!isHideNoArrows) {
        return;
    }
    engine::Transform* sign = noArrowsParent.Get();
    // Checked before the gate closes: without a sign no sequence would run to open it again.
    if (sign == nullptr) {
        return;
    }
    isHideNoArrows = false;
    StopSign();
    StopTweens(sign);
    engine::Tween grow = engine::ScaleTo(*sign, 1.0f, SignShowSeconds);
    grow.SetEase(engine::Ease::OutBounce);
    engine::Tween shrink = engine::ScaleTo(*sign, 0.0f, SignHideSeconds);
    shrink.SetEase(engine::Ease::InBack);
    seq = engine::Tweens::NewSequence();
    // The steps run one after another, 0.7 + 2 + 0.4 = 3.1 s, and only then does the completion
    // below start the cool-down.
    seq.Append(grow).AppendInterval(SignHoldSeconds).Append(shrink);
    // The cool-down ignores the time scale; bound to this component, it ends with it.
    engine::Ref<PlayerRangeVizualizer> self(this);
    seq.SetTarget(*this).OnComplete([self] {
        PlayerRangeVizualizer* live = self.Get();
        if (live == nullptr) {
            return;
        }
        const float wait = engine::GameRandom().Range(SignCoolDownMin, SignCoolDownMax);
        // The gate stays closed until this wait ends. ShowZone and HideZone, which cut it short
        // through StopSign, see to the gate themselves.
        live->coolDown = engine::Tweens::After(
            wait,
            [self] {
                if (PlayerRangeVizualizer* again = self.Get()) {
                    again->isHideNoArrows = true;
                }
            },
            engine::TweenClock::Real);
        live->coolDown.SetTarget(*live);
    });
}

void PlayerRangeVizualizer::SetTarget(engine::Transform* target) {
    if (target == nullptr) {
        ClearTarget();
        return;
    }
    // A repeat would restart the routine and its 0.5 s growth, so a caller naming the same target
    // every frame would never let the growth finish.
    if (target == enemyZonetarget.Get()) {
        return;
    }
    engine::Log::Debug("Change target to range - {}", target->Object().Name());
    // Set before the routine starts, because the routine copies it once and follows that copy; a
    // new target therefore needs a new routine.
    enemyZonetarget = target;
    StopFollowing();
    moveEnemyZoneRoutine = Coroutines::StartRoutine(MoveEnemyZoneRoutine());
}

void PlayerRangeVizualizer::StopFollowing() {
    Coroutines::StopRoutine(moveEnemyZoneRoutine);
    moveEnemyZoneRoutine = {};
}

void PlayerRangeVizualizer::ClearTarget() {
    StopFollowing();
    engine::Transform* zone = TransformOf(enemyZone);
    // The growth has to be killed before the scale is zeroed, or its next step would bring the
    // zone back.
    StopTweens(zone);
    SetScale(zone, 0.0f);
    enemyZonetarget = nullptr;
}

engine::Routine PlayerRangeVizualizer::MoveEnemyZoneRoutine() {
    // Weak handles: the routine runs on the global host, which outlives the hero and the zone.
    const engine::Ref<engine::Transform> zone = TransformOf(enemyZone);
    const engine::Ref<engine::Transform> followed = enemyZonetarget;
    ScaleAfresh(zone.Get(), 1.0f, ZoneSeconds, engine::Ease::OutBack);
    // Either transform may be destroyed during the wait, so both are looked up again each frame
    // and the loop ends when one is gone.
    while (zone.Get() != nullptr && followed.Get() != nullptr) {
        zone->SetWorldPosition(followed->WorldPosition());
        co_await engine::NextFrame{};
    }
}
