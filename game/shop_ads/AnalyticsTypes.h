#pragma once
// The small vocabularies that callers pass to the analytics reporter, and the record of how often
// each rewarded-stack level has been reported. The numbers are sent or stored as they are.

#include "engine/serial/Fields.h"

#include <string_view>
#include <vector>

// Who killed the hero (or whom the hero killed). Sent by name.
enum class EnemyKillType { Boss = 0, Usual = 1 };

// The member's name: "Boss" or "Usual".
std::string_view EnemyKillTypeName(EnemyKillType type);

// Where a rewarded offer was made. Sent as its number.
enum class RewardedOfferSource { Building = 0, RVPack = 1, OfflineIncome = 2, LocationPack = 3 };

// The levels of the rewarded resource stacks.
enum class ResourceStackType : int {
    Lvl_0 = 0,
    Lvl_1 = 1,
    Lvl_2 = 2,
    Lvl_3 = 3,
    Lvl_4 = 4,
    Lvl_5 = 5,
    Lvl_6 = 6,
    Lvl_7 = 7,
    Lvl_8 = 8,
    Lvl_9 = 9,
};

// One row of the rewarded-stack counter record.
struct SavedResourceStackCollectedCountPart {
    ResourceStackType resourceStack = ResourceStackType::Lvl_0;
    int collectedCount = 0;
};
RECORD_FIELDS(SavedResourceStackCollectedCountPart, resourceStack, collectedCount);

// The rewarded-stack counter record, saved under "Resource stack count save key".
struct SavedResourceStackCollectedCount {
    std::vector<SavedResourceStackCollectedCountPart> savedResourceStackCollectedCountParts;
};
RECORD_FIELDS(SavedResourceStackCollectedCount, savedResourceStackCollectedCountParts);
