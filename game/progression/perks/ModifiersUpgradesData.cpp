/*
 * Fills the perk offer lists from the remote text, cleans them, and answers which offer stands at
 * a running index. Init must run before the lookups for them to see remote data: it overwrites the
 * editor values, drops upgrades with unknown keys, and rebuilds the index table. The lookups go
 * through EntryAt, which loops the index over the list by position; the rewarded and extra ones
 * then take the entry's first upgrade through FirstOf. A list that cannot make an offer is logged
 * once, with flags that Init resets. OnValidate and GetJson prepare the data in the editor.
 */
#include "game/progression/perks/ModifiersUpgradesData.h"

#include "engine/core/Log.h"
#include "engine/serial/Json.h"
#include "game/foundation/remote/RemoteSettings.h"
#include "sdk/ZellKit.h"
#include "sdk/ZellKitGameConfig.h"

#include <string>

namespace {

// Takes a plain int because OfferList is private to the class and cannot be named out here. The
// cases follow the enumerators' order, so reordering OfferList would put wrong names in the log.
const char* ListName(int list) {
    switch (list) {
    case 0:
        return "upgrades";
    case 1:
        return "rvUpgrades";
    default:
        return "extraUpgrades";
    }
}

} // namespace

void ModifiersUpgradesData::Init() {
    // Overwrite reports an unreadable text itself (once per run) and leaves the editor values.
    RemoteSettings::Overwrite(RemoteField, ZellKit::gameConfig().ModifiersUpgradesData, *this);
    DropUnknownKeys();
    BuildIndexTable();
    // The lists may have changed, so each may report a missing offer once more.
    reportedNoOffer = {};
}

std::vector<ModifierUpgrade> ModifiersUpgradesData::GetUpgradesByIndex(int index) const {
    // The index selects by position in the list; the entry's own index field plays no part. An
    // entry without upgrades gives an empty result and no log line, unlike in FirstOf.
    const ModifierUpgradeData* entry = EntryAt(OfferList::Regular, index);
    return entry != nullptr ? entry->modifiers : std::vector<ModifierUpgrade>{};
}

std::optional<ModifierUpgrade> ModifiersUpgradesData::GetRvUpgradeByIndex(int index) const {
    return FirstOf(OfferList::Rewarded, index);
}

std::optional<ModifierUpgrade> ModifiersUpgradesData::GetExtraUpgradeByIndex(int index) const {
    return FirstOf(OfferList::Extra, index);
}

void ModifiersUpgradesData::GetLoopedIndex(int& index, int count) {
    // Negative values are caught first because % keeps the sign in C++: -2 % 3 is -2, which is no
    // list position. With a count of 3, 7 becomes 1, 3 becomes 0 and -2 becomes 0.
    if (index <= 0 || count <= 0) {
        index = 0;
        return;
    }
    index %= count;
}

void ModifiersUpgradesData::SetDefaultValue(ModifierUpgrade& upgrade, float multiplier) {
    upgrade.addValue = BoundsOf(upgrade.key).step * multiplier;
}

void ModifiersUpgradesData::OnValidate() {
    for (OfferList list : {OfferList::Regular, OfferList::Rewarded, OfferList::Extra}) {
        std::vector<ModifierUpgradeData>& entries = ListOf(*this, list);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i].index = static_cast<int>(i);
            for (ModifierUpgrade& upgrade : entries[i].modifiers) {
                // Replaces amounts typed in by hand: after this action every upgrade adds exactly
                // one step of its key.
                SetDefaultValue(upgrade, 1.0f);
            }
        }
    }
}

std::string ModifiersUpgradesData::GetJson() {
    // Cleared first so that running the action again does not append a second key list. info is a
    // recorded field, so the list ends up in the returned JSON.
    info.clear();
    for (const ModifierBounds& row : AllModifierBounds()) {
        info += std::to_string(static_cast<int>(row.key)) + " = " + EnumName(row.key) + ";\n";
    }
    return engine::WriteRecord(*this, true);
}

