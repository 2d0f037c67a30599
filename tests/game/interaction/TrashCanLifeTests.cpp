// A trash can's life: its start, the trash it shows for its hit points, the door that closes an
// empty can, the regeneration that fills it again and its sounds.

#include "tests/game/interaction/TrashWorld.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace game_tests {
namespace {

// Degrees between two rotations.
float Angle(glm::quat a, glm::quat b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // lift the dot product slightly above 1, where acos gives no number, hence the limit.
    const float dot = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    // The dot product is the cosine of half the angle: 0.7071 gives 45 degrees, doubled to 90.
    return glm::degrees(2.0f * std::acos(dot));
}

TEST(TrashCanStart, TheCanFindsItsTaggedChildrenAndStartsFullAndOpen) {
    TrashWorld w;
    TrashCanOptions options;
    // Two different resources, so the marker's value below can only come from the first row.
    options.rows = {{4, 0.75f}, {9, 0.25f}};
    TrashCanParts can = w.Can(options);
    EXPECT_EQ(can.can->door.Get(), can.door);
    EXPECT_EQ(can.can->doorOpenRotationTarget.Get(), can.openTarget);
    EXPECT_EQ(can.can->interactableBlock.Get(), can.block);
    EXPECT_EQ(&can.can->model->GetTransform(), can.model);
    EXPECT_EQ(can.can->InteractableObjectMarker(), can.marker);
    EXPECT_EQ(can.marker->collectableResource, 4) << "the first row's resource";
    EXPECT_EQ(can.marker->BandType(), 10);

    // Made highest first; kept lowest first.
    const std::vector<engine::Transform*> lowestFirst = {can.trash[3], can.trash[2], can.trash[1],
                                                         can.trash[0]};
    // Asserted so that the index below stays inside the list.
    ASSERT_EQ(can.can->Trash().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(can.can->Trash()[i].Get(), lowestFirst[i]) << i;
    }

    EXPECT_FLOAT_EQ(can.HitPoints(), 30.0f);
    EXPECT_TRUE(can.can->IsFull());
    EXPECT_FALSE(can.can->IsEmpty());
    EXPECT_TRUE(can.can->IsOpenedDoor());
    EXPECT_TRUE(can.marker->IsCanInteractable());
    // Good mode is what makes the can refuse hits, so it has to be off while the can is open and
    // full.
    EXPECT_FALSE(can.hp->IsGoodMode());
    EXPECT_LT(Angle(can.door->WorldRotation(), can.openTarget->WorldRotation()), 0.01f)
        << "open at once, not on its way";
    EXPECT_EQ(TrashWorld::Plays(AudioKey::Trash_Container_Ready), 0u) << "a new can is silent";
}

struct ShownCase {
    float damage;
    int shown;
};

// With 7.5 damage 22.5 hit points are left, and 4 x 22.5 / 30 is exactly 3. With 8 it is 2.93 and
// one more piece goes. With 22.6 it is 0.99, so nothing is shown although the can is not yet
// empty.
TEST(TrashCanTrash, ThePiecesShownFollowTheHitPointsFromTheTopDown) {
    // 4 pieces, 30 HP: the whole part of 4 x HP / 30.
    const std::vector<ShownCase> table = {{7.5f, 3}, {8.0f, 2}, {15.0f, 2}, {22.6f, 0}, {30.0f, 0}};
    for (const ShownCase& c : table) {
        SCOPED_TRACE(c.damage);
        TrashWorld w;
        TrashCanParts can = w.Can();
        InventoryDataHolder& looter = w.Character("Looter");
        // Counted from here rather than from zero, so plays before the hit do not matter.
        const int played = can.particles[0]->PlayCount();
        w.Hit(can, looter.Object(), c.damage);
        w.StepSeconds(0.6);
        for (int i = 0; i < 4; ++i) {
            engine::Transform* piece = can.can->Trash()[static_cast<std::size_t>(i)].Get();
            // The list runs from the lowest piece up, so the ones that stay are the first in it
            // and the top of the heap disappears first.
            EXPECT_EQ(piece->Object().IsActiveSelf(), i < c.shown) << "piece " << i;
        }
        EXPECT_EQ(can.particles[0]->PlayCount(), played + 1) << "every hit particle plays";
        EXPECT_EQ(can.particles[1]->PlayCount(), played + 1);
    }
}

TEST(TrashCanDoor, AnEmptyCanClosesAndStaysClosedAndInvulnerableUntilFull) {
    TrashWorld w;
    TrashCanParts can = w.Can();
    InventoryDataHolder& looter = w.Character("Looter");
    w.Hit(can, looter.Object(), 30.0f);
    // All later moments are measured from the emptying hit.
    const double emptied = w.Now();
    EXPECT_TRUE(can.can->IsEmpty());
    EXPECT_FALSE(can.can->IsOpenedDoor());
    EXPECT_FALSE(can.marker->IsCanInteractable());
    EXPECT_TRUE(can.hp->IsGoodMode());
    // Kept for comparison: a refused hit must not replace this routine, or the wait would begin
    // again.
    const engine::RoutineHandle regeneration = can.can->RegenerationRoutine();

    w.StepSeconds(1.8);
    EXPECT_LT(Angle(can.door->WorldRotation(), can.model->WorldRotation()), 0.01f) << "closed";
    EXPECT_NEAR(can.block->LocalScale().x, 0.0f, 1e-4f);
    const auto closing = engine::AudioLog::PlayedClip("Trash_Container_Hit");
    ASSERT_EQ(closing.size(), 2u) << "the first hit's, then the closing one";
    // The closing sound comes 0.8 s after the hit, and the tolerance is little more than one step
    // of 0.016 s.
    EXPECT_NEAR(closing[1].time - emptied, 0.8, 0.02);

    // Hits on the empty can are refused: no drops, no sounds, no later regeneration.
    const std::size_t loots = engine::AudioLog::Played().size();
    EXPECT_FLOAT_EQ(w.Hit(can, looter.Object(), 5.0f), 0.0f);
    w.StepSeconds(3.0);
    EXPECT_FLOAT_EQ(w.Hit(can, looter.Object(), 5.0f), 0.0f);
    EXPECT_EQ(engine::AudioLog::Played().size(), loots);
    EXPECT_EQ(TrashWorld::Held(looter), 3);
    EXPECT_TRUE(can.can->RegenerationRoutine() == regeneration) << "the same routine runs on";

    // Steps to a moment given from the hit instead of adding up the waits, so the rounding of
    // earlier steps does not shift the check. Hits at 1.8 s and 4.8 s would have moved the start
    // far beyond it.
    w.StepSeconds(emptied + 8.05 - w.Now());
    EXPECT_GT(can.HitPoints(), 0.0f) << "regenerating 8 s after the emptying hit";
    EXPECT_TRUE(can.hp->IsGoodMode()) << "closed while it fills";
    EXPECT_FALSE(can.marker->IsCanInteractable());

    // The can is full about 11 s after the hit. The sound and the trash come at that moment, but
    // the door still has to swing, and hits are refused until it is open.
    w.StepSeconds(3.0); // 30 HP at 10 per second
    EXPECT_TRUE(can.can->IsFull());
    EXPECT_EQ(TrashWorld::Plays(AudioKey::Trash_Container_Ready), 1u);
    EXPECT_EQ(can.ShownTrash(), 4);
    EXPECT_TRUE(can.hp->IsGoodMode()) << "until the door has arrived";
    // Just over the second that the door needs to open.
    w.StepSeconds(1.05);
    EXPECT_TRUE(can.can->IsOpenedDoor());
    EXPECT_FALSE(can.hp->IsGoodMode());
    EXPECT_TRUE(can.marker->IsCanInteractable());
    EXPECT_LT(Angle(can.door->WorldRotation(), can.openTarget->WorldRotation()), 0.01f);
    EXPECT_NEAR(can.block->LocalScale().x, 1.0f, 1e-4f);
    // Nothing of the old damage may be left over, or the first drop from the refilled can would
    // come too early.
    EXPECT_FLOAT_EQ(can.can->ReceivedDamage(), 0.0f);
}

TEST(TrashCanRegeneration, AHitBeforeTheTimeWaitsTheFullTimeAgain) {
    TrashWorld w;
    TrashCanParts can = w.Can();
    InventoryDataHolder& looter = w.Character("Looter");
    w.Hit(can, looter.Object(), 10.0f);
    w.StepSeconds(7.0);
    w.Hit(can, looter.Object(), 5.0f);
    const double second = w.Now();
    // 14.9 s after the first hit, long past its 8 s, so hit points still at 15 prove that the
    // second hit restarted the wait.
    w.StepSeconds(7.9);
    EXPECT_FLOAT_EQ(can.HitPoints(), 15.0f) << "nothing yet, 7.9 s after the second hit";
    // Filling begins between 7.9 and 8.05 s after the second hit.
    w.StepSeconds(second + 8.05 - w.Now());
    EXPECT_GT(can.HitPoints(), 15.0f);
}

TEST(TrashCanRegeneration, APartlyLootedCanHealsAtTenPerSecondThenShowsItsTrash) {
    TrashWorld w;
    TrashCanParts can = w.Can();
    InventoryDataHolder& looter = w.Character("Looter");
    engine::LogCapture log;
    w.Hit(can, looter.Object(), 20.0f); // 10 HP left: one piece shown
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "hit by 'Looter' for 20, 10 of 30 hit points left"),
              1u);
    const double hit = w.Now();
    // Stops just short of the 8 s, so no healing may have begun.
    w.StepSeconds(8.0 - 0.02);
    EXPECT_FLOAT_EQ(can.HitPoints(), 10.0f);
    // 0.95 s of healing at 10 per second brings the can from 10 to about 19.5, inside the
    // tolerance of 1.
    w.StepSeconds(hit + 8.0 + 1.0 - 0.05 - w.Now());
    EXPECT_NEAR(can.HitPoints(), 20.0f, 1.0f) << "10 HP in the first second";
    EXPECT_EQ(can.ShownTrash(), 1) << "the trash waits for a full can";
    EXPECT_EQ(TrashWorld::Plays(AudioKey::Trash_Container_Ready), 0u);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "full again"));
    // Takes the clock to about 10.05 s after the hit; the missing 20 hit points need 2 s from the
    // eighth second on.
    w.StepSeconds(1.1);
    EXPECT_TRUE(can.can->IsFull());
    EXPECT_EQ(can.ShownTrash(), 4);
    EXPECT_EQ(TrashWorld::Plays(AudioKey::Trash_Container_Ready), 1u);
    EXPECT_TRUE(can.can->IsOpenedDoor());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "full again, its door opens"), 1u);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "empty, its door closes"))
        << "it was never empty";
}

