/*
 * Holds the hero's owned pieces as one row per skin, each listing its slots, and exchanges them
 * with the save system. New and restored pieces share AddCollectedPlayerCloth, whose isSave
 * argument keeps a restore from writing once per piece.
 */
#include "game/characters/cloth/PlayerClothInventoryData.h"

#include "game/foundation/save/SaveLoadSystem.h"

#include <algorithm>

void PlayerClothInventoryData::AddCollectedPlayerCloth(SkinType skinType, ClothType clothType,
                                                       bool isSave) {
    auto skin = std::find_if(collectedPlayerCloth.begin(), collectedPlayerCloth.end(),
                             [skinType](const PlayerClothRow& row) { return row.key == skinType; });
    if (skin == collectedPlayerCloth.end()) {
        collectedPlayerCloth.push_back({skinType, {}});
        // Adding a row invalidates the earlier iterator, so it is pointed at the new last row.
        skin = collectedPlayerCloth.end() - 1;
    }
    if (std::find(skin->value.begin(), skin->value.end(), clothType) == skin->value.end()) {
        skin->value.push_back(clothType);
        // The piece is already in its row here, so handlers calling HasCloth find it.
        OnNewClothAdd.Raise(clothType, skinType);
    }
    if (isSave) {
        Save();
    }
}

bool PlayerClothInventoryData::HasCloth(SkinType skinType, ClothType clothType) const {
    return std::any_of(
        collectedPlayerCloth.begin(), collectedPlayerCloth.end(), [&](const PlayerClothRow& row) {
            return row.key == skinType &&
                   std::find(row.value.begin(), row.value.end(), clothType) != row.value.end();
        });
}

void PlayerClothInventoryData::Load() {
    saveData = SaveLoadSystem::Load<SaveData>(PlayerClothInventorydataSaveKey);
    // Handlers run during the loop and may trigger Save, which reassigns saveData; iterating over
    // a separate copy keeps the loop valid.
    const SaveData stored = saveData;
    for (const PlayerClothRow& row : stored.collectedPlayerCloth) {
        for (ClothType piece : row.value) {
            AddCollectedPlayerCloth(row.key, piece, false);
        }
    }
}

void PlayerClothInventoryData::Save() {
    // Only the record's copy is refreshed here, so LastRecord shows the collection as of the
    // latest Load or Save, not pieces added since.
    saveData.collectedPlayerCloth = collectedPlayerCloth;
    SaveLoadSystem::Save(PlayerClothInventorydataSaveKey, saveData);
}
