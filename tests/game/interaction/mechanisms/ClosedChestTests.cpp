// The closed chest: switches counted between 0 and the count to open, the lid's open and closed
// poses, and the item inside held back until the lid's opening has ended (a real placed pick-up
// and a hero sensed through the physics triggers).

#include "tests/support/game/DropRig.h"

#include "game/interaction/mechanisms/ClosedChest.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace {

using game_tests::DropRig;

// Drives a closed chest through Use and Disuse and steps the world to see what the lid, the glow
// and the item do. ChestRig builds the chest, its lid and a real pick-up on the same spot, with
// the hero parked 30 units away. The count changes within the call, while the lid needs simulated
// time, so the first test checks right after each call and the others step between checks. The
// hero's resource count tells whether the item was really held back.
constexpr double Frame = 1.0 / 60.0;

struct ChestRig {
    explicit ChestRig(int useCountToOpen) {
        // Three pieces of resource 1 at the origin, the spot WalkIn moves the hero to, so a
        // successful pick-up reads as HeroHas(1) == 3.
        item = &rig.Placed("chest_item", {0.0f, 0.0f, 0.0f}, 1, 3);
        engine::SceneObject& root = engine::SceneObject::Create("Chest");
        // Woken once its fields are set, as content sets them.
        root.SetActive(false);
        engine::SceneObject& lidObject = engine::SceneObject::Create("Lid", &root.GetTransform());
        lidObject.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        lid = &lidObject.GetTransform();
        engine::SceneObject& target = engine::SceneObject::Create("Lid Open", &root.GetTransform());
        // The open pose differs from the closed one in height, depth and tilt: 0.5 up, 0.5 back
        // and 80 degrees about x. A lid that only turned or only moved would fail the checks.
        target.GetTransform().SetLocalPosition({0.0f, 1.5f, -0.5f});
        target.GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(-80.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
        openPose = target.GetTransform().LocalRotation();
        chest = &root.Add<ClosedChest>();
        chest->useCountToOpen = useCountToOpen;
        chest->itemInChest = item;
        chest->chestLid = lid;
        chest->chestLidOpenTarget = &target.GetTransform();
        opened = &engine::SceneObject::Create("Glow", &root.GetTransform())
                      .Add<engine::ParticleEmitter>();
        chest->onOpenedPartiicle = opened;
        root.SetActive(true);
        // Far from the item until a test walks it in.
        hero = &rig.Character("Hero", {30.0f, 0.0f, 0.0f}, true);
        // Lets the chest wake and take hold of its item, which happens 0.1 s after waking, before
        // a test brings the hero near.
        rig.world.StepSeconds(0.2, Frame);
    }

    // A jump, not a walk: the pick-up can react only once the world is stepped afterwards.
    void WalkIn() { hero->GetTransform().SetWorldPosition({0.0f, 0.0f, 0.0f}); }
    void WalkOut() { hero->GetTransform().SetWorldPosition({30.0f, 0.0f, 0.0f}); }

    DropRig rig;
    DropPredefinedItemPrefab* item = nullptr;
    engine::Transform* lid = nullptr;
    glm::quat openPose{1.0f, 0.0f, 0.0f, 0.0f};
    ClosedChest* chest = nullptr;
    engine::ParticleEmitter* opened = nullptr;
    engine::SceneObject* hero = nullptr;
};

struct CountCase {
    std::string name;
    int useCountToOpen;
    std::string calls; // U for Use, D for Disuse
    // Entry i of counts and of open is the state expected right after call i, so both lists must
    // be as long as calls.
    std::vector<int> counts;
    std::vector<bool> open;
};

TEST(ClosedChest, CountsSwitchesBetweenZeroAndTheCountToOpen) {
    const std::vector<CountCase> cases = {
        {"two to open: Use, Use, Disuse", 2, "UUD", {1, 2, 1}, {false, true, false}},
        {"three Use calls stop at 2, one Disuse closes",
         2,
         "UUUD",
         {1, 2, 2, 1},
         {false, true, true, false}},
        {"Disuse below zero stays at 0", 1, "DU", {0, 1}, {false, true}},
        {"one to open", 1, "UDU", {1, 0, 1}, {true, false, true}},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh chest per case, so the count starts from 0. With "DU" and one to open, the
        // Disuse leaves it at 0 and the Use then gives 1; a count that had gone to -1 would end at
        // 0 and stay closed.
        ChestRig chest(c.useCountToOpen);
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            if (c.calls[i] == 'U') {
                chest.chest->Use();
            } else {
                chest.chest->Disuse();
            }
            EXPECT_EQ(chest.chest->CurUseCount(), c.counts[i]) << "after call " << i;
            EXPECT_EQ(chest.chest->IsOpened(), c.open[i]) << "after call " << i;
        }
    }
}

TEST(ClosedChest, TheItemWaitsUnderTheMovingLidAndIsTakenOnlyOnceTheLidIsOpen) {
    ChestRig chest(1);
    chest.WalkIn();
    chest.rig.world.StepSeconds(0.2, Frame);
    EXPECT_EQ(chest.rig.HeroHas(1), 0) << "held back 0.1 s after the chest woke";

    // Compared as a difference, so plays from before the opening do not matter.
    const int glowBefore = chest.opened->PlayCount();
    chest.chest->Use();
    // The lid is still turning at 0.4 s and done at 0.6 s. IsOpened follows the count and is
    // already true here, while IsItemFree waits for the lid.
    chest.rig.world.StepSeconds(0.4, Frame);
    EXPECT_TRUE(chest.chest->IsOpened());
    EXPECT_FALSE(chest.chest->IsItemFree()) << "the lid still moves";
    EXPECT_EQ(chest.opened->PlayCount(), glowBefore);
    EXPECT_EQ(chest.rig.HeroHas(1), 0) << "the hero stands on the item under the moving lid";

    chest.rig.world.StepSeconds(0.2, Frame);
    EXPECT_TRUE(chest.chest->IsItemFree());
    EXPECT_EQ(chest.opened->PlayCount(), glowBefore + 1) << "played when the turn ended";
    EXPECT_NEAR(chest.lid->LocalPosition().y, 1.5f, 1e-4f);
    EXPECT_NEAR(chest.lid->LocalPosition().z, -0.5f, 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value. The bound
    // allows a difference of about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(chest.lid->LocalRotation(), chest.openPose)), 0.9999f);
    chest.rig.world.StepSeconds(0.2, Frame);
    EXPECT_EQ(chest.rig.HeroHas(1), 3) << "free at last: the hero takes it";
}

TEST(ClosedChest, ClosingHoldsTheItemAtOnceAndTurnsTheLidBack) {
    ChestRig chest(1);
    chest.chest->Use();
    chest.rig.world.StepSeconds(0.6, Frame);
    ASSERT_TRUE(chest.chest->IsItemFree());

    chest.chest->Disuse();
    // Checked without a step: the item must be held from the call itself, not from the end of the
    // lid's turn.
    EXPECT_FALSE(chest.chest->IsItemFree());
    EXPECT_FALSE(chest.opened->IsPlaying());
    // The hero comes in after the Disuse, so he was never near while the item was free.
    chest.WalkIn();
    chest.rig.world.StepSeconds(0.6, Frame);
    EXPECT_EQ(chest.rig.HeroHas(1), 0) << "closed: the item stays";
    EXPECT_NEAR(chest.lid->LocalPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(chest.lid->LocalPosition().z, 0.0f, 1e-4f);
}

} // namespace
