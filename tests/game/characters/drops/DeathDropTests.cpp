// What a death leaves: the killer's loot at once (DeathDrop); the hero's loot with a drop item
// thrown near the body, after a real-time delay or when the world map next closes
// (DeathAnimateDrop), and where that item lands.

#include "tests/support/NavFloor.h"
#include "tests/support/game/DropRig.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "game/characters/drops/DeathAnimateDrop.h"
#include "game/characters/drops/DeathDrop.h"
#include "game/characters/drops/DropGenerator.h"
#include "game/foundation/hubs/UIController.h"
#include "game/map_travel/opening/MapContentUI.h"
#include "sdk/SdkSettings.h"
#include "sdk/ZellKit.h"
#include "sdk/ZellKitGameConfig.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace game_tests {
namespace {

// Kills bodies that carry a drop component and checks who gets the loot, when, and where the
// thrown item lands. DeathDrop pays the killer's own inventory at the kill; DeathAnimateDrop pays
// the hero and throws one item, after a real-time delay or when the map closes or goes away. The
// tests set a drop's fields, step a frame, then kill, and the waits add a frame or two so that a
// timer is past its edge. MapHeldDropTest extends the base fixture with a map and the remote
// switch that lets the map hold drops.
constexpr double Frame = 1.0 / 60.0;
// The hero stands 40 m from the bodies at the origin, whose items land no more than 2.5 m away
// from them.
const glm::vec3 Far{40.0f, 0.0f, 0.0f};

// Each row is a resource type and its weight. The count goes to a single drawn type, so Table(4,
// ...) with two rows yields 4 of one type and none of the other.
std::shared_ptr<DropTableData> Table(int count, std::vector<DropItemsChance> rows) {
    auto table = std::make_shared<DropTableData>();
    table->dropCount = count;
    table->dropItems = std::move(rows);
    return table;
}

// Members are built in the order they are declared and before the constructor's body: the rig
// comes first, then the hero and the template it makes, and the drop generator is registered last.
class DeathDropTest : public ::testing::Test {
protected:
    DeathDropTest() {
        Singleton::AddSingleton(engine::SceneObject::Create("Drops").Add<DropGenerator>());
        // A fixed seed makes the random draws the same on every run.
        engine::GameRandom().SetSeed(7);
    }

    // A character with hit points at `at`, killed by Kill.
    Damagable& Body(glm::vec3 at) {
        engine::SceneObject& body = engine::SceneObject::Create("Body");
        body.GetTransform().SetWorldPosition(at);
        Damagable& hp = body.Add<Damagable>();
        hp.Initialization(nullptr, 5, 10.0f, 10.0f, std::numeric_limits<float>::infinity(),
                          nullptr);
        return hp;
    }
    // Adds the drop to the body's own object and returns it, so a test can still change fields
    // before the frame that precedes the kill. Without changes the item falls 0.5 s after the
    // death, 1 to 2 m from the body, with a scatter of 0.5 m.
    DeathAnimateDrop& AnimateDrop(Damagable& hp, std::shared_ptr<DropTableData> table) {
        DeathAnimateDrop& drop = hp.Object().Add<DeathAnimateDrop>();
        drop.dropTable = std::move(table);
        drop.dropItemPrefab = engine::Ref<DropItemPrefab>(dropTemplate);
        drop.dropTimeout = 0.5f;
        drop.minMaxDropOffset = {1.0f, 2.0f};
        drop.dropSphereRadius = 0.5f;
        return drop;
    }
    // 100 damage against the 10 that Body sets up is always fatal. The killer is passed on because
    // DeathDrop pays whoever it is.
    static void Kill(Damagable& hp, engine::SceneObject* killer) {
        hp.Damage(killer, 100.0f, false);
    }
    // The drop items out in the world now.
    static std::vector<DropItemPrefab*> Items() { return engine::FindAllOfType<DropItemPrefab>(); }

