#pragma once
// BandData: the registered gang table. Each editor row names a band and the bands it counts as
// its enemies; the relation is one-way as written (a row for 3 listing 7 says nothing about 7).
// bandKeys are the named band numbers that every band field of the editor offers.
//
//   { "type": "BandData", "fields": {
//       "bandEnemesEditor": [ { "mainBand": 5, "enemesBand": [2, 3] },
//                             { "mainBand": 2, "enemesBand": [1, 5] } ],
//       "bandKeys": [ { "text": "Hero", "value": 5 }, { "text": "Slums gang", "value": 2 } ] } }
//
// Who asks the table: the hero's targeting, bullets, bosses and the spawn-point test. Gang members
// choosing targets do not: their chain takes any character whose band is neither its own nor 1.
//
// Band numbers the code itself relies on (everything else is editor data):
//   5  the band the hero's targeting asks as: every hero state runs with band 5
//      (StateBase::PlayerStateBand) and the location's spawn-point test asks IsEnemy(5, x),
//      whatever the hero's own bandType is (editor data; the bundled hero and PlayerController's
//      default are 5). Hired drifters defending their region take band 5 as well.
//   1  hired drifters at work: no gang member's chain ever picks band 1 as a target. That is a
//      rule of the chain, not of the table: a row may still list 1 (the bundled gangs do), which
//      lets that gang's bullets hit working drifters.
//   10 the default band of damage markers (trash cans, cloth drops; their own field default).
//
// bandEnemes is built when the registry creates the service; rows edited after that are not seen
// until it is registered again.

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/NamedKeys.h"

#include <unordered_map>
#include <vector>

class BandData final : public engine::DataAsset, public ISingletonObject {
public:
    struct BandEnemesRule {
        int mainBand = 0;
        std::vector<int> enemesBand;

        // The band dropdown of the row's fields: the registered table's bandKeys.
        static const NamedKeyList& GetBandKeys();
    };

    static constexpr int PlayerBand = 5;
    static constexpr int HiredDrifterBand = 1;

    std::vector<BandEnemesRule> bandEnemesEditor;
    NamedKeyList bandKeys;

    // The registered table (the registry's error when none is registered).
    static BandData& Instance() { return Singleton::GetSingleton<BandData>(); }
    // The band dropdown of every band field: the registered table's bandKeys.
    static const NamedKeyList& GetBandKeys() { return Instance().bandKeys; }

    // Rebuilds bandEnemes from the rows, in row order. A band with a second row is an editor
    // mistake: the first row is kept and the repeat is logged.
    void OnSingletonCreate() override;

    // True exactly when band1 has a row whose list holds band2; false when band1 has no row.
    bool IsEnemy(int band1, int band2) const;

    // mainBand -> enemesBand, as built at registration.
    const std::unordered_map<int, std::vector<int>>& BandEnemes() const { return bandEnemes; }

private:
    std::unordered_map<int, std::vector<int>> bandEnemes;
};
RECORD_FIELDS(BandData::BandEnemesRule, mainBand, enemesBand);
RECORD_FIELDS(BandData, bandEnemesEditor, bandKeys);
