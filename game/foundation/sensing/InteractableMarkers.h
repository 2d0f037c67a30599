#pragma once
// Interactable markers: small components that make an object visible to trigger areas and say
// what kind of thing it is. A marker sense-marks its object (engine/core/ComponentType.h), and the
// areas' colliders sense marked objects only, so the physics layer never tests an area against
// the many colliders that carry no marker. Consumers decide by the marker's class (found through
// SceneObject::Find<InteractableObjectMarkerBase>(), which matches subclasses) and reach the rest
// of the object through the components beside the marker.
//
// Also here: ModelMarker, the tag on the child that holds an object's visual model, and
// LookPointController, the points attackers and collectors aim at.
//
// The edit-time checks (filling empty references while editing) have no counterpart in a headless
// build: content files set those references.
//
// Partial: the pallet-storage and heavy-item-place marker kinds are not here yet; they come with
// the pallet storage and the heavy items that they mark.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "game/player/combat/Damagable.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <vector>

class LookPointController final : public engine::Component {
public:
    // Aiming points: the direct children of this transform, appended in child order on wake.
    std::vector<engine::Ref<engine::Transform>> allPoints;

    void OnWake() override;

    // The point nearest to the target (squared distance); on equal distances the earlier point
    // wins. Every object that carries one is meant to give it a child point; without any live
    // point the answer is null and the fault is logged once per controller.
    engine::Transform* GetClossestPoint(const engine::Transform& target);

private:
    bool loggedNoPoints = false;
};
RECORD_FIELDS(LookPointController, allPoints);

class InteractableObjectMarkerBase : public engine::Component {
public:
    // Marks its object for sensing: trigger areas sense only marked objects (ComponentType.h).
    // The areas take an object's first sense-mark component for its marker, so no other class
    // of the game may declare it.
    static constexpr bool SenseMark = true;

    // Switched on; areas report the marker whatever its value, but it only counts as
    // interactable while it is on.
    bool isWork = true;
    // Editor-set points first; the marker's own transform is appended when it starts.
    std::vector<engine::Ref<engine::Transform>> objectCheckPoints;
    // May be interacted with now; written through SetInteractabe.
    bool isInteractable_Setted = true;

    bool IsWork() const { return isWork; }
    void SetIsWork(bool value) { isWork = value; }

    // The start step. A subclass that replaces it without calling it keeps only the editor-set
    // points. A component starts once, so the own transform is never appended twice.
    void OnStart() override;

    virtual bool IsCanInteractable() const;
    virtual void SetInteractabe(bool value);

    // Does nothing; the damagable initialisations call it last so that later kinds have one
    // place to hook into.
    void Initialization() {}

    // The marker classes the state chains sift by, as bits, with a bit of its own once known:
    // the chains' code (StateBase.cpp) finds them the first time it sifts this marker, so that
    // later sifts read a byte instead of testing the class again. A marker's class never changes.
    mutable std::uint8_t siftKinds = 0;
};
RECORD_FIELDS(InteractableObjectMarkerBase, isWork, objectCheckPoints, isInteractable_Setted);

// Everything that can be hit: its aiming points, its hit points (`damagable`, beside the marker or
// below it), its band and its knock-back handler.
class DamagableInteractableObjectMarker : public InteractableObjectMarkerBase {
public:
    using AddForceAction = std::function<void(glm::vec3, float)>;

    // Hit points of a prop that gives none of its own.
    static constexpr float DefaultHitPoints = 10.0f;

    engine::Ref<LookPointController> lookPointController;
    engine::Ref<::Damagable> damagable;
    // Band (gang) of the object; 10 is the neutral band of props.
    int bandType = 10;
    // Knock-back handler; empty when the object cannot be pushed. Set at run time only.
    AddForceAction OnAddForceAction;

    ::Damagable* Damagable() const { return damagable.Get(); }
    int BandType() const { return bandType; }
    void SetBandType(int value) { bandType = value; }

    // Initialises `damagable` with this marker as owner, the band, current and maximum hit points
    // both `hitPoints`, the cap per hit and no perk; stores the band; runs the base
    // initialisation. Without a damagable only the band is stored.
    void Initialization(int band, float hitPoints, float maxDamage);
    // 10 hit points, no cap per hit.
    void Initialization(int band);
    // As the one-argument form, then stores the knock-back handler (an empty one clears it).
    void Initialization(int band, AddForceAction callback);

    // Calls the knock-back handler when one is set; otherwise nothing happens.
    void AddForce(glm::vec3 direction, float force) const;
};
RECORD_FIELDS_DERIVED(DamagableInteractableObjectMarker, InteractableObjectMarkerBase,
                      lookPointController, damagable, bandType);

// The hero, enemies, hired drifters and bosses. The hero is the one with a PlayerController
// beside the marker.
class CharacterInteractableObjectMarker final : public DamagableInteractableObjectMarker {};
RECORD_FIELDS_DERIVED(CharacterInteractableObjectMarker, DamagableInteractableObjectMarker);

// Trash cans and other lootable objects.
class ItemInteractableObjectMarker : public DamagableInteractableObjectMarker {
public:
    // The resource type the object gives; set in the editor.
    int collectableResource = 0;

    void InitRes(int type) { collectableResource = type; }
    int GetRes() const { return collectableResource; }
};
RECORD_FIELDS_DERIVED(ItemInteractableObjectMarker, DamagableInteractableObjectMarker,
                      collectableResource);

// Lootable objects in water: only the hero's fishing collects them; enemies skip them.
class WaterItemInteractableObjectMarker final : public ItemInteractableObjectMarker {};
RECORD_FIELDS_DERIVED(WaterItemInteractableObjectMarker, ItemInteractableObjectMarker);

// Carts; heavy items look for it to load themselves.
class CartInteractableObjectMarker final : public InteractableObjectMarkerBase {};
RECORD_FIELDS_DERIVED(CartInteractableObjectMarker, InteractableObjectMarkerBase);

// Boats; docks look for it.
class BoatInteractableObjectMarker final : public InteractableObjectMarkerBase {};
RECORD_FIELDS_DERIVED(BoatInteractableObjectMarker, InteractableObjectMarkerBase);

// Pallet trucks.
class PalletTrackInteractableObjectMarker final : public InteractableObjectMarkerBase {};
RECORD_FIELDS_DERIVED(PalletTrackInteractableObjectMarker, InteractableObjectMarkerBase);

// Placed on the child that holds an object's visual model; owners look for it among their
// children and animate that child.
class ModelMarker final : public engine::Component {};
RECORD_NO_FIELDS(ModelMarker);
