#pragma once
// PetDropClothItem: the pet skin pickup (the dug-up chest spawns it). It lies where it was put
// until the hero walks into it while the right pet (targetPet) is the spawned one; it then joins
// the pet, flies up and sinks onto it, bursts, and the pet wears the skin
// (PetClothController::SetCloth, which also adds it to the pet skin collection).
//
// As the cloth pickup (DropClothItem.h) with these differences: Initialization(pet, skin) takes
// the hero, the pet skin catalogue and the pet registry; the model's mesh is the catalogue's for
// (targetPet, petSkinType) and the renderer keeps its materials; the single glow moves to the
// bounds' centre but is not switched on. A hero walking in while no pet or another kind is spawned
// changes nothing but isPlayerInArea (one info line): the hero has to walk out and in again once
// the pet is there. No analytics; the path ends at (0, 1, 0) in the pet's space; the single burst
// under the pet; Interactions_Item_Consume at the end instead of the new-cloth sound.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/serial/Fields.h"
#include "game/characters/cloth/ClothTypes.h"
#include "game/characters/cloth/drops/PickupArea.h"

#include <glm/vec3.hpp>

#include <vector>

class AllPetClothData;
class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class ModelMarker;
class PetController;
class PetData;
class PlayerController;

class PetDropClothItem final : public engine::Component {
public:
    static constexpr glm::vec3 PathEnd{0.0f, 1.0f, 0.0f};
    static constexpr float BurstSeconds = 5.0f;

    glm::vec3 modelSpawnOffset{0.0f};
    engine::Ref<engine::Transform> clothModel;
    engine::Ref<engine::MeshView> modelRenderer;
    engine::Ref<InteractableAreaHelper> interactableArea;
    engine::Ref<engine::ParticleEmitter> glowParticles;
    engine::Ref<engine::ParticleEmitter> destroyParticles;
    engine::Ref<ModelMarker> model;

    void Initialization(PetType targetPet, PetSkinType petSkinType);
    void SetIsCanCollect(bool value);
    void OnDestroyed() override;

    PetType TargetPet() const { return targetPet; }
    PetSkinType GetPetSkinType() const { return petSkinType; }
    bool IsPlayerInArea() const { return pickupArea.IsHeroInside(); }
    bool IsCollecting() const { return collecting; }

    FIELDS_FRIEND(PetDropClothItem);

private:
    void ShowModel();
    void HeroEntered();
    void Collect(PetController& pet);
    void SinkEnded();

    PetType targetPet = PetType::Dog;
    PetSkinType petSkinType = PetSkinType::Default;
    bool collecting = false;
    engine::Ref<PlayerController> player;
    engine::Ref<PetController> pet;
    AllPetClothData* allPetClothData = nullptr;
    PetData* petData = nullptr;
    PickupArea pickupArea;
};
RECORD_FIELDS(PetDropClothItem, modelSpawnOffset, clothModel, modelRenderer, interactableArea,
              glowParticles, destroyParticles, model);
COMPONENT_TYPE_IN_SOURCE(PetDropClothItem);
