/*
 * Keeps the collection of owned pet skins as one row per pet kind and moves it to and from the
 * save system. Both ways in, a new skin and a stored record, go through Add, which drops
 * duplicates and raises the event; only AddCollectedPetCloth goes on to write.
 */
#include "game/characters/cloth/PetClothInventoryData.h"

#include "game/foundation/save/SaveLoadSystem.h"

#include <algorithm>

bool PetClothInventoryData::Add(PetType petType, PetSkinType petSkinType) {
    auto pet = std::find_if(collectedPetCloth.begin(), collectedPetCloth.end(),
                            [petType](const PetClothRow& row) { return row.key == petType; });
    if (pet == collectedPetCloth.end()) {
        collectedPetCloth.push_back({petType, {}});
        // push_back may move the rows and invalidates the end iterator, so the new row is looked
        // up again.
        pet = collectedPetCloth.end() - 1;
    }
    if (std::find(pet->value.begin(), pet->value.end(), petSkinType) != pet->value.end()) {
        return false;
    }
    pet->value.push_back(petSkinType);
    // Raised after the skin is stored, so a handler that asks HasCloth already gets true. The row
    // iterator is not used afterwards, so a handler may add rows.
    OnNewClothAdd.Raise(petType, petSkinType);
    return true;
}

void PetClothInventoryData::AddCollectedPetCloth(PetType petType, PetSkinType petSkinType) {
    Add(petType, petSkinType);
    Save();
}

bool PetClothInventoryData::HasCloth(PetType petType, PetSkinType petSkinType) const {
    return std::any_of(
        collectedPetCloth.begin(), collectedPetCloth.end(), [&](const PetClothRow& row) {
            return row.key == petType &&
                   std::find(row.value.begin(), row.value.end(), petSkinType) != row.value.end();
        });
}

void PetClothInventoryData::Load() {
    saveData = SaveLoadSystem::Load<SaveData>(PetClothInventoryDataSaveKey);
    // The loop walks a local copy because Add raises events: a handler that saves would replace
    // saveData's rows in the middle of the iteration.
    const SaveData stored = saveData;
    for (const PetClothRow& row : stored.collectedPetCloth) {
        for (PetSkinType skin : row.value) {
            Add(row.key, skin);
        }
    }
}

void PetClothInventoryData::Save() {
    saveData.collectedPetCloth = collectedPetCloth;
    SaveLoadSystem::Save(PetClothInventoryDataSaveKey, saveData);
}
