#include "game/characters/BandData.h"

#include "engine/core/Log.h"

#include <algorithm>

void BandData::OnSingletonCreate() {
    enemies.clear();
    for (const BandRow& row : bands) {
        if (!enemies.emplace(row.mainBand, row.enemesBand).second) {
            engine::Log::Warning("BandData: band {} has more than one row; the first one is used",
                                 row.mainBand);
        }
    }
}

bool BandData::IsEnemy(int band1, int band2) const {
    auto found = enemies.find(band1);
    if (found == enemies.end()) {
        return false;
    }
    const std::vector<int>& list = found->second;
    return std::find(list.begin(), list.end(), band2) != list.end();
}
