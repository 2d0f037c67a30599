#include "game/characters/drops/DropGenerator.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/characters/drops/DropTableData.h"

#include <cmath>
#include <cstdint>

DropGenerator& DropGenerator::Instance() {
    return Singleton::GetSingleton<DropGenerator>();
}

int DropGenerator::Tickets(float dropWeight) {
    // Also false for NaN.
    if (!(dropWeight > 0.0f)) {
        return 0;
    }
    const double up = std::ceil(static_cast<double>(dropWeight));
    return up >= maxTicketsPerRow ? maxTicketsPerRow : static_cast<int>(up);
}

int DropGenerator::GenerateDrop(const DropTableData& data) const {
    // Drawing a ticket index and walking the rows picks exactly as a list with every row's type
    // repeated once per ticket would, without building that list.
    std::int64_t total = 0;
    for (const DropItemsChance& row : data.dropItems) {
        total += Tickets(row.dropWeight);
    }
    if (total <= 0) {
        return 0;
    }
    const int limit = total > INT32_MAX ? INT32_MAX : static_cast<int>(total);
    std::int64_t ticket = engine::GameRandom().Range(0, limit);
    for (const DropItemsChance& row : data.dropItems) {
        ticket -= Tickets(row.dropWeight);
        if (ticket < 0) {
            return row.resourceType;
        }
    }
    return 0;
}
