/*
 * Takes a pick-up from the hero's entry to its burst and counter. Derived classes call
 * SubscribeArea while they set up; from then on the area's reports reach MarkerAdded, which lets
 * an entry through to Collect if CanCollect agrees. Collect attaches the pick-up to the hero and
 * starts the flight, whose callback leads to SinkEnded. The collecting flag is never reset here,
 * so an object collects at most once.
 */
#include "game/player/drops/DropPickup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/audio/AudioService.h"
#include "game/player/drops/PickupFlight.h"
#include "game/player/hero/PlayerController.h"
#include "game/shop_ads/AnalyticsController.h"
#include "sdk/ZellKit.h"

#include <glm/gtc/quaternion.hpp>

void DropPickupBase::SetIsCanCollect(bool value) {
    if (InteractableAreaHelper* area = interactableArea.Get()) {
        area->Object().SetActive(value);
    }
}

// The found marker is kept for later calls; a search that finds nothing is repeated on the next
// call.
ModelMarker* DropPickupBase::FindModel() {
    if (model.Get() == nullptr) {
        if (ModelMarker* found = Object().FindInChildren<ModelMarker>(true)) {
            model = engine::Ref<ModelMarker>(found);
        }
    }
    return model.Get();
}

// Copies the world position once and does not reparent, so the glow does not follow the target's
// later moves.
void DropPickupBase::MoveGlowTo(const engine::Transform* target) {
    engine::ParticleEmitter* glow = glowParticles.Get();
    if (glow != nullptr && target != nullptr) {
        glow->GetTransform().SetWorldPosition(target->WorldPosition());
    }
}

void DropPickupBase::SubscribeArea() {
    // Cleared first, or a second call would have each report delivered twice.
    subscriptions.clear();
    InteractableAreaHelper* area = interactableArea.Get();
    if (area == nullptr) {
        engine::Log::Error("pick-up '{}': no pick-up area; it can never be collected",
                           Object().Name());
        return;
    }
    // The handlers capture a bare this, so the subscriptions must not outlive the pick-up;
    // OnDestroyed drops them for that reason.
    subscriptions.push_back(area->OnObjectAdd.SubscribeScoped(
        [this](InteractableObjectMarkerBase& marker) { MarkerAdded(marker); }));
    subscriptions.push_back(area->OnObjectRemove.SubscribeScoped(
        [this](InteractableObjectMarkerBase& marker) { MarkerRemoved(marker); }));
}

void DropPickupBase::OnDestroyed() {
    subscriptions.clear();
}

PlayerController* DropPickupBase::HeroOf(InteractableObjectMarkerBase& marker) {
    return PlayerController::HeroOf(marker);
}

void DropPickupBase::MarkerAdded(InteractableObjectMarkerBase& marker) {
    PlayerController* hero = HeroOf(marker);
    // While the hero counts as inside, further reports of him are ignored. The flag is set before
    // CanCollect is asked, so a refusal holds until MarkerRemoved clears it.
    if (hero == nullptr || isPlayerInArea) {
        return;
    }
    isPlayerInArea = true;
    // Reports already queued in this step may still arrive after the area was switched off.
    if (!collecting && CanCollect(*hero)) {
        Collect(*hero);
    }
}

void DropPickupBase::MarkerRemoved(InteractableObjectMarkerBase& marker) {
    if (HeroOf(marker) != nullptr) {
        isPlayerInArea = false;
    }
}

void DropPickupBase::Collect(PlayerController& hero) {
    // Set before anything else, so that a report arriving during the steps below cannot start a
    // second collection.
    collecting = true;
    player = engine::Ref<PlayerController>(&hero);
    engine::Log::Info("pick-up '{}': collected by '{}' ({} of resource {})", Object().Name(),
                      hero.Object().Name(), dropResourceCount, dropResource);
    if (AnalyticsController* analytics = AnalyticsController::Find()) {
        analytics->Item(dropResource, SourceType::Free);
    }
    engine::Transform& own = GetTransform();
    engine::Transform& heroTransform = hero.GetTransform();
    // Joined to the hero before the local position is read: the raised point and PathEnd must both
    // be in the hero's space.
    own.SetParent(&heroTransform);
    if (InteractableAreaHelper* area = interactableArea.Get()) {
        area->isWork = false;
    }
    // A tween still moving the pick-up, such as its maker's flight to the landing place, would
    // pull against the collection path.
    engine::Tweens::KillTarget(own);

    const glm::vec3 raised = pickup_flight::RaisedPoint(own.LocalPosition());
    BeginCollection(hero);
    // The pick-up may be destroyed during the flight, so the callback goes through a Ref.
    engine::Ref<DropPickupBase> self(this);
    pickup_flight::Fly(*this, raised, PathEnd, [self] {
        if (DropPickupBase* landed = self.Get()) {
            landed->SinkEnded();
        }
    });
}

void DropPickupBase::SinkEnded() {
    engine::ObjectPool& pool = engine::ObjectPool::Shared();
    const engine::ParticleEmitter* burst = destroyParticles.Get();
    // One time serves both the counter and the burst, so they leave together.
    const float showSeconds = burst != nullptr ? burst->Duration() : NoBurstShowSeconds;
    PlayerController* hero = player.Get();
    engine::Transform* heroTransform = hero != nullptr ? &hero->GetTransform() : nullptr;
    // If the hero is gone, the pick-up's own position stands in. PathEnd is added in world axes: a
    // hero at (10, 0, 5) puts the counter at (10, 3, 5).
    const glm::vec3 heroAt =
        heroTransform != nullptr ? heroTransform->WorldPosition() : GetTransform().WorldPosition();

    if (const ResourceDropCounter* counterTemplate = resourceDropCounter.Get()) {
        ResourceDropCounter& counter =
            pool.Spawn(*counterTemplate, heroAt + PathEnd, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        counter.Object().SetActive(true);
        counter.Setup(dropResource, CounterFormat, heroAt + PathEnd, dropResourceCount);
        pool.Despawn(counter.Object(), showSeconds);
    }
    // Plays a pooled copy, parented to the hero so that it moves along with him and does not
    // depend on the pick-up, which is about to disappear.
    if (burst != nullptr) {
        engine::SceneObject& spawned =
            pool.Spawn(burst->Object(), GetTransform().WorldPosition(),
                       burst->GetTransform().WorldRotation(), heroTransform);
        pool.Despawn(spawned, showSeconds);
    }
    FinishCollection();
}
