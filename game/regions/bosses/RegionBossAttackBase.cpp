/*
 * Turns a hit area into damage in three steps: sphere sweeps collect markers, a band filter
 * narrows them to characters, and each one left is damaged and, if asked, pushed. StrikeArea and
 * ResolveBulletHit chain these steps for area strikes and bullets. Init has to run first, because
 * it stores the band, stats and boss that the filters and strikes read. The remaining helpers
 * drive the warning sprite, sound, camera impulse, agent and animation, and skip their work when
 * the piece they need is absent.
 */
#include "game/regions/bosses/RegionBossAttackBase.h"

#include "engine/camera/CameraImpulse.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/characters/BandData.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/tools/Extensions.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/Damagable.h"
#include "game/regions/bosses/RegionBossBullet.h"
#include "game/regions/bosses/RegionBossControllerBase.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <string>

namespace {

const glm::vec3 up{0.0f, 1.0f, 0.0f};

// One object can be touched through several colliders or from several check points; without the
// search it would be listed, and so struck, once per touch. Null stands for a collider whose
// object has no marker.
void AddOnce(std::vector<InteractableObjectMarkerBase*>& found, InteractableObjectMarkerBase* m) {
    if (m != nullptr && std::find(found.begin(), found.end(), m) == found.end()) {
        found.push_back(m);
    }
}

// Keeps the order of the input. Markers of other kinds fail the cast and drop out, so both band
// filters compare characters only.
std::vector<CharacterInteractableObjectMarker*>
Characters(const std::vector<InteractableObjectMarkerBase*>& markers) {
    std::vector<CharacterInteractableObjectMarker*> out;
    for (InteractableObjectMarkerBase* marker : markers) {
        // Markers collected before a strike may have gone since (a pooled bullet's end).
        if (marker == nullptr || !marker->IsAlive()) {
            continue;
        }
        if (auto* character = dynamic_cast<CharacterInteractableObjectMarker*>(marker)) {
            out.push_back(character);
        }
    }
    return out;
}

} // namespace

void RegionBossAttackAreaCatcher::Sweep(const engine::Transform& point,
                                        std::vector<InteractableObjectMarkerBase*>& found) const {
    // The radius limits the reach sideways, not upwards: with checkRadius 1, a collider 30 m above
    // the point is caught if it comes within 1 m of the vertical line, while one more than 1 m
    // below the point is not.
    const std::vector<engine::RaycastHit> hits = engine::Physics::SphereCastAll(
        point.WorldPosition(), checkRadius, up, std::numeric_limits<float>::infinity());
    for (const engine::RaycastHit& hit : hits) {
        if (hit.collider != nullptr) {
            AddOnce(found, hit.collider->Object().Find<InteractableObjectMarkerBase>());
        }
    }
}

std::vector<InteractableObjectMarkerBase*>
RegionBossAttackAreaCatcher::GetAttackAreaObjects() const {
    std::vector<InteractableObjectMarkerBase*> found;
    for (const engine::Ref<engine::Transform>& point : checkPoints) {
        if (const engine::Transform* p = point.Get()) {
            Sweep(*p, found);
        }
    }
    return found;
}

std::vector<InteractableObjectMarkerBase*>
RegionBossAttackAreaCatcher::GetAttackAreaObjectsByCheckPoint(int index) const {
    std::vector<InteractableObjectMarkerBase*> found;
    // The range is tested while the index is still signed; a negative one cast to size_t would
    // turn into a huge position.
    if (index < 0 || index >= static_cast<int>(checkPoints.size())) {
        return found;
    }
    if (const engine::Transform* p = checkPoints[static_cast<std::size_t>(index)].Get()) {
        Sweep(*p, found);
    }
    return found;
}

