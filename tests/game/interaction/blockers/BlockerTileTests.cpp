// Blockers and tiles: two blockers guarding one tile, a blocker loaded open (deactivated,
// OnOpended, its tiles re-checked a second later without the tile interstitial), the camera's
// look at the new area while the hero pays, and the build drop of the pieces.

#include "tests/game/interaction/blockers/BlockerWorld.h"

#include "game/interaction/blockers/BlockerVariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace blocker_tests {
namespace {

using Camera = CameraStateBase::CameraStates;

// Compares whole lines, so a trail line that merely contains the text does not count. The cast to
// int lets the result be compared with plain int literals.
int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST(BlockerTiles, PayingOneOfTwoBlockersOfATileOpensTheOtherThroughTheTileOpening) {
    BlockerWorld world;
    // Both blockers name tile 202. MakeLoaded runs 0.2 s for each, so their records are read
    // before the trail and the log capture begin. The hero holds 5 and the second costs 50, so
    // payment cannot explain the second one opening.
    auto& first = world.MakeLoaded<CharacterBlocker>({"first", Cost({{1, 2}}), 202});
    auto& second = world.MakeLoaded<CharacterBlocker>({"second", Cost({{1, 50}}), 202});
    BlockerEvents firstEvents(first);
    BlockerEvents secondEvents(second);
    location_tests::EventTrail trail(world.w.world.Controller());
    world.Inventory().AddResource(1, 5);
    engine::LogCapture log;

    world.Enter(first);
    world.StepSeconds(1.0);

    EXPECT_EQ(log.Count(engine::LogLevel::Info, "blocker 'Blocker first': opens tile 202"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Info,
                        "blocker 'Blocker second': tile 202 was opened by another, it opens too"),
              1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "blocker 'Blocker second': opens tile"), 0u)
        << "the second opens no tile itself";
    EXPECT_TRUE(first.IsUnlocked());
    EXPECT_TRUE(world.TileOpen(202));
    EXPECT_EQ(Count(trail.lines, "opened 202"), 1);
    EXPECT_EQ(game_tests::TileStartReports(), (std::vector<int>{202}));
    EXPECT_EQ(game_tests::InterstitialsShown(),
              (std::vector<std::string>{"ad_interstitial_tile_open"}));
    EXPECT_TRUE(second.IsUnlocked()) << "its tile was opened by the other blocker";
    EXPECT_EQ(secondEvents.unlocked, 1);
    EXPECT_EQ(secondEvents.opened, 1);
    EXPECT_FALSE(second.interactableArea.Get()->isWork) << "its opening ran: the area is gone";
    // Nothing was paid into the second blocker, and its record below holds no paid resources
    // either.
    EXPECT_EQ(second.Paid(1), 0);
    EXPECT_EQ(world.Stored(BlockerWorld::Record("second")),
              R"({"isOpen":true,"addedResource":[]})");
    EXPECT_EQ(firstEvents.unlocked, 1);
    // 5 minus the first blocker's price of 2 leaves 3, so the second took nothing from the hero.
    EXPECT_EQ(world.Inventory().GetResource(1), 3);
}

TEST(BlockerTiles, ABlockerLoadedOpenIsSwitchedOffAndReopensItsLostTilesASecondLater) {
    BlockerWorld world;
    // The record has to be in the store before the blocker is made, because it is read 0.1 s after
    // the start.
    world.w.world.Store().SetString(BlockerWorld::Record("loaded"),
                                    R"({"isOpen":true,"addedResource":[]})");
    // Make is used instead of MakeLoaded, which would run 0.2 s and raise the loading events
    // before the counters are attached. Tile 201 is already open in this world, while 202 and 203
    // are closed.
    auto& blocker = world.Make<CharacterBlocker>({"loaded", Cost({{1, 2}}), 202, {203, 201}});
    BlockerEvents events(blocker);
    location_tests::EventTrail trail(world.w.world.Controller());

    world.StepSeconds(0.2);
    EXPECT_FALSE(blocker.Object().IsActiveSelf());
    EXPECT_TRUE(blocker.IsUnlocked());
    EXPECT_EQ(events.opened, 1);
    EXPECT_EQ(events.loadingEnd, 1);
    EXPECT_EQ(events.unlocked, 0) << "loaded open is no opening";
    // This brings the time to 1.0 s. The record was read at about 0.1 s, so the re-check is due at
    // about 1.1 s, and the next 0.3 s carry the test past it.
    world.StepSeconds(0.8);
    EXPECT_FALSE(world.TileOpen(202)) << "not before a second has passed";

    world.StepSeconds(0.3);
    EXPECT_TRUE(world.TileOpen(202));
    EXPECT_TRUE(world.TileOpen(203));
    // The order matters here: the blocker's own tile comes first, then the additional ones as
    // listed.
    EXPECT_EQ(trail.lines, (std::vector<std::string>{"opened 202", "opened 203"}))
        << "the open tile 201 is skipped";
    EXPECT_TRUE(game_tests::InterstitialsShown().empty()) << "a re-check offers no interstitial";
    EXPECT_EQ(events.unlocked, 0);
    EXPECT_EQ(world.Stored(BlockerWorld::Record("loaded")),
              R"({"isOpen":true,"addedResource":[]})");
}

