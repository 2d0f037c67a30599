#pragma once
// PlayerLevelData: the hero's experience (XP) and the editor's level table that turns it into a
// level with a rank name. One data asset shared by the hero's level controller and the level bar
// of the head-up display.
//
// Record under "PlayerXP": the asset's serialised fields, {"levelsNeedData": [{"rankName_default",
// "rankName_code", "rankName_localized", "needXP"}, ...], "playerXP"}. Every save writes the whole
// table (with the rank names of the language current then), but a load takes only playerXP: the
// table always comes from the editor data. curLevel is never stored; a load recomputes it.
//
// Level rule for a table of n rows and XP x: level 0 while x is below row 0's threshold; level
// n - 1 once x reaches row n - 1's; otherwise the index of the first row whose threshold is above
// x. So row i's threshold is where level i + 1 begins, level n - 1 also begins at row n - 2's, and
// the last row's threshold only bounds the top level's bar. The player is shown the level + 1.
//
// Levels only rise during a run: removing XP never lowers curLevel; a load recomputes it. Several
// levels gained by one change make one OnLevelUp with their number, raised while curLevel still
// holds the old level.
//
//   { "type": "PlayerLevelData", "fields": { "levelsNeedData": [
//       { "rankName_default": "Rookie", "rankName_code": "rank_rookie", "needXP": 10 }, ... ] } }

#include "engine/content/ContentFolder.h"
#include "engine/core/Event.h"
#include "engine/serial/Fields.h"

#include <string>
#include <utility>
#include <vector>

class PlayerLevelData final : public engine::DataAsset {
public:
    static constexpr const char* SaveKey = "PlayerXP";

    // One row of the level table.
    struct LevelUpData {
        // Shown when the text code has no translation.
        std::string rankName_default;
        std::string rankName_code;
        // The rank name in the current language, filled by Localize.
        std::string rankName_localized;
        float needXP = 0.0f;

        // The localised name, or the default one before the first Localize.
        const std::string& ShownName() const {
            return rankName_localized.empty() ? rankName_default : rankName_localized;
        }
    };

    // Editor data: one row per level, thresholds ascending, at least two rows.
    std::vector<LevelUpData> levelsNeedData;

    // After every change of the XP and after loading.
    engine::Event<> OnXPChanged;
    // The number of levels gained, when the XP passes one or more thresholds.
    engine::Event<int> OnLevelUp;

    float PlayerXP() const { return playerXP; }
    // The level reached, 0-based.
    int PlayerLevel() const { return curLevel; }

    // playerXP from the stored record (0 when there is none, or when it is not a number of 0 or
    // more, said once), curLevel recomputed, then OnXPChanged. A table that breaks the rule's
    // assumptions (fewer than two rows, thresholds not ascending) is said once here.
    void Load();
    void Save() const;
    // Adds and checks for a level-up. An amount that is negative or not a finite number is bad
    // input: said and ignored.
    void AddXP(float value);
    // A finite amount of 0 or more.
    static bool IsValidAmount(float value);
    // Takes away, never below 0; the level stays.
    void RemoveXP(float value);
    // XP and level 0 in memory; the stored record is untouched.
    void Clear();

    int CalculateLevel() const;
    // The row of that level: std::out_of_range for a level outside the table.
    const LevelUpData& GetLevelName(int level) const;
    const LevelUpData& GetCurLevelName() const { return GetLevelName(curLevel); }
    // (min, max) XP of that level's bar; (0, 0) for an empty table.
    std::pair<float, float> GetLevelBounds(int level) const;
    // The rank name in the current language, or the default one, for every row.
    void Localize();

    FIELDS_FRIEND(PlayerLevelData);

private:
    void CheckToLevelUp();
    void CheckTable() const;

    float playerXP = 0.0f;
    int curLevel = 0;
};
RECORD_FIELDS(PlayerLevelData::LevelUpData, rankName_default, rankName_code, rankName_localized,
              needXP);
RECORD_FIELDS(PlayerLevelData, levelsNeedData, playerXP);
