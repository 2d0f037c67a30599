// The weapon pick-up (only a higher level counts, taken once, gone after a restart, the weapon
// stored before the pick-up) and the two ways the ranged weapon is unlocked: by the loaded
// location's threshold and by walking into a trigger.

#include "tests/support/game/AnalyticsTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/startup/Singleton.h"
#include "game/progression/weapons/AllWeaponData.h"
#include "game/progression/weapons/WeaponUnlockTriggers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game_tests {
namespace {

// Drives weapon pick-ups and the two range unlockers by calling OnTriggerEntered or raising the
// location-loaded event, then reads the result from the hero's weapons, the save data and the raw
// store. The fixture registers a catalogue that includes the hero's own default knife and gives
// colliders to the hero and to a stranger, which is how touches are told apart. PickUp builds a
// trigger on an inactive object and activates it once its fields are set. Removal of a touched
// object is checked after a frame has been stepped.
template <class Stats>
std::shared_ptr<Stats> MakeWeapon(int key, std::string id, float level) {
    auto weapon = std::make_shared<Stats>();
    weapon->weaponKey = key;
    weapon->weaponUniqueIdentificator = std::move(id);
    weapon->weaponLevel = level;
    return weapon;
}

class WeaponUnlockTest : public ::testing::Test {
protected:
    // The default knife is shared with the catalogue, not copied, so it can be named as knife_1 by
    // a pick-up. The bat and the axe have the same level to make a tie possible.
    WeaponUnlockTest() {
        // The hero's default knife is level 1; the catalogue holds the weapons a pick-up names.
        catalogue->allMelleeWeapon = {w.heroWeapons->defaulPlayerMeleeWeapon,
                                      MakeWeapon<MelleeWeaponStats>(2, "bat_3", 3.0f),
                                      MakeWeapon<MelleeWeaponStats>(3, "axe_3", 3.0f)};
        catalogue->allRangeWeapon = {MakeWeapon<RangeWeaponStats>(10, "pistol_2", 2.0f)};
        Singleton::AddSingleton(*catalogue);
        heroBody = &w.hero->Object().Add<engine::Collider>();
        strangerBody = &engine::SceneObject::Create("Stranger").Add<engine::Collider>();
        w.world.StepFrames(2);
    }

    // A pick-up of the catalogue weapon with that identificator.
    AddWeaponTrigger& PickUp(const std::string& id, const std::string& weaponId) {
        engine::SceneObject& o = engine::SceneObject::Create("Pick-up " + id);
        // The trigger looks for its stored record as it wakes, so its identificator must be set
        // before the object is activated.
        o.SetActive(false);
        auto& trigger = o.Add<AddWeaponTrigger>();
        trigger.uniqueIdentificator = id;
        WeaponStatsBase* weapon = catalogue->GetWeaponByIdentificator(weaponId);
        // The lookup returns a base pointer, while the trigger needs the owning shared pointer.
        // SharedMelee gives null for a ranged weapon, which sends that case to SharedRange.
        if (auto melee = catalogue->SharedMelee(weapon)) {
            trigger.addWeapon = melee;
        } else {
            trigger.addWeapon = catalogue->SharedRange(weapon);
        }
        o.SetActive(true);
        return trigger;
    }
    bool RangeUnlocked() const { return w.save->data->isRangeWeaponUnlocked.Value(); }
    std::string Stored(const std::string& key) { return w.world.Store().GetString(key); }

