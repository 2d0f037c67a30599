#pragma once
// BandData: the registered gang table. Each editor row names a band and the bands it treats as
// enemies; the relation is one-way as written (a row for 3 listing 7 says nothing about 7).
//
//   { "type": "BandData", "fields": { "bands": [
//       { "mainBand": 5, "enemesBand": [2, 3] }, { "mainBand": 2, "enemesBand": [5] } ] } }
//
// Two bands are fixed by code, not by the table:
//   5  the hero's band: the hero's state chain and the location controller ask IsEnemy(5, x)
//      when they look for targets.
//   1  hired drifters at work: no row lists it, so they are never targeted.
//
// The lookup is built when the registry creates the service; rows edited after that are not seen
// until it is registered again.

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"

#include <unordered_map>
#include <vector>

class BandData final : public engine::DataAsset, public ISingletonObject {
public:
    struct BandRow {
        int mainBand = 0;
        std::vector<int> enemesBand;
    };

    static constexpr int PlayerBand = 5;
    static constexpr int HiredDrifterBand = 1;

    std::vector<BandRow> bands;

    // Builds the lookup from the rows. A band listed twice keeps its first row (logged).
    void OnSingletonCreate() override;

    // True when band2 is in band1's enemy list; false when band1 has no row.
    bool IsEnemy(int band1, int band2) const;

private:
    std::unordered_map<int, std::vector<int>> enemies;
};
RECORD_FIELDS(BandData::BandRow, mainBand, enemesBand);
RECORD_FIELDS(BandData, bands);
