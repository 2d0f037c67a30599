#pragma once
// Modifiers: the registered service that owns the hero's fourteen perk values, saves them as one
// record and tells the hero when a perk chosen on the level-up screens should play its upgrade
// animation.
//
// Record: {"speed": {"value": 1, "defaultValue": 1, "maxValue": 1.4}, "collectSpeed": {...}, ...}
// under uniqueId (default "Modifiers_Data"). The bounds travel with the record: stored bounds
// replace the built-in ones on load; members missing from a stored record keep the built-in start
// and max. The split of attack speed and damage into melee and ranged is migrated once, guarded
// by the store key "Modifiers_Data_Migrated": half of each old gain goes to both new values.
//
// Consumers hold references to the Modifier objects of data (movement, hit points, animation
// subscribe to their OnValueChanged), so data is loaded in place when the service is created,
// before the hero initialises, and is never replaced afterwards.
//
// A stored record that cannot be read is kept aside by the save system (uniqueId + "_Unreadable")
// and the built-in record is used.
//
// Partial: armor and the rewarded-video extra drop are kept, saved and offered, but nothing reads
// them yet; the hits that armor is to soften and the rewarded drops read them once they use the
// perks. The extra drop is read by the trash cans' ExtraDrop.

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/serial/Fields.h"
#include "game/foundation/save/SaveInterfaces.h"
#include "game/foundation/startup/Singleton.h"
#include "game/progression/perks/ModifierKey.h"
#include "game/progression/perks/ModifiersHelpData.h"
#include "game/progression/perks/ModifiersUpgradesData.h"

#include <functional>
#include <map>
#include <string>

class Modifiers final : public engine::Component, public ISingletonObject, public IGetUniqueId {
public:
    static constexpr const char* DefaultUniqueId = "Modifiers_Data";
    static constexpr const char* MigratedKey = "Modifiers_Data_Migrated";

    // The saved record: each field built with the start and max of its key, in stored order.
    struct SaveData {
        Modifier speed = Built(ModifierKey::Speed);
        Modifier collectSpeed = Built(ModifierKey::CollectSpeed);
        Modifier maxHp = Built(ModifierKey::MaxHp);
        Modifier armor = Built(ModifierKey::Armor);
        Modifier attackSpeed = Built(ModifierKey::AttackSpeed);
        Modifier attackDamage = Built(ModifierKey::AttackDamage);
        Modifier extraDrop = Built(ModifierKey::ExtraDrop);
        Modifier rvExtraDrop = Built(ModifierKey::RvExtraDrop);
        Modifier attackSpeedMelee = Built(ModifierKey::AttackSpeedMelee);
        Modifier attackSpeedRange = Built(ModifierKey::AttackSpeedRange);
        Modifier attackDamageMelee = Built(ModifierKey::AttackDamageMelee);
        Modifier attackDamageRange = Built(ModifierKey::AttackDamageRange);
        Modifier criticalDamage = Built(ModifierKey::CriticalDamage);
        Modifier criticalChance = Built(ModifierKey::CriticalChance);

        // The field of a value key; null for None or a number that names no key.
        Modifier* Find(ModifierKey key);

        static Modifier Built(ModifierKey key);
    };

    using UpgradeCallback = std::function<void()>;

    // Editor-set.
    std::string uniqueId = DefaultUniqueId;
    engine::AssetRef<ModifiersHelpData> help;
    engine::AssetRef<ModifiersUpgradesData> upgrades;

    // The live record.
    SaveData data;
    // Key to live value, for all fourteen value keys; built at creation.
    std::map<ModifierKey, Modifier*> modifiersTable;

    // (key, the value added (halved for Speed), the callback that continues the perk screens).
    // Raised by UpgradeModifier with a callback only.
    engine::Event<ModifierKey, float, const UpgradeCallback&> OnModifierUpgraded;

    // Loads, migrates, builds the key table, initialises the presentation and reads the offers.
    void OnSingletonCreate() override;
    // Localises the perk texts once and again on every language change.
    void OnStart() override;
    void OnDestroyed() override;

    // std::out_of_range for None or a number that names no key.
    Modifier& GetModifierByKey(ModifierKey key);
    const std::map<ModifierKey, Modifier*>& GetAllModifierByKey() const { return modifiersTable; }

    // For perk choices and statue levels: adds (half for Speed) through the bounds and saves.
    // With a callback, listeners of OnModifierUpgraded get it and call it when the hero's
    // animation ends; with a callback and no listener it runs at once, since nobody else would
    // ever run it and the perk screens would wait for good.
    void UpgradeModifier(ModifierKey key, float addValue, UpgradeCallback callback = {});
    // For cloth set bonuses and the developer console: as UpgradeModifier without the event.
    void AddModifier(ModifierKey key, float addValue);
    void RemoveModifier(ModifierKey key, float removeValue);
    // Through the bounds; not saved (the re-choice window saves once it has set them all).
    void SetModifierValue(ModifierKey key, float value);
    void Save();

    // The value a gain or loss of `value` really changes: half of it for Speed, whose offers are
    // written as full steps; the whole of it for every other key.
    static float AddedValue(ModifierKey key, float value);

    engine::Component& ThisObject() override { return *this; }
    void SetUniqueIdentificator(std::string identificator) override {
        uniqueId = std::move(identificator);
    }
    const std::string& UniqueIdentificator() const override { return uniqueId; }

    FIELDS_FRIEND(Modifiers);

private:
    void Load();
    void Migrate();
    void BuildTable();
    void PrepareAssets();

    engine::ScopedSubscription languageSubscription;
};
RECORD_FIELDS(Modifiers, uniqueId, help, upgrades);
RECORD_FIELDS(Modifiers::SaveData, speed, collectSpeed, maxHp, armor, attackSpeed, attackDamage,
              extraDrop, rvExtraDrop, attackSpeedMelee, attackSpeedRange, attackDamageMelee,
              attackDamageRange, criticalDamage, criticalChance);
