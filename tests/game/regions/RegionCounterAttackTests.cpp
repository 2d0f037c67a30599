// Counter-attacks from the controller's side, in the hero's world of locations with the real
// records and generator: the gang's size and leader, the weapons by the hero's level, the large or
// normal draw, a count-down run out while the hero travels, leaving during the defence (one loss
// at the end of that load), and the loss through the map's lost screen in the real store.

#include "tests/game/characters/drifters/DrifterWorld.h"
#include "tests/support/game/RealServices.h"

#include "engine/content/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/CompositeInteractableArea.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/foundation/world/SceneController.h"
#include "game/map_travel/opening/MapContentUI.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/combat/Damagable.h"
#include "game/regions/attacks/CharacterGenerator.h"
#include "game/regions/attacks/RegionAttackController.h"
#include "game/regions/bosses/RegionBossControllerBase.h"
#include "game/regions/capture/RegionController.h"
#include "game/regions/capture/RegionInventoryDataHolder.h"
#include "game/regions/records/RegionDataController.h"
#include "game/regions/records/RegionDefenceBossHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace game_tests {
namespace {

using drifter_tests::DrifterWorld;
using Region = RegionDataController::RegionPartData;

// Drives the attack controller and the character generator directly in a stepped hero's world, and
// reads the outcome from UI events, region state and stored records. SetUp looks up the singletons
// the world already holds, registers a generator with known presets and subscribes the counters. A
// test then stores records or builds a region, sets up an announced attack through the
// controller's public fields, and calls or raises the step it wants to see. Where outcomes are
// counted over many draws, the engine's random generator is seeded first, so the run repeats. The
// world is the first member, so it exists before those lookups.
class CounterAttack : public ::testing::Test {
protected:
    void SetUp() override {
        records = Singleton::TryGetSingleton<RegionDataController>();
        attacks = Singleton::TryGetSingleton<RegionAttackController>();
        scene = Singleton::TryGetSingleton<SceneController>();
        ASSERT_NE(records, nullptr);
        ASSERT_NE(attacks, nullptr);
        ASSERT_NE(scene, nullptr);
        // The flag is in the store before the first step and before a test saves its records.
        d.w.world.Store().SetInt(RegionDataController::MigratedKey, 1);
        engine::SceneObject& holder = engine::SceneObject::Create("CharacterGenerator");
        generator = &holder.Add<CharacterGenerator>();
        Singleton::AddSingleton(*generator);
        // Both templates stay inactive; a gang is made from copies of them.
        generator->regionAttackCharacter_melee = &Member("Melee Template");
        generator->regionAttackCharacter_range = &Member("Range Template");
        auto stats = std::make_shared<CharacterStats>();
        stats->hp = 30.0f;
        // With one preset a stats draw has a single outcome; its 30 hit points differ from the 10
        // the templates carry.
        generator->statsPresets = {stats};
        for (int level = 0; level < 5; ++level) {
            auto weapon = std::make_shared<MelleeWeaponStats>();
            // The level equals the preset's place in the list, so a test can read the drawn index
            // back from the weapon: level 3 means index 3.
            weapon->weaponLevel = static_cast<float>(level);
            generator->weponPresets.push_back(weapon);
        }
        // Each loss event appends its location, so the list shows both how many losses were booked
        // and for which place.
        subs.push_back(UIController::OnAttackRegionLose.SubscribeScoped(
            [this](int location) { losses.push_back(location); }));
        subs.push_back(
            UIController::OnStopRegionAttackBG.SubscribeScoped([this] { ++countDownStops; }));
        d.Step();
    }

