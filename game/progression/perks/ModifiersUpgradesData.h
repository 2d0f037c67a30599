#pragma once
// The switches and offer lists of the perk screens: an editor data asset that the perk service
// overwrites once, when it is created, from the remote text
// ZellKitGameConfig.ModifiersUpgradesData.
//
// Remote form (a key is its enumeration number; lists present replace the editor lists whole):
//     {"upgradesEnabled": true, "requireLevelForRv": 5,
//      "upgrades": [{"index": 0, "modifiers": [{"key": 51, "addValue": 0.03}, ...]}, ...],
//      "rvUpgrades": [...], "extraUpgrades": [...]}
//
// Offers are picked by a running index that loops over the list. An empty list makes no offer:
// the lookups answer with an empty list or no upgrade, and say why once per list. That is the
// state of a build whose editor lists are empty while the remote text is missing or unreadable,
// and the first level-up must not fail on it.

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"
#include "game/progression/perks/ModifierKey.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One perk offer: the key and what taking it adds.
struct ModifierUpgrade {
    ModifierKey key = ModifierKey::None;
    float addValue = 0.0f;

    friend bool operator==(const ModifierUpgrade&, const ModifierUpgrade&) = default;
};
RECORD_FIELDS(ModifierUpgrade, key, addValue);

// One offer entry: its position in its list and the upgrades it offers, one per perk button.
struct ModifierUpgradeData {
    int index = 0;
    std::vector<ModifierUpgrade> modifiers;
};
RECORD_FIELDS(ModifierUpgradeData, index, modifiers);

class ModifiersUpgradesData final : public engine::DataAsset, public ISingletonObject {
public:
    static constexpr const char* RemoteField = "ModifiersUpgradesData";

    // The key list an editor action writes for whoever edits the remote text; the game ignores it.
    std::string info;
    // Level-ups open the perk window, and trash cans give extra drops.
    bool upgradesEnabled = true;
    bool rvRerollEnabled = true;
    bool rvUpgradeEnabled = true;
    bool rvExtraUpgradeEnabled = true;
    bool extraUpgradeIconButtonEnabled = true;
    // The rewarded offers appear from this hero level on.
    int requireLevelForRv = 5;
    // Regular offers: every upgrade of an entry is one perk button, in button order.
    std::vector<ModifierUpgradeData> upgrades;
    // Rewarded and extra-window offers: only the first upgrade of an entry is used.
    std::vector<ModifierUpgradeData> rvUpgrades;
    std::vector<ModifierUpgradeData> extraUpgrades;

    // The perk service initialises the asset itself (it holds it as an editor reference), so
    // being registered does nothing more than make it findable.
    void OnSingletonCreate() override {}

    // Overwrites the asset from the remote text (an empty text changes nothing; an unreadable
    // one is logged and changes nothing), drops offers whose key carries no perk value (logged
    // once per call), then builds the index table of the regular entries.
    void Init();

    // The upgrades of the regular entry at the looped index; empty when the list is empty.
    std::vector<ModifierUpgrade> GetUpgradesByIndex(int index) const;
    // The first upgrade of the rewarded or extra entry at the looped index; nothing when the list
    // is empty or that entry holds no upgrade.
    std::optional<ModifierUpgrade> GetRvUpgradeByIndex(int index) const;
    std::optional<ModifierUpgrade> GetExtraUpgradeByIndex(int index) const;

    // An index of 0 or less becomes 0; a positive one becomes index modulo count. A count of 0
    // or less leaves 0, so that no caller divides by zero.
    static void GetLoopedIndex(int& index, int count);

    // addValue becomes the key's offer step times the multiplier.
    static void SetDefaultValue(ModifierUpgrade& upgrade, float multiplier);

    // Editor action: every entry's index becomes its position in its list and every upgrade adds
    // its key's step.
    void OnValidate();
    // Editor action: fills info with one "number = name;" line per key, in enumeration order,
    // and returns the asset as indented JSON, the text to put into the remote setting.
    std::string GetJson();

    // Entry position by index, for the regular list. Nothing reads it in play.
    const std::map<int, std::size_t>& IndexTable() const { return upgradesByIndex; }

private:
    enum class OfferList { Regular, Rewarded, Extra };

    static std::vector<ModifierUpgradeData>& ListOf(ModifiersUpgradesData& data, OfferList list);
    const std::vector<ModifierUpgradeData>& ListOf(OfferList list) const;
    // The entry at the looped index, or null (with the one report) when the list is empty.
    const ModifierUpgradeData* EntryAt(OfferList list, int index) const;
    std::optional<ModifierUpgrade> FirstOf(OfferList list, int index) const;
    void ReportNoOffer(OfferList list, const char* why) const;
    void DropUnknownKeys();
    void BuildIndexTable();

    std::map<int, std::size_t> upgradesByIndex;
    // The lists already reported as making no offer, by OfferList.
    mutable std::array<bool, 3> reportedNoOffer{};
};
RECORD_FIELDS(ModifiersUpgradesData, info, upgradesEnabled, rvRerollEnabled, rvUpgradeEnabled,
              rvExtraUpgradeEnabled, extraUpgradeIconButtonEnabled, requireLevelForRv, upgrades,
              rvUpgrades, extraUpgrades);
