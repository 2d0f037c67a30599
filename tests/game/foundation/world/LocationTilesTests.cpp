// Locations and tiles: restoring opened tiles at a load, opening tiles in play, the tile list of
// the world map, build scene names, and the choice of the player's spawn point.

#include "tests/support/game/LocationTestWorld.h"
#include "tests/support/game/RealServices.h"
#include "tests/support/game/TestTrashCan.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/foundation/build/LocationBuilder.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/world/LocationData.h"
#include "game/foundation/world/TileController.h"
#include "game/interaction/trash/TrashCan.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/hero/PlayerSpawnPointMarker.h"

#include <gtest/gtest.h>

namespace location_tests {
namespace {

// The tests begin in location 2, where tile 201 is open from the start and 202 is closed, and some
// go on to location 3 with tile 301.
class LocationTilesTest : public ::testing::Test {
protected:
    // The start tile is opened and reported during the load, so tests that need a reporter in
    // place make these two calls themselves and register it in between. A failed assertion here
    // leaves this helper, not the calling test.
    void LoadFirstLocation() {
        world.LoadMain();
        ASSERT_TRUE(world.StepUntilLoaded());
    }
    // Looked up anew on each call, so it follows a change of location. Valid only while a location
    // is loaded.
    LocationController& Location() { return *world.Controller().CurLocationController(); }
    // The result of the search is not checked: the key must belong to the current location.
    TileController& Tile(int key) { return *Location().AllLocationTiles().Find(key)->Get(); }
    // The local scale of the tile's first piece (authored at 2).
    float WallScale(int key) {
        auto* part = Tile(key).Object().FindInChildren<AnimationBuilderPart>(true);
        return part->GetTransform().LocalScale().x;
    }
    bool GroundEnabled(int key) {
        return Tile(key).Object().FindInChildren<engine::Collider>(true)->IsEnabled();
    }
    // A character with a marker and a small collider at a point.
    CharacterInteractableObjectMarker& AddCharacter(glm::vec3 at, int band) {
        // The radius of 0.5 adds to the character's reach, which the distance cases of the spawn
        // test count on.
        engine::SceneObject& object = engine::SceneObject::Create("Character");
        object.GetTransform().SetWorldPosition(at);
        auto& collider = object.Add<engine::Collider>();
        collider.SetShape(engine::ColliderShape::Sphere);
        collider.SetRadius(0.5f);
        auto& marker = object.Add<CharacterInteractableObjectMarker>();
        marker.SetBandType(band);
        return marker;
    }

