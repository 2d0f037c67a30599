#pragma once
// The presentation of the perks: per key its texts, icon, underlay, colour and the effect shown on
// the hero when it is taken; the texts in the current language; the collect-speed rule; and the
// two value formats of the stats screen and the cloth set panels.
//
// The text tables are empty until the first Localize has run (0.1 s of game time after the perk
// service starts) and are rebuilt on every language change. Localised texts keep their {0}
// placeholder: the screens put the offered value into it.
//
// All arithmetic is single precision, as the values are stored: ceil(1.05f * 100 - 100) is 5,
// where the same sum in double precision would not be what the player was shown before.

#include "engine/content/ContentFolder.h"
#include "engine/core/Color.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"
#include "game/progression/perks/ModifierKey.h"
#include "game/progression/perks/ModifierStatsSource.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One presentation row, editor data. Sprites and the effect are named by content paths.
struct ModifierData {
    ModifierKey key = ModifierKey::None;
    // Shown in front of the perk text ("+").
    std::string prefix;
    // Used when the text code has no localisation.
    std::string defaultText;
    std::string shortText;
    std::string localizedTextCode;
    std::string shortLocalizedTextCode;
    std::string iconSprite;
    std::string underlaySprite;
    engine::Color color;
    std::string particle;
};
RECORD_FIELDS(ModifierData, key, prefix, defaultText, shortText, localizedTextCode,
              shortLocalizedTextCode, iconSprite, underlaySprite, color, particle);

class ModifiersHelpData final : public engine::DataAsset, public ISingletonObject {
public:
    // At most one row per key.
    std::vector<ModifierData> data;
    // Formats with one {0}, for the rewarded-perk version of a text.
    std::string rvMainTextFormat = "{0}";
    std::string rvPrefixTextFormat = "{0}";
    float collectSpeedConverter = 0.2f;

    // Built at run time, key to text.
    std::map<ModifierKey, std::string> localizedModifiersText;
    std::map<ModifierKey, std::string> localizedShortModifiersText;
    std::map<ModifierKey, std::string> localizedModifiersTextExtra;

    // The perk service initialises the asset; being registered only makes it findable.
    void OnSingletonCreate() override {}

    // Builds the key table from data. A second row for a key is a fault of the editor data: it is
    // logged and the first row stays in force.
    void Init();
    // Rebuilds the three text tables 0.1 s of game time from now, on the shared routine host.
    void Localize();
    // The rebuild itself, at once.
    void LocalizeNow();

    // Full and rewarded texts: std::out_of_range for a key without a text (none before the first
    // Localize, or a key without a row).
    const std::string& GetModifierTextByKey(ModifierKey key) const;
    const std::string& GetRvModifierTextByKey(ModifierKey key) const;
    // The short text, or "" for a key without one.
    std::string GetModifierShortTextByKey(ModifierKey key) const;

    // The row's fields: std::out_of_range for a key without a row.
    const std::string& GetModifierIconByKey(ModifierKey key) const;
    const std::string& GetModifierUnderlayByKey(ModifierKey key) const;
    const std::string& GetModifierTextPrefixByKey(ModifierKey key) const;
    const engine::Color& GetModifierColor(ModifierKey key) const;
    const std::string& GetModifierVfxByKey(ModifierKey key) const;

    // Damage dealt to an item per collect hit: 1 below a collect speed of 1.05, else
    // collectSpeedConverter x speed + 1.
    float ConvertCollectSpeedToDamage(float collectSpeed) const;

    // The hero's resulting stat, for the stats screen: shares as whole percents (rounded up),
    // maximum hit points over the hero's base, weapon damage over the current weapon (cut to a
    // whole number; "0" while the hero has no weapon of that kind or is not registered).
    std::string FormatModifierFromPlayerStats(ModifierKey key, float value) const;
    // A bonus, for the cloth set panels: a value below 1 counts as 1 + value; shares become the
    // whole percent above 100 (rounded up), the rest the number itself.
    static std::string FormatModifierWithoutPlayerStats(ModifierKey key, float value);

    // The general number format: up to seven significant digits, no trailing zeros, whole
    // numbers without a point (1.4, 130).
    static std::string FormatNumber(float value);
    // The text with every {0} replaced by the argument.
    static std::string FormatOne(const std::string& format, const std::string& argument);

private:
    const ModifierData& RowOf(ModifierKey key) const;
    const ModifierStatsSource* Stats() const;

    std::map<ModifierKey, std::size_t> dataTable;
    // Watched by a pending Localize: the asset may be dropped before its 0.1 s are over.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    mutable bool reportedNoStats = false;
};
RECORD_FIELDS(ModifiersHelpData, data, rvMainTextFormat, rvPrefixTextFormat, collectSpeedConverter);