    engine::LogCapture log;
    DropRig rig;
    engine::SceneObject& hero = rig.Character("Hero", Far, true);
    DropItemPrefab& dropTemplate = rig.DropTemplate();
};

TEST_F(DeathDropTest, OnlyAKillerWithAnInventoryOfItsOwnGetsTheDrawnLoot) {
    engine::SceneObject& trap = engine::SceneObject::Create("Trap");
    engine::SceneObject& parent = engine::SceneObject::Create("Gang");
    parent.Add<InventoryDataHolder>();
    // A child of the object that holds an inventory: the lookup must not climb to the parent,
    // whose count is checked after each kill.
    engine::SceneObject& member = engine::SceneObject::Create("Member", &parent.GetTransform());
    engine::SceneObject& looter = engine::SceneObject::Create("Looter");
    InventoryDataHolder& bag = looter.Add<InventoryDataHolder>();
    struct KillerCase {
        const char* name;
        engine::SceneObject* killer;
        int expected;
    };
    const std::vector<KillerCase> cases = {
        {"no killer", nullptr, 0},
        {"a killer without an inventory", &trap, 0},
        {"an inventory on a parent only", &member, 0},
        {"a killer with its own inventory", &looter, 3},
    };
    for (const KillerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Damagable& hp = Body({0.0f, 0.0f, 0.0f});
        DeathDrop& drop = hp.Object().Add<DeathDrop>();
        // The only row has all the weight, so the draw is certain: 3 of type 7.
        drop.dropTable = Table(3, {{7, 1.0f}});
        rig.world.StepFrames(1);
        // All cases share the looter's bag, so each one is measured by its gain and not by its
        // total.
        const int before = bag.GetResource(7);
        Kill(hp, c.killer);
        EXPECT_EQ(bag.GetResource(7) - before, c.expected);
        EXPECT_EQ(parent.Find<InventoryDataHolder>()->GetResource(7), 0);
    }
}

TEST_F(DeathDropTest, TheHeroGetsTheLootAtTheKillOrAtTheDropAndTheItemShowsTheSameType) {
    for (bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "immediate" : "at the drop");
        const int before1 = rig.HeroHas(1);
        const int before2 = rig.HeroHas(2);
        Damagable& hp = Body({0.0f, 0.0f, 0.0f});
        DeathAnimateDrop& drop = AnimateDrop(hp, Table(4, {{1, 1.0f}, {2, 1.0f}}));
        drop.dropImmediate = immediate;
        rig.world.StepFrames(1);
        Kill(hp, &hero);
        const int gained1 = rig.HeroHas(1) - before1;
        const int gained2 = rig.HeroHas(2) - before2;
        // Equal weights leave the drawn type open, so the sum is checked: all 4 at the kill, or
        // nothing until the item falls.
        EXPECT_EQ(gained1 + gained2, immediate ? 4 : 0);
        // The template exists already, so this also shows that Items doesn't count it.
        EXPECT_TRUE(Items().empty());

        rig.world.StepSeconds(0.5 + Frame);
        const std::vector<DropItemPrefab*> items = Items();
        ASSERT_EQ(items.size(), 1u);
        DropItemPrefab& item = *items[0];
        // From here the item tells which type was drawn; 3 - type is the other one, 2 for 1 and 1
        // for 2.
        const int type = item.dropResource;
        // In the immediate mode the loot was paid at the kill. A second draw or grant when the
        // item is thrown would break the match of types or the count of 4.
        EXPECT_EQ(rig.HeroHas(type) - (type == 1 ? before1 : before2), 4)
            << "the item shows the type the hero got, granted once";
        EXPECT_EQ(rig.HeroHas(3 - type) - (type == 1 ? before2 : before1), 0);
        EXPECT_EQ(item.dropResourceCount, 4);
        EXPECT_FALSE(item.interactableArea->Object().IsActiveSelf()) << "in the air";

        // The flight takes about a second, and the area that lets the item be collected is
        // switched on at its end.
        rig.world.StepSeconds(1.0 + Frame);
        EXPECT_TRUE(item.interactableArea->Object().IsActiveSelf()) << "collectable once landed";
        // The next mode expects exactly one item in the world, so this one is removed and a frame
        // is stepped.
        engine::Destroy(item.Object());
        engine::Destroy(hp.Object());
        rig.world.StepFrames(1);
    }
}

// The hit points raise their death events for every hit on a dead body (an attacker that goes on
// hitting its dead target): the body pays once, and again only after a hit found it alive.
TEST_F(DeathDropTest, TheBodyDropsOncePerLifeHoweverOftenItsCorpseIsHit) {
    Damagable& hp = Body({0.0f, 0.0f, 0.0f});
    DeathAnimateDrop& drop = AnimateDrop(hp, Table(2, {{1, 1.0f}}));
    drop.dropImmediate = true;
    rig.world.StepFrames(1);
    const int before = rig.HeroHas(1);
    Kill(hp, &hero);
    Kill(hp, &hero);
    // This hit names no killer, and the dead body must ignore it too: the gain stays at 2 instead
    // of 4 or 6.
    hp.Damage(1.0f, false);
    EXPECT_EQ(rig.HeroHas(1) - before, 2);
    rig.world.StepSeconds(0.5 + Frame);
    EXPECT_EQ(Items().size(), 1u) << "one item thrown";

    // Fills the hit points of the same body again. The next kill adds another 2, which makes 4
    // since the start.
    hp.Initialization(nullptr, 5, 10.0f, 10.0f, std::numeric_limits<float>::infinity(), nullptr);
    Kill(hp, &hero);
    EXPECT_EQ(rig.HeroHas(1) - before, 4) << "a new life drops again";
}

