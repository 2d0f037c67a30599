#pragma once
// The trade spots that characters walk to: a trade house, where the hero exchanges one resource
// for another, and a crafting workbench. Looting characters read only their conversion table (the
// trader state sells their loads by it).
//
// The trade house is TraideHouse.h. Partial: the workbench is its table so far; its crafting comes
// with the location mechanics.
//
//   { "type": "TraideHouse", "fields": { "tradeTable": { "asset": "data/trade/WoodToMoney" } } }

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/serial/Fields.h"
#include "game/mechanics/ResourcesCraftTable.h"
#include "game/mechanics/TraideHouse.h"

class CraftWorkbench final : public engine::Component {
public:
    engine::AssetRef<ResourcesCraftTable> craftTable;

    const ResourcesCraftTable* CraftTable() const { return craftTable.get(); }
};
RECORD_FIELDS(CraftWorkbench, craftTable);
