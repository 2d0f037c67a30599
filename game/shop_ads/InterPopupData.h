#pragma once
// The per-place table of the interstitial count-down pop-up: which interstitial places show the
// 3-2-1 pop-up before their ad. A registered data asset: the editor fills the list, and the ads
// gateway overwrites it from the remote setting text "InterPopupData" on its first count-down
// request of the run (when that text holds PlaceStructs, its list replaces the whole list).

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"

#include <string>
#include <vector>

class InterPopupData final : public engine::DataAsset, public ISingletonObject {
public:
    struct PlaceStruct {
        std::string place;    // the interstitial place
        bool isPopup = false; // whether that place shows the count-down pop-up
    };

    std::vector<PlaceStruct> PlaceStructs;

    // The first row for the place, or null when the table has none.
    const PlaceStruct* FindPlace(const std::string& place) const;

    // The record as indented JSON, the form of the remote setting text. A tool for writing that
    // text; nothing calls it while the game runs.
    std::string Tojsoon() const;

    // Nothing to do at registration: the remote text is read on first use.
    void OnSingletonCreate() override {}
};
RECORD_FIELDS(InterPopupData::PlaceStruct, place, isPopup);
RECORD_FIELDS(InterPopupData, PlaceStructs);
