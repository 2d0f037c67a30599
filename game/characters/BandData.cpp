/*
 * Turns the editor rows into a lookup by band; IsEnemy reads only that map, so OnSingletonCreate
 * must run first.
 */
#include "game/characters/BandData.h"

#include "engine/core/Log.h"

#include <algorithm>

const NamedKeyList& BandData::BandEnemesRule::GetBandKeys() {
    return BandData::GetBandKeys();
}

void BandData::OnSingletonCreate() {
    bandEnemes.clear();
    for (const BandEnemesRule& row : bandEnemesEditor) {
        // emplace never overwrites: the first row stays, and without the clear above a rebuild
        // would keep old rows.
        if (!bandEnemes.emplace(row.mainBand, row.enemesBand).second) {
            engine::Log::Warning("BandData: band {} has more than one row; the first one is used",
                                 row.mainBand);
        }
    }
}

bool BandData::IsEnemy(int band1, int band2) const {
    auto found = bandEnemes.find(band1);
    if (found == bandEnemes.end()) {
        return false;
    }
    const std::vector<int>& list = found->second;
    return std::find(list.begin(), list.end(), band2) != list.end();
}
