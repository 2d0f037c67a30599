/*
 * Creates the marker object and drives it with two routines that meet in nearestEnemy: the slow
 * one writes it, the per-frame one reads it. Attack fills the shared state before it starts them,
 * and stopping goes through StopRoutines before the marker is shrunk or destroyed. The marker,
 * hero and attackers are held as Refs, so any of them may vanish between two steps and is then
 * read as null.
 */
#include "game/player/combat/PlayerLargeAttackMarker.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/hero/PlayerController.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

// 180 divided by pi, since std::acos answers in radians.
constexpr float DegreesPerRadian = 57.29578f;

// A destroyed attacker counts as dead, so whatever passes this test can be dereferenced within the
// same call.
bool Living(const engine::Ref<AICharacterController>& attacker) {
    const AICharacterController* character = attacker.Get();
    return character != nullptr && !character->isDeath;
}

} // namespace

// Measures the angle from +x with acos, then shifts it by 90 degrees so that +z reads 0. For (3,
// 0, 4) the length is 5, acos(0.6) is 53.13, and less 90 that is -36.87, which wraps to 323.13.
// The clamp keeps a quotient rounded just past 1 from making acos return NaN.
float PlayerLargeAttackMarker::PointingAngle(glm::vec3 offset) {
    const float length = glm::length(offset);
    // Written as a negation so that a NaN length also ends here.
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    // The height counts in the length: an attacker above or below turns the heading a little
    // toward +x, as the marker has always shown it.
    float degrees = std::acos(glm::clamp(offset.x / length, -1.0f, 1.0f)) * DegreesPerRadian;
    // acos covers only 0 to 180, so the sign of z picks the half. For (3, 0, -4), 53.13 becomes
    // 306.87 and the result is 216.87.
    if (offset.z < 0.0f) {
        degrees = 360.0f - degrees;
    }
    degrees -= 90.0f;
    if (degrees < 0.0f) {
        degrees += 360.0f;
    }
    return degrees;
}

void PlayerLargeAttackMarker::Attack(const Attackers& attackers) {
    // The second condition catches a marker still shrinking after StopAttack, when attacking is
    // already false.
    if (attacking || markerTransform) {
        // A second attack replaces the first: its marker would otherwise lie there for good.
        StopRoutines();
        DestroyMarker();
    }
    engine::SceneObject& marker = engine::SceneObject::Create(MarkerName);
    marker.SetActive(false);
    engine::Transform& placed = marker.GetTransform();
    placed.SetLocalScale(glm::vec3(startScale));
    engine::SpriteView& sprite = marker.Add<engine::SpriteView>();
    sprite.SetSprite(markerSprite != nullptr ? markerSprite->Name() : std::string());
    markerTransform = placed;
    const PlayerController* hero = Singleton::TryGetSingleton<PlayerController>();
    // The marker sits on the hero: without a registered hero its own object is the hero.
    playerTransform = hero != nullptr ? &hero->GetTransform() : &GetTransform();
    // Set before the routines start: CalculateEnemyRoutine picks before its first wait and needs
    // both the list and playerTransform.
    attackableCharacter = attackers;
    nearestEnemy = nullptr;
    angle = 0.0f;
    attacking = true;
    calculateEnemyRoutine = StartRoutine(CalculateEnemyRoutine());
    followPlayerRoutine = StartRoutine(FollowPlayerRoutine());
}

// With the follow stopped, the marker shrinks where it last stood. markerTransform is kept
// meanwhile, so that a new Attack or OnDestroyed can still find the marker and remove it early.
void PlayerLargeAttackMarker::StopAttack() {
    StopRoutines();
    attacking = false;
    engine::Transform* marker = markerTransform.Get();
    if (marker == nullptr) {
        return;
    }
    // Attack or OnDestroyed may destroy the object before the shrink ends, so the completion
    // checks it again.
    engine::Ref<engine::SceneObject> object(&marker->Object());
    engine::ScaleTo(*marker, 0.0f, HideDuration).SetEase(engine::Ease::InSine).OnComplete([object] {
        if (engine::SceneObject* done = object.Get()) {
            engine::Destroy(*done);
        }
    });
}

