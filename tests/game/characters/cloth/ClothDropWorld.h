/*
 * Builds the scene that the cloth tests share and hands out pointers to its parts, so a test can
 * arm the drop, hit its marker or move the hero directly. The constructor fills the catalogue
 * first, then makes the inventory, the bursts, the pickup template and the drop, in that order,
 * since the template takes the list of bursts and the drop takes the template. No hero exists
 * until a test calls Character with isHero set; that call fills the hero, cloth and slot pointers.
 * MakePickup serves both the template and live pickups, and Pickups tells them apart by address.
 */
#pragma once
// A world for the cloth drop tests: a catalogue (Player1 whole; Biker with an uncommon hat and
// top outfit; Punk with a rare hat), the hero's collection asset, a hero with four cloth slots
// (sensed sphere, character marker, inventory, cloth controller, controller), the pickup template
// as content makes it (the area on an "Area" child, a trigger sphere of radius 1; a "Model" child
// with the model marker holding the "Cloth" mesh; one switched-off glow per rarity; a burst
// template per rarity), and a cloth drop at the origin (a bar with its canvas group, fill and
// background, a marker with hit points) whose wearer's hat is a slot of its own. Header only.

#include "tests/support/game/DropRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/characters/DropClothInteractableMarker.h"
#include "game/characters/cloth/AllPlayerClothData.h"
#include "game/characters/cloth/PlayerClothController.h"
#include "game/characters/cloth/PlayerClothInventoryData.h"
#include "game/characters/cloth/drops/DropClothController.h"
#include "game/characters/cloth/drops/DropClothItem.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/combat/Damagable.h"
#include "game/screens/hud/ProgressBar.h"

#include <memory>
#include <string>
#include <vector>

namespace game_tests {

// Each call makes its own mesh and material, so two pieces built with the same name are still
// different assets. The name ends up as the mesh's name, which the random outfit test reads back
// to see which piece was put on.
inline AllPlayerClothData::SlotRow ClothPiece(ClothType slot, ClothRarityEnum rarity,
                                              const std::string& name) {
    AllPlayerClothData::ClothData entry;
    entry.rarity = rarity;
    // A box 0.6 high around its centre, 0.2 above the mesh's own origin.
    entry.mesh = std::make_shared<engine::MeshAsset>(
        name, engine::Bounds{{0.0f, 0.2f, 0.0f}, {0.3f, 0.3f, 0.3f}}, 0);
    entry.materials = {std::make_shared<engine::Material>(name + " Material")};
    return {slot, entry};
}

class ClothDropWorld {
public:
    static constexpr const char* WornKey = "HeroCloth";

    ClothDropWorld() {
        catalogue = std::make_shared<AllPlayerClothData>();
        AllPlayerClothData::SkinRow player1{SkinType::Player1, {}};
        // Player1 gets all four slots, each common. The other skins are left partial on purpose: a
        // lookup of Biker boots or of anything for Hippi meets a gap in the table.
        for (ClothType slot :
             {ClothType::Hat, ClothType::Top_outfit, ClothType::Pants, ClothType::Boots}) {
            player1.value.push_back(ClothPiece(slot, ClothRarityEnum::Common, "Player1"));
        }
        catalogue->clothMeshDataTable = {
            player1,
            {SkinType::Biker,
             {ClothPiece(ClothType::Hat, ClothRarityEnum::Uncommon, "BikerHat"),
              ClothPiece(ClothType::Top_outfit, ClothRarityEnum::Uncommon, "BikerTop")}},
            {SkinType::Punk, {ClothPiece(ClothType::Hat, ClothRarityEnum::Rare, "PunkHat")}},
        };
        // Registered by reference while the shared pointer in this class owns it. Tests that later
        // change the table change this same object.
        Singleton::AddSingleton(*catalogue);
        inventory = std::make_shared<PlayerClothInventoryData>();
        engine::World& scene = world.Engine().GetWorld();
        // Tests index this list: 0 is uncommon, 1 is rare. Common has no burst here.
        for (ClothRarityEnum rarity : {ClothRarityEnum::Uncommon, ClothRarityEnum::Rare}) {
            engine::ParticleEmitter& burst =
                scene.CreateDetached("Burst " + ClothNumber(static_cast<int>(rarity)), nullptr)
                    .Add<engine::ParticleEmitter>();
            bursts.push_back({rarity, engine::Ref<engine::ParticleEmitter>(burst)});
        }
        // Must come after the loop above, because MakePickup copies the list of bursts as it
        // stands at that moment.
        pickupTemplate = &MakePickup(scene.CreateDetached("Cloth Pickup", nullptr), true);
        MakeDrop();
    }