void RegionBossAttackAreaCatcher::SetCheckPoint(int index, glm::vec3 position) {
    if (index < 0) {
        engine::Log::Error("hit area '{}': check point {} cannot exist", Name(), index);
        return;
    }
    // Fills the whole gap, not just the wanted slot: with one point and index 3 it makes
    // "CheckPoint 1", "CheckPoint 2" and "CheckPoint 3", and only the last is then moved.
    while (static_cast<int>(checkPoints.size()) <= index) {
        engine::SceneObject& made = engine::SceneObject::Create(
            "CheckPoint " + std::to_string(checkPoints.size()), &GetTransform());
        checkPoints.emplace_back(&made.GetTransform());
    }
    if (engine::Transform* point = checkPoints[static_cast<std::size_t>(index)].Get()) {
        point->SetWorldPosition(position);
    }
}

void RegionBossAttackAreaCatcher::ClearCheckPoints() {
    // The loop runs over its own copy of the list, so destroying children cannot disturb the
    // iteration.
    std::vector<engine::Transform*> children = GetTransform().Children();
    for (engine::Transform* child : children) {
        engine::Destroy(child->Object());
    }
    checkPoints.clear();
}

void RegionBossAttackAreaCatcher::MirrorChildren() {
    checkPoints.clear();
    for (engine::Transform* child : GetTransform().Children()) {
        checkPoints.emplace_back(child);
    }
}

void RegionBossAttackBase::Validate() {
    // Only empty references are filled, so an area assigned by hand wins. The search includes
    // inactive children.
    if (!regionBossAttackAreaCatcher) {
        regionBossAttackAreaCatcher = Object().FindInChildren<RegionBossAttackAreaCatcher>(true);
    }
    if (!impulseSource) {
        impulseSource = Object().Find<engine::CameraImpulseSource>();
    }
}

void RegionBossAttackBase::Init(RegionBossControllerBase& boss) {
    // The band is a copy and keeps the value it has here, even if the boss changes sides later;
    // OtherBandTargets relies on this copy.
    myBandType = boss.myBandType;
    stats = boss.stats;
    regionBossControllerBase = &boss;
}

std::vector<CharacterInteractableObjectMarker*> RegionBossAttackBase::OtherBandTargets(
    const std::vector<InteractableObjectMarkerBase*>& markers) const {
    std::vector<CharacterInteractableObjectMarker*> out = Characters(markers);
    std::erase_if(out, [this](const CharacterInteractableObjectMarker* m) {
        return m->BandType() == myBandType;
    });
    return out;
}

std::vector<CharacterInteractableObjectMarker*> RegionBossAttackBase::HostileTargets(
    const std::vector<InteractableObjectMarkerBase*>& markers) const {
    std::vector<CharacterInteractableObjectMarker*> out = Characters(markers);
    const RegionBossControllerBase* boss = regionBossControllerBase.Get();
    // The boss's band now: a counter-attack leader changed it after Init.
    const int band = boss != nullptr ? boss->myBandType : myBandType;
    // Without bandData nobody counts as hostile and the result is empty, so a pattern must have
    // set it before using this filter.
    std::erase_if(out, [this, band](const CharacterInteractableObjectMarker* m) {
        return bandData == nullptr || !bandData->IsEnemy(band, m->BandType());
    });
    return out;
}

void RegionBossAttackBase::Strike(CharacterInteractableObjectMarker& marker, glm::vec3 origin,
                                  float force, bool push, float damageScale) const {
    RegionBossControllerBase* boss = regionBossControllerBase.Get();
    if (::Damagable* hp = marker.Damagable()) {
        // With stats->damage 10 and damageScale 3 the hit is 30; without stats it is 0. If the
        // boss is gone the hit still lands, with null as the one who hit.
        const float damage = (stats ? stats->damage : 0.0f) * damageScale;
        hp->Damage(boss != nullptr ? &boss->Object() : nullptr, damage, false);
    }
    if (push) {
        // The height difference is kept, so a target above the origin is also pushed upwards: an
        // offset of (3, 4, 0) gives the direction (0.6, 0.8, 0). Normalising makes the force the
        // same at every distance.
        const glm::vec3 away = marker.GetTransform().WorldPosition() - origin;
        // A marker standing exactly on the origin has no direction to be pushed in.
        if (glm::dot(away, away) > 0.0f) {
            marker.AddForce(glm::normalize(away), force);
        }
    }
}

