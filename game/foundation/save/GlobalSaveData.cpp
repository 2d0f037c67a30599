/*
 * Builds the global stored values, loads them, carries one flag over from the older record and
 * then lowers the ticket count whenever the ads gateway reports a used ticket. The order in
 * OnSingletonCreate matters: the values must exist before they load, and the migration writes on
 * top of what was loaded. A separate component empties the store once for one version and leaves
 * its own marker.
 */
#include "game/foundation/save/GlobalSaveData.h"

#include "engine/core/AppInfo.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/shop_ads/ADSController.h"

GlobalSaveData::GlobalData::GlobalData()
    : languageSettings(ZellKit::currentLanguage(), StoredValueKey::LanguageSettings) {
    // The table points at members of this same object, which is why it cannot be copied. LoadAll
    // reaches only what is entered here.
    saveDataTable.Set(StoredValueKey::SoundsSettings, &soundsSettings);
    saveDataTable.Set(StoredValueKey::MusicSettings, &musicSettings);
    saveDataTable.Set(StoredValueKey::VibrationSettings, &vibrationSettings);
    saveDataTable.Set(StoredValueKey::QualitySettings, &qualitySettings);
    saveDataTable.Set(StoredValueKey::AutoQualitySettings, &autoQualitySettings);
    saveDataTable.Set(StoredValueKey::RewardTickets, &rewardTickets);
    saveDataTable.Set(StoredValueKey::IsRangeWeaponUnlocked, &isRangeWeaponUnlocked);
    saveDataTable.Set(StoredValueKey::IsDiscordPopUpRequired, &isDiscordPopUpRequired);
    saveDataTable.Set(StoredValueKey::ModifierIndex, &modifierIndex);
    saveDataTable.Set(StoredValueKey::RvModifierIndex, &rvModifierIndex);
    saveDataTable.Set(StoredValueKey::ExtraModifierIndex, &extraModifierIndex);
    saveDataTable.Set(StoredValueKey::IsHasShovel, &isHasShovel);
}

void GlobalSaveData::GlobalData::LoadAll() {
    for (auto& [key, value] : saveDataTable) {
        value->Load();
    }
}

void GlobalSaveData::OnSingletonCreate() {
    data = std::make_unique<GlobalData>();
    data->LoadAll();
    Migrate();
    // Zero means not subscribed. Without dropping the earlier subscription, a repeated
    // registration would take two tickets for each one used.
    if (ticketSubscription != 0) {
        ADSController::OnRvTicketUsed.Unsubscribe(ticketSubscription);
    }
    ticketSubscription = ADSController::OnRvTicketUsed.Subscribe(*this, [this] { OnTicketUsed(); });
}

void GlobalSaveData::OnDestroyed() {
    ADSController::OnRvTicketUsed.Unsubscribe(ticketSubscription);
    // Cleared so that a later registration does not unsubscribe an old token.
    ticketSubscription = 0;
}

void GlobalSaveData::Migrate() {
    engine::PreferenceStore* store = engine::PreferenceStore::Current();
    // Without a store no marker is written, so the migration is tried again at the next
    // registration.
    if (store == nullptr || store->HasKey(MigratedKey)) {
        return;
    }
    auto old = SaveLoadSystem::Load<LocalSaveData>(OldRecordKey);
    // Only the ranged weapon carries over; the old record stays in the store.
    data->isRangeWeaponUnlocked.SetValue(old.IsOpenRangeWeapon);
    store->SetInt(MigratedKey, 1);
}

void GlobalSaveData::OnTicketUsed() {
    data->rewardTickets.SetValue(data->rewardTickets.currentValue - 1);
}

void PreferencesCleaner::OnWake() {
    engine::PreferenceStore* store = engine::PreferenceStore::Current();
    if (store == nullptr || store->HasKey(MarkerKey) ||
        engine::AppInfo::Version() != WipedVersion) {
        return;
    }
    // The marker has to follow the wipe, which would otherwise delete it and let the next wake
    // wipe again. Only its presence is tested, not its value.
    store->DeleteAll();
    store->SetInt(MarkerKey, -1);
}