    // An inactive gang member template.
    static AICharacterController& Member(const std::string& name) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        // Switched off before the components go on, so nothing wakes while its hit points, stats
        // and marker are still unset.
        object.SetActive(false);
        auto& marker = object.Add<CharacterInteractableObjectMarker>();
        auto& hp = object.Add<Damagable>();
        auto& body = object.Add<AICharacterController>();
        auto stats = std::make_shared<CharacterStats>();
        stats->hp = 10.0f;
        body.characterStats = stats;
        body.damagable = &hp;
        body.myInteractableObject = &marker;
        return body;
    }
    // A copy keeps its template's object name, and the leader tests rely on that to tell which
    // template was drawn.
    static RegionBossControllerBase& BossTemplate(const std::string& name) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.SetActive(false);
        object.Add<Damagable>();
        return object.Add<RegionBossControllerBase>();
    }
    // Writes the whole list under one key, so a test that needs two records passes both in one
    // call.
    void StoreRegions(std::vector<Region> list) {
        RegionDataController::RegionSaveData all;
        all.regionDataList = std::move(list);
        SaveLoadSystem::Save(RegionDataController::SaveKey, all);
    }
    static Region Record(int type, int location, bool player) {
        Region r;
        r.type = type;
        r.location = location;
        // The id comes from the type alone: type 1 gives "region-1". Two records of one type would
        // share an id.
        r.uniqueId = "region-" + std::to_string(type);
        r.isPlayerRegion = player;
        return r;
    }
    // The region of the loaded location 2 (type 0), the player's.
    RegionController& MakeRegion() {
        // The record is stored before the region wakes, and its type, location and id match the
        // fields set on the region below.
        StoreRegions({Record(0, 2, true)});
        engine::SceneObject& root = engine::SceneObject::Create("Region");
        root.SetActive(false);
        root.GetTransform().SetWorldPosition({-200.0f, 0.0f, 0.0f});
        root.Add<engine::Rigidbody>();
        region = &root.Add<RegionController>();
        region->regionType = 0;
        region->location = 2;
        region->uniqueIdentificator = "region-0";
        region->inventoryDataHolder = &root.Add<RegionInventoryDataHolder>();
        region->regionArea = &root.Add<CompositeInteractableArea>();
        // Waking comes last, when the area, the inventory holder and the id are in place, because
        // a region registers itself as it wakes.
        root.SetActive(true);
        d.StepSeconds(0.2);
        return *region;
    }
    void SetHeroLevel(float level) {
        auto weapon = std::make_shared<MelleeWeaponStats>();
        weapon->weaponLevel = level;
        // The hero's level is taken from the melee weapon in hand, so swapping in a bare weapon is
        // enough to set it; fractions are allowed.
        d.w.Hero().PlayerWeaponController()->curMelleeWeapon = weapon;
    }
    // An announced attack on location 2, the hero already there.
    void Announce() {
        // Sets the state an announcement leaves behind without raising the map's event. The pair
        // is region type, then location. The drawing loops call this before each arrival, so each
        // draw starts from an attack that is still announced.
        attacks->isAttacking = true;
        attacks->CurAttackRegion = {0, 2};
    }

    DrifterWorld d;
    RegionDataController* records = nullptr;
    RegionAttackController* attacks = nullptr;
    SceneController* scene = nullptr;
    CharacterGenerator* generator = nullptr;
    // Null until MakeRegion runs. The scene owns the object, so the pointer must not be followed
    // once a test has destroyed the region.
    RegionController* region = nullptr;
    std::vector<int> losses;
    int countDownStops = 0;
    // Declared last and so destroyed first: the callbacks capture this and write to the members
    // above.
    std::vector<engine::ScopedSubscription> subs;
};

TEST_F(CounterAttack, TheGangSizeIsDrawnFromXUpToButExcludingY) {
    MakeRegion();
    // The upper end is excluded: {3, 6} can give 3, 4 or 5, and a 6 would fail the set comparison
    // at the end.
    attacks->regionAttackCount = {3, 6};
    d.w.world.Engine().GetRandom().SetSeed(11);
    std::set<int> sizes;
    int normal = 0;
    for (int draw = 0; draw < 60; ++draw) {
        Announce();
        const std::size_t before = region->attackableCharacter.size();
        attacks->LoadNewLocation();
        // A normal attack fills the list before LoadNewLocation returns, while a large one adds
        // nobody yet. An unchanged size therefore means a large draw, which says nothing about the
        // gang's size and is left out.
        const std::size_t added = region->attackableCharacter.size() - before;
        if (added > 0) {
            ++normal;
            sizes.insert(static_cast<int>(added));
        }
        region->attackableCharacter.clear();
    }
    EXPECT_EQ(countDownStops, 60) << "every arrival stops the map's count-down";
    // Guards the next check: with only a few normal draws, a missing size could be plain chance.
    EXPECT_GT(normal, 10);
    EXPECT_EQ(sizes, (std::set<int>{3, 4, 5}));
}

