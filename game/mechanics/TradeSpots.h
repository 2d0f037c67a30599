#pragma once
// The trade spots that characters walk to: a trade house, where the hero exchanges one resource
// for another, and a crafting workbench. Looting characters read only their conversion table (the
// trader state sells their loads by it).
//
// Partial: both are their table so far. The hero's exchange at a trade house (its area, the
// exchange streams, OnTradeStart and OnNoEnoughMoney) and the workbench's crafting come with the
// location mechanics.
//
//   { "type": "TraideHouse", "fields": { "tradeTable": { "asset": "data/trade/WoodToMoney" } } }

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/serial/Fields.h"
#include "game/mechanics/ResourcesCraftTable.h"

class TraideHouse final : public engine::Component {
public:
    engine::AssetRef<ResourcesCraftTable> tradeTable;

    const ResourcesCraftTable* TradeTable() const { return tradeTable.get(); }
};
RECORD_FIELDS(TraideHouse, tradeTable);

class CraftWorkbench final : public engine::Component {
public:
    engine::AssetRef<ResourcesCraftTable> craftTable;

    const ResourcesCraftTable* CraftTable() const { return craftTable.get(); }
};
RECORD_FIELDS(CraftWorkbench, craftTable);
