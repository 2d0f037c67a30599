// Counter-attacks fought in a region held by the player, in the hero's world of locations with
// the real records, hire spots and counter-attack controller: the formation slots, the leader's
// immunity, the one end of an attack (also when the last attacker and the leader fall in one
// frame), the large attack over the opened tiles with its five kills, the hero's exits counted as
// kills, and the super coin (one unit at once, its count at pickup, the region's position without
// a navigation mesh).

#include "tests/game/characters/drifters/DrifterWorld.h"
#include "tests/support/game/RealServices.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/drops/DropGenerator.h"
#include "game/characters/drops/DropTableData.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/CompositeInteractableArea.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/combat/Damagable.h"
#include "game/player/drops/DropItemPrefab.h"
#include "game/regions/attacks/CharacterGenerator.h"
#include "game/regions/attacks/RegionAttackController.h"
#include "game/regions/bosses/RegionBossControllerBase.h"
#include "game/regions/capture/RegionController.h"
#include "game/regions/capture/RegionInventoryDataHolder.h"
#include "game/regions/records/RegionDataController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

using drifter_tests::DrifterWorld;
using drifter_tests::Spot;
using drifter_tests::Table;
using Region = RegionDataController::RegionPartData;
using Formation = RegionController::AttackFormations;

// Plays counter-attacks against one region held by the player and checks how they are set up, what
// counts as a kill, and how they end and pay out. MakeRegion saves the record, builds the hire
// spots and wires the region's child objects before it wakes the region. A test then starts a
// normal or large attack as a routine on the attack controller, kills or moves characters, and
// steps the world to let the routines go on. Results are read from counters fed by UI events, the
// wallet, the recorded service calls and the coins found in the scene.
const glm::vec3 regionAt(-200.0f, 0.0f, 0.0f);
// Lies (20, 0, 10) away from the region, so a character at the spawn point cannot be mistaken for
// one at the region's centre.
const glm::vec3 spawnAt(-180.0f, 0.0f, 10.0f);

// Compared per axis with a small tolerance, since the positions are worked out through parent
// transforms in floating point.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1.0e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1.0e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1.0e-4f);
}

// Holds one region with its areas; those pointers are null until MakeRegion runs, and the scene
// owns the objects behind them. The two shared tables live as long as the fixture, so the
// singleton and the region can refer to them throughout a test.
class RegionDefence : public ::testing::Test {
protected:
    void SetUp() override {
        records = Singleton::TryGetSingleton<RegionDataController>();
        ASSERT_NE(records, nullptr);
        attacks = Singleton::TryGetSingleton<RegionAttackController>();
        ASSERT_NE(attacks, nullptr);
        d.w.world.Store().SetInt(RegionDataController::MigratedKey, 1);
        // Added only when the world has no table yet. The order of the keys matters: type 0 stands
        // at position 0, and the defence report sends that position.
        if (Singleton::TryGetSingleton<RegionData>() == nullptr) {
            regionTable->regionTypeKeys = {{"Slums", 0}, {"Docks", 5}};
            Singleton::AddSingleton(*regionTable);
        }
        engine::SceneObject& drops = engine::SceneObject::Create("DropGenerator");
        Singleton::AddSingleton(drops.Add<DropGenerator>());
        subs.push_back(UIController::OnAttackRegionWin.SubscribeScoped([this] { ++wins; }));
        // The large-attack events take owner subscriptions only.
        engine::SceneObject& listener = engine::SceneObject::Create("Large Attack Listener");
        // The running count is stored as it arrives, so the list also shows the order of the kills
        // and whether one was counted twice.
        UIController::OnLargeEnemyKilled.Subscribe(listener,
                                                   [this](int count) { kills.push_back(count); });
        UIController::OnLargeAttackEnd.Subscribe(listener, [this] { ++largeEnds; });
        // A single entry for resource 2 leaves the drop draw one outcome, and a count of 4 can be
        // told apart from the one unit given at once.
        coinTable->dropCount = 4;
        coinTable->dropItems = {{2, 1.0f}};
    }

