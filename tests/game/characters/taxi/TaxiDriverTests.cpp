// The taxi driver's relay, the car's two models and its door, and the driver's lines: played in
// the order the taxi stops call the driver (look area, ride area, leaving, arriving, breaking
// down, repaired).

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/characters/dialogs/DialogBable.h"
#include "game/characters/dialogs/TaxiTradeDialogEnablers.h"
#include "game/characters/taxi/TaxiDriverController.h"
#include "game/characters/taxi/TaxiModelController.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/animation/CharacterAnimationController.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// Checks the taxi driver and his car by calling the same methods a taxi stop would call, with no
// stop present. A raiser on the driver fires an event, the lines' enabler reacts by changing the
// bubble's queue, and the tests read that queue. The car is not joined to the driver's events, so
// a test swaps its models and turns its door by separate calls. Each rig is wired while inactive,
// then activated and stepped one frame before anything is raised. Frame is the 60 per second step
// that the door test runs at.
constexpr double Frame = 1.0 / 60.0;

// A driver with his model, a bubble without content (its routine starts at once) and his lines'
// enabler, all on one root; and a car with its two models and a door.
struct TaxiRig {
    // The world is a member, so it already stands when this body creates the first object. Both
    // roots stay inactive until their fields are filled, so the components first become active
    // with their wiring complete.
    TaxiRig() {
        engine::SceneObject& root = engine::SceneObject::Create("Taxi Driver");
        root.SetActive(false);
        model = &engine::SceneObject::Create("Model", &root.GetTransform()).Add<ModelMarker>();
        bubble = &engine::SceneObject::Create("Bubble", &root.GetTransform()).Add<DialogBable>();
        driver = &root.Add<TaxiDriverController>();
        driver->model = model;
        lines = &root.Add<TaxiDriverCharacterDialogEnabler>();
        // Each kind of line has a key and a default text. The tests expect the default in the
        // queue, so "taxi_hello" has to come out as "Need a ride?".
        lines->onPlayerEnterInLookAreaDialogs = {"taxi_hello"};
        lines->onPlayerEnterInLookAreaDialogs_Default = {"Need a ride?"};
        lines->onPlayerEnterInDriveAreaDialogs = {"taxi_in"};
        lines->onPlayerEnterInDriveAreaDialogs_Default = {"Hop in!"};
        lines->onMoveTaxiEndDialogs = {"taxi_end"};
        lines->onMoveTaxiEndDialogs_Default = {"Here we are."};
        lines->onBrokenTaxiDialogs = {"taxi_broken"};
        lines->onBrokenTaxiDialogs_Default = {"She broke down!"};
        lines->onRepairDialogs = {"taxi_repair"};
        lines->onRepairDialogs_Default = {"Good as new!"};
        root.SetActive(true);

        engine::SceneObject& carObject = engine::SceneObject::Create("Taxi");
        carObject.SetActive(false);
        full = &engine::SceneObject::Create("Whole", &carObject.GetTransform()).GetTransform();
        broken = &engine::SceneObject::Create("Broken", &carObject.GetTransform()).GetTransform();
        // The car starts whole, with just one of its two models active. SetBrokenCar and
        // SetFullCar must swap that pair.
        broken->Object().SetActive(false);
        door = &engine::SceneObject::Create("Door", &carObject.GetTransform()).GetTransform();
        // The target is a child of the door, so its world rotation turns along with the door. The
        // door test therefore takes both target rotations from the controller before anything
        // moves.
        open = &engine::SceneObject::Create("Open", door).GetTransform();
        open->SetLocalRotation(glm::angleAxis(glm::radians(-60.0f), glm::vec3(0, 1, 0)));
        car = &carObject.Add<TaxiModelController>();
        car->fullCar = full;
        car->brokenCar = broken;
        car->door = door;
        car->doorOpenTarget = open;
        carObject.SetActive(true);
        // One frame runs after both objects are active, so every test begins with components that
        // have been through a step.
        world.StepFrames(1);
    }
    // Returns a copy, so a comparison sees the queue as it was at that moment. The line on show
    // counts as part of it.
    std::deque<std::string> Queue() const { return bubble->DialogsList(); }

    // Declared first, so it is built before the other members and destroyed after them. The raw
    // pointers below point at objects of this world and must not be used beyond the rig's life.
    GameTestWorld world;
    ModelMarker* model = nullptr;
    DialogBable* bubble = nullptr;
    TaxiDriverController* driver = nullptr;
    TaxiDriverCharacterDialogEnabler* lines = nullptr;
    TaxiModelController* car = nullptr;
    engine::Transform* full = nullptr;
    engine::Transform* broken = nullptr;
    engine::Transform* door = nullptr;
    engine::Transform* open = nullptr;
};