    // A character at `at`: the hero (cloth slots and controller) or, without them, a gang member.
    engine::SceneObject& Character(const std::string& name, glm::vec3 at, bool isHero) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetWorldPosition(at);
        // With the pickup's trigger radius of 1 m, this sphere of 0.4 m touches it from about 1.4
        // m between the centres.
        MakeSensed(object, 0.4f, false);
        object.Add<CharacterInteractableObjectMarker>();
        InventoryDataHolder& bag = object.Add<InventoryDataHolder>();
        // Both kinds of character carry the sphere, the marker and an inventory holder. What sets
        // the hero apart is the isPlayer flag and the cloth and player controllers, so tests of
        // who may collect rest on these.
        if (isHero) {
            bag.isPlayer = true;
            bag.inventoryData.uniqueIdentificator = "Player";
            // Loads under the identifier, so the identifier has to be set first.
            bag.inventoryData.Load();
            cloth = &object.Add<PlayerClothController>();
            cloth->uniqueIdentificator = WornKey;
            cloth->playerClothInventoryData = inventory;
            // The index is the slot order hat, top outfit, pants, boots. A second hero would
            // overwrite these pointers, so a world is meant to hold one.
            for (int i = 0; i < 4; ++i) {
                heroSlots[i] = &engine::SceneObject::Create("Slot", &object.GetTransform())
                                    .Add<engine::SkinnedMeshView>();
            }
            cloth->playerHatModel = heroSlots[0];
            cloth->playerTopOutfitModel = heroSlots[1];
            cloth->playerPantsModel = heroSlots[2];
            cloth->playerBootsModel = heroSlots[3];
            hero = &object.Add<PlayerController>();
        }
        return object;
    }

    // The caller makes the root and chooses how; `detached` must match that choice, since it
    // decides how the children are made. The fields are filled in before a frame runs.
    DropClothItem& MakePickup(engine::SceneObject& root, bool detached) {
        engine::World& scene = world.Engine().GetWorld();
        engine::Transform& at = root.GetTransform();
        auto child = [&](const std::string& name,
                         engine::Transform* parent) -> engine::SceneObject& {
            return detached ? scene.CreateDetached(name, parent)
                            : engine::SceneObject::Create(name, parent);
        };
        DropClothItem& item = root.Add<DropClothItem>();
        engine::SceneObject& area = child("Area", &at);
        MakeSensed(area, 1.0f, true);
        // The area is a child of its own so that it can be switched off while the model and the
        // glow stay visible.
        item.interactableArea = area.Add<InteractableAreaHelper>();
        engine::SceneObject& model = child("Model", &at);
        model.Add<ModelMarker>();
        engine::SceneObject& mesh = child("Cloth", &model.GetTransform());
        // The model code moves this child and not the marker above it, which keeps the marker as
        // the fixed point that the mesh is set down on.
        item.clothModel = mesh.GetTransform();
        item.modelRenderer = mesh.Add<engine::MeshView>();
        for (ClothRarityEnum rarity :
             {ClothRarityEnum::Common, ClothRarityEnum::Uncommon, ClothRarityEnum::Rare}) {
            engine::SceneObject& glow = child("Glow " + ClothNumber(static_cast<int>(rarity)), &at);
            // Switched off at the start, so a glow that a test finds on was turned on by the
            // pickup itself.
            glow.SetActive(false);
            item.glowRarityParticles.push_back({rarity, engine::Ref<engine::ParticleEmitter>(
                                                            glow.Add<engine::ParticleEmitter>())});
        }
        item.destroyRarityParticlesPrefabs = bursts;
        return item;
    }