    // The player's region of type 0 in location 2 with hired drifters of `hired` types, their
    // spots, the territory, the battle ground, the spawn point and the super coin.
    RegionController& MakeRegion(std::vector<int> hired = {}) {
        Region saved;
        saved.type = 0;
        saved.location = 2;
        saved.uniqueId = "region-0";
        saved.isPlayerRegion = true;
        saved.isPlayerCathRegionOnce = true;
        saved.hiredRegionDrifter = hired;
        RegionDataController::RegionSaveData all;
        all.regionDataList = {saved};
        SaveLoadSystem::Save(RegionDataController::SaveKey, all);
        // The spots come after the save and before the region, so that the record and the hired
        // workers both exist when the region wakes and gathers its defenders.
        for (int type : hired) {
            spots.push_back(d.MakeSpot(Table({{0, 10}}), 0, type));
        }
        engine::SceneObject& root = engine::SceneObject::Create("Region");
        // Kept inactive until the areas, spawn point, prefab and drop table are assigned; the
        // region reads them from the moment it wakes.
        root.SetActive(false);
        root.GetTransform().SetWorldPosition(regionAt);
        engine::SceneObject& territoryObject =
            engine::SceneObject::Create("Territory", &root.GetTransform());
        territoryObject.Add<engine::Rigidbody>();
        territory = &territoryObject.Add<CompositeInteractableArea>();
        engine::SceneObject& battleObject =
            engine::SceneObject::Create("Battle Ground", &root.GetTransform());
        battleObject.Add<engine::Rigidbody>();
        // A trigger reports who enters and leaves without blocking anyone's way.
        battleObject.Add<engine::Collider>().SetTrigger(true);
        battle = &battleObject.Add<InteractableAreaHelper>();
        engine::SceneObject& spawn = engine::SceneObject::Create("Spawn", &root.GetTransform());
        // Set in world space after parenting, so the spawn point keeps this place whatever the
        // root's own position is.
        spawn.GetTransform().SetWorldPosition(spawnAt);
        region = &root.Add<RegionController>();
        region->regionType = 0;
        region->location = 2;
        // Attackers are built without a band type, so finding 3 on them later proves that the
        // region assigned it.
        region->regionBandType = 3;
        region->uniqueIdentificator = "region-0";
        region->inventoryDataHolder = &root.Add<RegionInventoryDataHolder>();
        region->regionArea = territory;
        region->attackRegionArea = battle;
        region->attackSpawnPosition = &spawn.GetTransform();
        region->dropItemPrefab = &CoinTemplate();
        region->dropTable = coinTable;
        region->minMaxDropOffset = {1.0f, 2.0f};
        root.SetActive(true);
        // Gives the woken region and the hired drifters time to find each other before a test
        // relies on them.
        d.StepSeconds(0.3);
        return *region;
    }

    // An inactive coin template with its pick-up area.
    DropItemPrefab& CoinTemplate() {
        engine::SceneObject& coin = engine::SceneObject::Create("Super Coin");
        coin.SetActive(false);
        engine::SceneObject& areaObject = engine::SceneObject::Create("Area", &coin.GetTransform());
        areaObject.Add<engine::Rigidbody>();
        areaObject.Add<engine::Collider>().SetTrigger(true);
        DropItemPrefab& drop = coin.Add<DropItemPrefab>();
        // Picking up goes through this area: the coin test raises its OnObjectAdd in place of
        // walking the hero there.
        drop.interactableArea = &areaObject.Add<InteractableAreaHelper>();
        return drop;
    }

