/*
 * Searches the rows in order by exact text, returning a pointer that replacing the list
 * invalidates, and serialises the table.
 */
#include "game/shop_ads/InterPopupData.h"

#include "engine/serial/Json.h"

const InterPopupData::PlaceStruct* InterPopupData::FindPlace(const std::string& place) const {
    for (const PlaceStruct& row : PlaceStructs) {
        if (row.place == place) {
            return &row;
        }
    }
    return nullptr;
}

std::string InterPopupData::Tojsoon() const {
    return engine::WriteRecord(*this, true);
}
