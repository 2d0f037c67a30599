// The blocker kinds' looks and events: the gate's doors, lamp and punch, paid open and loaded
// open, OpenGate once and again; the empty blocker's hidden pile and unlock sounds; the outpost's
// barrier.

#include "tests/game/interaction/blockers/BlockerWorld.h"

#include "engine/render/Renderer.h"
#include "game/interaction/blockers/BlockerVariants.h"
#include "game/interaction/blockers/GateBlocker.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace blocker_tests {
namespace {

// A quarter turn about the vertical axis, used as the open rotation of every door here.
const glm::quat doorOpen = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
// The sliding door's open place in local space. It differs from both hinges, so a door that did
// not move cannot pass for one that did.
const glm::vec3 slideOpen{0.0f, 0.0f, 3.0f};
const glm::vec3 leftHinge{-1.0f, 0.0f, 0.0f};
const glm::vec3 rightHinge{1.0f, 0.0f, 0.0f};

// Plain pointers into the scene that own nothing. They can be used as long as the objects stay
// alive.
struct Gate {
    GateBlocker* gate = nullptr;
    engine::Transform* sliding = nullptr;  // its target position is set
    engine::Transform* swinging = nullptr; // its target position is zero: it only rotates
};

// Builds a gate with two doors and two lamps and runs 0.2 s, so its record has been read when it
// is returned. A test that needs to count the loading events has to build the gate itself.
Gate MakeGate(BlockerWorld& world, const BlockerSetup& setup) {
    Gate made;
    // Make calls this before it returns, while the gate is still inactive, so the doors and lamps
    // are in place when it wakes. At this point made.gate is not assigned yet, hence the use of
    // the parameter.
    made.gate = &world.Make<GateBlocker>(setup, [&](GateBlocker& gate) {
        engine::Transform& root = gate.GetTransform();
        made.sliding = &engine::SceneObject::Create("Left Door", &root).GetTransform();
        made.sliding->SetLocalPosition(leftHinge);
        made.swinging = &engine::SceneObject::Create("Right Door", &root).GetTransform();
        made.swinging->SetLocalPosition(rightHinge);
        // Each row holds a door, its open rotation and its open local position. The zero position
        // of the second row means that the door turns without moving.
        gate.openDoorTargetRotation = {{made.sliding, doorOpen, slideOpen},
                                       {made.swinging, doorOpen, glm::vec3(0.0f)}};
        gate.greenLamp = &engine::SceneObject::Create("Green", &root).GetTransform();
        gate.redLamp = &engine::SceneObject::Create("Red", &root).GetTransform();
        // The gate starts out closed with red showing, so a green lamp later on comes from the
        // gate's own switching.
        gate.greenLamp.Get()->Object().SetActive(false);
        gate.punchForce = glm::vec3(0.5f);
    });
    world.StepSeconds(0.2);
    return made;
}

// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// dropped. For unit quaternions 0.9999 is the cosine of half the angle between them, which allows
// about 1.6 degrees.
bool Near(glm::quat a, glm::quat b) {
    return std::abs(glm::dot(a, b)) > 0.9999f;
}

int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST(GateBlocker, PaidOpenItPlaysItsTileOnceAndSwingsTheDoorsAZeroTargetOnlyRotating) {
    BlockerWorld world;
    Gate g = MakeGate(world, {"gate", Cost({{1, 3}}), 202});
    location_tests::EventTrail trail(world.w.world.Controller());
    world.Inventory().AddResource(1, 3);

    // The hero carries exactly the price of 3. The 1.5 s leave time for the payment, the tile and
    // the door movement.
    world.Enter(*g.gate);
    world.StepSeconds(1.5);

    ASSERT_TRUE(g.gate->IsUnlocked());
    EXPECT_EQ(Count(trail.lines, "opened 202"), 1) << "the tile's build played once";
    EXPECT_EQ(game_tests::TileStartReports(), (std::vector<int>{202}));
    EXPECT_TRUE(Near(g.sliding->LocalRotation(), doorOpen));
    EXPECT_NEAR(glm::distance(g.sliding->LocalPosition(), slideOpen), 0.0f, 1e-4f);
    EXPECT_TRUE(Near(g.swinging->LocalRotation(), doorOpen));
    EXPECT_NEAR(glm::distance(g.swinging->LocalPosition(), rightHinge), 0.0f, 1e-4f)
        << "a zero target keeps the door where it stands";
    EXPECT_TRUE(g.gate->IsGreenLampOn());
    EXPECT_FALSE(g.gate->redLamp.Get()->Object().IsActiveSelf());
    // The gate must stay active after opening, or its open doors would vanish with it.
    EXPECT_TRUE(g.gate->Object().IsActiveSelf());
}

TEST(GateBlocker, EachPaidBatchBlinksTheLampGreenForATenthAndPunchesTheScale) {
    BlockerWorld world;
    Gate g = MakeGate(world, {"blink", Cost({{1, 2}})});
    // One of the two needed units: the gate takes a batch but stays closed. A full payment would
    // open it and keep the lamp green, which would hide the blink.
    world.Inventory().AddResource(1, 1);

    world.Enter(*g.gate);
    // Paid already reads 1 before any frame has run, so the batch is taken inside the Enter call
    // and the lamp turns green with it.
    EXPECT_EQ(g.gate->Paid(1), 1);
    EXPECT_TRUE(g.gate->IsGreenLampOn());
    EXPECT_FALSE(g.gate->redLamp.Get()->Object().IsActiveSelf());
    world.StepSeconds(0.05);
    EXPECT_TRUE(g.gate->IsGreenLampOn());
    EXPECT_NE(g.gate->GetTransform().LocalScale(), glm::vec3(1.0f)) << "punched";
    // 0.05 + 0.07 = 0.12 s after the batch, just past the 0.1 s blink.
    world.StepSeconds(0.07);
    EXPECT_FALSE(g.gate->IsGreenLampOn()) << "red again 0.1 s after the batch";
    EXPECT_TRUE(g.gate->redLamp.Get()->Object().IsActiveSelf());
    world.StepSeconds(1.0);
    EXPECT_NEAR(glm::distance(g.gate->GetTransform().LocalScale(), glm::vec3(1.0f)), 0.0f, 1e-4f)
        << "the punch ends at the gate's own scale";
    EXPECT_FALSE(g.gate->IsUnlocked());
}

TEST(GateBlocker, LoadedOpenItShowsOpenDoorsAndTheGreenLampWithoutAreaAndStaysActive) {
    BlockerWorld world;
    world.w.world.Store().SetString(BlockerWorld::Record("loaded-gate"),
                                    R"({"isOpen":true,"addedResource":[]})");
    GateBlocker* gate = nullptr;
    Gate g;
    // Built by hand because MakeGate would run the load before the event counters exist. The red
    // lamp starts out lit here, so finding it off later shows that loading switched it.
    g.gate = &world.Make<GateBlocker>({"loaded-gate", Cost({{1, 3}}), 202}, [&](GateBlocker& b) {
        engine::Transform& root = b.GetTransform();
        g.swinging = &engine::SceneObject::Create("Door", &root).GetTransform();
        g.swinging->SetLocalPosition(rightHinge);
        b.openDoorTargetRotation = {{g.swinging, doorOpen, glm::vec3(0.0f)}};
        b.greenLamp = &engine::SceneObject::Create("Green", &root).GetTransform();
        b.redLamp = &engine::SceneObject::Create("Red", &root).GetTransform();
    });
    gate = g.gate;
    BlockerEvents events(*gate);

    world.StepSeconds(0.2);
    EXPECT_TRUE(gate->Object().IsActiveSelf());
    EXPECT_TRUE(gate->IsUnlocked());
    // The record is read at about 0.1 s and this check comes at 0.2 s, so the doors cannot have
    // needed a long swing.
    EXPECT_TRUE(Near(g.swinging->LocalRotation(), doorOpen)) << "open at once";
    EXPECT_NEAR(glm::distance(g.swinging->LocalPosition(), rightHinge), 0.0f, 1e-4f);
    EXPECT_TRUE(gate->IsGreenLampOn());
    EXPECT_FALSE(gate->redLamp.Get()->Object().IsActiveSelf());
    EXPECT_FALSE(gate->interactableArea.Get()->isWork);
    EXPECT_EQ(gate->interactableArea.Get()->GetTransform().LocalScale(), glm::vec3(0.0f));
    const engine::CanvasGroup& bubble = *BlockerWorld::Bubble(*gate).content.Get();
    EXPECT_EQ(bubble.GetTransform().LocalScale(), glm::vec3(0.0f)) << "no bubble";
    EXPECT_FLOAT_EQ(bubble.Alpha(), 0.0f);
    EXPECT_EQ(events.opened, 1);
    EXPECT_EQ(events.loadingEnd, 1);
    EXPECT_EQ(events.unlocked, 0);
    // A character blocker loaded open would have re-checked its tile by now, about 1.1 s after the
    // start.
    world.StepSeconds(1.5);
    EXPECT_FALSE(world.TileOpen(202)) << "the gate does not re-check its tile";
}

TEST(GateBlocker, OpenGateOpensTheTileOnceAndLaterCallsOnlyReplayTheDoorsAndTheLamp) {
    BlockerWorld world;
    // The hero never enters the area and holds none of the 30 units, so the opening can come from
    // OpenGate alone.
    Gate g = MakeGate(world, {"lever-gate", Cost({{1, 30}}), 202});
    BlockerEvents events(*g.gate);
    location_tests::EventTrail trail(world.w.world.Controller());

    g.gate->OpenGate();
    world.StepSeconds(1.5);
    EXPECT_TRUE(g.gate->IsUnlocked());
    EXPECT_EQ(world.Stored(BlockerWorld::Record("lever-gate")),
              R"({"isOpen":true,"addedResource":[]})");
    EXPECT_TRUE(Near(g.sliding->LocalRotation(), doorOpen));

    // The plate is stepped off and on again.
    g.gate->CloseGate();
    world.StepSeconds(1.5);
    // Closing brings the door back to the position it had when the gate was made.
    EXPECT_NEAR(glm::distance(g.sliding->LocalPosition(), leftHinge), 0.0f, 1e-4f);
    EXPECT_FALSE(g.gate->IsGreenLampOn());
    EXPECT_TRUE(g.gate->IsUnlocked()) << "closing the doors changes nothing stored";
    g.gate->OpenGate();
    world.StepSeconds(1.5);

    EXPECT_TRUE(Near(g.sliding->LocalRotation(), doorOpen));
    EXPECT_NEAR(glm::distance(g.sliding->LocalPosition(), slideOpen), 0.0f, 1e-4f);
    EXPECT_TRUE(g.gate->IsGreenLampOn());
    // After two OpenGate calls the tile opening, its report, the interstitial and both events
    // still stand at one. The door sound below stands at two, one for each call, and closing adds
    // none.
    EXPECT_EQ(Count(trail.lines, "opened 202"), 1);
    EXPECT_EQ(game_tests::TileStartReports(), (std::vector<int>{202}));
    EXPECT_EQ(game_tests::InterstitialsShown(),
              (std::vector<std::string>{"ad_interstitial_tile_open"}));
    EXPECT_EQ(events.unlocked, 1);
    EXPECT_EQ(events.opened, 1);
    EXPECT_EQ(engine::AudioLog::Count("Interactions_Door_Open"), 2u);
}

TEST(EmptyBlocker, ItIsNeverDrawnItsPileGoesWhenOpenAndTheUnlockSoundsFollowOneSecondApart) {
    BlockerWorld world;
    engine::SceneObject* pile = nullptr;
    auto& blocker = world.Make<EmptyBlocker>({"pile", Cost({{1, 1}})}, [&](EmptyBlocker& b) {
        pile = &engine::SceneObject::Create("Pile", &b.GetTransform());
        // The pile and its child both get a mesh, so the check below also covers meshes deeper in
        // the hierarchy. The collider must survive, since the pile still has to stop the hero.
        pile->Add<engine::MeshView>();
        pile->Add<engine::Collider>();
        engine::SceneObject::Create("Can", &pile->GetTransform()).Add<engine::MeshView>();
        b.blockerObject = &pile->GetTransform();
    });
    world.StepSeconds(0.2);
    EXPECT_TRUE(pile->FindAllInChildren<engine::MeshView>(true).empty());
    EXPECT_NE(pile->Find<engine::Collider>(), nullptr) << "it still blocks";
    world.Inventory().AddResource(1, 1);
    // Drops whatever was logged while loading, so the counts below belong to the opening.
    engine::AudioLog::Clear();

    world.Enter(blocker);
    // The price is a single unit and is paid within Enter, so the blocker is open and the pile
    // gone before a frame runs.
    EXPECT_TRUE(blocker.IsUnlocked());
    EXPECT_FALSE(pile->IsActiveSelf());
    EXPECT_EQ(engine::AudioLog::Count("Tile_Unlock_Ground"), 1u);
    // Sums the three drop sounds, so the test holds whichever of them is played.
    auto drops = [] {
        return engine::AudioLog::Count("Tile_Container_Drop_01") +
               engine::AudioLog::Count("Tile_Container_Drop_02") +
               engine::AudioLog::Count("Tile_Container_Drop_03");
    };
    // The checks fall at 0.9, 1.1 and 2.1 s after the opening: none yet, then one, and still one,
    // so the drop sound does not repeat.
    world.StepSeconds(0.9);
    EXPECT_EQ(drops(), 0u);
    world.StepSeconds(0.2);
    EXPECT_EQ(drops(), 1u);
    world.StepSeconds(1.0);
    EXPECT_EQ(drops(), 1u);
}

TEST(OutpostBlocker, OpenItsBarrierTurnsOpenAndLeavingClosesNothing) {
    BlockerWorld world;
    engine::Transform* barrier = nullptr;
    auto& outpost = world.Make<OutpostBlocker>({"outpost", Cost({{1, 1}})}, [&](OutpostBlocker& b) {
        barrier = &engine::SceneObject::Create("Barrier", &b.GetTransform()).GetTransform();
        b.animatedObject = barrier;
        // Angles in degrees about the three axes, here 80 about z. The expected rotation below
        // converts the same angles to radians.
        b.openObjectVector = {0.0f, 0.0f, 80.0f};
    });
    world.StepSeconds(0.2);
    world.Inventory().AddResource(1, 1);

    world.Enter(outpost);
    // Leaves in the same frame as the payment, while the barrier still has to turn. Leave reports
    // nothing once the area has stopped working.
    world.Leave(outpost);
    world.StepSeconds(0.8);

    EXPECT_TRUE(outpost.IsUnlocked());
    EXPECT_TRUE(Near(barrier->LocalRotation(), glm::quat(glm::radians(glm::vec3(0, 0, 80.0f)))));
}

} // namespace
} // namespace blocker_tests