void PlayerLargeAttackMarker::OnDestroyed() {
    StopRoutines();
    attacking = false;
    DestroyMarker();
}

// Also reached with empty handles, for example when StopAttack comes before any Attack. Clearing
// them afterwards keeps a stopped routine from being stopped again.
void PlayerLargeAttackMarker::StopRoutines() {
    StopRoutine(calculateEnemyRoutine);
    StopRoutine(followPlayerRoutine);
    calculateEnemyRoutine = {};
    followPlayerRoutine = {};
}

void PlayerLargeAttackMarker::DestroyMarker() {
    if (engine::Transform* marker = markerTransform.Get()) {
        engine::Destroy(marker->Object());
    }
    // Cleared at once, so MarkerTransform() reports null without depending on when the destruction
    // takes effect.
    markerTransform = nullptr;
}

// The dead have to go first, because the distance and the final pick dereference the attackers
// unchecked.
void PlayerLargeAttackMarker::PickNearest() {
    std::erase_if(attackableCharacter,
                  [](const engine::Ref<AICharacterController>& a) { return !Living(a); });
    // Without a hero there is nothing to measure from: the order stays as it is and the first
    // living attacker is taken.
    if (const engine::Transform* hero = playerTransform.Get()) {
        const glm::vec3 from = hero->WorldPosition();
        // Squared distances sort the same as real ones and save the root: offsets (3, 0, 4) and
        // (1, 0, 2) compare as 25 and 5.
        auto distance = [from](const engine::Ref<AICharacterController>& a) {
            const glm::vec3 d = a->GetPosition() - from;
            return glm::dot(d, d);
        };
        std::stable_sort(attackableCharacter.begin(), attackableCharacter.end(),
                         [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    }
    nearestEnemy =
        attackableCharacter.empty() ? nullptr : &attackableCharacter.front()->GetTransform();
}

// The loop has no exit of its own; StopRoutines ends it, as it does the follow.
engine::Routine PlayerLargeAttackMarker::CalculateEnemyRoutine() {
    while (true) {
        PickNearest();
        co_await engine::WaitSeconds{RecalculatePeriod};
    }
}

engine::Routine PlayerLargeAttackMarker::FollowPlayerRoutine() {
    while (true) {
        co_await engine::NextFrame{};
        Follow();
    }
}

void PlayerLargeAttackMarker::Follow() {
    engine::Transform* marker = markerTransform.Get();
    if (marker == nullptr) {
        return;
    }
    const engine::Transform* hero = playerTransform.Get();
    const engine::Transform* enemy = nearestEnemy.Get();
    // The enemy can also turn null between two passes, when its object is destroyed; the marker
    // then hides until the next pass picks another.
    if (hero == nullptr || enemy == nullptr) {
        marker->Object().SetActive(false);
        return;
    }
    const glm::vec3 at = hero->WorldPosition();
    marker->SetWorldPosition(at);
    const glm::vec3 offset = enemy->WorldPosition() - at;
    // An attacker standing on the hero has no heading: the marker keeps the one it shows.
    if (glm::dot(offset, offset) > 0.0f) {
        // Beyond 1 the marker would swing past the attacker, below 0 it would turn away. With 0.1,
        // going from 0 toward 90 gives 9, then 17.1. The share is per frame and not scaled by
        // time, so the turning speed follows the frame rate.
        const float share = glm::clamp(markerRotationSpeed, 0.0f, 1.0f);
        angle += (PointingAngle(offset) - angle) * share;
    }
    marker->SetWorldRotation(engine::EulerToQuat({flatRotation.x, flatRotation.y, angle}));
    marker->Object().SetActive(true);
}