TEST(BlockerTiles, TheCameraLooksAtTheNewAreaWhileTheHeroPaysATileOpeningBlocker) {
    BlockerWorld world;
    // Both cost 50 and the hero has nothing yet, so entering opens neither and the camera can be
    // checked while the blocker stays closed.
    auto& opener = world.MakeLoaded<CharacterBlocker>({"opener", Cost({{1, 50}}), 202});
    auto& plain = world.MakeLoaded<CharacterBlocker>({"plain", Cost({{1, 50}})});

    world.Enter(plain);
    world.Step();
    EXPECT_EQ(world.w.camera->CurStateKey(), Camera::PlayerFollow) << "no tile, no look";
    world.Leave(plain);

    world.Enter(opener);
    world.Step();
    EXPECT_EQ(world.w.camera->CurStateKey(), Camera::LookToNewArea);
    world.Leave(opener);
    world.Step();
    EXPECT_EQ(world.w.camera->CurStateKey(), Camera::PlayerFollow);

    // Exactly the price. The hero left the area above, so he has to enter again for the payment to
    // start, and the 4 s cover the payment, the opening and the camera's way back.
    world.Inventory().AddResource(1, 50);
    world.Enter(opener);
    world.StepSeconds(4.0);
    ASSERT_TRUE(opener.IsUnlocked());
    EXPECT_EQ(world.w.camera->CurStateKey(), Camera::PlayerFollow)
        << "back to the hero 0.1 s after the opening";
}

TEST(BlockerBuild, TheDropPlacesEveryPieceLowestFirstWhenTheCountIsNoMultipleOfTheGroup) {
    BlockerWorld world;
    // 7 pieces over 0.03 s: 3 per group (0.016 / (0.03 / 7) = 3.7), two groups and one piece over.
    auto& blocker = world.Make<CharacterBlocker>(
        {"build", Cost({{1, 5}})}, [](CharacterBlocker& b) { b.animationTime = 0.03f; }, 7);
    // The load is finished first, so the positions taken below are the pieces' resting places,
    // before any drop has moved them.
    world.StepSeconds(0.2);
    std::vector<engine::Transform*> pieces;
    for (const auto& piece : blocker.moveRenderers) {
        pieces.push_back(&piece.Get()->GetTransform());
    }
    std::vector<glm::vec3> places;
    for (engine::Transform* piece : pieces) {
        places.push_back(piece->WorldPosition());
    }

    // Hiding the pieces sets their scale to zero and stops the area, which gives BuildPart a known
    // starting state.
    blocker.DestroyPartImmediatly();
    for (engine::Transform* piece : pieces) {
        EXPECT_EQ(piece->LocalScale(), glm::vec3(0.0f));
    }
    EXPECT_FALSE(blocker.interactableArea.Get()->isWork);

    engine::RoutineHandle build = blocker.BuildPart();
    // Listed highest first: the three lowest (the last three listed) land in the first step.
    int placed = 0;
    // No frame has run since BuildPart was called, so the first group must be placed inside the
    // call itself.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Make puts piece i at height 7 - i, so pieces 4, 5 and 6 stand at 3, 2 and 1 m and form
        // the lowest group.
        const bool inFirstGroup = i >= 4;
        EXPECT_EQ(pieces[i]->LocalScale() == glm::vec3(2.0f), inFirstGroup) << "piece " << i;
        placed += pieces[i]->LocalScale() == glm::vec3(2.0f) ? 1 : 0;
    }
    EXPECT_EQ(placed, 3);
    // Piece 6 rests at 1 m, so right after the call it is expected at about 101 m.
    EXPECT_NEAR(pieces[6]->WorldPosition().y, places[6].y + 100.0f, 1e-3)
        << "a visible piece drops from 100 m above its place";
    EXPECT_FALSE(blocker.interactableArea.Get()->isWork) << "not before the last group";

    // Long enough for the second group of three and the single piece left over. A build that
    // handled full groups only would leave piece 0 at scale zero.
    world.StepSeconds(0.1);
    EXPECT_FALSE(build.IsRunning());
    for (engine::Transform* piece : pieces) {
        // Make gave the pieces a scale of 2, so a build that restored a scale of 1 would fail
        // here.
        EXPECT_EQ(piece->LocalScale(), glm::vec3(2.0f)) << piece->Object().Name();
    }
    EXPECT_TRUE(blocker.interactableArea.Get()->isWork);
    // The routine ends once the pieces are shown, and the falls get another second to reach the
    // resting places.
    world.StepSeconds(1.0);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_NEAR(pieces[i]->WorldPosition().y, places[i].y, 1e-3) << "piece " << i;
    }

    // The immediate pair is checked without running a frame in between, so scales and area must be
    // set within the calls.
    blocker.DestroyPartImmediatly();
    blocker.BuildPartsImmediatly();
    for (engine::Transform* piece : pieces) {
        EXPECT_EQ(piece->LocalScale(), glm::vec3(2.0f));
    }
    EXPECT_TRUE(blocker.interactableArea.Get()->isWork);
}

} // namespace
} // namespace blocker_tests
