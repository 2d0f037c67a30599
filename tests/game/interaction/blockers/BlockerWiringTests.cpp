// The blocker relays wired to the scene's mechanisms through their scene events: the eventer
// fires at the real opening and again for a blocker set up open, the action helper only at the
// real opening; the calls reach a gate's OpenGate and an indicator's Activate as registered for
// content.

#include "tests/game/interaction/blockers/BlockerWorld.h"

#include "engine/content/ContentTypes.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Engine.h"
#include "game/interaction/blockers/BlockerRelays.h"
#include "game/interaction/blockers/BlockerVariants.h"
#include "game/interaction/blockers/ButtonActivateGate.h"
#include "game/interaction/blockers/GateBlocker.h"

#include <gtest/gtest.h>

#include <string>

namespace blocker_tests {
namespace {

// Looks the operation up by the name registered for content, so a missing or renamed registration
// fails with a clear message instead of a null dereference. The result refers to the registered
// operation itself.
const engine::ContentOperation& Operation(const engine::ComponentType& type,
                                          const std::string& name) {
    const engine::ContentOperation* operation = engine::ContentTypes::FindOperation(type, name);
    if (operation == nullptr) {
        throw std::logic_error("no content operation " + type.name + "." + name);
    }
    return *operation;
}

// Builds a whole-number argument for a scene call. The kind tells which field carries the value,
// so both are set together.
engine::SceneCallArgument Count(int count) {
    engine::SceneCallArgument argument;
    argument.kind = engine::SceneCallArgument::Kind::Int;
    argument.intValue = count;
    return argument;
}

// A blocker with both relays on its own object (the action helper finds its blocker there): the
// eventer activates one part of an indicator, the action helper opens a gate.
struct Wired {
    // Both relays are added before the blocker wakes. The eventer is given its blocker explicitly,
    // while the action helper gets no reference.
    Wired(BlockerWorld& world, const std::string& id) {
        blocker = &world.Make<CharacterBlocker>({id, Cost({{1, 2}})}, [&](CharacterBlocker& b) {
            engine::SceneObject& object = b.Object();
            eventer = &object.Add<BlockerEventer>();
            eventer->blocker = &b;
            action = &object.Add<BlockerOpenActionHelper>();
        });
        // The indicator sits on an object of its own, so it can be destroyed without taking the
        // blocker or the gate along.
        engine::SceneObject& lamps = engine::SceneObject::Create("Lamps " + id);
        indicator = &lamps.Add<ButtonActivateGate>();
        for (int i = 0; i < 2; ++i) {
            indicator->blockParts.emplace_back(
                &engine::SceneObject::Create("Lamp", &lamps.GetTransform()).GetTransform());
        }
        // At 50 units the gate is beyond what these tests give the hero, so it can open through
        // the relay's call but not by payment.
        gate = &world.Make<GateBlocker>({id + "-gate", Cost({{1, 50}})});
        // The calls are added before the first frame after Make, so they are in place when the
        // record is read and a blocker loaded open can already fire them.
        eventer->OnBlockerOpened.Add(
            *indicator, Operation(engine::TypeOf<ButtonActivateGate>(), "Activate"), Count(1));
        action->OnBlockerOpenEvent.Add(*gate, Operation(engine::TypeOf<GateBlocker>(), "OpenGate"));
    }

    // These pointers own nothing and must not be used once their objects have been destroyed.
    CharacterBlocker* blocker = nullptr;
    BlockerEventer* eventer = nullptr;
    BlockerOpenActionHelper* action = nullptr;
    ButtonActivateGate* indicator = nullptr;
    GateBlocker* gate = nullptr;
};

TEST(BlockerRelays, TheEventerFiresAlsoForABlockerLoadedOpenTheActionHelperOnlyAtTheOpening) {
    BlockerWorld world;
    engine::LogCapture log;
    Wired paid(world, "relay");
    world.StepSeconds(0.2);
    EXPECT_EQ(paid.indicator->CurActivateCount(), 0);
    EXPECT_FALSE(paid.gate->IsUnlocked());

    // Enough for the blocker's price of 2, too little for the gate's 50.
    world.Inventory().AddResource(1, 5);
    world.Enter(*paid.blocker);
    world.StepSeconds(1.0);
    ASSERT_TRUE(paid.blocker->IsUnlocked());
    EXPECT_EQ(paid.indicator->CurActivateCount(), 1) << "the eventer's call";
    EXPECT_TRUE(paid.gate->IsUnlocked()) << "the action helper's call opened the gate unpaid";
    EXPECT_EQ(world.Stored(BlockerWorld::Record("relay-gate")),
              R"({"isOpen":true,"addedResource":[]})");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "OnBlockerOpened makes 1 call(s)"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "OnBlockerOpenEvent makes 1 call(s)"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "OpenGate, it opens without payment"), 1u);
    // The first set is removed and a frame is run before a second set with the same ids is made,
    // so just one set is present in the second half.
    engine::Destroy(paid.blocker->Object());
    engine::Destroy(paid.indicator->Object());
    engine::Destroy(paid.gate->Object());
    world.Step();

    world.w.world.ReopenStore();
    // The capture still holds the lines of the first opening, and the zero counts at the end would
    // fail with them.
    log.Clear();
    // The same ids lead to the records written above, "relay" and "relay-gate". The cost keys are
    // new, 102 and 103 after 100 and 101, but records are found by id.
    Wired loaded(world, "relay");
    BlockerEvents events(*loaded.blocker);
    world.StepSeconds(0.2);
    EXPECT_TRUE(loaded.blocker->IsUnlocked());
    EXPECT_EQ(events.opened, 1);
    EXPECT_EQ(events.unlocked, 0);
    EXPECT_EQ(loaded.indicator->CurActivateCount(), 1) << "set up open from the record";
    // No OpenGate line is logged in this half, so the gate is open because of its own record.
    EXPECT_TRUE(loaded.gate->IsUnlocked()) << "the gate keeps its own opening";
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "OnBlockerOpenEvent"), 0u)
        << "no real opening in this run";
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "OpenGate"), 0u);
}

TEST(BlockerRelays, ACallWhoseTargetWasDestroyedIsSkippedAndTheOthersStillRun) {
    BlockerWorld world;
    Wired wired(world, "gone");
    ButtonActivateGate& spare = engine::SceneObject::Create("Spare").Add<ButtonActivateGate>();
    spare.blockParts.emplace_back(
        &engine::SceneObject::Create("Lamp", &spare.GetTransform()).GetTransform());
    // Added after the indicator's call, so it comes behind the call whose target is destroyed
    // below. If that call ended the run, the spare would stay at 0.
    wired.eventer->OnBlockerOpened.Add(
        spare, Operation(engine::TypeOf<ButtonActivateGate>(), "Activate"), Count(1));
    world.StepSeconds(0.2);
    // Destroyed after loading but before the opening, while the eventer's list still holds the
    // call to it.
    engine::Destroy(wired.indicator->Object());
    world.Step();

    world.Inventory().AddResource(1, 5);
    world.Enter(*wired.blocker);
    world.StepSeconds(1.0);
    ASSERT_TRUE(wired.blocker->IsUnlocked());
    EXPECT_EQ(spare.CurActivateCount(), 1);
    // The action helper has its own event, so the lost target of the eventer must not keep the
    // gate closed.
    EXPECT_TRUE(wired.gate->IsUnlocked());
}

} // namespace
} // namespace blocker_tests