TEST(TaxiDriver, EachRaiserRaisesItsOwnEventAndNothingWithoutListeners) {
    // Pairs a raiser with the event it must fire, both as member pointers, so one loop can try
    // every raiser against every event. The name also identifies the case in the final comparison
    // and has to stay unique.
    struct Case {
        const char* name;
        void (TaxiDriverController::*raise)();
        engine::Event<> TaxiDriverController::*event;
    };
    const std::vector<Case> cases = {
        {"look in", &TaxiDriverController::OnPlayerEnterInLookAreaInvoke,
         &TaxiDriverController::OnPlayerEnterInLookArea},
        {"look out", &TaxiDriverController::OnPlayerExitFromLookAreaInvoke,
         &TaxiDriverController::OnPlayerExitFromLookArea},
        {"drive area", &TaxiDriverController::OnPlayerEnterInDriveAreaInvoke,
         &TaxiDriverController::OnPlayerEnterInDriveArea},
        {"move start", &TaxiDriverController::OnMoveStartInvoke,
         &TaxiDriverController::OnMoveStart},
        {"move end", &TaxiDriverController::OnMoveEndInvoke, &TaxiDriverController::OnMoveEnd},
        {"broken", &TaxiDriverController::OnBrokenTaxiInvoke, &TaxiDriverController::OnBrokenTaxi},
        {"broken at once", &TaxiDriverController::OnBrokenTaxiImmediatlyInvoke,
         &TaxiDriverController::OnBrokenTaxiImmediatly},
        {"repaired", &TaxiDriverController::OnReapiredTaxiInvoke,
         &TaxiDriverController::OnReapiredTaxi},
    };
    GameTestWorld world;
    engine::SceneObject& object = engine::SceneObject::Create("Lone Driver");
    TaxiDriverController& driver = object.Add<TaxiDriverController>();
    // Each pass first raises with no listeners, then subscribes to all eight events and raises
    // again. This catches a raiser that fires a neighbour's event as well as one that fires
    // nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NO_THROW((driver.*c.raise)()); // no listeners: nothing
        // Declared before the subscriptions, so it outlives the callbacks that hold a reference to
        // it.
        std::vector<int> counts(cases.size(), 0);
        // The subscriptions end with the pass. Without that, the next pass would not begin with a
        // driver nobody listens to.
        std::vector<engine::ScopedSubscription> subscriptions;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            subscriptions.push_back(
                (driver.*cases[i].event).SubscribeScoped([&counts, i] { ++counts[i]; }));
        }
        (driver.*c.raise)();
        for (std::size_t i = 0; i < cases.size(); ++i) {
            // For "broken" the counter at index 5 must be 1 and the other seven 0, including
            // "broken at once". Comparing with a std::string compares the text and not the
            // pointers.
            EXPECT_EQ(counts[i], cases[i].name == std::string(c.name) ? 1 : 0) << cases[i].name;
        }
    }
}

TEST(TaxiDriver, HidingHidesOnlyHisModelAndHisEventsKeepWorking) {
    TaxiRig rig;
    // Switches the model's object and not the root. The lines' enabler sits on the root, so
    // turning that off instead would take his lines with him.
    rig.driver->VisualControll(false);
    EXPECT_FALSE(rig.model->Object().IsActiveSelf());
    EXPECT_TRUE(rig.driver->Object().IsActiveSelf());
    rig.driver->OnPlayerEnterInLookAreaInvoke();
    EXPECT_EQ(rig.Queue().size(), 1u) << "his lines still come";
    rig.driver->VisualControll(true);
    EXPECT_TRUE(rig.model->Object().IsActiveSelf());
    // Capturing starts here, so the count covers just the two calls below. The rig has no
    // animation controller, and the single warning must hold even though the two keys differ.
    engine::LogCapture log;
    rig.driver->SetAnimation(AnimationKeys::Run);
    rig.driver->SetAnimation(AnimationKeys::Taxi_BrokenRepair);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no animation controller"), 1u) << "said once";
}