TEST_F(DeathDropTest, ASwitchedOffDropOrOneWithoutATemplateDropsNoItem) {
    Damagable& off = Body({0.0f, 0.0f, 0.0f});
    // The two bodies use types 1 and 2, so the hero's counts at the end tell which of them paid if
    // one did.
    AnimateDrop(off, Table(2, {{1, 1.0f}})).RemoveSubscribe();
    Damagable& bare = Body({0.0f, 0.0f, 0.0f});
    AnimateDrop(bare, Table(2, {{2, 1.0f}})).dropItemPrefab = engine::Ref<DropItemPrefab>();
    rig.world.StepFrames(1);
    Kill(off, &hero);
    Kill(bare, &hero);
    rig.world.StepSeconds(2.0);
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(rig.HeroHas(1), 0);
    EXPECT_EQ(rig.HeroHas(2), 0) << "no template, no drop step, nothing granted";
}

TEST_F(DeathDropTest, AnItemLandsOnTheNearestMeshWithinTheRingOrElseAtTheBody) {
    // The surface is made and two frames are stepped before any body dies, so the mesh is there
    // when a landing point is searched.
    test_support::MakeNavFloor(20.0f);
    rig.world.StepFrames(2);

    struct LandingCase {
        const char* name;
        glm::vec3 body;
        bool onMesh;
    };
    const std::vector<LandingCase> cases = {
        {"on the floor", {0.0f, 0.0f, 0.0f}, true},
        {"the mesh 100 m away and more", {0.0f, 0.0f, 150.0f}, false},
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Damagable& hp = Body(c.body);
        AnimateDrop(hp, Table(1, {{1, 1.0f}}));
        rig.world.StepFrames(1);
        Kill(hp, &hero);
        // 0.5 s of delay and 1 s of flight, with one extra frame for each of the two.
        rig.world.StepSeconds(1.5 + 2 * Frame);
        const std::vector<DropItemPrefab*> items = Items();
        ASSERT_EQ(items.size(), 1u);
        const glm::vec3 landed = items[0]->GetTransform().WorldPosition();
        if (c.onMesh) {
            // Measured on the ground plane only. The nearest landing is 1 - 0.5 = 0.5 m away and
            // the farthest 2 + 0.5 = 2.5 m; height is checked on its own.
            const float across = glm::distance(glm::vec2(landed.x, landed.z), glm::vec2(0.0f));
            EXPECT_GE(across, 0.5f - 1e-3f) << "offset 1 to 2 m, scattered by 0.5 m";
            EXPECT_LE(across, 2.5f + 1e-3f);
            EXPECT_NEAR(landed.y, 0.0f, 0.3f) << "on the floor's mesh";
        } else {
            // With no mesh in reach the offset and the scatter are dropped as well, and the item
            // lands exactly at the body.
            EXPECT_NEAR(glm::distance(landed, c.body), 0.0f, 1e-3f) << "at the body";
        }
        engine::Destroy(items[0]->Object());
        rig.world.StepFrames(1);
    }
}

// The map object is a member, so it exists before the constructor's body turns the switch on. The
// settings are configured before the kit starts, and two frames pass before the tests read the
// switch.
class MapHeldDropTest : public DeathDropTest {
protected:
    MapHeldDropTest() {
        sdk::SdkSettings settings;
        ZellKitGameConfig remote;
        remote.IsMapEnabled = 1;
        settings.remoteSettings = remote;
        sdk::Configure(settings);
        ZellKit::Start(ZellKitConfig{"testkey"});
        rig.world.StepFrames(2);
        subscription =
            rig.heroInventory->OnResourceAdd.SubscribeScoped([this](int type, int count) {
                // The second value is the hero's new total of that type, not the amount added.
                added.push_back({type, count});
            });
    }
    Damagable& HeldBody(int type, int count) {
        Damagable& hp = Body({0.0f, 0.0f, 0.0f});
        // Without the delay flag the drop goes to the map, if the switch is on and a map is
        // listening.
        AnimateDrop(hp, Table(count, {{type, 1.0f}})).dropWithDelay = false;
        return hp;
    }

    MapContentUI& map = engine::SceneObject::Create("Map").Add<MapContentUI>();
    std::vector<std::pair<int, int>> added;
    // Declared after the list it fills, so it is destroyed first and its handler can't write to a
    // list that is gone.
    engine::ScopedSubscription subscription;
};