    AnalyticsTestWorld w;
    std::shared_ptr<AllWeaponData> catalogue = std::make_shared<AllWeaponData>();
    engine::Collider* heroBody = nullptr;
    engine::Collider* strangerBody = nullptr;
};

TEST_F(WeaponUnlockTest, OnlyAHigherLevelIsGivenButEveryTouchTakesThePickUp) {
    // The hero first picks up a level-3 bat: above the knife, so it is equipped. A second level-3
    // melee weapon then gives nothing, as does the knife's own level.
    struct Case {
        const char* id;
        const char* weapon;
        const char* heldAfter;
    };
    // The order of the cases matters: the bat raises the hero from level 1 to 3, and only then are
    // the axe an equal level and the knife a lower one. Both must leave the bat in place.
    for (const Case& c : {Case{"bat_spot", "bat_3", "bat_3"}, Case{"axe_spot", "axe_3", "bat_3"},
                          Case{"knife_spot", "knife_1", "bat_3"}}) {
        SCOPED_TRACE(c.id);
        AddWeaponTrigger& trigger = PickUp(c.id, c.weapon);
        // The trigger reference must not be used once its object is destroyed; the Ref reads as
        // null then, so it can be asked safely after the frame.
        engine::Ref<engine::SceneObject> object = &trigger.Object();
        trigger.OnTriggerEntered(*heroBody);
        w.world.StepFrames(1);
        EXPECT_EQ(w.heroWeapons->CurMelleeWeapon()->WeaponUniqueIdentificator(), c.heldAfter);
        EXPECT_EQ(Stored(c.id), R"({"isAddedWeapon":true})");
        EXPECT_EQ(object.Get(), nullptr) << "removed once touched";
    }
    // The weapon record names the bat: stored before the pick-up's own record.
    EXPECT_NE(Stored("PlayerWeaponData").find("bat_3"), std::string::npos)
        << Stored("PlayerWeaponData");
}

TEST_F(WeaponUnlockTest, SomethingElseTouchingItChangesNothing) {
    AddWeaponTrigger& trigger = PickUp("bat_spot", "bat_3");
    trigger.OnTriggerEntered(*strangerBody);
    w.world.StepFrames(1);
    // Nothing removed the object, so the trigger may still be read after the frame.
    EXPECT_FALSE(trigger.IsTaken());
    EXPECT_EQ(w.heroWeapons->CurMelleeWeapon()->WeaponUniqueIdentificator(), "knife_1");
    EXPECT_FALSE(w.world.Store().HasKey("bat_spot"));
}

// Holding a ranged weapon and having ranged weapons unlocked are separate states: the pick-up
// changes the first and leaves the second alone.
TEST_F(WeaponUnlockTest, ARangedPickUpEquipsWithoutUnlockingTheRangedWorkbench) {
    ASSERT_EQ(w.heroWeapons->CurRangeWeapon(), nullptr);
    PickUp("pistol_spot", "pistol_2").OnTriggerEntered(*heroBody);
    ASSERT_NE(w.heroWeapons->CurRangeWeapon(), nullptr);
    EXPECT_EQ(w.heroWeapons->CurRangeWeapon()->WeaponUniqueIdentificator(), "pistol_2");
    EXPECT_FALSE(RangeUnlocked());
}

TEST_F(WeaponUnlockTest, ATakenPickUpIsGoneAfterARestartAndGivesNothingAgain) {
    PickUp("bat_spot", "bat_3").OnTriggerEntered(*heroBody);
    w.world.StepFrames(1);
    // Reopening the store makes the next pick-up depend on what was stored, not on the trigger
    // object that was touched.
    w.world.ReopenStore();
    // The location loads again: the taken pick-up goes as it wakes, a fresh one stays.
    AddWeaponTrigger& again = PickUp("bat_spot", "bat_3");
    engine::Ref<engine::SceneObject> taken = &again.Object();
    // A pick-up with another identificator is made in the same way, to show that the stored record
    // decides the removal and not the reload itself.
    engine::Ref<engine::SceneObject> fresh = &PickUp("pistol_spot", "pistol_2").Object();
    w.world.StepFrames(1);
    EXPECT_EQ(taken.Get(), nullptr);
    EXPECT_NE(fresh.Get(), nullptr);
}

TEST_F(WeaponUnlockTest, TheOpenerUnlocksAtOrBeyondItsThresholdOnly) {
    engine::SceneObject& o = engine::SceneObject::Create("Opener");
    o.SetActive(false);
    o.Add<RangeWeaponOpener>().minSceneToOpenRangeWeapon = 3;
    o.SetActive(true);
    int changes = 0;
    // The token is kept in a local variable so that the scoped subscription covers all the raises
    // below. Of the locations 2, 3, 10000 and 2, only the 3 may change the value.
    auto token = w.save->data->isRangeWeaponUnlocked.OnValueChanged.SubscribeScoped(
        [&](bool) { ++changes; });
    w.scene->OnLocationLoadEndEvent.Raise(2);
    EXPECT_FALSE(RangeUnlocked()) << "below the threshold";
    w.scene->OnLocationLoadEndEvent.Raise(3);
    EXPECT_TRUE(RangeUnlocked()) << "at the threshold";
    EXPECT_EQ(w.world.Store().GetString("IsRangeWeaponUnlocked"), R"({"currentValue":true})");
    w.scene->OnLocationLoadEndEvent.Raise(10000);
    w.scene->OnLocationLoadEndEvent.Raise(2);
    EXPECT_TRUE(RangeUnlocked()) << "nothing locks it again";
    EXPECT_EQ(changes, 1) << "setting it when on raises nothing";
}

// Location 10000 is raised against thresholds 3 and 10000, covering both a greater and an equal
// number.
TEST_F(WeaponUnlockTest, TheBaseCountsAsBeyondEveryThresholdUpToIt) {
    for (int threshold : {3, 10000}) {
        // Locks the weapon again by hand, since the first round has already unlocked it.
        w.save->data->isRangeWeaponUnlocked.currentValue = false;
        engine::SceneObject& o = engine::SceneObject::Create("Opener");
        o.SetActive(false);
        o.Add<RangeWeaponOpener>().minSceneToOpenRangeWeapon = threshold;
        o.SetActive(true);
        w.scene->OnLocationLoadEndEvent.Raise(10000);
        EXPECT_TRUE(RangeUnlocked()) << threshold;
        // The opener has to be gone before the next round. Otherwise the one with threshold 3
        // would also react to the second raise and hide a failure at 10000.
        engine::Destroy(o);
        w.world.StepFrames(1);
    }
}

// Unlike a weapon pick-up, this trigger is not used up: its object remains after the hero's touch,
// and a second touch changes nothing.
TEST_F(WeaponUnlockTest, TheTriggerUnlocksForTheHeroAndStays) {
    auto& trigger = engine::SceneObject::Create("Range Trigger").Add<OpenRangeWeaponTrigger>();
    engine::Ref<engine::SceneObject> object = &trigger.Object();
    trigger.OnTriggerEntered(*strangerBody);
    EXPECT_FALSE(RangeUnlocked());
    trigger.OnTriggerEntered(*heroBody);
    EXPECT_TRUE(RangeUnlocked());
    trigger.OnTriggerEntered(*heroBody);
    w.world.StepFrames(1);
    EXPECT_TRUE(RangeUnlocked());
    EXPECT_NE(object.Get(), nullptr);
}

} // namespace
} // namespace game_tests
