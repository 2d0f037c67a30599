#pragma once
// TrashCanData: the tuning every trash can shares, a registered data asset. When the registry
// creates it, the remote setting text "TrashCanData" overwrites it (members named like the fields;
// a member the text lacks keeps the editor value, a text that does not read changes nothing and is
// logged once). Cans read it at their initialisation, so a can keeps the values it started with.
//
//   { "type": "TrashCanData", "fields": { "trashRegenerationTime": 8, "dropMultiplayer": 1 } }

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"

#include <string>

class TrashCanData final : public engine::DataAsset, public ISingletonObject {
public:
    // Seconds without hits before a can starts to regenerate (cans that take the remote value).
    float trashRegenerationTime = 8.0f;
    // Factor on the number of drops of a full can (cans that take the remote value).
    float dropMultiplayer = 1.0f;

    void OnSingletonCreate() override;

    // The record as indented JSON, the form of the remote text. An aid for writing that text;
    // nothing calls it while the game runs.
    std::string GetJson() const;
};
RECORD_FIELDS(TrashCanData, trashRegenerationTime, dropMultiplayer);