// With several templates the draw stops short of the last: three give index 0 or 1, so Boss C
// never leads. The same rule would leave a single template nothing to draw, so that one is taken
// directly. An empty list gives no leader.
TEST_F(CounterAttack, TheLeaderIsNeverTheLastOfSeveralTemplatesAndAnOnlyOneAlwaysLeads) {
    RegionBossControllerBase& a = BossTemplate("Boss A");
    RegionBossControllerBase& b = BossTemplate("Boss B");
    RegionBossControllerBase& c = BossTemplate("Boss C");
    struct Case {
        const char* name;
        std::vector<RegionBossControllerBase*> templates;
        std::set<std::string> leaders;
    };
    const std::vector<Case> table = {
        {"three templates", {&a, &b, &c}, {"Boss A", "Boss B"}},
        {"one template", {&c}, {"Boss C"}},
        {"none listed", {}, {}},
    };
    d.w.world.Engine().GetRandom().SetSeed(5);
    for (const Case& row : table) {
        SCOPED_TRACE(row.name);
        generator->attackBosses.clear();
        CharacterGenerator::LocationBosses entry;
        // The entry is keyed to the location loaded now, since the generator picks its leaders by
        // location.
        entry.location = scene->curLocationKey;
        for (auto* templ : row.templates) {
            entry.bosses.emplace_back(*templ);
        }
        generator->attackBosses.push_back(entry);
        std::set<std::string> leaders;
        for (int draw = 0; draw < 40; ++draw) {
            if (RegionBossControllerBase* leader = generator->GetBossForRegionAttack()) {
                // Taking front() is fine here: the row without templates yields no leader and does
                // not get this far.
                EXPECT_NE(leader, row.templates.front()) << "a copy, not the template";
                leaders.insert(leader->Object().Name());
                // Each copy is removed at once, so forty draws do not pile up leaders in the
                // scene.
                engine::Destroy(leader->Object());
            }
        }
        EXPECT_EQ(leaders, row.leaders);
    }
}

// The index runs from two below the hero's level to one above it, cut to the list. Level 2 gives 0
// to 3, so preset 4 does not come up. A level of 0.9 gives the same set as 0, so a fraction does
// not lift the range.
TEST_F(CounterAttack, TheWeaponFollowsTheHerosLevelWithinThePresets) {
    struct Case {
        float heroLevel;
        std::set<int> indices;
    };
    // Five presets: level 0 is clamped from -2..1 to 0..1; from level 4 on, one of the top three.
    const std::vector<Case> table = {
        {0.0f, {0, 1}}, {0.9f, {0, 1}}, {2.0f, {0, 1, 2, 3}}, {4.0f, {2, 3, 4}}, {7.5f, {2, 3, 4}},
    };
    d.w.world.Engine().GetRandom().SetSeed(3);
    for (const Case& c : table) {
        SCOPED_TRACE(c.heroLevel);
        SetHeroLevel(c.heroLevel);
        std::set<int> indices;
        // Eighty draws for at most four possible indices, so each one has ample chance to turn up
        // and the sets can be compared exactly.
        for (int draw = 0; draw < 80; ++draw) {
            indices.insert(static_cast<int>(generator->GetWeapon()->weaponLevel));
        }
        EXPECT_EQ(indices, c.indices);
    }
    // No weapon presets: none (the gang keeps its template's), logged.
    generator->weponPresets.clear();
    EXPECT_EQ(generator->GetWeapon(), nullptr);
    // The second part of the pair is the weapon, and it comes back null as well when there are no
    // presets.
    EXPECT_EQ(generator->GetEmptyStats().second, nullptr);
}

// The limit is strict: 0.5 is still a normal attack and 0.5001 is large. The rule is checked first
// as a plain function at its edge, then through real arrivals.
TEST_F(CounterAttack, AnArrivalDrawsALargeAttackOnlyAboveOneHalf) {
    struct Case {
        float r;
        bool large;
    };
    for (const Case& c :
         {Case{0.0f, false}, Case{0.5f, false}, Case{0.5001f, true}, Case{1.0f, true}}) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(RegionAttackController::IsLargeAttackDraw(c.r), c.large);
    }
    // Both kinds come up: a large attack sets the region's attack flag itself.
    MakeRegion();
    d.w.world.Engine().GetRandom().SetSeed(21);
    int large = 0;
    for (int draw = 0; draw < 20; ++draw) {
        Announce();
        // Cleared before each arrival, so a set flag afterwards can only come from this draw and
        // not from an earlier one.
        region->SetIsAttackRegion(false);
        const std::size_t before = region->attackableCharacter.size();
        attacks->LoadNewLocation();
        // The list is not emptied between draws, so the size is compared with the one just before
        // the arrival. No frame is stepped in the loop, so attackers that a large attack places
        // later cannot blur the count.
        if (region->attackableCharacter.size() == before) {
            EXPECT_TRUE(region->IsAttackRegion());
            ++large;
        }
    }
    // The bounds accept 4 to 16 large attacks out of 20. They show that both kinds occur, not an
    // exact share.
    EXPECT_GT(large, 3);
    EXPECT_LT(large, 17);
}