    void MakeDrop() {
        engine::SceneObject& root = engine::SceneObject::Create("Cloth Drop");
        drop = &root.Add<DropClothController>();
        drop->interactableNeedCount = 3;
        drop->dropSphereRadius = 0.5f;
        // The nearest and farthest offset of a landing from the drop; with the sphere of 0.5 m
        // around it a piece can come down between 1 m and 3 m away.
        drop->minMaxDropOffset = {1.5f, 2.5f};
        // Needs the template, so this method runs last in the constructor.
        drop->dropClothItemPrefab = *pickupTemplate;
        engine::SceneObject& barObject = engine::SceneObject::Create("Bar", &root.GetTransform());
        bar = &barObject.Add<ProgressBar>();
        bar->content = barObject.Add<engine::CanvasGroup>();
        bar->fillImage =
            engine::SceneObject::Create("Fill", &barObject.GetTransform()).Add<engine::Image>();
        bar->changedBGImage = engine::SceneObject::Create("Background", &barObject.GetTransform())
                                  .Add<engine::Image>();
        drop->progressBar = *bar;
        engine::SceneObject& markerObject =
            engine::SceneObject::Create("Marker", &root.GetTransform());
        marker = &markerObject.Add<DropClothInteractableMarker>();
        // Hits go to this component on the marker's object. It is linked to the marker and the
        // marker to the drop, which is how a hit reaches the bar.
        hitPoints = &markerObject.Add<Damagable>();
        marker->damagable = *hitPoints;
        drop->interactableMarker = *marker;
        // Stands apart from the drop and from any character, so it outlives both. A test that
        // makes a second wearer has to switch it on again.
        wornHat = &engine::SceneObject::Create("Wearer Hat").Add<engine::SkinnedMeshView>();
    }

    // The piece of the wearer's hat slot.
    DropClothData Piece(SkinType skin = SkinType::Biker, ClothType slot = ClothType::Hat) {
        DropClothData piece(slot, skin);
        // Points at the wearer's hat whatever slot is asked for. A test that needs another slot
        // with a mesh of its own builds the piece itself.
        piece.meshInBody = engine::Ref<engine::Renderer>(wornHat);
        return piece;
    }

    // Live pickups (spawned from the template).
    std::vector<DropClothItem*> Pickups() {
        std::vector<DropClothItem*> out;
        for (DropClothItem* item : engine::FindAllOfType<DropClothItem>()) {
            // The template carries the same component, so it is left out by its address.
            if (item != pickupTemplate) {
                out.push_back(item);
            }
        }
        return out;
    }

    // Declared first, so it is built before the other members and destroyed after them. The raw
    // pointers below own nothing; the objects belong to the scene.
    GameTestWorld world;
    engine::LogCapture log;
    std::shared_ptr<AllPlayerClothData> catalogue;
    std::shared_ptr<PlayerClothInventoryData> inventory;
    std::vector<RarityParticles> bursts;
    DropClothItem* pickupTemplate = nullptr;
    DropClothController* drop = nullptr;
    ProgressBar* bar = nullptr;
    DropClothInteractableMarker* marker = nullptr;
    Damagable* hitPoints = nullptr;
    engine::SkinnedMeshView* wornHat = nullptr;
    // Null until a hero is made, like the two members after the wearer's hat that describe him.
    PlayerClothController* cloth = nullptr;
    PlayerController* hero = nullptr;
    engine::SkinnedMeshView* heroSlots[4] = {};
};

} // namespace game_tests
