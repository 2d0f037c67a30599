/*
 * Swaps a whole wall for its loose pieces when its hit point is lost, then throws the pieces and
 * shrinks them away. OnStart collects the pieces and connects two paths: the death event leads to
 * Break, the marker's relay to Push. A blast damages first and pushes second, so by the time Push
 * runs, Break has shown the pieces and stored the owner that Push reads.
 */
#include "game/interaction/puzzles/DamagableWall.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/interaction/puzzles/TNTController.h"
#include "game/player/combat/Damagable.h"

#include <limits>

COMPONENT_TYPE_DEFINITION(DamagableWall);

void DamagableWall::OnStart() {
    wallParts.clear();
    if (engine::Transform* parts = partedWall.Get()) {
        for (engine::Rigidbody* body : parts->Object().FindAllInChildren<engine::Rigidbody>(true)) {
            wallParts.emplace_back(body);
        }
        parts->Object().SetActive(false);
    }
    if (engine::Transform* whole = fullWall.Get()) {
        whole->Object().SetActive(true);
    }
    DamagableInteractableObjectMarker* marker = damagableInteractableObjectMarker.Get();
    if (marker == nullptr || marker->Damagable() == nullptr) {
        engine::Log::Error("wall '{}': no damage marker with hit points; nothing can break it",
                           Object().Name());
        return;
    }
    marker->Initialization(10,
                           [this](glm::vec3 direction, float force) { Push(direction, force); });
    Damagable& hitPoints = *marker->Damagable();
    // Has to follow the marker's Initialization, because it replaces the hit point setup made
    // there. With 1 point and no cap, a hit of 10 breaks the wall just as a hit of 50 does.
    hitPoints.Initialization(this, 0, 1.0f, 1.0f, std::numeric_limits<float>::infinity(), nullptr);
    deathSubscription = hitPoints.OnDeathWithOwner.SubscribeScoped(
        [this](engine::SceneObject* killer) { Break(killer); });
}

void DamagableWall::OnDestroyed() {
    deathSubscription.Reset();
}

void DamagableWall::Break(engine::SceneObject* killer) {
    if (broken) {
        return;
    }
    broken = true;
    if (engine::Collider* blocking = wallMainCollider.Get()) {
        blocking->SetEnabled(false);
    }
    if (engine::Transform* whole = fullWall.Get()) {
        whole->Object().SetActive(false);
    }
    if (engine::Transform* parts = partedWall.Get()) {
        parts->Object().SetActive(true);
    }
    owner = killer;
    engine::Log::Info("wall '{}': broken by '{}', {} parts fly", Object().Name(),
                      killer != nullptr ? killer->Name() : std::string("nobody"), wallParts.size());
    OnDestroyEvent.Raise();
    StartRoutine(ShrinkRoutine());
    deathSubscription.Reset();
}

void DamagableWall::Push(glm::vec3 /*direction*/, float force) {
    engine::SceneObject* by = owner.Get();
    const glm::vec3 at =
        by != nullptr ? by->GetTransform().WorldPosition() : GetTransform().WorldPosition();
    // Before a break, or after a death without a killer, owner is null: the push then starts from
    // the wall's own position with radius 10. A killer that is no charge still gives its position,
    // with the same radius.
    const TNTController* charge = by != nullptr ? by->Find<TNTController>() : nullptr;
    const float radius = charge != nullptr ? charge->explosionRange : PushRadiusWithoutCharge;
    for (const engine::Ref<engine::Rigidbody>& part : wallParts) {
        if (engine::Rigidbody* body = part.Get()) {
            body->AddExplosionForce(force, at, radius);
        }
    }
}

engine::Routine DamagableWall::ShrinkRoutine() {
    co_await engine::WaitSeconds{ShrinkDelay};
    if (engine::Transform* parts = partedWall.Get()) {
        for (engine::Rigidbody* body : parts->Object().FindAllInChildren<engine::Rigidbody>()) {
            engine::ScaleTo(body->GetTransform(), ShrunkScale, ShrinkSeconds);
        }
    }
    // Lasts as long as the tweens started above, so the object is switched off once the pieces
    // have shrunk and not while they are still visible.
    co_await engine::WaitSeconds{ShrinkSeconds};
    engine::Log::Info("wall '{}': its parts are gone", Object().Name());
    Object().SetActive(false);
}