TEST_F(CounterAttack, ACountDownRunOutWhileTravellingIsALossAndArrivingStartsNothing) {
    // The one stored region lies in location 7, so the attack has a single target to choose.
    StoreRegions({Record(0, 7, true)});
    ui_events::Callback countDownEnd;
    // The map normally receives this callback and calls it when its count-down ends. The test
    // keeps it and calls it by hand, so no time has to pass.
    auto announced = UIController::OnAttackRegion.SubscribeScoped(
        [&](int, const ui_events::Callback& callback) { countDownEnd = callback; });
    attacks->AttackRegion();
    ASSERT_TRUE(attacks->isAttacking);
    EXPECT_EQ(attacks->CurAttackRegion, std::make_pair(0, 7));
    ASSERT_TRUE(countDownEnd);

    countDownEnd();

    EXPECT_FALSE(attacks->isAttacking);
    EXPECT_EQ(losses, std::vector<int>{7});
    // The current location is a replaceable function, so the hero can arrive in 7 without a real
    // load.
    attacks->currentLocation = [] {
        return 7;
    }; // the hero arrives afterwards
    attacks->LoadNewLocation();
    EXPECT_EQ(countDownStops, 0) << "nothing is attacked any more";
    // The size is still one: arriving late does not book the same loss again.
    EXPECT_EQ(losses.size(), 1u);
}

TEST_F(CounterAttack, LeavingDuringTheDefenceIsOneLossAtTheEndOfThatLoad) {
    MakeRegion();
    Announce();
    // Marks the defence as under way; the region's removal is meant to count as leaving it.
    region->SetIsAttackRegion(true);
    engine::Destroy(region->Object()); // the location unloads with the region in it
    d.Step();
    // The loss is armed when the region goes, and waits for the load to finish before it is
    // booked.
    EXPECT_TRUE(attacks->IsExitLossArmed());
    EXPECT_TRUE(losses.empty()) << "not before the load ends";

    // The hero arrives in 3, yet the loss is booked for 2, the location that was attacked.
    scene->OnLocationLoadEndEvent.Raise(3);
    EXPECT_EQ(losses, std::vector<int>{2});
    EXPECT_FALSE(attacks->isAttacking);
    // Raised for the attacked location itself, to show that the armed loss was used up by the
    // first load.
    scene->OnLocationLoadEndEvent.Raise(2);
    EXPECT_EQ(losses.size(), 1u) << "the next load books nothing";
}

TEST_F(CounterAttack, ALossThroughTheMapsLostScreenHalvesTheFirstFourKindsInTheStore) {
    Region saved = Record(0, 7, true);
    // These fields get values other than their defaults, so a loss that resets them would show in
    // the checks below.
    saved.isCatchedOnMap = true;
    saved.hiredRegionDrifter = {10};
    saved.killedRegionDefenceBosses = {1, 2};
    saved.regionDefenceBossCount = 2;
    saved.isPlayerCathRegionOnce = true;
    ResourcesHelpData::ResourceTable stock;
    // Kinds 0 to 3 are halved with the kept half rounded up: 7 leaves 4, 10 leaves 5, 1 stays 1
    // and 0 stays 0. Kind 4 is outside the rule and keeps its 9.
    for (auto [type, count] : {std::pair{0, 7}, {1, 10}, {2, 1}, {3, 0}, {4, 9}}) {
        stock.Set(type, count);
    }
    saved.resourceData.SetResource(stock);
    StoreRegions({saved, Record(1, 8, true)});
    // The lost screen belongs to the map's UI, so it must exist and have had a frame before the
    // loss is raised.
    engine::SceneObject::Create("Map Frame").Add<MapContentUI>();
    d.Step();
    attacks->CurAttackRegion = {0, 7};
    attacks->isAttacking = true;

    attacks->RegionDefenceLose(7);
    d.Step(); // the flush at the end of the frame
    // Reopening makes the checks below read what was really written, not values still held in
    // memory.
    d.w.world.ReopenStore();

    const Region after = records->GetRegionData("region-0");
    const ResourcesHelpData::ResourceTable left = after.resourceData.GetAllResources();
    struct Row {
        int type;
        int count;
    };
    for (const Row& row : {Row{0, 4}, Row{1, 5}, Row{2, 1}, Row{3, 0}, Row{4, 9}}) {
        SCOPED_TRACE(row.type);
        const int* count = left.Find(row.type);
        // A missing kind reads as -1, so kind 3 must still be listed with a count of 0.
        EXPECT_EQ(count != nullptr ? *count : -1, row.count);
    }
    EXPECT_TRUE(after.isPlayerRegion) << "the region stays the hero's";
    EXPECT_TRUE(after.isCatchedOnMap);
    EXPECT_EQ(after.hiredRegionDrifter, std::vector<int>{10});
    EXPECT_EQ(after.killedRegionDefenceBosses, (std::vector<int>{1, 2}));
    EXPECT_EQ(records->GetRegionData("region-1").location, 8) << "the other record is kept";
    EXPECT_FALSE(attacks->isAttacking);
    EXPECT_TRUE(DrifterWorld::Calls("region_lost").empty()) << "no current region to name";
}