int RegionBossAttackBase::StrikeArea(RegionBossAttackAreaCatcher& area, float force,
                                     bool push) const {
    int struck = 0;
    const glm::vec3 origin = GetTransform().WorldPosition();
    // The sweep and the filter are finished before the first strike, so nothing a strike does can
    // change who is on the list.
    for (CharacterInteractableObjectMarker* marker :
         OtherBandTargets(area.GetAttackAreaObjects())) {
        Strike(*marker, origin, force, push);
        ++struck;
    }
    return struck;
}

int RegionBossAttackBase::ResolveBulletHit(RegionBossBullet& bullet, float force) {
    int struck = 0;
    const glm::vec3 origin = bullet.GetTransform().WorldPosition();
    for (CharacterInteractableObjectMarker* marker : HostileTargets(bullet.GetDamageTargets())) {
        Strike(*marker, origin, force, true);
        // Counts markers passed to Strike, including those without hit points. No camera impulse
        // is fired here or in StrikeArea; that is left to the caller, who can go by the count.
        ++struck;
    }
    return struck;
}

void RegionBossAttackBase::EmitImpulse() const {
    if (engine::CameraImpulseSource* source = impulseSource.Get()) {
        source->Fire();
    }
}

AudioPlayer* RegionBossAttackBase::PlayOneOf(const std::vector<AudioKey>& keys) {
    // Checked before the draw, since an empty list has no key to pick.
    if (keys.empty()) {
        return nullptr;
    }
    return AudioService::PlaySound(Extensions::GetRandom(keys), &GetTransform());
}

engine::Color RegionBossAttackBase::MakeTransparent(engine::SpriteView* marker) {
    if (marker == nullptr) {
        return {};
    }
    // Only alpha changes: (1, 0, 0, 0.6) becomes (1, 0, 0, 0), so a later fade back to the full
    // colour does not shift its hue.
    engine::Color clear = marker->Tint();
    clear.a = 0.0f;
    marker->SetTint(clear);
    return clear;
}

engine::Tween RegionBossAttackBase::FadeMarker(engine::SpriteView* marker, engine::Color to,
                                               float seconds) {
    if (marker == nullptr) {
        return {};
    }
    // The tween can outlive the sprite, so both callbacks hold a Ref and look it up on each call;
    // once the sprite is gone they write nothing.
    engine::Ref<engine::SpriteView> target(marker);
    engine::Tween fade = engine::Tweens::Value<engine::Color>(
        [target] {
            const engine::SpriteView* m = target.Get();
            return m != nullptr ? m->Tint() : engine::Color{};
        },
        [target](const engine::Color& c) {
            if (engine::SpriteView* m = target.Get()) {
                m->SetTint(c);
            }
        },
        to, seconds);
    // Ties the fade to the sprite, which is how KillTarget in ClearMarker finds it.
    fade.SetTarget(*marker);
    return fade;
}

void RegionBossAttackBase::ClearMarker(engine::SpriteView* marker, engine::Color idle) {
    if (marker == nullptr) {
        return;
    }
    // Must come before SetTint: ending a fade at its end writes that fade's final colour, and the
    // idle colour has to be the last one written.
    engine::Tweens::KillTarget(marker->Object(), true);
    marker->SetTint(idle);
}

// A stop left behind by an interrupted attack is lifted when the boss's AttackRoutine or
// MoveToHome next sends the agent off.
void RegionBossAttackBase::StopAgent(bool stopped) const {
    const RegionBossControllerBase* boss = regionBossControllerBase.Get();
    if (engine::NavMeshAgent* agent = boss != nullptr ? boss->NavMeshAgent() : nullptr) {
        agent->SetIsStopped(stopped);
    }
}

void RegionBossAttackBase::PlayBossAnimation(AnimationKeys key) const {
    const RegionBossControllerBase* boss = regionBossControllerBase.Get();
    if (CharacterAnimationController* animation =
            boss != nullptr ? boss->AnimationController() : nullptr) {
        animation->SetAnimation(key);
    }
}