TEST(TaxiDriverLines, TheStopsOrderPlaysTheRightLines) {
    TaxiRig rig;
    TaxiDriverController& d = *rig.driver;
    using Queue = std::deque<std::string>;
    // The look-area line and the ride's end line queue behind the line on show.
    d.OnPlayerEnterInLookAreaInvoke();
    // No frame is stepped in this test, so the first line is still on show and the second waits
    // behind it.
    d.OnPlayerEnterInLookAreaInvoke();
    EXPECT_EQ(rig.Queue(), (Queue{"Need a ride?", "Need a ride?"}));
    d.OnPlayerEnterInDriveAreaInvoke();
    EXPECT_EQ(rig.Queue(), (Queue{"Hop in!"})) << "replaced";
    // Leaving: cleared and hidden; then the driver is hidden.
    d.OnMoveStartInvoke();
    d.VisualControll(false);
    EXPECT_TRUE(rig.Queue().empty());
    // Arriving: shown, then the end line queued.
    d.VisualControll(true);
    d.OnMoveEndInvoke();
    EXPECT_EQ(rig.Queue(), (Queue{"Here we are."}));
    // A second arrival tells appending from replacing: a handler that cleared first would leave
    // one line here, not two.
    d.OnMoveEndInvoke();
    EXPECT_EQ(rig.Queue().size(), 2u) << "queued behind, not cleared";

    // Breaking down: driver shown, the broken car, the look area off, then the event.
    d.VisualControll(true);
    // The model swap is a call of its own. Raising the broken event below changes the driver's
    // lines, not the car.
    rig.car->SetBrokenCar();
    EXPECT_FALSE(rig.full->Object().IsActiveSelf());
    EXPECT_TRUE(rig.broken->Object().IsActiveSelf());
    d.OnBrokenTaxiInvoke();
    EXPECT_TRUE(rig.lines->IsBroken());
    EXPECT_EQ(rig.Queue(), (Queue{"She broke down!"}));
    // While broken his other lines are mute, but another breakdown still speaks.
    d.OnPlayerEnterInLookAreaInvoke();
    d.OnPlayerEnterInDriveAreaInvoke();
    d.OnMoveEndInvoke();
    d.OnPlayerExitFromLookAreaInvoke();
    EXPECT_EQ(rig.Queue(), (Queue{"She broke down!"}));
    // One line and not two proves that the queue was cleared before the line was added again.
    d.OnBrokenTaxiInvoke();
    EXPECT_EQ(rig.Queue(), (Queue{"She broke down!"})) << "cleared and spoken again";

    // Repaired: the repair line replaces the queue, and the broken state is over.
    rig.car->SetFullCar();
    d.OnReapiredTaxiInvoke();
    EXPECT_FALSE(rig.lines->IsBroken());
    EXPECT_EQ(rig.Queue(), (Queue{"Good as new!"}));
    EXPECT_TRUE(rig.full->Object().IsActiveSelf());
    EXPECT_FALSE(rig.broken->Object().IsActiveSelf());
    // The queue now holds "Good as new!" and "Need a ride?". A broken state left on would have
    // muted the second.
    d.OnPlayerEnterInLookAreaInvoke();
    EXPECT_EQ(rig.Queue().size(), 2u) << "speaking again";
    // Broken without the scene: broken and cleared.
    d.OnBrokenTaxiImmediatlyInvoke();
    EXPECT_TRUE(rig.lines->IsBroken());
    EXPECT_TRUE(rig.Queue().empty());
}

TEST(TaxiCar, TheDoorTurnsOpenAndClosedOverHalfASecond) {
    TaxiRig rig;
    const glm::quat closed = rig.car->DoorClosedTargetRotation();
    const glm::quat opened = rig.car->DoorOpenTargetRotation();
    // The rig sets the two rotations 60 degrees apart, about 1.05 radians. If they nearly matched,
    // the checks below would pass for a door that never moved.
    ASSERT_GT(glm::angle(closed * glm::inverse(opened)), 0.5f);
    rig.car->OpenDoor();
    // Halfway through the turn the door only has to have left the closed rotation, so the test
    // does not fix the shape of the movement.
    rig.world.StepSeconds(0.25, Frame);
    EXPECT_GT(glm::angle(rig.door->WorldRotation() * glm::inverse(closed)), 0.05f) << "turning";
    // Brings the total to 0.55 s, a little over the half second, so that rounding to whole frames
    // cannot leave the turn unfinished.
    rig.world.StepSeconds(0.3, Frame);
    EXPECT_LT(glm::angle(rig.door->WorldRotation() * glm::inverse(opened)), 1e-3f);
    rig.car->CloseDoor();
    rig.car->CloseDoor(); // a second call stops the first
    // Long enough for a full turn counted from the second call, whether or not that call starts
    // the movement over.
    rig.world.StepSeconds(0.55, Frame);
    EXPECT_LT(glm::angle(rig.door->WorldRotation() * glm::inverse(closed)), 1e-3f);
}

} // namespace
} // namespace game_tests
