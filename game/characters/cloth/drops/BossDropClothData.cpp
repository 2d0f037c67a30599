/*
 * Scans the rows in order and hands out a pointer into the asset, not a copy.
 */
#include "game/characters/cloth/drops/BossDropClothData.h"

const std::vector<BossDropClothData::PieceRow>* BossDropClothData::GetDropCloth(int bossKey) const {
    for (const BossRow& row : bossDropClothData) {
        if (row.key == bossKey) {
            return &row.value;
        }
    }
    return nullptr;
}
