#pragma once
// DropGenerator: the registered service that draws one resource type from a weighted drop table.
// Each row with a positive weight counts as many tickets as its weight rounded up (0.3 is one
// ticket, 1.5 two), and one ticket is drawn uniformly from the engine's seeded random source, so a
// seeded run draws the same loot every time. A table without a positive weight draws type 0 and
// consumes no random value. Nothing to set up and nothing saved.
//
//   { "type": "DropGenerator" }

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"

class DropTableData;

class DropGenerator final : public engine::Component, public ISingletonObject {
public:
    void OnSingletonCreate() override {}

    // The registered generator (the registry's error when none is registered).
    static DropGenerator& Instance();

    // One resource type drawn from the table's rows; 0 for no rows or no positive weight.
    int GenerateDrop(const DropTableData& data) const;

    // Beyond any editor weight; keeps the ticket count of a mistyped huge weight in range.
    static constexpr int maxTicketsPerRow = 1000000;

    // The tickets of a weight: rounded up, none for a weight of 0 or less (or not a number), at
    // most maxTicketsPerRow.
    static int Tickets(float dropWeight);
};
RECORD_NO_FIELDS(DropGenerator);