    // A gang member: marker, hit points and a body with 10 hit points; active or a template.
    AICharacterController& Attacker(const std::string& name, bool active = true) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.SetActive(false);
        // Far from both the region and the spawn point, so an attacker found in a formation place
        // was put there by the attack.
        object.GetTransform().SetWorldPosition({-400.0f, 0.0f, 0.0f});
        auto& marker = object.Add<CharacterInteractableObjectMarker>();
        auto& hp = object.Add<Damagable>();
        auto& body = object.Add<AICharacterController>();
        auto stats = std::make_shared<CharacterStats>();
        stats->hp = 10.0f;
        body.characterStats = stats;
        body.damagable = &hp;
        body.myInteractableObject = &marker;
        // Activated after the wiring, so the body wakes with its hit points and marker; a template
        // is left switched off.
        object.SetActive(active);
        return body;
    }
    std::vector<engine::Ref<AICharacterController>> Army(int count) {
        std::vector<engine::Ref<AICharacterController>> army;
        for (int i = 0; i < count; ++i) {
            // These are live members that a normal attack takes over as they are, while a large
            // attack makes its own copies of an inactive template.
            army.emplace_back(Attacker("Attacker " + std::to_string(i)));
        }
        return army;
    }
    RegionBossControllerBase& Leader() {
        engine::SceneObject& object = engine::SceneObject::Create("Leader");
        object.SetActive(false);
        object.Add<Damagable>();
        // The marker is what the defenders' enemy list holds for the leader, so the leader needs
        // one to be listed.
        object.Add<CharacterInteractableObjectMarker>();
        auto& boss = object.Add<RegionBossControllerBase>();
        object.SetActive(true);
        return boss;
    }
    static void Kill(AICharacterController& character) {
        // Far above the 10 hit points of a member, and dealt as ordinary damage so that the region
        // hears of the death as it would in play.
        character.damagable->Damage(1.0e9f, false);
    }
    // The leader starts an attack immune, so the tests check that its immunity has ended before
    // they call this.
    static void Kill(RegionBossControllerBase& boss) { boss.Damagable()->Damage(1.0e9f, false); }
    // Starts a normal attack as the counter-attack controller does, on its object.
    void StartNormal(const std::vector<engine::Ref<AICharacterController>>& army,
                     RegionBossControllerBase* leader) {
        // Set by hand because the controller's own arrival step is bypassed; the tests later look
        // for this flag being cleared by the end of the attack.
        attacks->isAttacking = true;
        attacks->CurAttackRegion = {0, 2};
        // The routine's first part runs at once, so the formation test can read positions without
        // a step in between. A null leader is allowed; the attack then ends with its last
        // attacker.
        attacks->StartRoutine(
            region->AttackRegion(army, engine::Ref<RegionBossControllerBase>(leader)));
    }
    void HeroTo(glm::vec3 at) { d.w.Hero().TeleportPlayer(at); }
    int Stock(int type) { return d.Wallet().GetResource(type); }
    std::vector<DropItemPrefab*> Coins() {
        // Active ones only: the template is inactive.
        return engine::FindAllOfType<DropItemPrefab>();
    }

    DrifterWorld d;
    RegionDataController* records = nullptr;
    RegionAttackController* attacks = nullptr;
    RegionController* region = nullptr;
    CompositeInteractableArea* territory = nullptr;
    InteractableAreaHelper* battle = nullptr;
    std::vector<Spot> spots;
    std::shared_ptr<RegionData> regionTable = std::make_shared<RegionData>();
    std::shared_ptr<DropTableData> coinTable = std::make_shared<DropTableData>();
    int wins = 0;
    int largeEnds = 0;
    std::vector<int> kills;
    std::vector<engine::ScopedSubscription> subs;
};

