/*
 * Switches the preview pet to another skin and plays a random reaction. Init has to run first for
 * the mesh to change; without the catalogue ChangeTopOutfit still plays the animation.
 */
#include "game/characters/cloth/PetInventoryRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/characters/cloth/AllPlayerClothData.h"
#include "game/foundation/startup/Singleton.h"

void CrossFadeToRandom(engine::Animator* animator, const std::vector<std::string>& names,
                       float transition) {
    if (animator == nullptr || names.empty()) {
        return;
    }
    // The index must stay below the size: three names allow 0, 1 or 2. The early return above
    // rules out an empty range.
    const int index = engine::GameRandom().Range(0, static_cast<int>(names.size()));
    animator->CrossFade(names[static_cast<std::size_t>(index)], transition);
}

void PetInventoryRenderer::Init() {
    petClothData = Singleton::TryGetSingleton<AllPetClothData>();
}

void PetInventoryRenderer::ChangeTopOutfit(PetSkinType skinType) {
    const AllPetClothData::ClothData* entry =
        petClothData != nullptr ? petClothData->GetClothSettings(petType, skinType) : nullptr;
    if (engine::SkinnedMeshView* outfit = outfitRenderer.Get(); outfit != nullptr && entry) {
        outfit->SetSharedMesh(entry->mesh);
    }
    CrossFadeToRandom(petAniimator.Get(), changeOutfitAnimation, ChangeTransition);
}
