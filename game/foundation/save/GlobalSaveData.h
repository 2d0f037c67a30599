#pragma once
// The global settings and flags as stored values, loaded when the service is registered, with a
// one-shot migration from the older single-record layout and the reward-ticket link to the ads
// gateway. And the one-time wipe of the whole store for one application version.

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/serial/Fields.h"
#include "game/foundation/save/StoredValue.h"
#include "game/foundation/startup/Singleton.h"
#include "sdk/ZellKit.h"

#include <memory>

class GlobalSaveData final : public engine::Component, public ISingletonObject {
public:
    struct GlobalData {
        GlobalData();
        GlobalData(const GlobalData&) = delete;
        GlobalData& operator=(const GlobalData&) = delete;

        StoredValue<float> soundsSettings{0.8f, StoredValueKey::SoundsSettings};
        StoredValue<float> musicSettings{0.4f, StoredValueKey::MusicSettings};
        StoredValue<bool> vibrationSettings{false, StoredValueKey::VibrationSettings};
        StoredValue<int> qualitySettings{1, StoredValueKey::QualitySettings};
        StoredValue<bool> autoQualitySettings{true, StoredValueKey::AutoQualitySettings};
        // The SDK's language when the record is made; never read back from the store.
        StoredValue<ZellKitLanguage> languageSettings;
        StoredValue<int> rewardTickets{0, StoredValueKey::RewardTickets};
        StoredValue<bool> isRangeWeaponUnlocked{false, StoredValueKey::IsRangeWeaponUnlocked};
        StoredValue<bool> isDiscordPopUpRequired{true, StoredValueKey::IsDiscordPopUpRequired};
        StoredValue<int> modifierIndex{0, StoredValueKey::ModifierIndex};
        StoredValue<int> rvModifierIndex{0, StoredValueKey::RvModifierIndex};
        StoredValue<int> extraModifierIndex{0, StoredValueKey::ExtraModifierIndex};
        StoredValue<bool> isHasShovel{false, StoredValueKey::IsHasShovel};

        // Every value but the language, in key order.
        engine::OrderedMap<StoredValueKey, ISaveLoadData*> saveDataTable;

        void LoadAll();
    };

    // The older layout, stored as one record under "GlobalSaveData"; read once by the migration.
    struct LocalSaveData {
        int QualitySettings = 2;
        float MusicSettings = 0.0f;
        float SoundsSettings = 0.0f;
        bool AutoQualityEnabled = true;
        bool VibrationEnabled = true;
        bool IsOpenRangeWeapon = false;
    };

    static constexpr const char* MigratedKey = "IsDataMigrated";
    static constexpr const char* OldRecordKey = "GlobalSaveData";

    // Made at registration; other systems read and set the stored values through it.
    std::unique_ptr<GlobalData> data;

    void OnSingletonCreate() override;
    void OnDestroyed() override;

    void OpenRangeWeapon() { data->isRangeWeaponUnlocked.SetValue(true); }
    void OpenShovel() { data->isHasShovel.SetValue(true); }

private:
    void Migrate();
    void OnTicketUsed();

    engine::EventToken ticketSubscription = 0;
};
RECORD_NO_FIELDS(GlobalSaveData);
RECORD_FIELDS(GlobalSaveData::LocalSaveData, QualitySettings, MusicSettings, SoundsSettings,
              AutoQualityEnabled, VibrationEnabled, IsOpenRangeWeapon);

// Wipes the whole store once, on the one version that shipped with broken saves.
class PreferencesCleaner final : public engine::Component {
public:
    static constexpr const char* MarkerKey = "CLEAR_1_0_5_SAVE_KEY";
    static constexpr const char* WipedVersion = "1.0.5";

    void OnWake() override;
};
RECORD_NO_FIELDS(PreferencesCleaner);
