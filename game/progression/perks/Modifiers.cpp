#include "game/progression/perks/Modifiers.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/save/SaveLoadSystem.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

Modifier Modifiers::SaveData::Built(ModifierKey key) {
    const ModifierBounds& bounds = BoundsOf(key);
    return Modifier(bounds.start, bounds.max);
}

Modifier* Modifiers::SaveData::Find(ModifierKey key) {
    switch (key) {
    case ModifierKey::Speed:
        return &speed;
    case ModifierKey::MaxHp:
        return &maxHp;
    case ModifierKey::Armor:
        return &armor;
    case ModifierKey::AttackSpeed:
        return &attackSpeed;
    case ModifierKey::AttackSpeedMelee:
        return &attackSpeedMelee;
    case ModifierKey::AttackSpeedRange:
        return &attackSpeedRange;
    case ModifierKey::AttackDamage:
        return &attackDamage;
    case ModifierKey::AttackDamageMelee:
        return &attackDamageMelee;
    case ModifierKey::AttackDamageRange:
        return &attackDamageRange;
    case ModifierKey::CriticalDamage:
        return &criticalDamage;
    case ModifierKey::CriticalChance:
        return &criticalChance;
    case ModifierKey::CollectSpeed:
        return &collectSpeed;
    case ModifierKey::ExtraDrop:
        return &extraDrop;
    case ModifierKey::RvExtraDrop:
        return &rvExtraDrop;
    case ModifierKey::None:
        break;
    }
    return nullptr;
}

void Modifiers::OnSingletonCreate() {
    Load();
    Migrate();
    BuildTable();
    PrepareAssets();
    help->Init();
    upgrades->Init();
}

void Modifiers::OnStart() {
    // The asset, not this component, is captured: texts are the asset's, and the subscription
    // ends with the component.
    std::weak_ptr<ModifiersHelpData> texts = help;
    languageSubscription = LocalizationHelper::OnChangeLanguage.SubscribeScoped([texts] {
        if (auto live = texts.lock()) {
            live->Localize();
        }
    });
    help->Localize();
}

void Modifiers::OnDestroyed() {
    languageSubscription.Reset();
}

Modifier& Modifiers::GetModifierByKey(ModifierKey key) {
    auto found = modifiersTable.find(key);
    if (found == modifiersTable.end()) {
        throw std::out_of_range(fmt::format("Modifier {} not found!", EnumName(key)));
    }
    return *found->second;
}

float Modifiers::AddedValue(ModifierKey key, float value) {
    return key == ModifierKey::Speed ? value * 0.5f : value;
}

void Modifiers::UpgradeModifier(ModifierKey key, float addValue, UpgradeCallback callback) {
    Modifier& modifier = GetModifierByKey(key);
    const float added = AddedValue(key, addValue);
    modifier.SetValue(modifier.Value() + added);
    Save();
    if (!callback) {
        return;
    }
    if (OnModifierUpgraded.HasLiveHandlers()) {
        OnModifierUpgraded.Raise(key, added, callback);
    } else {
        callback();
    }
}

void Modifiers::AddModifier(ModifierKey key, float addValue) {
    Modifier& modifier = GetModifierByKey(key);
    modifier.SetValue(modifier.Value() + AddedValue(key, addValue));
    Save();
}

void Modifiers::RemoveModifier(ModifierKey key, float removeValue) {
    Modifier& modifier = GetModifierByKey(key);
    modifier.SetValue(modifier.Value() - AddedValue(key, removeValue));
    Save();
}

void Modifiers::SetModifierValue(ModifierKey key, float value) {
    GetModifierByKey(key).SetValue(value);
}

void Modifiers::Save() {
    SaveLoadSystem::Save(uniqueId, data);
}

void Modifiers::Load() {
    // Assigned field by field (Modifier's assignment copies numbers only), so anyone already
    // holding a field keeps it.
    // An unreadable record is kept aside by the save system; the built-in values are used.
    data = SaveLoadSystem::Load<SaveData>(uniqueId);
}

void Modifiers::Migrate() {
    engine::PreferenceStore* store = engine::PreferenceStore::Current();
    if (store == nullptr || store->HasKey(MigratedKey)) {
        return;
    }
    // The old shared values raised both kinds of attack at once; each kind keeps half the gain.
    const float speedGain = (data.attackSpeed.Value() - 1.0f) * 0.5f;
    const float damageGain = (data.attackDamage.Value() - 1.0f) * 0.5f;
    bool changed = false;
    for (Modifier* split : {&data.attackSpeedMelee, &data.attackSpeedRange}) {
        const float before = split->Value();
        split->SetValue(before + speedGain);
        changed = changed || split->Value() != before;
    }
    for (Modifier* split : {&data.attackDamageMelee, &data.attackDamageRange}) {
        const float before = split->Value();
        split->SetValue(before + damageGain);
        changed = changed || split->Value() != before;
    }
    // Flag before record: the save flushes when due and takes the pending flag along in the same
    // commit, so a run cut off right after it cannot migrate a second time and double the gains.
    // Without a gain (a fresh install) the record stays unwritten: only the flag is stored.
    store->SetInt(MigratedKey, 1);
    if (changed) {
        Save();
    }
}

void Modifiers::BuildTable() {
    modifiersTable.clear();
    for (const ModifierBounds& row : AllModifierBounds()) {
        if (Modifier* field = data.Find(row.key)) {
            modifiersTable.emplace(row.key, field);
        }
    }
}

void Modifiers::PrepareAssets() {
    // A scene without its editor data still runs: no texts, no offers, and the reason logged.
    if (!help) {
        engine::Log::Error("perks: no presentation asset is set; perks have no texts or icons");
        help = std::make_shared<ModifiersHelpData>();
    }
    if (!upgrades) {
        engine::Log::Error("perks: no offer asset is set; only the remote offers are used");
        upgrades = std::make_shared<ModifiersUpgradesData>();
    }
}