// Simple places form two rows beside the spawn point. Attacker i stands at (-i, 0, -1) from it.
// Drifters count from index 6 and stand on the other side, so index 7 gives -(7 - 6) = -1 in x and
// +1 in z.
TEST_F(RegionDefence, FormationSlotsAndTheirSimpleFallback) {
    MakeRegion();
    std::vector<engine::Transform*> wedge;
    // Seven slots cover indices 0 to 6, so index 7 is the first without one. Slot i has x = 10 *
    // i, which makes each slot recognisable by its position.
    for (int i = 0; i < 7; ++i) {
        engine::SceneObject& slot = engine::SceneObject::Create("Wedge " + std::to_string(i));
        slot.GetTransform().SetWorldPosition({10.0f * static_cast<float>(i), 0.0f, 5.0f});
        wedge.push_back(&slot.GetTransform());
        region->attackFormationWedge.emplace_back(slot.GetTransform());
    }
    // Reuses the slot at x = 30, so index 0 of this list cannot be confused with index 0 of the
    // wedge.
    region->attackFormation_1 = {engine::Ref<engine::Transform>(*wedge[3])}; // one slot only
    struct Case {
        const char* name;
        Formation formation;
        int index;
        bool drifter;
        glm::vec3 expected;
    };
    const std::vector<Case> table = {
        {"simple attacker 0", Formation::Simple, 0, false, spawnAt + glm::vec3(0, 0, -1)},
        {"simple attacker 1", Formation::Simple, 1, false, spawnAt + glm::vec3(-1, 0, -1)},
        {"simple attacker 2", Formation::Simple, 2, false, spawnAt + glm::vec3(-2, 0, -1)},
        {"simple drifter 6", Formation::Simple, 6, true, spawnAt + glm::vec3(0, 0, 1)},
        {"simple drifter 7", Formation::Simple, 7, true, spawnAt + glm::vec3(-1, 0, 1)},
        {"wedge attacker 0", Formation::Wedge, 0, false, {0, 0, 5}},
        {"wedge attacker 2", Formation::Wedge, 2, false, {20, 0, 5}},
        {"wedge drifter 6", Formation::Wedge, 6, true, {60, 0, 5}},
        {"wedge lacks 7: simple", Formation::Wedge, 7, true, spawnAt + glm::vec3(-1, 0, 1)},
        {"one-slot list, attacker 0", Formation::Formation1, 0, false, {30, 0, 5}},
        {"one-slot list lacks 1: simple", Formation::Formation1, 1, false,
         spawnAt + glm::vec3(-1, 0, -1)},
        {"empty list: simple", Formation::Formation2, 6, true, spawnAt + glm::vec3(0, 0, 1)},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        // The fallback works for each place on its own: a list that is too short still serves the
        // indices it has, and the rest take simple places.
        ExpectNear(region->FormationPosition(c.formation, c.index, c.drifter), c.expected);
    }
}

