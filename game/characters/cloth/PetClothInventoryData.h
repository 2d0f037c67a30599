#pragma once
// PetClothInventoryData: the pet skins the hero owns and the skins the screens may list, by pet
// kind, and the pet and skin last worn. A data asset (one per game) referenced directly by its
// users; not a registered service.
//
// The collection starts from the asset's editor contents and keeps its order. Its record under
// "PetClothInventoryDataSaveKey" is {collectedPetCloth: [{key: pet, value: [skins]}]}, written
// on every AddCollectedPetCloth (new or not). OnNewClothAdd is raised, before the write, only for
// a skin not yet owned.
//
// Restoring: Load reads the record and adds every stored skin back into the collection without
// writing (each one not yet owned raises the event), as the hero's collection does. PetData calls
// Init when it registers, so the saved skins are back before any pet is spawned. An unreadable
// record is set aside by the save system and the collection keeps what it has.

#include "engine/content/ContentFolder.h"
#include "engine/core/Event.h"
#include "engine/serial/Fields.h"
#include "game/characters/cloth/ClothTypes.h"

#include <string>
#include <vector>

// One pet kind with its skins, in the order they were added.
struct PetClothRow {
    PetType key = PetType::None;
    std::vector<PetSkinType> value;
};
RECORD_FIELDS(PetClothRow, key, value);

class PetClothInventoryData final : public engine::DataAsset {
public:
    static constexpr const char* PetClothInventoryDataSaveKey = "PetClothInventoryDataSaveKey";

    struct SaveData {
        std::vector<PetClothRow> collectedPetCloth;
    };

    std::vector<PetClothRow> allPetClothInInventory;
    std::vector<PetClothRow> collectedPetCloth;

    PetType SelectedPlayerPet = PetType::None;
    PetSkinType SelectedPetCloth = PetSkinType::Default;

    engine::Event<PetType, PetSkinType> OnNewClothAdd;

    void AddCollectedPetCloth(PetType petType, PetSkinType petSkinType);
    bool HasCloth(PetType petType, PetSkinType petSkinType) const;
    const std::vector<PetClothRow>& GetAllCollectedPetCloth() const { return collectedPetCloth; }
    const std::vector<PetClothRow>& GetAllPetCloth() const { return allPetClothInInventory; }
    void Load();
    void Init() { Load(); }
    void Save();
    const SaveData& LastRecord() const { return saveData; }

private:
    // Adds without writing; true when the skin is new.
    bool Add(PetType petType, PetSkinType petSkinType);

    SaveData saveData;
};
RECORD_FIELDS(PetClothInventoryData::SaveData, collectedPetCloth);
RECORD_FIELDS(PetClothInventoryData, allPetClothInInventory, collectedPetCloth);
