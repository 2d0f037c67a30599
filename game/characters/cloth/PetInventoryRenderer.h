#pragma once
// PetInventoryRenderer: the pet in the cloth inventory screen's 3D preview (the object template
// named by PetDataPart.petInventoryRenderer). It only shows skins: nothing is saved or owned.
//
// Init takes the pet skin catalogue from the registry. ChangeTopOutfit(skin): the outfit
// renderer's mesh becomes the catalogue's for (petType, skin) (the catalogue falls back to its
// first entry; an empty or missing catalogue leaves the mesh) and the animator cross-fades to a
// name drawn uniformly from changeOutfitAnimation (normalised transition 0.2; none when empty).
//
// Partial: it waits for the cloth inventory screen, which places the preview.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/serial/Fields.h"
#include "game/characters/cloth/ClothTypes.h"

#include <string>
#include <vector>

class AllPetClothData;

class PetInventoryRenderer final : public engine::Component {
public:
    static constexpr float ChangeTransition = 0.2f;

    PetType petType = PetType::Dog;
    engine::Ref<engine::Animator> petAniimator;
    std::vector<std::string> changeOutfitAnimation;
    engine::Ref<engine::SkinnedMeshView> outfitRenderer;

    void Init();
    void ChangeTopOutfit(PetSkinType skinType);

private:
    AllPetClothData* petClothData = nullptr;
};
RECORD_FIELDS(PetInventoryRenderer, petType, petAniimator, changeOutfitAnimation, outfitRenderer);

// A cross-fade to a name drawn uniformly from the list (nothing for an empty list or no animator).
void CrossFadeToRandom(engine::Animator* animator, const std::vector<std::string>& names,
                       float transition);