TEST_F(RegionDefence, ANormalAttackStandsInItsFormationAndItsLeaderIsImmuneUntilTheHeroComes) {
    MakeRegion({10, 20});
    // Both hired drifters must have been gathered by now, or the checks on their places and on the
    // enemy lists would mean nothing.
    ASSERT_EQ(region->hiredRegionDrifterCharactersForAttack.size(), 2u);
    auto army = Army(3);
    RegionBossControllerBase& leader = Leader();
    d.Step();
    StartNormal(army, &leader);

    // Checked without a step: the flag, the list and the attackers' places are set as soon as the
    // routine starts.
    EXPECT_TRUE(region->IsAttackRegion());
    EXPECT_EQ(region->attackableCharacter.size(), 3u);
    for (std::size_t i = 0; i < army.size(); ++i) {
        SCOPED_TRACE(i);
        // Whatever formation was drawn (no slot lists here: every one takes the simple places).
        ExpectNear(army[i]->GetTransform().WorldPosition(),
                   spawnAt + glm::vec3(-static_cast<float>(i), 0.0f, -1.0f));
        EXPECT_EQ(army[i]->bandType, 3);
    }
    ExpectNear(leader.GetTransform().WorldPosition(), spawnAt);
    EXPECT_TRUE(leader.Damagable()->IsGoodMode()) << "the leader starts immune";
    // The hired drifters reach their places later than the attackers, so they are checked only
    // after this wait.
    d.StepSeconds(1.1);
    ExpectNear(spots[0].worker->GetTransform().WorldPosition(), spawnAt + glm::vec3(0, 0, 1));
    ExpectNear(spots[1].worker->GetTransform().WorldPosition(), spawnAt + glm::vec3(-1, 0, 1));
    d.StepSeconds(2.1);
    // The hired drifters fight the attackers and then the leader; the attackers the drifters and
    // then the hero.
    ASSERT_EQ(region->AttackEnemyList().size(), 4u);
    // The four enemies are the three attackers and then the leader; being last makes the leader
    // the final target.
    EXPECT_EQ(region->AttackEnemyList().back().Get(), leader.Marker());
    ASSERT_EQ(region->AttackAllyList().size(), 3u);
    // Two drifters and then the hero make three.
    EXPECT_EQ(region->AttackAllyList().back().Get(), d.w.Hero().myInteractableObject.Get());

    // Brings the attack to 8.2 s (1.1 + 2.1 + 5.0), well past the first distance check, so the
    // immunity that remains is due to the hero's distance and not to the time.
    d.StepSeconds(5.0);
    EXPECT_TRUE(leader.Damagable()->IsGoodMode()) << "the hero is far away";
    for (auto& attacker : army) {
        Kill(*attacker);
    }
    // The attackers are all dead here, but a normal attack with a leader needs both the empty list
    // and the leader's death before it is won.
    d.StepSeconds(0.5);
    EXPECT_TRUE(region->attackableCharacter.empty()) << "the attackers' deaths count";
    EXPECT_TRUE(region->IsAttackRegion()) << "not over while the leader lives";
    EXPECT_EQ(wins, 0);

    HeroTo(spawnAt + glm::vec3(3.0f, 0.0f, 0.0f)); // 9 < 50
    // The distance is looked at from time to time, not each frame, so the wait must be long enough
    // for another check. It compares squares: a limit of 50 is about 7.07 units.
    d.StepSeconds(0.6);
    EXPECT_FALSE(leader.Damagable()->IsGoodMode());
    Kill(leader);
    d.StepSeconds(0.2);
    EXPECT_FALSE(region->IsAttackRegion());
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(region->AttackEndCount(), 1);
    EXPECT_FALSE(attacks->isAttacking);
    // The current region's position in the key list (not plus one) and its type.
    const std::vector<std::string> defended = DrifterWorld::Calls("region_defended");
    ASSERT_EQ(defended.size(), 1u);
    const nlohmann::json sent = nlohmann::json::parse(defended[0]);
    // The report carries the position as a number and the type as text, so the two are compared
    // differently.
    EXPECT_EQ(sent[1], 0);
    EXPECT_EQ(sent[2], "0");
    // Leaves time for a second ending to show itself if one were still pending; the counters must
    // not move.
    d.StepSeconds(4.0);
    EXPECT_EQ(wins, 1) << "over once";
    EXPECT_EQ(Coins().size(), 1u);
}

TEST_F(RegionDefence, TheLastAttackerAndTheLeaderFallingInOneFrameEndTheAttackOnce) {
    MakeRegion();
    auto army = Army(2);
    RegionBossControllerBase& leader = Leader();
    d.Step();
    // Set before the attack starts, so that the first check finds the hero within reach and just
    // the delay keeps the leader immune.
    region->distanceToExitGodMode = 1.0e9f; // the hero counts as there at once
    StartNormal(army, &leader);
    d.StepSeconds(5.0);
    EXPECT_TRUE(leader.Damagable()->IsGoodMode()) << "the first check comes 5.5 s in";
    // The total of 5.6 s passes the first check at 5.5 s, while the 5.0 s before it did not.
    d.StepSeconds(0.6);
    ASSERT_FALSE(leader.Damagable()->IsGoodMode());
    // One attacker falls a frame earlier, which leaves exactly one attacker and the leader for the
    // double kill.
    Kill(*army[0]);
    d.Step();
    // Read after the first kill, so the difference checked at the end belongs to the finish alone.
    const int stock = Stock(2);

    // No step lies between the two kills, so either death finds the attack ready to end. The
    // ending must still run once, with one win and one reward.
    Kill(*army[1]); // one swing fells both
    Kill(leader);
    d.StepSeconds(0.5);

    EXPECT_EQ(region->AttackEndCount(), 1);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(Coins().size(), 1u) << "one super coin";
    EXPECT_EQ(Stock(2), stock + 1) << "one unit at once, not two";
}