TEST_F(MapHeldDropTest, EveryKillBeforeTheMapClosesDropsInKillOrderAndOnlyOnce) {
    ASSERT_EQ(ZellKit::gameConfig().IsMapEnabled, 1);
    std::vector<Damagable*> bodies = {&HeldBody(1, 1), &HeldBody(2, 2), &HeldBody(1, 3)};
    rig.world.StepFrames(1);
    for (Damagable* hp : bodies) {
        Kill(*hp, &hero);
    }
    // Four times the 0.5 s delay, so a drop that had started its timer anyway would have fallen.
    rig.world.StepSeconds(2.0);
    EXPECT_TRUE(added.empty()) << "held by the map, not dropped after the delay";
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(map.HeldDropCount(), 3u);

    // All three drops run inside this call, with no step before the checks. The last kill brings 3
    // of type 1 on top of 1, hence the total of 4.
    map.CloseButtonPressed();
    // (type, the hero's new count): 1 of type 1, 2 of type 2, then 3 more of type 1.
    const std::vector<std::pair<int, int>> inOrder = {{1, 1}, {2, 2}, {1, 4}};
    EXPECT_EQ(added, inOrder);
    EXPECT_EQ(Items().size(), 3u);
    EXPECT_EQ(map.HeldDropCount(), 0u);

    map.CloseButtonPressed();
    EXPECT_EQ(added, inOrder) << "a second close runs nothing again";
    EXPECT_EQ(Items().size(), 3u);

    // The remote switch is read at each death: off, the delay applies again.
    ZellKit::gameConfig().IsMapEnabled = 0;
    Damagable& later = HeldBody(2, 5);
    rig.world.StepFrames(1);
    Kill(later, &hero);
    EXPECT_EQ(map.HeldDropCount(), 0u);
    rig.world.StepSeconds(0.5 + Frame);
    ASSERT_EQ(added.size(), 4u);
    // The fourth entry: 5 more of type 2 on top of the 2 from the first close.
    EXPECT_EQ(added.back(), std::make_pair(2, 7));
}

TEST_F(MapHeldDropTest, WithoutAMapListeningTheDropFallsBackToTheDelay) {
    engine::Destroy(map.Object());
    // The frame completes the map's removal before the body dies, so nothing listens at the death.
    // The switch is still on, and the drop falls back to its own 0.5 s.
    rig.world.StepFrames(1);
    Damagable& hp = HeldBody(1, 2);
    rig.world.StepFrames(1);
    Kill(hp, &hero);
    rig.world.StepSeconds(0.5 + Frame);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0], std::make_pair(1, 2));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no world map to hold the drop"));
}

// A scene or location change takes the map screen away while it holds kills' drops: their loot
// still reaches the hero and their items still fall, at once rather than at a close that will
// never come.
TEST_F(MapHeldDropTest, HeldDropsDropWhenTheMapGoesAwayBeforeAClose) {
    std::vector<Damagable*> bodies = {&HeldBody(1, 2), &HeldBody(2, 3)};
    rig.world.StepFrames(1);
    for (Damagable* hp : bodies) {
        Kill(*hp, &hero);
    }
    ASSERT_EQ(map.HeldDropCount(), 2u);
    engine::Destroy(map.Object());
    // One frame is enough for the map's removal to release both drops.
    rig.world.StepFrames(1);
    const std::vector<std::pair<int, int>> inOrder = {{1, 2}, {2, 3}};
    EXPECT_EQ(added, inOrder) << "the held loot, in kill order, once";
    EXPECT_EQ(Items().size(), 2u);
    // Waits past the delay to show that a released drop has no timer left that would pay again.
    rig.world.StepSeconds(2.0);
    EXPECT_EQ(added, inOrder);
    EXPECT_EQ(rig.HeroHas(1), 2);
    EXPECT_EQ(rig.HeroHas(2), 3);
}

// The game paused (time scale 0): the drop still falls dropTimeout seconds of real time after the
// death. Frames are stepped, not seconds: no game time passes while paused.
TEST_F(DeathDropTest, ThePauseDoesNotHoldTheDelayedDropBack) {
    Damagable& hp = Body({0.0f, 0.0f, 0.0f});
    AnimateDrop(hp, Table(2, {{1, 1.0f}}));
    rig.world.StepFrames(1);
    Kill(hp, &hero);
    // Paused only after the kill, so the delay is already running when game time stops.
    engine::GameClock().SetTimeScale(0.0f);
    // 27 / 60 = 0.45 s is just short of the 0.5 s delay; the next 4 frames make 31 / 60, about
    // 0.517 s, just past it.
    rig.world.StepFrames(27); // 0.45 s of real time
    EXPECT_EQ(rig.HeroHas(1), 0) << "not before dropTimeout";
    rig.world.StepFrames(4); // 0.517 s
    engine::GameClock().SetTimeScale(1.0f);
    EXPECT_EQ(rig.HeroHas(1), 2);
    EXPECT_EQ(Items().size(), 1u);
}

} // namespace
} // namespace game_tests