TEST(TrashCanRegeneration, TheRemoteTimeOrTheCansOwn) {
    // Only one of the two settings is given, which also shows that the other keeps its default.
    TrashWorld w(R"({"trashRegenerationTime":2})");
    EXPECT_FLOAT_EQ(w.services->trashCanData->trashRegenerationTime, 2.0f);
    EXPECT_FLOAT_EQ(w.services->trashCanData->dropMultiplayer, 1.0f) << "a missing key keeps it";
    TrashCanParts remote = w.Can();
    TrashCanOptions own;
    // Makes the can use its own 5 s in place of the shared 2 s.
    own.isRemoteRegenerationTime = false;
    own.regenerationTime = 5.0f;
    TrashCanParts local = w.Can(own, {4.0f, 0.0f, 0.0f});
    InventoryDataHolder& looter = w.Character("Looter");
    w.Hit(remote, looter.Object(), 10.0f);
    w.Hit(local, looter.Object(), 10.0f);
    // Both cans were hit at the same moment. After 2.05 s only the shared time is over, and 3 s
    // later the can's own time has passed too.
    w.StepSeconds(2.05);
    EXPECT_GT(remote.HitPoints(), 20.0f);
    EXPECT_FLOAT_EQ(local.HitPoints(), 20.0f);
    w.StepSeconds(3.0);
    EXPECT_GT(local.HitPoints(), 20.0f);
}

