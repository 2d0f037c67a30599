#pragma once
// DropClothItem: a cloth pickup, the piece lying on the ground after a cloth drop released it (or
// spawned by a reward). The hero walks into it: it joins the hero, flies up over its head, spins,
// sinks onto it, bursts, and the hero wears the piece at once (PlayerClothController::SetCloth),
// which also adds it to the collection; then it shrinks away and is destroyed (never pooled).
//
// - Initialization(cloth, skin): the piece, the hero and the catalogue from the registry, the
//   area off (collectable only once the caller sets IsCanCollect, after landing), the model shown.
//   A piece the catalogue lacks shows no mesh and no glow (one warning) but is still wearable: the
//   hero's controller then refuses it with its own warning.
// - The model: clothModel at local scale 1, rotation (-90, 0, 0) and position 0 with the entry's
//   mesh and materials (the whole list), then raised so that the lowest point of its bounds sits
//   at the model root's height, plus modelSpawnOffset; the glow of the entry's rarity switched on
//   and moved to the centre of the bounds (the other glows are left as they are).
// - Only the hero collects: a character marker whose object carries the PlayerController. A hero
//   standing inside when the area comes on is sensed then and collects at once; one collection
//   per pickup (the area stops reporting when it starts).
// - The collection: "Clothes_<skin>" is reported (AnalyticsController::Item, free source), the
//   pickup joins the hero, stops its running tweens, plays Interactions_Item_Appear and follows a
//   1 s Catmull-Rom path in the hero's space through the point halfway between (0, 1, 0) and where
//   it is, raised by 3, to (0, 3, 0); then it spins at 1080 degrees a second, plays
//   Interactions_Item_Transfer and sinks to local height 1 in 0.5 s (in-back); at the bottom the
//   burst of its rarity is spawned at its position under the hero (back in the pool after 5 s),
//   the hero wears the piece (then OnWorn runs) and Interactions_New_Cloth plays. From the
//   sinking's start, after
//   0.2 s, it shrinks to nothing in 0.5 s and is destroyed.
//
// Logs "cloth pickup '...': collected by '...' (skin S, slot C)" and "... worn by '...'".

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/serial/Fields.h"
#include "game/characters/cloth/AllPlayerClothData.h"
#include "game/characters/cloth/ClothTypes.h"
#include "game/characters/cloth/drops/PickupArea.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class ModelMarker;
class PlayerController;

// One row of a rarity -> particle system map.
struct RarityParticles {
    ClothRarityEnum key = ClothRarityEnum::Common;
    engine::Ref<engine::ParticleEmitter> value;
};
RECORD_FIELDS(RarityParticles, key, value);

class DropClothItem final : public engine::Component {
public:
    static constexpr glm::vec3 PathEnd{0.0f, 3.0f, 0.0f};
    static constexpr float BurstSeconds = 5.0f;

    glm::vec3 modelSpawnOffset{0.0f};
    engine::Ref<engine::Transform> clothModel;
    // The mesh filter and renderer of clothModel in one.
    engine::Ref<engine::MeshView> modelRenderer;
    engine::Ref<InteractableAreaHelper> interactableArea;
    std::vector<RarityParticles> glowRarityParticles;
    std::vector<RarityParticles> destroyRarityParticlesPrefabs;
    engine::Ref<ModelMarker> model;
    // Run-time: called once the hero wears the piece (the drop's owner saves then).
    std::function<void()> OnWorn;

    void Initialization(ClothType clothType, SkinType skinType);
    // Write-only in use: switches the pickup area's object on or off.
    void SetIsCanCollect(bool value);
    void OnDestroyed() override;

    ClothType GetClothType() const { return clothType; }
    SkinType GetSkinType() const { return skinType; }
    bool IsPlayerInArea() const { return pickupArea.IsHeroInside(); }
    bool IsCollecting() const { return collecting; }
    // The catalogue entry of the piece (null when the catalogue lacks it).
    const AllPlayerClothData::ClothData* ClothEntry() const {
        return hasEntry ? &clothData : nullptr;
    }

    FIELDS_FRIEND(DropClothItem);

private:
    void ShowModel();
    void HeroEntered(PlayerController& hero);
    void Collect(PlayerController& hero);
    void SinkEnded();

    ClothType clothType = ClothType::Hat;
    SkinType skinType = SkinType::Player1;
    AllPlayerClothData::ClothData clothData;
    bool hasEntry = false;
    bool collecting = false;
    engine::Ref<PlayerController> player;
    AllPlayerClothData* allPlayerClothData = nullptr;
    PickupArea pickupArea;
};
RECORD_FIELDS(DropClothItem, modelSpawnOffset, clothModel, modelRenderer, interactableArea,
              glowRarityParticles, destroyRarityParticlesPrefabs, model);
COMPONENT_TYPE_IN_SOURCE(DropClothItem);

// The particle system of that rarity in the map (null when absent).
engine::ParticleEmitter* FindRarityParticles(const std::vector<RarityParticles>& map,
                                             ClothRarityEnum rarity);
