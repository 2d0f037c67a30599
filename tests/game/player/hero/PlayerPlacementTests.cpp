// The hero's placement and saving: where it stands after the first load with and without a saved
// point, when control comes, and the one-second save that waits for the first teleport and
// follows the nearest spawn point. (A restart over the same store is a scenario of the runner.)

#include "tests/support/game/HeroWorld.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/world/SceneController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_tests {
namespace {

// Steps a HeroWorld through loading and compares where and when the hero teleports with the save
// record. A test that needs a saved point stores it before the world starts. Teleports then
// listens from after the start, when the hero exists, but before the loading steps, so a placement
// at init is caught too. Times come from the world's own clock, and the save tests read the record
// back from the store.
constexpr const char* RecordKey = "PlayerPlayerData";

// Each teleport of the hero, with the game time it came at.
struct Teleports {
    explicit Teleports(HeroWorld& w) : world(w) {}
    // Records only teleports raised after this call. The handler captures this, so the struct has
    // to stay where it is while subscribed.
    void Follow() {
        subscription = world.Hero().OnTeleported.SubscribeScoped([this] {
            places.push_back({world.Now(), world.Hero().GetPosition()});
        });
    }
    struct Place {
        double time;
        glm::vec3 position;
    };
    HeroWorld& world;
    std::vector<Place> places;
    // Declared last so it is destroyed first: the handler is gone before the list it writes to.
    engine::ScopedSubscription subscription;
};

// Loads the record through the save system instead of asking the hero for its Data(), so the tests
// see what was really stored.
SavedPlayerData StoredRecord() {
    return SaveLoadSystem::Load<SavedPlayerData>(RecordKey);
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    EXPECT_LT(glm::distance(actual, expected), 1e-3f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST(HeroPlacement, WithoutASavedPointTheHeroWaitsUnderScriptedControlThenStandsOnTheNearestPoint) {
    HeroWorld w;
    w.Start({3.0f, 0.0f, -3.0f});
    Teleports teleports(w);
    teleports.Follow();
    // Stays at -1 if the event never comes; the difference below would then be the teleport time
    // plus 1, and the check against 1.0 would fail.
    double loadEnd = -1.0;
    // The subscription needs a name: an unnamed one would end with this statement and loadEnd
    // would never be set.
    auto ended = w.world.Controller().OnLocationLoadEndEvent.SubscribeScoped(
        [&](int) { loadEnd = w.Now(); });
    ASSERT_TRUE(w.world.StepUntilLoaded());
    EXPECT_FALSE(w.Hero().IsPlayerControl()) << "the hero starts under scripted control";
    EXPECT_FALSE(w.rig->move->IsWork());
    ASSERT_TRUE(w.StepUntil([&] { return !teleports.places.empty(); }, 3.0));
    ASSERT_EQ(teleports.places.size(), 1u) << "no saved point: no placement at init";
    // Also rules out a placement during loading, which would have ended the wait above at once
    // with an earlier time. The 0.02 s tolerance is slightly more than one frame at 60 a second.
    EXPECT_NEAR(teleports.places[0].time - loadEnd, 1.0, 0.02) << "1 s of real time after the end";
    ExpectNear(teleports.places[0].position, {0.0f, 0.0f, 0.0f}, "tile 201's spawn point");
    EXPECT_TRUE(w.Hero().IsPlayerControl());
    EXPECT_TRUE(w.rig->move->IsWork());
    EXPECT_TRUE(w.rig->mover->IsEnabled());
}

TEST(HeroPlacement, ASavedPointPlacesTheHeroTwoMetresAboveItAtInitThenOnTheNearestOpenPoint) {
    HeroWorld w;
    SavedPlayerData saved;
    // This is the point of tile 202, which is still closed here. It serves as the saved point at
    // init, yet the later search for the nearest point must pass over it and take (0, 0, 0).
    saved.playerSpawnPosition = {10.0f, 0.0f, 0.0f};
    saved.playerOutBasePosition = {7.0f, 8.0f, 9.0f};
    SaveLoadSystem::Save(RecordKey, saved);
    w.Start();
    Teleports teleports(w);
    teleports.Follow();
    ASSERT_TRUE(w.world.StepUntilLoaded());
    ASSERT_TRUE(w.StepUntil([&] { return teleports.places.size() >= 2; }, 3.0));
    ExpectNear(teleports.places[0].position, {10.0f, 2.0f, 0.0f}, "2 m above the saved point");
    ExpectNear(teleports.places[1].position, {0.0f, 0.0f, 0.0f},
               "tile 202 is closed: its point is not taken");
    EXPECT_EQ(w.Hero().Data().playerOutBasePosition, glm::vec3(7.0f, 8.0f, 9.0f))
        << "the base triggers' point is read with the record and kept";
}

TEST(HeroPlacement, AZeroSavedPointCountsAsNone) {
    HeroWorld w;
    // The key exists in the store, so the hero has to judge by the position in the record, not by
    // whether there is one.
    SaveLoadSystem::Save(RecordKey, SavedPlayerData{});
    w.Start();
    Teleports teleports(w);
    teleports.Follow();
    ASSERT_TRUE(w.world.StepUntilLoaded());
    EXPECT_TRUE(teleports.places.empty()) << "no teleport at init";
    ASSERT_TRUE(w.StepUntil([&] { return !teleports.places.empty(); }, 3.0));
    EXPECT_EQ(teleports.places.size(), 1u);
}

TEST(HeroSave, NothingIsSavedBeforeTheFirstTeleportThenTheNearestPointEverySecond) {
    HeroWorld w;
    w.Start({3.0f, 0.0f, -3.0f});
    Teleports teleports(w);
    teleports.Follow();
    ASSERT_TRUE(w.world.StepUntilLoaded());
    // Loading alone must not write a record: the hero has not been placed yet.
    EXPECT_FALSE(w.world.Store().HasKey(RecordKey));
    ASSERT_TRUE(w.StepUntil([&] { return !teleports.places.empty(); }, 3.0));
    const double teleported = teleports.places[0].time;
    ASSERT_TRUE(w.StepUntil([&] { return w.world.Store().HasKey(RecordKey); }, 2.0));
    EXPECT_NEAR(w.Now() - teleported, 1.0, 0.02) << "the first save 1 s after the first teleport";
    ExpectNear(StoredRecord().playerSpawnPosition, {0.0f, 0.0f, 0.0f}, "tile 201's point");
    EXPECT_TRUE(w.world.Store().HasKey("PlayerWeaponData")) << "the weapon record beside it";

    // Tile 202 opens and the hero walks over to it: the next save names its point.
    w.world.Controller().OpenTile(202);
    // At x = 9 the hero is 9 m from tile 201's point and 1 m from tile 202's, so the nearest one
    // changes, provided tile 202 is already open.
    w.Hero().TeleportPlayer({9.0f, 0.0f, 0.0f});
    // One full save period and a few frames more, so a save falls after the move.
    w.world.StepSeconds(1.05);
    ExpectNear(StoredRecord().playerSpawnPosition, {10.0f, 0.0f, 0.0f}, "tile 202's point");
}

TEST(HeroPlacement, EveryLaterLoadTakesControlAwayAndPlacesTheHeroASecondAfterItsEnd) {
    HeroWorld w;
    w.StartAndPlace();
    Teleports teleports(w);
    teleports.Follow();
    w.Hero().TeleportPlayer({3.0f, 0.0f, 0.0f});
    // Drops the teleport just made by hand, so that entry 0 below is the placement after the load.
    // The move itself puts the hero 3 m off the point it is expected to return to.
    teleports.places.clear();
    double loadEnd = -1.0;
    auto ended = w.world.Controller().OnLocationLoadEndEvent.SubscribeScoped(
        [&](int) { loadEnd = w.Now(); });
    w.world.Controller().LoadLocation(3);
    w.world.StepFrames(1);
    EXPECT_FALSE(w.Hero().IsPlayerControl()) << "no control while a location loads";
    EXPECT_FALSE(w.rig->move->IsWork());
    ASSERT_TRUE(w.StepUntil([&] { return loadEnd >= 0.0; }, 3.0));
    // The end of the load does not give control back by itself; that comes with the placement a
    // second later.
    EXPECT_FALSE(w.Hero().IsPlayerControl());
    ASSERT_TRUE(w.StepUntil([&] { return !teleports.places.empty(); }, 2.0));
    EXPECT_NEAR(teleports.places[0].time - loadEnd, 1.0, 0.02);
    ExpectNear(teleports.places[0].position, {0.0f, 0.0f, 0.0f}, "tile 301's spawn point");
    EXPECT_TRUE(w.Hero().IsPlayerControl());
    EXPECT_TRUE(w.rig->move->IsWork());
}

} // namespace
} // namespace game_tests