    LocationTestWorld world;
};

TEST_F(LocationTilesTest, ALoadedLocationShowsOpenTilesAndHidesClosedOnes) {
    LoadFirstLocation();

    EXPECT_TRUE(Tile(201).isOpenedLocation());
    EXPECT_FLOAT_EQ(WallScale(201), 2.0f);
    EXPECT_TRUE(GroundEnabled(201));
    EXPECT_FALSE(Tile(202).isOpenedLocation());
    // A closed tile's piece is shrunk to about 0.001, not to zero, and its ground collider is off.
    EXPECT_FLOAT_EQ(WallScale(202), 1.0f / 999.0f);
    EXPECT_FALSE(GroundEnabled(202));
    // The start tile is saved by the first load itself, without a call to open it.
    EXPECT_EQ(world.Stored("Loc_A-201"), R"({"isOpenedLocation":true})");
    EXPECT_EQ(world.Stored("Loc_A-202"), "") << "a closed tile writes nothing";
    EXPECT_TRUE(engine::Haptics::Played().empty()) << "restoring is not opening";
}

TEST_F(LocationTilesTest, AStartTileReportsItsOpeningOnlyOnTheFirstVisit) {
    world.LoadMain();
    // Started before the load finishes; later, the report of tile 201 would already have been
    // missed.
    world.StartAnalytics();
    ASSERT_TRUE(world.StepUntilLoaded());
    EXPECT_EQ(game_tests::TileStartReports(), (std::vector<int>{201}));

    world.Controller().LoadLocation(3);
    ASSERT_TRUE(world.StepUntilLoaded());
    world.Controller().LoadLocation(2);
    ASSERT_TRUE(world.StepUntilLoaded());

    // 201 and 301 each come from the first visit to their location. The return to location 2 finds
    // 201 saved as open and adds nothing.
    EXPECT_EQ(game_tests::TileStartReports(), (std::vector<int>{201, 301}))
        << "a later visit reports nothing";
}

TEST_F(LocationTilesTest, AStartTileIsSavedAndShownBeforeItsReport) {
    // A reporter without the tile names: its report of the start tile cannot name it.
    world.LoadMain();
    // Registered before the load steps run, so the start tile's report goes through this bare
    // controller.
    Singleton::AddSingleton(
        engine::SceneObject::Create("AnalyticsController").Add<AnalyticsController>());
    ASSERT_TRUE(world.StepUntilLoaded());
    EXPECT_EQ(world.Stored("Loc_A-201"), R"({"isOpenedLocation":true})");
    EXPECT_TRUE(Tile(201).isOpenedLocation());
    EXPECT_FLOAT_EQ(WallScale(201), 2.0f);
    ASSERT_FALSE(sdk::AnalyticsCalls().empty());
    // The assertion above protects back(), which must not be called on an empty list. The report
    // is the latest call recorded.
    const sdk::AnalyticsCall& report = sdk::AnalyticsCalls().back();
    EXPECT_EQ(report.operation, "trackLevelStarted");
    EXPECT_EQ(engine::Json::parse(report.parameters).at(0), "") << "reported without its name";
}

TEST_F(LocationTilesTest, ATileOpenedInPlayStaysOpenAfterAReloadWithoutAnimation) {
    LoadFirstLocation();
    // Created after the first load, so that load's events are not in the trail.
    EventTrail trail(world.Controller());

    world.Controller().OpenTile(202);

    EXPECT_TRUE(Tile(202).isOpenedLocation());
    // No frame has run since OpenTile, so the state is already open while the pieces are still
    // small.
    EXPECT_LT(WallScale(202), 1.0f) << "opened in play, the tile builds over the next frames";
    world.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(WallScale(202), 2.0f);
    EXPECT_TRUE(GroundEnabled(202));
    EXPECT_EQ(world.Stored("Loc_A-202"), R"({"isOpenedLocation":true})");
    EXPECT_EQ(trail.lines, (std::vector<std::string>{"opened 202"}));
    ASSERT_EQ(engine::Haptics::Played().size(), 1u);
    EXPECT_EQ(engine::Haptics::Played()[0].impulse, engine::HapticImpulse::Success);

    world.Controller().LoadLocation(3);
    ASSERT_TRUE(world.StepUntilLoaded());
    world.Controller().LoadLocation(2);
    ASSERT_TRUE(world.StepUntilLoaded());

    EXPECT_TRUE(Tile(202).isOpenedLocation());
    EXPECT_FLOAT_EQ(WallScale(202), 2.0f);
    // The exact list checked before the reload held no "tile 202" line, so the one counted here
    // comes from the reload, which announces an open tile differently from an opening in play.
    EXPECT_EQ(std::count(trail.lines.begin(), trail.lines.end(), "tile 202"), 1)
        << "shown open at the load, not opened again";
    // A history and not a set: 201 from the first load, 202 opened in play, 301 from location 3,
    // then 201 and 202 again on the return.
    EXPECT_EQ(world.Controller().OpenedTiles(), (std::vector<int>{201, 202, 301, 201, 202}));
    // Still the one haptic from the opening in play; the reload added none.
    EXPECT_EQ(engine::Haptics::Played().size(), 1u);
}

TEST_F(LocationTilesTest, OpenTileReopensAnOpenTileWhileCheckAndOpenTileLeavesIt) {
    LoadFirstLocation();
    // Started after the load and then cleared, so nothing from the start tile's own opening is
    // counted below.
    world.StartAnalytics();
    sdk::ClearAnalytics();
    sdk::ClearAdCalls();
    EventTrail trail(world.Controller());

    world.Controller().CheckAndOpenTile(201);
    EXPECT_TRUE(trail.lines.empty());
    EXPECT_TRUE(game_tests::TileStartReports().empty());

    // OpenTile does not look at the tile's state, so the open tile 201 raises its event and its
    // report once more. CheckAndOpenTile acts on 202 because that one is still closed.
    world.Controller().OpenTile(201);
    world.Controller().CheckAndOpenTile(202);

    EXPECT_EQ(trail.lines, (std::vector<std::string>{"opened 201", "opened 202"}));
    EXPECT_EQ(game_tests::TileStartReports(), (std::vector<int>{201, 202}));
    EXPECT_EQ(game_tests::InterstitialsShown(),
              (std::vector<std::string>{"ad_interstitial_tile_open"}))
        << "only the blocker's payment offers an interstitial";
    // The first 201 was recorded by the load and the second by the reopening: duplicates are kept.
    EXPECT_EQ(world.Controller().OpenedTiles(), (std::vector<int>{201, 201, 202}));
}

TEST(TilesSaver, ReadsNothingUntilSavedThenTheSavedList) {
    game_tests::GameTestWorld world;
    engine::SceneObject& holder = engine::SceneObject::Create("Tiles");
    auto& saver = holder.Add<TilesSaver>();

    // No value means that nothing was ever saved, which differs from a saved empty list, checked
    // at the end.
    EXPECT_FALSE(saver.GetOpenedTiles().has_value());
    saver.SaveTiles({201, 202, 301});

    // Fixes the key and the JSON shape in the store; changing either would make lists saved
    // earlier unreadable.
    EXPECT_EQ(world.Store().GetString("allOpenedTiles"), R"({"tiles":[201,202,301]})");
    ASSERT_TRUE(saver.GetOpenedTiles().has_value());
    EXPECT_EQ(*saver.GetOpenedTiles(), (std::vector<int>{201, 202, 301}));
    saver.SaveTiles({});
    EXPECT_EQ(saver.GetOpenedTiles(), std::optional<std::vector<int>>(std::vector<int>{}));
}

TEST(SceneUtils, MatchesBuildSceneFileNamesInAnyLetterCase) {
    const std::vector<std::string> paths = {"scenes/Loc_A.scene.json", "Assets/Old/Town.v2.scene",
                                            "Plain"};
    struct Case {
        std::string name;
        bool exists;
    };
    // The name is compared with the last path part, without its scene ending. "Loc_A.scene.json"
    // gives "Loc_A", so cutting just ".json" would wrongly match "Loc_A.scene". "Town.v2.scene"
    // gives "Town.v2", so cutting at the first dot would wrongly match "Town". Folder names do not
    // count.
    for (const Case& c : std::vector<Case>{{"Loc_A", true},
                                           {"loc_a", true},
                                           {"LOC_A", true},
                                           {"Town.v2", true},
                                           {"Town", false},
                                           {"Plain", true},
                                           {"scenes", false},
                                           {"", false},
                                           {"Loc_A.scene", false}}) {
        EXPECT_EQ(SceneUtils::DoesSceneExist(c.name, paths), c.exists) << c.name;
    }
}

TEST_F(LocationTilesTest, TheSpawnPointAvoidsHostileCharactersNearIt) {
    LoadFirstLocation();
    world.Controller().OpenTile(202); // spawn points at x 0 (201) and x 10 (202)
    engine::SceneObject& heroObject = engine::SceneObject::Create("Hero");
    heroObject.Add<PlayerController>();
    auto& heroMarker = heroObject.Add<CharacterInteractableObjectMarker>();
    // The hero gets band 2, which the table below treats as hostile, and stands by default at the
    // origin, right on the nearest point. It must therefore be left out for being the hero, not
    // for its band or distance.
    heroMarker.SetBandType(2);
    heroObject.Add<engine::Collider>().SetShape(engine::ColliderShape::Sphere);

    const glm::vec3 near201(1, 0, 0);
    // The second argument turns the avoidance on; with false the plain nearest point is returned.
    EXPECT_EQ(world.Controller().GetClosestPlayerSpawnPoint(near201, false), glm::vec3(0, 0, 0));
    EXPECT_EQ(world.Controller().GetClosestPlayerSpawnPoint(near201, true), glm::vec3(0, 0, 0))
        << "the hero's own marker does not count";

    struct Case {
        std::string name;
        int band;
        bool interactable;
        glm::vec3 expected;
    };
    // The enemy at x = -3 is 3 units from the point at 0 and 13 from the one at 10, so it can
    // spoil only the first. Band 3 is hostile too, as the later cases show, so the third row is
    // spared by its interactable flag alone.
    const std::vector<Case> table = {
        {"a hostile band near the nearest point", 2, true, {10, 0, 0}},
        {"a band the gang table does not list", 7, true, {0, 0, 0}},
        {"a hostile character that cannot be interacted with", 3, false, {0, 0, 0}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        CharacterInteractableObjectMarker& enemy = AddCharacter({-3, 0, 0}, c.band);
        enemy.SetInteractabe(c.interactable);
        EXPECT_EQ(world.Controller().GetClosestPlayerSpawnPoint(near201, true), c.expected);
        EXPECT_EQ(world.Controller().GetClosestPlayerSpawnPoint(near201, false), glm::vec3(0));
        // The frame after the removal lets the character disappear before the next row searches
        // again.
        engine::Destroy(enemy.Object());
        world.StepFrames(1);
    }

    CharacterInteractableObjectMarker& near0 = AddCharacter({-3, 0, 0}, 2);
    AddCharacter({12, 0, 0}, 3);
    // Both points are now spoiled, by enemies 3 units from x = 0 and 2 units from x = 10. The
    // choice falls back to plain distance: 0 when asked from x = 1, 10 when asked from x = 11.
    EXPECT_EQ(world.Controller().GetClosestPlayerSpawnPoint(near201, true), glm::vec3(0, 0, 0))
        << "every point has enemies: the nearest after all";
    EXPECT_EQ(world.Controller().GetClosestPlayerSpawnPoint({11, 0, 0}, true), glm::vec3(10, 0, 0));

    // A character whose collider reaches within 7.5 units counts: its sphere (radius 0.5) at
    // 7.9 units touches the query, at 8.1 units it does not.
    engine::Destroy(near0.Object());
    world.StepFrames(1);
    // The enemy at x = 12 remains, so the point at 10 is passed over although it is 1 unit away.
    EXPECT_EQ(world.Controller().GetClosestPlayerSpawnPoint({11, 0, 0}, true), glm::vec3(0, 0, 0));
    // 8.1 - 0.5 = 7.6 is beyond the 7.5 reach: the point at 0 stays free and is chosen.
    CharacterInteractableObjectMarker& edge = AddCharacter({-8.1f, 0, 0}, 2);
    EXPECT_EQ(world.Controller().GetClosestPlayerSpawnPoint({11, 0, 0}, true), glm::vec3(0, 0, 0));
    engine::Destroy(edge.Object());
    world.StepFrames(1);
    // 7.9 - 0.5 = 7.4 is within reach, so both points are spoiled and the nearest, 10, wins again.
    // The answer moving from 0 to 10 is what reveals the limit.
    AddCharacter({-7.9f, 0, 0}, 2);
    EXPECT_EQ(world.Controller().GetClosestPlayerSpawnPoint({11, 0, 0}, true), glm::vec3(10, 0, 0));
}

TEST_F(LocationTilesTest, ARegionAttackOnThisLocationSpawnsAtTheAttackTile) {
    LoadFirstLocation();
    world.Controller().OpenTile(202);
    struct Case {
        std::string name;
        bool attacking;
        int location;
        glm::vec3 expected;
    };
    // From x = -50 the nearest point is always the one at 0, so a result of 10 can come only from
    // the attack tile. The attack must be running and its location must be the loaded one.
    const std::vector<Case> table = {
        {"an attack here: the attack tile, wherever the hero is", true, 2, {10, 0, 0}},
        {"an attack elsewhere: the nearest", true, 3, {0, 0, 0}},
        {"no attack: the nearest", false, 2, {0, 0, 0}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        world.Attack().isAttacking = c.attacking;
        world.Attack().CurAttackRegion = {1, c.location};
        EXPECT_EQ(world.Controller().GetClosestPlayerSpawnPoint({-50, 0, 0}, false), c.expected);
    }
}

TEST_F(LocationTilesTest, SpawnFallbacksWithoutASpawnPoint) {
    LoadFirstLocation();
    // The attack tile and the teleport tile point at tiles without a usable spawn point.
    Location().regionAttackSpawnTile = &Tile(203);
    Location().mapTeleportTile = &Tile(203);
    world.Attack().isAttacking = true;
    world.Attack().CurAttackRegion = {1, 2};

    // Tile 202 was not opened in this test, so its point at x = 10 is no candidate, though it is
    // nearer to 30.
    EXPECT_EQ(world.Controller().GetClosestPlayerSpawnPoint({30, 0, 0}, false), glm::vec3(0))
        << "the normal choice: only tile 201 is open with a spawn point";
    // The teleport tile has no usable spawn point, so this also falls back to tile 201. The call
    // below gets the same position directly, with 201 as the teleport tile.
    EXPECT_EQ(world.Controller().GetStartLocTilePos(), glm::vec3(0));
    world.Attack().isAttacking = false;
    Location().mapTeleportTile = &Tile(201);
    EXPECT_EQ(world.Controller().GetStartLocTilePos(), glm::vec3(0));

    // No open tile with a spawn point at all: ten units above the asked position.
    world.Controller().LoadLocation(3);
    ASSERT_TRUE(world.StepUntilLoaded());
    // Removes the spawn point alone: tile 301 stays open, which shows that an open tile is not
    // enough.
    engine::Destroy(Tile(301).PlayerSpawnPoint()->Object());
    world.StepFrames(1);
    // The asked height of 1 plus 10 gives 11, with x and z unchanged.
    EXPECT_EQ(world.Controller().GetClosestPlayerSpawnPoint({1, 1, 1}, true), glm::vec3(1, 11, 1));
}

} // namespace
} // namespace location_tests

namespace location_tests {
namespace {

class NearestResourceTest : public LocationTilesTest {
protected:
    // A trash can at a point whose drop table's first row gives `resource`.
    InteractableObjectMarkerBase& AddCan(glm::vec3 at, int resource, const char* layer) {
        // The second row differs from the first by 100, so the number returned tells which row was
        // read: 2 for the first row, 102 for the second.
        return game_tests::AddTestTrashCan(at, engine::Layers::IndexOf(layer),
                                           {resource, resource + 100});
    }
};

TEST_F(NearestResourceTest, GivesTheFirstDropOfTheUsableCanNearestToTheHero) {
    LoadFirstLocation();
    engine::SceneObject& hero = engine::SceneObject::Create("Hero");
    hero.GetTransform().SetWorldPosition({15, 0, 0});
    hero.Add<PlayerController>();
    // Zero stands for no can found, so the cans below use numbers from 1 up.
    EXPECT_EQ(world.Controller().GetNearestResources({0, 0, 0}), 0) << "no can near";

    AddCan({-5, 0, 0}, 1, "NoIncludeInNavMesh");
    InteractableObjectMarkerBase& nearHero = AddCan({10, 0, 0}, 2, "NoIncludeInNavMesh");
    AddCan({14, 0, 0}, 3, "Default");            // not on the searched layer
    AddCan({25, 0, 0}, 4, "NoIncludeInNavMesh"); // beyond 20 units of the asked point

    // Two cans qualify: x = -5 is 5 units from the asked point and 20 from the hero, x = 10 is 10
    // and 5. Choosing by the asked point would give 1. The can at 14 is nearest to the hero but on
    // another layer.
    EXPECT_EQ(world.Controller().GetNearestResources({0, 0, 0}), 2)
        << "nearest to the hero, not to the asked point";
    // A can that cannot be used is skipped and the next one is taken. The can at x = -5 still
    // qualifies 20 units from the hero, because the search range is measured from the asked point.
    nearHero.SetInteractabe(false);
    EXPECT_EQ(world.Controller().GetNearestResources({0, 0, 0}), 1);
}

} // namespace
} // namespace location_tests
