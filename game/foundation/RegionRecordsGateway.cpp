/*
 * Keeps one process-wide table of callbacks and forwards each question to it; a callback left
 * empty, even in a connected table, gets the fallback answer of nothing or false.
 */
#include "game/foundation/RegionRecordsGateway.h"

namespace {

RegionRecordsGateway& Table() {
    static RegionRecordsGateway table;
    return table;
}

} // namespace

void RegionRecordsGateway::Connect(RegionRecordsGateway gateway) {
    Table() = std::move(gateway);
}

void RegionRecordsGateway::Disconnect() {
    Table() = RegionRecordsGateway{};
}

std::optional<int> RegionRecordsGateway::LastRegionType() {
    return Table().lastRegionType ? Table().lastRegionType() : std::nullopt;
}

bool RegionRecordsGateway::IsPlayerRegion(int regionType) {
    return Table().isPlayerRegion ? Table().isPlayerRegion(regionType) : false;
}
