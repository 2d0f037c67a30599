#pragma once
// DropPickupBase: what the two kinds of pick-up share: sensing the hero in the pick-up area and
// the collection show. The hero walks in; the pick-up travels with the hero along a short raised
// path to three units above its feet, spins and sinks in, and ends with the burst and the "+N"
// counter; 0.7 s after the path ends it is destroyed.
//
// - Only the hero collects: a marker counts when it is a character marker whose own object carries
//   the PlayerController; gang members and items entering do nothing.
// - One collection per pick-up: from the moment it starts, the area stops reporting and walking
//   out and in again changes nothing.
// - While collection is off (SetIsCanCollect(false)) the area's object is switched off, so nothing
//   is sensed; a hero already standing inside when it comes on is sensed then (the physics layer
//   reports every collider inside a switched-on area afresh).
//
// The derived kinds decide what a collection gives (BeginCollection) and what it triggers when the
// counter shows (FinishCollection).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/serial/Fields.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/drops/ResourceDropCounter.h"

#include <glm/vec3.hpp>

#include <vector>

class PlayerController;

class DropPickupBase : public engine::Component {
public:
    // Where the path ends, in the hero's space: three units above its feet.
    static constexpr glm::vec3 PathEnd{0.0f, 3.0f, 0.0f};
    static constexpr const char* CounterFormat = "+{0}";
    // How long the counter shows when there is no burst to time it.
    static constexpr float NoBurstShowSeconds = 1.0f;

    engine::Ref<InteractableAreaHelper> interactableArea;
    engine::Ref<ResourceDropCounter> resourceDropCounter;
    engine::Ref<engine::ParticleEmitter> glowParticles;
    engine::Ref<engine::ParticleEmitter> destroyParticles;
    // Found among the children when left empty.
    engine::Ref<ModelMarker> model;
    int dropResource = 0;
    int dropResourceCount = 0;
    bool isPlayerInArea = false;
    engine::Ref<PlayerController> player;

    // The write-only IsCanCollect: switches the pick-up area's object on or off.
    void SetIsCanCollect(bool value);
    bool IsCollecting() const { return collecting; }

    void OnDestroyed() override;

protected:
    ModelMarker* FindModel();
    void MoveGlowTo(const engine::Transform* target);
    void SubscribeArea();
    // Asked when the hero walks in; false leaves the pick-up waiting where it is (the derived
    // kind logs why). The hero has to walk out and in again to be asked afresh.
    virtual bool CanCollect(PlayerController& /*hero*/) { return true; }
    // At the start of the collection, after the pick-up joined the hero.
    virtual void BeginCollection(PlayerController& /*hero*/) {}
    // When the counter shows, the pick-up still in place.
    virtual void FinishCollection() = 0;

private:
    void MarkerAdded(InteractableObjectMarkerBase& marker);
    void MarkerRemoved(InteractableObjectMarkerBase& marker);
    static PlayerController* HeroOf(InteractableObjectMarkerBase& marker);
    void Collect(PlayerController& hero);
    void SinkEnded();

    std::vector<engine::ScopedSubscription> subscriptions;
    bool collecting = false;
};
RECORD_FIELDS(DropPickupBase, interactableArea, resourceDropCounter, glowParticles,
              destroyParticles, model, dropResource, dropResourceCount);
