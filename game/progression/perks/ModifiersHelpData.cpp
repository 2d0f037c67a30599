/*
 * Turns perk keys and stored values into the texts, sprites and numbers that the screens show. Two
 * sets of lookups stand behind the getters: Init maps each key to a row index in `data`, and
 * LocalizeNow fills the three text tables from the same rows. Both must have run before the
 * getters that throw are used, while the short text falls back to an empty string. The formatters
 * need neither set; the one for the stats screen asks for the hero's stats on each call that
 * depends on them.
 */
#include "game/progression/perks/ModifiersHelpData.h"

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/startup/Coroutines.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace {

// Keys shown as percents; the two formats disagree only on the weapon damages.
bool IsShareWithPlayerStats(ModifierKey key) {
    switch (key) {
    case ModifierKey::Speed:
    case ModifierKey::AttackSpeedMelee:
    case ModifierKey::AttackSpeedRange:
    case ModifierKey::AttackDamage:
    case ModifierKey::CriticalDamage:
    case ModifierKey::CriticalChance:
    case ModifierKey::ExtraDrop:
    case ModifierKey::RvExtraDrop:
        return true;
    default:
        return false;
    }
}

// Adds the two weapon damages, since there is no weapon here to multiply with. A stored 0.5 reads
// as "50%", while the stats format turns 1.5 and a weapon dealing 7 into "10".
bool IsShareWithoutPlayerStats(ModifierKey key) {
    return IsShareWithPlayerStats(key) || key == ModifierKey::AttackDamageMelee ||
           key == ModifierKey::AttackDamageRange;
}

// A float already rounded to a whole number, written without a point.
std::string Whole(float rounded) {
    return fmt::format("{}", static_cast<long long>(rounded));
}

// The result refers into the table and lasts only until LocalizeNow clears it, so a caller that
// keeps a text across a language change needs a copy. `what` only words the exception.
const std::string& TextOf(const std::map<ModifierKey, std::string>& table, ModifierKey key,
                          const char* what) {
    auto found = table.find(key);
    if (found == table.end()) {
        throw std::out_of_range(fmt::format("No {} for modifier {}!", what, EnumName(key)));
    }
    return found->second;
}

engine::Routine LocalizeLater(std::weak_ptr<bool> alive, ModifiersHelpData* help) {
    co_await engine::WaitSeconds{0.1};
    // `help` is a plain pointer and may dangle after the wait. The weak pointer expires together
    // with the asset, so it has to be asked before `help` is used.
    if (!alive.expired()) {
        help->LocalizeNow();
    }
}

} // namespace

void ModifiersHelpData::Init() {
    dataTable.clear();
    for (std::size_t i = 0; i < data.size(); ++i) {
        // emplace leaves an existing entry untouched, which is what keeps the first row in force.
        // The table stores positions, not rows, so Init must run again whenever rows are added,
        // removed or reordered.
        if (!dataTable.emplace(data[i].key, i).second) {
            engine::Log::Error(
                "perk presentation: key {} has a second row (row {}); row {} is used",
                EnumName(data[i].key), i, dataTable[data[i].key]);
        }
    }
}

void ModifiersHelpData::Localize() {
    // The routine gets `alive` as a weak pointer, so a pending wait does not keep the asset's flag
    // alive. Each call starts its own wait; a second rebuild simply replaces the first.
    Coroutines::StartRoutine(LocalizeLater(alive, this));
}

void ModifiersHelpData::LocalizeNow() {
    // The tables have to be emptied first: the loops below skip keys that are already present, so
    // old entries would survive a language change.
    localizedModifiersText.clear();
    localizedShortModifiersText.clear();
    localizedModifiersTextExtra.clear();
    // Rows in list order; a second row of a key is skipped, as Init's key table skips it.
    for (const ModifierData& row : data) {
        if (localizedModifiersText.contains(row.key)) {
            continue;
        }
        LocalizedMessage message = LocalizationHelper::GetLocalizedMessage(row.localizedTextCode);
        if (!message.hasLocalization) {
            // The default text goes into both tables as it stands, without the prefix or the
            // rewarded formats. A localised row does get them: prefix "+" and text "Speed {0}"
            // give "+ Speed {0}".
            localizedModifiersText[row.key] = row.defaultText;
            localizedModifiersTextExtra[row.key] = row.defaultText;
            continue;
        }
        localizedModifiersText[row.key] = row.prefix + " " + message.text;
        localizedModifiersTextExtra[row.key] = FormatOne(rvPrefixTextFormat, row.prefix) + " " +
                                               FormatOne(rvMainTextFormat, message.text);
    }
    // Short texts have their own code and their own fallback, so a row can have one text localised
    // and the other not.
    for (const ModifierData& row : data) {
        if (localizedShortModifiersText.contains(row.key)) {
            continue;
        }
        LocalizedMessage message =
            LocalizationHelper::GetLocalizedMessage(row.shortLocalizedTextCode);
        localizedShortModifiersText[row.key] =
            message.hasLocalization ? message.text : row.shortText;
    }
}

const std::string& ModifiersHelpData::GetModifierTextByKey(ModifierKey key) const {
    return TextOf(localizedModifiersText, key, "text");
}

const std::string& ModifiersHelpData::GetRvModifierTextByKey(ModifierKey key) const {
    return TextOf(localizedModifiersTextExtra, key, "rewarded text");
}