TEST(TrashCanSounds, TheContainerHitPlaysOnAFirstHitAndAfterAPauseOfMoreThanTwoSeconds) {
    TrashWorld w;
    TrashCanOptions options;
    // Enough hit points for six hits of 1 to leave the can open, so no closing sound is mixed into
    // the count.
    options.maxHP = 1000.0f;
    TrashCanParts can = w.Can(options);
    InventoryDataHolder& looter = w.Character("Looter");
    // Seconds since the previous hit, and whether the container sound comes with the hit.
    const std::vector<std::pair<double, bool>> table = {{0.0, true}, {1.0, false}, {0.5, false},
                                                        {2.5, true}, {1.9, false}, {2.1, true}};
    std::size_t expected = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        w.StepSeconds(table[i].first);
        w.Hit(can, looter.Object(), 1.0f);
        // The expected number runs on through the table: 1, 1, 1, 2, 2, 3.
        expected += table[i].second ? 1 : 0;
        EXPECT_EQ(TrashWorld::Plays(AudioKey::Trash_Container_Hit), expected) << "hit " << i;
    }
    // A loot sound may be any of the three clips, so their plays are added up. A portion is over
    // 300 damage here, so the sound comes with the hit and does not need a drop.
    const std::size_t loots = TrashWorld::Plays(AudioKey::Loot_Item_01) +
                              TrashWorld::Plays(AudioKey::Loot_Item_02) +
                              TrashWorld::Plays(AudioKey::Loot_Item_03);
    EXPECT_EQ(loots, table.size()) << "one loot sound per hit";
}

TEST(TrashCanLife, ADestroyedCanStopsItsRegenerationOnTheGlobalHost) {
    TrashWorld w;
    TrashCanParts can = w.Can();
    InventoryDataHolder& looter = w.Character("Looter");
    w.Hit(can, looter.Object(), 10.0f);
    // The handle is taken before the can is destroyed, since it cannot be asked for it afterwards.
    const engine::RoutineHandle regeneration = can.can->RegenerationRoutine();
    ASSERT_TRUE(regeneration.IsRunning());
    engine::Destroy(can.Object());
    // A single step, far short of the 8 s wait, so the routine must have been stopped from
    // outside.
    w.Step();
    EXPECT_FALSE(regeneration.IsRunning()) << "stopped with the can, not at its next wake-up";
    // Runs beyond the regeneration time, when a routine left behind would wake and reach for the
    // destroyed can.
    w.StepSeconds(12.0);
}

} // namespace
} // namespace game_tests
