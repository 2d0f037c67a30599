// Stored values and the global save data: defaults, saving on change, the migration, the ticket
// handler and the one-time wipe.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/AppInfo.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/shop_ads/ADSController.h"

#include <gtest/gtest.h>

#include <limits>

namespace game_tests {
namespace {

// Stands in for a game start: it creates the component on a new scene object and registers it as
// the singleton. Tests call it again after reopening the store to see what a restart reads back.
// The returned reference is valid only while that scene object lives.
GlobalSaveData& StartGlobalSaveData() {
    GlobalSaveData& save = engine::SceneObject::Create("GlobalSaveData").Add<GlobalSaveData>();
    Singleton::AddSingleton(save);
    return save;
}

TEST(GlobalSaveDataStart, FreshInstallHasTheDefaultsAndOnlyMarksTheMigration) {
    GameTestWorld world;
    sdk::SdkSettings settings;
    settings.language = ZellKitLanguage::German;
    // The SDK language is set before the save data starts, because the default language is taken
    // from it at that point.
    sdk::Configure(settings);
    GlobalSaveData::GlobalData& data = *StartGlobalSaveData().data;
    EXPECT_FLOAT_EQ(data.soundsSettings.Value(), 0.8f);
    EXPECT_FLOAT_EQ(data.musicSettings.Value(), 0.4f);
    EXPECT_FALSE(data.vibrationSettings.Value());
    EXPECT_EQ(data.qualitySettings.Value(), 1);
    EXPECT_TRUE(data.autoQualitySettings.Value());
    EXPECT_EQ(data.languageSettings.Value(), ZellKitLanguage::German);
    EXPECT_EQ(data.rewardTickets.Value(), 0);
    EXPECT_FALSE(data.isRangeWeaponUnlocked.Value());
    EXPECT_TRUE(data.isDiscordPopUpRequired.Value());
    EXPECT_EQ(data.modifierIndex.Value(), 0);
    EXPECT_FALSE(data.isHasShovel.Value());
    // Twelve values are listed in the table and the language is not among them, which fits the
    // restart test below, where a stored language is not read back.
    EXPECT_EQ(data.saveDataTable.Size(), 12u);
    EXPECT_FALSE(data.saveDataTable.Contains(StoredValueKey::LanguageSettings));

    auto entries = world.Store().List();
    ASSERT_EQ(entries.size(), 1u) << "nothing but the migration flag is written";
    EXPECT_EQ(entries[0].key, "IsDataMigrated");
    EXPECT_EQ(world.Store().GetInt("IsDataMigrated"), 1);
}

TEST(GlobalSaveDataStart, AnOldInstallCarriesTheRangedWeaponOverOnce) {
    GameTestWorld world;
    // The old format kept everything in one record. QualitySettings 3 is put in next to the weapon
    // flag to show that it is ignored and quality stays at its default of 1.
    world.Store().SetString("GlobalSaveData", R"({"IsOpenRangeWeapon":true,"QualitySettings":3})");
    GlobalSaveData::GlobalData& data = *StartGlobalSaveData().data;
    EXPECT_TRUE(data.isRangeWeaponUnlocked.Value());
    EXPECT_EQ(data.qualitySettings.Value(), 1) << "only the ranged weapon carries over";
    EXPECT_EQ(world.Store().GetString("IsRangeWeaponUnlocked"), R"({"currentValue":true})");
    EXPECT_TRUE(world.Store().HasKey("GlobalSaveData")) << "the old record stays";

    // A later start does not migrate again: a lock set since then stays.
    data.isRangeWeaponUnlocked.SetValue(false);
    // Reopening keeps the migration flag and the new lock, while the old record still says true. A
    // second migration would turn the weapon back on, so the false below proves the flag is
    // honoured.
    world.ReopenStore();
    EXPECT_FALSE(StartGlobalSaveData().data->isRangeWeaponUnlocked.Value());
}

TEST(GlobalSaveDataStart, StoredValuesComeBackAfterARestartAndBadRecordsFallBack) {
    GameTestWorld world;
    {
        GlobalSaveData::GlobalData& data = *StartGlobalSaveData().data;
        data.soundsSettings.SetValue(0.25f);
        data.rewardTickets.SetValue(3);
        data.languageSettings.SetValue(ZellKitLanguage::French);
    }
    EXPECT_EQ(world.Store().GetString("RewardTickets"), R"({"currentValue":3})");
    EXPECT_EQ(world.Store().GetString("SoundsSettings"), R"({"currentValue":0.25})");
    world.Store().SetString("MusicSettings", "{}"); // no currentValue: T's default
    // Both damaged records fall back to the type's zero value, not to the setting's own default:
    // music gives 0 rather than 0.4 and quality 0 rather than 1. Only the unreadable text is
    // checked for a warning.
    world.Store().SetString("QualitySettings", "{\"currentValue\":\"high\"}"); // unreadable
    world.ReopenStore();
    engine::LogCapture log;
    GlobalSaveData::GlobalData& again = *StartGlobalSaveData().data;
    EXPECT_FLOAT_EQ(again.soundsSettings.Value(), 0.25f);
    EXPECT_EQ(again.rewardTickets.Value(), 3);
    EXPECT_FLOAT_EQ(again.musicSettings.Value(), 0.0f);
    EXPECT_EQ(again.qualitySettings.Value(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'QualitySettings'"));
    // French was set before the restart, but the language comes from the SDK again, which reports
    // English in this world.
    EXPECT_EQ(again.languageSettings.Value(), ZellKitLanguage::English)
        << "the language is never read back";
}

TEST(StoredValues, SettingTheCurrentValueNeitherSavesNorRaises) {
    GameTestWorld world;
    GlobalSaveData::GlobalData& data = *StartGlobalSaveData().data;
    std::vector<int> raised;
    data.qualitySettings.OnValueChanged.Subscribe([&](int v) { raised.push_back(v); });
    // Quality already starts at 1, so this is no change: no handler runs and no record is written.
    // The 3 that follows does both.
    data.qualitySettings.SetValue(1);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(world.Store().HasKey("QualitySettings"));
    data.qualitySettings.SetValue(3);
    EXPECT_EQ(raised, std::vector<int>{3});
    EXPECT_EQ(world.Store().GetString("QualitySettings"), R"({"currentValue":3})");
}

TEST(StoredValues, AValueThatIsNotFiniteIsRefusedBeforeAnythingChanges) {
    GameTestWorld world;
    GlobalSaveData::GlobalData& data = *StartGlobalSaveData().data;
    data.soundsSettings.SetValue(0.5f);
    std::vector<float> raised;
    // Subscribed after the 0.5 is set, so the list stays empty unless one of the refused values
    // raises the event.
    data.soundsSettings.OnValueChanged.Subscribe([&](float v) { raised.push_back(v); });
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        // A new capture for each value makes the count of one error apply to that value alone.
        engine::LogCapture log;
        data.soundsSettings.SetValue(bad);
        EXPECT_EQ(data.soundsSettings.Value(), 0.5f) << "memory keeps the old value";
        EXPECT_EQ(world.Store().GetString("SoundsSettings"), R"({"currentValue":0.5})");
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
    EXPECT_TRUE(raised.empty());
}

TEST(StoredValues, ATicketSpentInPlaceOfAnAdTakesOneOffAndSavesIt) {
    GameTestWorld world;
    GlobalSaveData& save = StartGlobalSaveData();
    save.data->rewardTickets.SetValue(2);
    ADSController::OnRvTicketUsed.Raise();
    EXPECT_EQ(save.data->rewardTickets.Value(), 1);
    EXPECT_EQ(world.Store().GetString("RewardTickets"), R"({"currentValue":1})");
    // The handler count is read only after one more frame, which gives the destruction time to
    // take effect. Raising the event then must not reach the destroyed component.
    engine::Destroy(save.Object());
    world.StepFrames(1);
    ADSController::OnRvTicketUsed.Raise(); // a destroyed save data no longer listens
    EXPECT_EQ(ADSController::OnRvTicketUsed.HandlerCount(), 0u);
}

TEST(PreferencesWipe, TheOneVersionWipesTheStoreOnceAndOthersNever) {
    struct Case {
        const char* version;
        bool wipes;
    };
    // 1.0.50 begins with the wiping version's text, so it would be wiped if the versions were
    // compared by prefix instead of as a whole.
    for (Case c : {Case{"1.0.5", true}, Case{"1.0.6", false}, Case{"1.0.50", false}}) {
        SCOPED_TRACE(c.version);
        GameTestWorld world;
        engine::AppInfo::SetVersion(c.version);
        world.Store().SetString("PlayerXP", "{}");
        // Adding the component is enough to run the wipe; the store is checked straight after,
        // without stepping a frame.
        engine::SceneObject::Create("cleaner").Add<PreferencesCleaner>();
        EXPECT_EQ(world.Store().HasKey("PlayerXP"), !c.wipes);
        EXPECT_EQ(world.Store().HasKey(PreferencesCleaner::MarkerKey), c.wipes);
        if (c.wipes) {
            EXPECT_EQ(world.Store().GetInt(PreferencesCleaner::MarkerKey), -1);
            // The data is written again and the store reopened under the same version. The marker
            // left by the first wipe is what keeps the second cleaner from deleting it.
            world.Store().SetString("PlayerXP", "{}");
            world.ReopenStore();
            engine::SceneObject::Create("cleaner again").Add<PreferencesCleaner>();
            EXPECT_TRUE(world.Store().HasKey("PlayerXP")) << "the next start keeps the data";
        }
    }
    // The version is static and outlives the test worlds, so it is put back for the tests that
    // follow.
    engine::AppInfo::SetVersion("0.0.0");
}

} // namespace
} // namespace game_tests
