/*
 * Turns an XP total into a level by looking it up in a threshold table, and tells listeners about
 * changes to both. Loading sets the level directly and announces only the XP, while adding or
 * removing XP announces the new total first and then compares the level it gives with curLevel.
 * The lookup depends only on the table and the XP, so it is already right while curLevel still
 * lags behind. Loading overwrites both values in memory, so it has to come before XP is added.
 */
#include "game/progression/levels/PlayerLevelData.h"

#include "engine/core/Log.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/shop_ads/AnalyticsController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// Only playerXP is taken from the stored record; the table there is ignored.
struct PlayerLevelStoredXP {
    float playerXP = 0.0f;
};
RECORD_FIELDS(PlayerLevelStoredXP, playerXP);

void PlayerLevelData::Load() {
    CheckTable();
    const PlayerLevelStoredXP stored = SaveLoadSystem::Load<PlayerLevelStoredXP>(SaveKey);
    playerXP = stored.playerXP;
    // The finite test is needed beside the sign test, since NaN compares false with 0 and would
    // pass as a valid total.
    if (!std::isfinite(playerXP) || playerXP < 0.0f) {
        engine::Log::Error("levels: the stored XP {} is not a number of 0 or more; the hero "
                           "starts from 0 XP",
                           stored.playerXP);
        playerXP = 0.0f;
    }
    // Set directly, without CheckToLevelUp, so levels earned in earlier runs raise no OnLevelUp
    // again.
    curLevel = CalculateLevel();
    OnXPChanged.Raise();
}

void PlayerLevelData::Save() const {
    SaveLoadSystem::Save(SaveKey, *this);
}

bool PlayerLevelData::IsValidAmount(float value) {
    return std::isfinite(value) && value >= 0.0f;
}

void PlayerLevelData::AddXP(float value) {
    if (!IsValidAmount(value)) {
        engine::Log::Error("levels: {} XP cannot be added; the XP stays {}", value, playerXP);
        return;
    }
    playerXP += value;
    OnXPChanged.Raise();
    CheckToLevelUp();
}

void PlayerLevelData::RemoveXP(float value) {
    if (!IsValidAmount(value)) {
        engine::Log::Error("levels: {} XP cannot be removed; the XP stays {}", value, playerXP);
        return;
    }
    playerXP = std::max(playerXP - value, 0.0f);
    OnXPChanged.Raise();
    // With 10 as the first threshold, going from 12 XP to 5 leaves curLevel at 1 although
    // CalculateLevel gives 0, so climbing back to 12 raises no second level-up.
    CheckToLevelUp();
}

void PlayerLevelData::Clear() {
    playerXP = 0.0f;
    curLevel = 0;
}

int PlayerLevelData::CalculateLevel() const {
    const int n = static_cast<int>(levelsNeedData.size());
    if (n == 0 || playerXP < levelsNeedData.front().needXP) {
        return 0;
    }
    if (playerXP >= levelsNeedData.back().needXP) {
        return n - 1;
    }
    // With thresholds 10, 25 and 50, 12 XP stops at row 1 and gives level 1; 30 XP stops at row 2,
    // the top level.
    for (int i = 0; i < n; ++i) {
        if (levelsNeedData[i].needXP > playerXP) {
            return i;
        }
    }
    return n - 1;
}

const PlayerLevelData::LevelUpData& PlayerLevelData::GetLevelName(int level) const {
    if (level < 0 || level >= static_cast<int>(levelsNeedData.size())) {
        throw std::out_of_range("level " + std::to_string(level) + " is outside the table of " +
                                std::to_string(levelsNeedData.size()) + " levels");
    }
    return levelsNeedData[level];
}

// With thresholds 10, 25 and 50 the bars run from 0 to 10, 10 to 25 and 25 to 50. A level outside
// the table takes the nearest bar instead of throwing as GetLevelName does.
std::pair<float, float> PlayerLevelData::GetLevelBounds(int level) const {
    const int n = static_cast<int>(levelsNeedData.size());
    if (n == 0) {
        return {0.0f, 0.0f};
    }
    if (level <= 0 || n == 1) {
        return {0.0f, levelsNeedData.front().needXP};
    }
    if (level <= n - 2) {
        return {levelsNeedData[level - 1].needXP, levelsNeedData[level].needXP};
    }
    return {levelsNeedData[n - 2].needXP, levelsNeedData[n - 1].needXP};
}

void PlayerLevelData::Localize() {
    for (LevelUpData& row : levelsNeedData) {
        // Reset first, so a row without a code or a translation does not keep the name of the
        // previous language.
        row.rankName_localized = row.rankName_default;
        if (row.rankName_code.empty()) {
            continue;
        }
        LocalizedMessage message = LocalizationHelper::GetLocalizedMessage(row.rankName_code);
        if (message.hasLocalization) {
            row.rankName_localized = std::move(message.text);
        }
    }
}

void PlayerLevelData::CheckToLevelUp() {
    const int reached = CalculateLevel();
    if (curLevel >= reached) {
        return;
    }
    // Listeners still read the old level: the sequence works the new one out from the XP.
    OnLevelUp.Raise(reached - curLevel);
    curLevel = reached;
    // Kept by the reporter for the report sent when the perk is chosen.
    if (AnalyticsController* analytics = AnalyticsController::Find()) {
        // GetLevelName cannot throw here: the new level is above an old one of 0 or more, so the
        // table has that row.
        analytics->PlayerLevelUp(curLevel, GetLevelName(curLevel).ShownName());
    }
}

void PlayerLevelData::CheckTable() const {
    if (!RunOnce::First("levels: table " + AssetPath())) {
        return;
    }
    if (levelsNeedData.size() < 2) {
        engine::Log::Warning("levels: the level table '{}' has {} rows; at least two are needed "
                             "for the hero to level up",
                             AssetPath(), levelsNeedData.size());
    }
    for (std::size_t i = 1; i < levelsNeedData.size(); ++i) {
        if (levelsNeedData[i].needXP <= levelsNeedData[i - 1].needXP) {
            engine::Log::Warning(
                "levels: the level table '{}' is not ascending at row {} ({} after "
                "{})",
                AssetPath(), i, levelsNeedData[i].needXP, levelsNeedData[i - 1].needXP);
            return;
        }
    }
}
