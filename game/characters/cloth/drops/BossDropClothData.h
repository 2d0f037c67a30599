#pragma once
// BossDropClothData: the cloth owed for killing each region defence boss: boss key -> (skin ->
// slot), at most one piece per skin. KilledBossClothAdder reads it at every location start.
//
//   { "type": "BossDropClothData", "fields": { "bossDropClothData": [ { "key": 2001,
//     "value": [ { "key": 10000, "value": 0 } ] } ] } }
//
// A boss key listed twice: its first row is used.

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"
#include "game/characters/cloth/ClothTypes.h"

#include <vector>

class BossDropClothData final : public engine::DataAsset {
public:
    struct PieceRow {
        SkinType key = SkinType::Player1;
        ClothType value = ClothType::Hat;
    };
    struct BossRow {
        int key = 0;
        std::vector<PieceRow> value;
    };

    std::vector<BossRow> bossDropClothData;

    // The pieces of that boss, or null when it has no row.
    const std::vector<PieceRow>* GetDropCloth(int bossKey) const;
};
RECORD_FIELDS(BossDropClothData::PieceRow, key, value);
RECORD_FIELDS(BossDropClothData::BossRow, key, value);
RECORD_FIELDS(BossDropClothData, bossDropClothData);
