#pragma once
// What foundation code reads of the region records, which live in game/regions (built on the
// foundation): the region type that counts as the last one of the region table, and whether the
// first saved region of a type is the player's. RegisterRegionTypes() connects it. Unconnected
// (foundation tests without regions), there is no last region type and no region is the
// player's, so the game never counts as passed. Main thread only.

#include <functional>
#include <optional>

struct RegionRecordsGateway {
    std::function<std::optional<int>()> lastRegionType;
    std::function<bool(int regionType)> isPlayerRegion;

    static void Connect(RegionRecordsGateway gateway);
    static void Disconnect();

    // The value of the last row of the region-type list; nothing without rows or connection.
    static std::optional<int> LastRegionType();
    static bool IsPlayerRegion(int regionType);
};