TEST_F(RegionDefence, ALargeAttackSkipsTheNearestTileAndEndsOnceAtTheFifthKill) {
    MakeRegion();
    std::vector<glm::vec3> tiles;
    // Tile i lies 5 + 3 * i from the hero, so the distances run from 5 to 62. With the nearest one
    // last, skipping simply the first entry of the list would leave it in and fail the test.
    for (int i = 19; i >= 0; --i) { // the nearest (i = 0) is listed last
        tiles.push_back(d.w.Hero().GetTransform().WorldPosition() +
                        glm::vec3(5.0f + 3.0f * static_cast<float>(i), 0.0f, 0.0f));
    }
    const glm::vec3 nearest = tiles.back();
    region->openedTilePositions = [tiles] {
        return tiles;
    };
    AICharacterController& templ = Attacker("Gang Template", false);
    attacks->isAttacking = true;
    attacks->StartRoutine(region->LargeAttack(engine::Ref<AICharacterController>(templ)));
    // Here the test calls LargeAttack itself, so it also sets the flag that an arrival would set.
    region->SetIsAttackRegion(true);
    // The routine spreads its attackers over the tiles as frames pass, so they are counted after
    // two steps.
    d.Step(2);

    ASSERT_EQ(region->attackableCharacter.size(), 15u) << "15 of the 19 left, not 16";
    for (const auto& attacker : region->attackableCharacter) {
        // Tiles are 3 apart, so being more than 1 away from the nearest tile is enough to show
        // that an attacker stands on another one.
        EXPECT_GT(glm::distance(attacker->GetTransform().WorldPosition(), nearest), 1.0f);
        EXPECT_EQ(attacker->bandType, 3);
    }
    // A copy, since the region's own list empties as attackers fall while the test still needs all
    // fifteen.
    std::vector<engine::Ref<AICharacterController>> all = region->attackableCharacter;
    for (int i = 0; i < 5; ++i) {
        // Five kills with no step between them. The fifth ends the attack although ten attackers
        // are still standing.
        Kill(*all[static_cast<std::size_t>(i)]);
    }
    d.StepSeconds(0.5);

    EXPECT_EQ(kills, (std::vector<int>{1, 2, 3, 4, 5})) << "the strike-down counts no kills";
    for (const auto& attacker : all) {
        EXPECT_TRUE(attacker->IsDeath()) << "the other ten are struck down";
    }
    EXPECT_TRUE(region->attackableCharacter.empty());
    EXPECT_EQ(largeEnds, 1);
    EXPECT_EQ(region->AttackEndCount(), 1);
    // The large attack pays like a normal one: one win and one super coin, however many were
    // struck down at the end.
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(Coins().size(), 1u);
}

