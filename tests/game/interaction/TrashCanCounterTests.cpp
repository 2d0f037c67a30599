// The floating "+N" counters above a trash can: one per resource type, stacked 0.7 apart, each
// hidden 1.5 s after its last change, the stack closing up as they go.

#include "tests/game/interaction/TrashWorld.h"

#include <gtest/gtest.h>

namespace game_tests {
namespace {

// The can's drawn type from now on: its private table gets a single row.
void DropOnly(const TrashCanParts& can, int type) {
    // With one row left, the draw has a single outcome and a test can tell which counter a hit
    // will change. It must act on the can's private table, since a shared one would change other
    // cans too.
    can.can->DropTableData()->dropItems = {{type, 1.0f}};
}

TEST(TrashCanCounters, CountersOfTwoTypesStackAndUnstackWhenTheyHide) {
    TrashWorld w;
    TrashCanOptions options;
    options.maxHP = 100.0f;
    options.dropCount = 10;
    const glm::vec3 at{3.0f, 1.0f, -2.0f};
    TrashCanParts can = w.Can(options, at);
    InventoryDataHolder& looter = w.Character("Looter");

    // 100 hit points and 10 drops make one drop per 10 damage, so this hit is worth exactly one
    // item.
    w.Hit(can, looter.Object(), 10.0f);
    ResourceDropCounter* bottles = can.can->DropCounter(1);
    ASSERT_NE(bottles, nullptr);
    EXPECT_EQ(bottles->value, 1);
    EXPECT_EQ(bottles->textFormat, "+{0}");
    // The offset is where the next counter would go: one place taken is 0.7, two are 1.4.
    EXPECT_FLOAT_EQ(can.can->CurYCounterOffset(), 0.7f);

    w.StepSeconds(0.3);
    DropOnly(can, 2);
    w.Hit(can, looter.Object(), 10.0f);
    ResourceDropCounter* scrap = can.can->DropCounter(2);
    ASSERT_NE(scrap, nullptr);
    ASSERT_NE(scrap, bottles);
    EXPECT_FLOAT_EQ(can.can->CurYCounterOffset(), 1.4f);

    w.StepSeconds(0.6); // both have risen into place
    // The first place is 2.0 above the can and the second 2.7, one spacing of 0.7 higher.
    EXPECT_NEAR(glm::distance(bottles->GetTransform().WorldPosition(), at + glm::vec3(0, 2.0f, 0)),
                0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(scrap->GetTransform().WorldPosition(), at + glm::vec3(0, 2.7f, 0)),
                0.0f, 1e-4f);

    // Twenty damage covers two portions, so the number goes from 1 to 3 and the scrap's 1.5 s
    // start again from here.
    w.Hit(can, looter.Object(), 20.0f); // at 0.9 s: two more scrap on the same counter
    EXPECT_EQ(can.can->DropCounter(2), scrap);
    EXPECT_EQ(scrap->value, 3);

    // Only 0.65 s have passed since the scrap's last change, so the two timers must run apart for
    // one counter to hide and the other to stay.
    w.StepSeconds(0.65); // 1.55 s after the bottles' only change
    EXPECT_EQ(can.can->DropCounter(1), nullptr) << "the bottles' counter hid";
    EXPECT_EQ(can.can->DropCounter(2), scrap) << "the scrap's timer was restarted";
    EXPECT_FLOAT_EQ(can.can->CurYCounterOffset(), 0.7f);

    w.StepSeconds(1.0); // 1.65 s after the scrap's last change
    EXPECT_EQ(can.can->DropCounter(2), nullptr);
    EXPECT_NEAR(can.can->CurYCounterOffset(), 0.0f, 1e-5f);

    DropOnly(can, 1);
    w.Hit(can, looter.Object(), 10.0f);
    ResourceDropCounter* again = can.can->DropCounter(1);
    ASSERT_NE(again, nullptr);
    // Carrying the old number over would give 2.
    EXPECT_EQ(again->value, 1) << "a fresh counter, not the hidden one's number";
    w.StepSeconds(0.6);
    EXPECT_NEAR(glm::distance(again->GetTransform().WorldPosition(), at + glm::vec3(0, 2.0f, 0)),
                0.0f, 1e-4f)
        << "at the bottom of the stack again";
}

TEST(TrashCanCounters, ADestroyedCounterIsReplacedAndGivesUpItsPlace) {
    TrashWorld w;
    TrashCanOptions options;
    options.maxHP = 100.0f;
    options.dropCount = 10;
    TrashCanParts can = w.Can(options);
    InventoryDataHolder& looter = w.Character("Looter");
    w.Hit(can, looter.Object(), 10.0f);
    ResourceDropCounter* first = can.can->DropCounter(1);
    ASSERT_NE(first, nullptr);
    // Destroyed from outside before its time is up, so the can has to notice the loss by itself on
    // the next hit.
    engine::Destroy(first->Object());
    w.Step();

    w.Hit(can, looter.Object(), 10.0f);
    ResourceDropCounter* second = can.can->DropCounter(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->value, 1);
    // If the lost counter still held its place, the offset would be 1.4.
    EXPECT_FLOAT_EQ(can.can->CurYCounterOffset(), 0.7f) << "one counter shown, one place taken";
    w.StepSeconds(1.6);
    EXPECT_EQ(can.can->DropCounter(1), nullptr);
    // The place is given back once: a second return for the destroyed counter would make the
    // offset negative.
    EXPECT_NEAR(can.can->CurYCounterOffset(), 0.0f, 1e-5f);
}

TEST(TrashCanCounters, ACounterHidesEvenWhenItsCanIsGone) {
    TrashWorld w;
    TrashCanParts can = w.Can();
    InventoryDataHolder& looter = w.Character("Looter");
    w.Hit(can, looter.Object(), 10.0f);
    ResourceDropCounter* counter = can.can->DropCounter(1);
    ASSERT_NE(counter, nullptr);
    // Keeps hold of the counter without going through the can, which no longer exists when the
    // result is read.
    engine::Ref<ResourceDropCounter> kept(counter);
    engine::Destroy(can.Object());
    // Well past the 1.5 s of display, so the hiding cannot depend on a routine that ended with the
    // can.
    w.StepSeconds(2.5);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->Object().IsActiveSelf()) << "hidden and back in the pool";
}

} // namespace
} // namespace game_tests