TEST_F(CounterAttack, ALossIsReportedForTheCurrentRegion) {
    MakeRegion();
    // Type 5 and location 7 differ on purpose from the loaded region's 0 and 2, so the report
    // shows which of the two it took its type from.
    attacks->CurAttackRegion = {5, 7};
    attacks->RegionDefenceLose(7);
    const std::vector<std::string> lost = DrifterWorld::Calls("region_lost");
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_NE(lost[0].find("\"0\""), std::string::npos) << "the current region's type, not 5";
}

// The yard's bosses are templates of the location's attack list (the trophies find them there),
// so a leader may be copied from one: the copy defends no region. With the yard's own defender of
// that (region type, drifter type) loaded it is no second defender of the pair (an error), and
// with none loaded the region's registry does not take the copy; its binding is gone a frame on.
TEST_F(CounterAttack, ALeaderCopiedFromAYardBossDefendsNoRegion) {
    // The component types must be registered before the prefab is loaded, because the loader
    // builds its components from them.
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavigationTypes();
    engine::RegisterUiTypes();
    RegisterGameTypes();
    engine::ContentFolder content(DRIFTERS_SOURCE_DIR "/content");
    const engine::SceneObject& yard =
        content.LoadPrefab("prefabs/bosses/YardBossNorth.prefab.json");
    const auto* templ = yard.Find<RegionBossControllerBase>();
    ASSERT_NE(templ, nullptr);
    const auto* templBinding = yard.Find<RegionDefenceBossHelper>();
    ASSERT_NE(templBinding, nullptr);
    // The case below builds a defender for the pair 0 and 1. If the prefab's pair changes, the
    // test stops here instead of passing without a clash.
    ASSERT_EQ(templBinding->regionType, 0);
    ASSERT_EQ(templBinding->drifterType, 1);
    generator->attackBosses.clear();
    CharacterGenerator::LocationBosses entry;
    entry.location = scene->curLocationKey;
    // The list holds templates by reference; the content folder hands them out read-only.
    entry.bosses.emplace_back(const_cast<RegionBossControllerBase&>(*templ));
    generator->attackBosses.push_back(entry);

    struct Case {
        const char* name;
        bool defenderLoaded;
    };
    for (const Case& c : {Case{"the yard's defender loaded", true}, Case{"none loaded", false}}) {
        SCOPED_TRACE(c.name);
        RegionDefenceBossHelper* defender = nullptr;
        if (c.defenderLoaded) {
            engine::SceneObject& object = engine::SceneObject::Create("Yard Defender");
            // The binding registers under its type pair when it wakes, so both values are set
            // while the object is inactive.
            object.SetActive(false);
            defender = &object.Add<RegionDefenceBossHelper>();
            defender->regionType = 0;
            defender->drifterType = 1;
            object.SetActive(true);
        }
        // Capturing starts before the copy is made, so an error logged during the copying is
        // counted.
        engine::LogCapture log;
        RegionBossControllerBase* leader = generator->GetBossForRegionAttack();
        ASSERT_NE(leader, nullptr);
        EXPECT_EQ(leader->Object().Name(), "Region Boss 1 Brute North");
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "a second defence boss"), 0u);
        // Read before the next step: the copy must be absent from the registry in the very frame
        // it was made, even if its binding is still attached.
        std::vector<RegionDefenceBossHelper*> listed;
        for (const auto& [drifterType, helper] : records->GetAllRegionDefenceDrifter(0)) {
            EXPECT_EQ(drifterType, 1);
            listed.push_back(helper);
        }
        EXPECT_EQ(listed, c.defenderLoaded ? std::vector<RegionDefenceBossHelper*>{defender}
                                           : std::vector<RegionDefenceBossHelper*>{});
        d.Step();
        EXPECT_EQ(leader->Object().Find<RegionDefenceBossHelper>(), nullptr);
        engine::Destroy(leader->Object());
        if (defender != nullptr) {
            engine::Destroy(defender->Object());
        }
        // The destroyed defender must be gone before the second case, which expects an empty
        // registry.
        d.Step();
    }
}

} // namespace
} // namespace game_tests
