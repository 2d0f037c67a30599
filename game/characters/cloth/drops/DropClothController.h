#pragma once
// DropClothController: the cloth drop left where a cloth-wearing character or a boss fell: a bar
// over it and a hit marker that the hero beats like loot; when the bar is full the piece flies
// out as a cloth pickup (DropClothItem) and lands on the navigation mesh nearby.
//
// Life: hidden (bar faded out, marker not interactable) until armed by Initialization(piece,
// callback); armed until its marker's hit points run out; released once per arming (isCollected);
// Hide() (the owner respawned or regenerated) disarms it, and an unreleased piece is simply lost
// to that arming.
//
// - Arming: the marker's hit points become interactableNeedCount with a cap of 1 per hit, so every
//   hit counts once whatever it would deal; the bar is shown at 0 of interactableNeedCount with
//   the background of the first clothRarityProggressBarBG row of the piece's rarity (none when no
//   row matches or the catalogue lacks the piece, so a re-armed drop never keeps another rarity's
//   background); every frame the bar stands 1 m above
//   the controller plus the controller's own up vector.
// - A hit while the marker is interactable sets the bar to the hits taken. The death (the last
//   hit) releases the piece; the death events come again for hits on an emptied marker, for a
//   second death and for hit points that run out on a hidden drop, and those do nothing.
// - Releasing: the bar hides, the owner's callback runs, the pickup is taken from the object pool
//   1 m above the controller (the template's rotation), set up for the piece with its area off,
//   the piece's mesh on the wearer (meshInBody) is hidden, the pickup is given the owner's
//   OnPieceWorn (run when the hero wears the piece), and it flies 1 s along a
//   Catmull-Rom arc through the midpoint raised by 2 m to the landing point, where it becomes
//   collectable. Pickups are never returned to the pool (they destroy themselves when collected).
// - Landing point: up to 100 tries of a whole angle 0..359 degrees about the vertical, a distance
//   in [min, max] of minMaxDropOffset along world forward turned by it, plus a point in a sphere
//   of dropSphereRadius, from the controller; the first try with a mesh point within 100 m takes
//   that point. No try finds one: the controller's own position.
// - The pickup template is dropClothItemPrefab, or the registered PrefabHolder's dropClothItem
//   when it is empty; with neither the piece is lost with one error line (the callback still ran,
//   so the owner's list drops it: a broken template never leaves a piece that drops for ever).
//
//   { "type": "DropClothController", "fields": { "interactableNeedCount": 3,
//     "dropSphereRadius": 0.5, "minMaxDropOffset": [1.5, 2.5], "progressBar": { "ref": "Bar" },
//     "interactableMarker": { "ref": "Marker" },
//     "clothRarityProggressBarBG": [ { "rarity": 5, "sprite": { "asset": "..." } } ] } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/characters/cloth/drops/DropClothData.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <vector>

class AllPlayerClothData;
class DropClothInteractableMarker;
class DropClothItem;
class ProgressBar;

class DropClothController final : public engine::Component {
public:
    static constexpr int LandingTries = 100;
    static constexpr float MeshSearchDistance = 100.0f;
    static constexpr float FlightSeconds = 1.0f;
    static constexpr float FlightRise = 2.0f;
    static constexpr int FlightResolution = 10;

    struct RarityBG {
        ClothRarityEnum rarity = ClothRarityEnum::Common;
        engine::AssetRef<engine::Texture> sprite;
    };

    int interactableNeedCount = 3;
    engine::Ref<DropClothItem> dropClothItemPrefab;
    float dropSphereRadius = 0.5f;
    glm::vec2 minMaxDropOffset{1.0f, 2.0f};
    std::vector<RarityBG> clothRarityProggressBarBG;
    engine::Ref<ProgressBar> progressBar;
    engine::Ref<DropClothInteractableMarker> interactableMarker;

    void OnStart() override;
    void OnDestroyed() override;

    // OnPieceWorn, when given, runs once the hero wears the released piece (the pickup's OnWorn).
    void Initialization(DropClothData dropSkinData, std::function<void()> OnDropCloth,
                        std::function<void()> OnPieceWorn = {});
    void Hide();

    bool IsCollectable() const;
    void SetIsCollectable(bool value);
    bool IsCollected() const { return isCollected; }
    const DropClothData& DropSkinData() const { return dropSkinData; }
    // The pickup of the last release (null before one or once it is gone).
    DropClothItem* LastPickup() const { return lastPickup.Get(); }

    // The landing point search on its own (the controller's position when no try finds a mesh).
    glm::vec3 FindLandingPoint() const;

    FIELDS_FRIEND(DropClothController);

private:
    void EnsureStarted();
    void OnMarkerDamage();
    void OnMarkerDeath();
    void DropCloth();
    const DropClothItem* PickupTemplate() const;
    engine::Routine PlaceBarRoutine();

    DropClothData dropSkinData;
    AllPlayerClothData* allPlayerClothData = nullptr;
    std::function<void()> onDropCloth;
    std::function<void()> onPieceWorn;
    // Nothing to release before the first arming: the marker's empty hit points would otherwise
    // let a stray hit release a piece nobody armed.
    bool isCollected = true;
    bool started = false;
    engine::RoutineHandle placeBarRoutine;
    engine::Ref<DropClothItem> lastPickup;
    std::vector<engine::ScopedSubscription> subscriptions;
};
RECORD_FIELDS(DropClothController::RarityBG, rarity, sprite);
RECORD_FIELDS(DropClothController, interactableNeedCount, dropClothItemPrefab, dropSphereRadius,
              minMaxDropOffset, clothRarityProggressBarBG, progressBar, interactableMarker);
COMPONENT_TYPE_IN_SOURCE(DropClothController);
