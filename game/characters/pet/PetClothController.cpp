/*
 * Puts a skin on the pet and carries the choice to the slot's mesh, the skin inventory and the
 * pet's own record. Init sends the restored skin down the same path as a new choice, so both end
 * in the same state.
 */
#include "game/characters/pet/PetClothController.h"

#include "engine/core/Log.h"
#include "game/characters/cloth/AllPlayerClothData.h"
#include "game/characters/cloth/PetClothInventoryData.h"
#include "game/characters/pet/PetController.h"
#include "game/characters/pet/PetData.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/Singleton.h"

void PetClothController::Init(PetController& pet) {
    petController = engine::Ref<PetController>(&pet);
    // Cleared before the read, so a repeated Init without an id wears Default and not the skin of
    // the call before.
    data = {};
    if (!uniqueIdentificator.empty()) {
        SaveLoadSystem::TryLoad(uniqueIdentificator, data);
    }
    SetCloth(data.outfitType);
}

void PetClothController::SetCloth(PetSkinType skinType) {
    outfitType = skinType;
    const PetController* pet = petController.Get();
    const PetType kind = pet != nullptr ? pet->petType : PetType::None;
    if (engine::SkinnedMeshView* slot = outfitSlot.Get()) {
        const AllPetClothData& catalogue = Singleton::GetSingleton<AllPetClothData>();
        if (const AllPetClothData::ClothData* entry = catalogue.GetClothSettings(kind, skinType)) {
            slot->SetSharedMesh(entry->mesh);
        }
    }
    PetData& pets = Singleton::GetSingleton<PetData>();
    if (PetClothInventoryData* inventory = pets.petClothInventoryData.get()) {
        inventory->SelectedPetCloth = skinType;
        inventory->AddCollectedPetCloth(kind, skinType);
    }
    data.outfitType = skinType;
    // Mesh, selection and collection are already up to date at this point, so a missing id costs
    // only the worn record.
    if (uniqueIdentificator.empty()) {
        engine::Log::Error("PetClothController on '{}': no unique id; the pet's skin is not saved",
                           Object().Name());
        return;
    }
    SaveLoadSystem::Save(uniqueIdentificator, data);
}
