#include "game/characters/TraderResourceLocationData.h"

const std::vector<int>* TraderResourceLocationData::Find(int location) const {
    // A handful of rows per game: a scan is cheaper than keeping a map in step with the rows.
    for (const LocationResources& row : collectableResOnLoc) {
        if (row.locationKey == location) {
            return &row.resources;
        }
    }
    return nullptr;
}