std::string ModifiersHelpData::GetModifierShortTextByKey(ModifierKey key) const {
    auto found = localizedShortModifiersText.find(key);
    return found != localizedShortModifiersText.end() ? found->second : std::string{};
}

const std::string& ModifiersHelpData::GetModifierIconByKey(ModifierKey key) const {
    return RowOf(key).iconSprite;
}

const std::string& ModifiersHelpData::GetModifierUnderlayByKey(ModifierKey key) const {
    return RowOf(key).underlaySprite;
}

const std::string& ModifiersHelpData::GetModifierTextPrefixByKey(ModifierKey key) const {
    return RowOf(key).prefix;
}

const engine::Color& ModifiersHelpData::GetModifierColor(ModifierKey key) const {
    return RowOf(key).color;
}

const std::string& ModifiersHelpData::GetModifierVfxByKey(ModifierKey key) const {
    return RowOf(key).particle;
}

float ModifiersHelpData::ConvertCollectSpeedToDamage(float collectSpeed) const {
    // The result jumps at the threshold. With the default converter of 0.2, a speed of 1.04 gives
    // 1, 1.05 gives 0.2 x 1.05 + 1 = 1.21, and 2 gives 1.4.
    if (collectSpeed < 1.05f) {
        return 1.0f;
    }
    return collectSpeedConverter * collectSpeed + 1.0f;
}

// Expects the resulting value, not the bonus: a share of 1.25 reads "125%" and 0.125 reads "13%".
// For hit points the value is added to the base (100 and 30 give "130"), for weapon damage it is a
// factor.
std::string ModifiersHelpData::FormatModifierFromPlayerStats(ModifierKey key, float value) const {
    if (IsShareWithPlayerStats(key)) {
        const float percent = value * 100.0f;
        return Whole(std::ceil(percent)) + "%";
    }
    switch (key) {
    case ModifierKey::MaxHp: {
        const ModifierStatsSource* stats = Stats();
        const float baseHp = stats != nullptr ? stats->BaseMaxHp() : 0.0f;
        return FormatNumber(baseHp + value);
    }
    case ModifierKey::AttackDamageMelee:
    case ModifierKey::AttackDamageRange: {
        const ModifierStatsSource* stats = Stats();
        std::optional<float> damage;
        if (stats != nullptr) {
            damage = key == ModifierKey::AttackDamageMelee ? stats->CurrentMelleeDamage()
                                                           : stats->CurrentRangeDamage();
        }
        // No weapon of that kind deals no damage: 0 rather than a dash, so that every row of
        // the stats screen stays a number.
        const float dealt = damage.value_or(0.0f) * value;
        // Cut, not rounded: a weapon dealing 7 with a factor of 1.5 makes 10.5 and shows "10".
        return Whole(std::trunc(dealt));
    }
    default:
        return FormatNumber(value);
    }
}

std::string ModifiersHelpData::FormatModifierWithoutPlayerStats(ModifierKey key, float value) {
    // A bonus is stored as the part above 1 for the multipliers (0.05 means x1.05).
    if (value < 1.0f) {
        // Applies to every key, not only to shares: 0.5 on a plain number shows "1.5". Exactly 1
        // is left as it is, so a share of 1 shows "0%".
        value += 1.0f;
    }
    if (IsShareWithoutPlayerStats(key)) {
        const float percent = value * 100.0f - 100.0f;
        // Rounding up absorbs the float error: 1.05f leaves slightly less than 5 here, and cutting
        // would show "4%".
        return Whole(std::ceil(percent)) + "%";
    }
    return FormatNumber(value);
}

std::string ModifiersHelpData::FormatNumber(float value) {
    std::string text = fmt::format("{:.7g}", value);
    // A negative zero is still zero to a player.
    return text == "-0" ? "0" : text;
}

std::string ModifiersHelpData::FormatOne(const std::string& format, const std::string& argument) {
    static constexpr std::string_view placeholder = "{0}";
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = format.find(placeholder); at != std::string::npos;
         at = format.find(placeholder, from)) {
        result.append(format, from, at - from);
        result += argument;
        // The search goes on behind the placeholder in `format` and does not look into the
        // inserted text. A {0} inside the argument therefore survives: "Get {0}" with "Speed {0}"
        // gives "Get Speed {0}", ready for the offered value.
        from = at + placeholder.size();
    }
    result.append(format, from, std::string::npos);
    return result;
}

const ModifierData& ModifiersHelpData::RowOf(ModifierKey key) const {
    auto found = dataTable.find(key);
    if (found == dataTable.end()) {
        throw std::out_of_range(fmt::format("No presentation row for modifier {}!", EnumName(key)));
    }
    return data[found->second];
}

const ModifierStatsSource* ModifiersHelpData::Stats() const {
    // Looked up on each call, so stats registered later are picked up. The warning is given once
    // per asset, because a stats screen would otherwise repeat it for row after row.
    const ModifierStatsSource* stats = Singleton::TryGetSingleton<ModifierStatsSource>();
    if (stats == nullptr && !reportedNoStats) {
        reportedNoStats = true;
        engine::Log::Warning("perk stats: no hero stats are registered; hit points and weapon "
                             "damage are shown over 0");
    }
    return stats;
}
