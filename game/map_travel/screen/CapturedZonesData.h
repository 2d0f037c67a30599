#pragma once
// The captured-zones record: which killed defence bosses' zones the world map has already shown
// as captured, per region type. Saved through SaveLoadSystem under the map's
// `capturedZonesUniqueId`; a missing key reads as an empty list.
//
//   {"CapturedZonesList":[{"region":3,"defenders":[1,2]}]}
//
// A region occurs at most once, a defender at most once per region. CaptureShowed(region,
// defender) answers whether that capture was shown, and records it when it was not: true when the
// defender is in the region's entry; otherwise it is appended (to a new entry for the region when
// there is none) and the answer is false. A stored list that breaks the once-only rule (an older
// or hand-edited save) is read as it stands: the first entry of a region is the one consulted and
// extended.

#include "engine/serial/Fields.h"

#include <algorithm>
#include <vector>

struct CapturedZones {
    int region = 0;
    std::vector<int> defenders;
};
RECORD_FIELDS(CapturedZones, region, defenders);

struct CapturedZonesData {
    std::vector<CapturedZones> CapturedZonesList;

    bool CaptureShowed(int region, int defender) {
        for (CapturedZones& zone : CapturedZonesList) {
            if (zone.region != region) {
                continue;
            }
            if (std::find(zone.defenders.begin(), zone.defenders.end(), defender) !=
                zone.defenders.end()) {
                return true;
            }
            zone.defenders.push_back(defender);
            return false;
        }
        CapturedZonesList.push_back({region, {defender}});
        return false;
    }
};
RECORD_FIELDS(CapturedZonesData, CapturedZonesList);
