#pragma once
// PlayerClothInventoryData: the hero's collection of owned cloth pieces, the pieces the screens
// may list, and the skin worn in each slot. A data asset (one per game) referenced directly by its
// users; not a registered service.
//
// The collection starts from the asset's editor contents and keeps its order: skins in the order
// they first entered, each skin's pieces in the order they were added. Its record under
// "PlayerClothInventorydataSaveKey" is {collectedPlayerCloth: [{key: skin, value: [slots]}]}.
//
// AddCollectedPlayerCloth raises OnNewClothAdd (before any write) only for a piece not yet owned,
// and writes the whole collection when asked, owned or not. Load (and Init) add every stored piece
// without writing, so each one not yet owned raises the event; an unreadable record is set aside
// by the save system and the collection keeps what it has. The selected skins are not part of the
// record: the hero's worn record (PlayerClothController) is the saved truth of what is worn.

#include "engine/content/ContentFolder.h"
#include "engine/core/Event.h"
#include "engine/serial/Fields.h"
#include "game/characters/cloth/ClothTypes.h"

#include <string>
#include <vector>

// One skin with its pieces, in the order they were added.
struct PlayerClothRow {
    SkinType key = SkinType::Player1;
    std::vector<ClothType> value;
};
RECORD_FIELDS(PlayerClothRow, key, value);

class PlayerClothInventoryData final : public engine::DataAsset {
public:
    static constexpr const char* PlayerClothInventorydataSaveKey =
        "PlayerClothInventorydataSaveKey";

    struct SaveData {
        std::vector<PlayerClothRow> collectedPlayerCloth;
    };

    std::vector<PlayerClothRow> allPlayerClothInInventory;
    std::vector<PlayerClothRow> collectedPlayerCloth;

    SkinType SelectedPlayerHat = SkinType::Player1;
    SkinType SelectedPlayerOutfit = SkinType::Player1;
    SkinType SelectedPlayerPants = SkinType::Player1;
    SkinType SelectedPlayerBoots = SkinType::Player1;

    engine::Event<ClothType, SkinType> OnNewClothAdd;

    void AddCollectedPlayerCloth(SkinType skinType, ClothType clothType, bool isSave);
    bool HasCloth(SkinType skinType, ClothType clothType) const;
    const std::vector<PlayerClothRow>& GetAllCollectedPlayerCloth() const {
        return collectedPlayerCloth;
    }
    const std::vector<PlayerClothRow>& GetAllPlayerCloth() const {
        return allPlayerClothInInventory;
    }
    void Load();
    void Init() { Load(); }
    void Save();
    const SaveData& LastRecord() const { return saveData; }

private:
    SaveData saveData;
};
RECORD_FIELDS(PlayerClothInventoryData::SaveData, collectedPlayerCloth);
RECORD_FIELDS(PlayerClothInventoryData, allPlayerClothInInventory, collectedPlayerCloth);