// A large attack ends at the fifth kill or when its list is empty, whichever comes first. Three
// tiles lose the nearest and leave two attackers, so the second kill ends it. In the exits case
// the count reaches 3, below five, and one attacker still lives, so it goes on.
TEST_F(RegionDefence, ASmallLargeAttackEndsWithItsListAndTheHerosExitsCountAsKills) {
    struct Case {
        const char* name;
        int tiles;
        int exits;
        std::vector<int> kills;
        int ends;
    };
    const std::vector<Case> table = {
        // Two attackers: over at the second kill.
        {"two attackers", 3, 0, {1, 2}, 1},
        // Two exits count, then one kill of two: not over.
        {"two exits", 3, 2, {1, 2, 3}, 0},
        // Fewer than two tiles: the spawn point is the one position.
        {"one tile", 1, 0, {1}, 1},
    };
    MakeRegion();
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        kills.clear();
        std::vector<glm::vec3> tiles;
        for (int i = 0; i < c.tiles; ++i) {
            tiles.push_back(glm::vec3(40.0f + 5.0f * static_cast<float>(i), 0.0f, 0.0f));
        }
        region->openedTilePositions = [tiles] {
            return tiles;
        };
        // The count belongs to the region and would carry over from the case before, shifting the
        // numbers this one expects.
        region->killedCount = 0;
        // The number of endings grows over the whole test, so each case compares against its own
        // starting value.
        const int endsBefore = region->AttackEndCount();
        attacks->StartRoutine(region->LargeAttack(
            engine::Ref<AICharacterController>(Attacker("Gang Template", false))));
        region->SetIsAttackRegion(true);
        d.Step(2);
        if (c.tiles < 2) {
            ASSERT_EQ(region->attackableCharacter.size(), 1u);
            ExpectNear(region->attackableCharacter[0]->GetTransform().WorldPosition(), spawnAt);
        }
        for (int i = 0; i < c.exits; ++i) {
            // Raised on the battle ground's area without moving the hero; each raise counts as one
            // exit, even with no return in between.
            battle->OnObjectRemove.Raise(*d.w.Hero().myInteractableObject);
        }
        std::vector<engine::Ref<AICharacterController>> all = region->attackableCharacter;
        // With exits one attacker is killed and the other left alive, so the attack cannot end
        // through an empty list.
        for (std::size_t i = 0; i < all.size() && i < (c.exits > 0 ? 1u : all.size()); ++i) {
            Kill(*all[i]);
        }
        d.StepSeconds(0.2);
        EXPECT_EQ(kills, c.kills);
        EXPECT_EQ(region->AttackEndCount() - endsBefore, c.ends);
        // The next case starts from a clean attack.
        for (const auto& attacker : region->attackableCharacter) {
            Kill(*attacker);
        }
        // The exits case is still under way here, so its flags are taken back by hand before the
        // next case starts.
        region->isLargeAttack = false;
        region->SetIsAttackRegion(false);
        // Lets time pass so that what this case set going does not reach the next one's counts.
        d.StepSeconds(3.5);
    }
}

TEST_F(RegionDefence, TheSuperCoinGivesOneUnitAtOnceAndItsCountAtPickupAndLandsAtTheRegion) {
    MakeRegion();
    auto army = Army(1);
    d.Step();
    // With no leader, the single attacker's death ends the attack at once and brings the reward.
    StartNormal(army, nullptr);
    // Read after the start and before the kill, so the later checks measure just what the win and
    // the pickup add.
    const int before = Stock(2);
    Kill(*army[0]);
    d.StepSeconds(0.2);
    EXPECT_EQ(Stock(2), before + 1) << "one unit at once";
    std::vector<DropItemPrefab*> coins = Coins();
    ASSERT_EQ(coins.size(), 1u);
    DropItemPrefab& coin = *coins[0];
    EXPECT_EQ(coin.dropResource, 2);
    EXPECT_EQ(coin.dropResourceCount, 4);
    // The coin needs time to travel, so its resting place is read after this wait.
    d.StepSeconds(1.2);
    // No navigation mesh in this world: no landing point is found near the hero.
    ExpectNear(coin.GetTransform().WorldPosition(), regionAt);

    // The area is told that the hero has entered, which is what a real approach would report.
    coin.interactableArea->OnObjectAdd.Raise(*d.w.Hero().myInteractableObject);
    // The unit given at once is not taken off the coin's worth, so the whole gain is 1 + 4 = 5.
    EXPECT_EQ(Stock(2), before + 1 + 4) << "worth dropCount at pickup";
}

} // namespace
} // namespace game_tests