std::vector<ModifierUpgradeData>& ModifiersUpgradesData::ListOf(ModifiersUpgradesData& data,
                                                                OfferList list) {
    switch (list) {
    case OfferList::Regular:
        return data.upgrades;
    case OfferList::Rewarded:
        return data.rvUpgrades;
    case OfferList::Extra:
        break;
    }
    return data.extraUpgrades;
}

const std::vector<ModifierUpgradeData>& ModifiersUpgradesData::ListOf(OfferList list) const {
    // The cast only lets both overloads share one switch; the result is const again and nothing is
    // written through it.
    return ListOf(const_cast<ModifiersUpgradesData&>(*this), list);
}

const ModifierUpgradeData* ModifiersUpgradesData::EntryAt(OfferList list, int index) const {
    const std::vector<ModifierUpgradeData>& entries = ListOf(list);
    if (entries.empty()) {
        ReportNoOffer(list, "the list is empty (no remote offers and none in the editor data)");
        return nullptr;
    }
    GetLoopedIndex(index, static_cast<int>(entries.size()));
    // The pointer leads into the list itself, so it holds only until that list is changed, for
    // example by another Init.
    return &entries[static_cast<std::size_t>(index)];
}

std::optional<ModifierUpgrade> ModifiersUpgradesData::FirstOf(OfferList list, int index) const {
    const ModifierUpgradeData* entry = EntryAt(list, index);
    if (entry == nullptr) {
        return std::nullopt;
    }
    if (entry->modifiers.empty()) {
        ReportNoOffer(list, "an entry holds no upgrade");
        return std::nullopt;
    }
    return entry->modifiers.front();
}

void ModifiersUpgradesData::ReportNoOffer(OfferList list, const char* why) const {
    // There is one flag per list, not per reason: once an empty entry is reported, a later
    // different cause in that list stays silent. The enumerator is the array position, so a fourth
    // list needs a larger array.
    bool& reported = reportedNoOffer[static_cast<std::size_t>(list)];
    if (reported) {
        return;
    }
    reported = true;
    engine::Log::Warning("perk offers '{}': {}; no perk is offered",
                         ListName(static_cast<int>(list)), why);
}

void ModifiersUpgradesData::DropUnknownKeys() {
    // A remote text may carry a key number this build does not know (or None); taking such an
    // offer would have no value to raise, so it is never offered.
    std::string dropped;
    for (OfferList list : {OfferList::Regular, OfferList::Rewarded, OfferList::Extra}) {
        for (ModifierUpgradeData& entry : ListOf(*this, list)) {
            // Only upgrades are removed, not their entries, so the list length and the looping
            // stay as they were. An entry can end up empty, which the lookups answer with no
            // offer.
            std::erase_if(entry.modifiers, [&](const ModifierUpgrade& upgrade) {
                if (IsValueKey(upgrade.key)) {
                    return false;
                }
                dropped += fmt::format("{}{}[{}] key {}", dropped.empty() ? "" : ", ",
                                       ListName(static_cast<int>(list)), entry.index,
                                       static_cast<int>(upgrade.key));
                return true;
            });
        }
    }
    if (!dropped.empty()) {
        engine::Log::Error("perk offers with keys that carry no perk are left out: {}", dropped);
    }
}

void ModifiersUpgradesData::BuildIndexTable() {
    // Emptied first, or a second Init would report every index it already knew as a duplicate.
    upgradesByIndex.clear();
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        // Two entries with one index are a fault of the data; the first one keeps the index.
        if (!upgradesByIndex.emplace(upgrades[i].index, i).second) {
            engine::Log::Error("perk offers 'upgrades': index {} is given twice; entry {} keeps it",
                               upgrades[i].index, upgradesByIndex[upgrades[i].index]);
        }
    }
}
