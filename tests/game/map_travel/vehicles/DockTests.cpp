// The dock and its summon panel with the real hero: the pier area armed only by the mooring
// area, a summoned boat known at once though its arrival goes unheard, the board button 0.1 s
// after a summon, the leave button for a mounted boat that moors (and hidden when it leaves),
// the summon panel hidden by a location load, and a summon without a shown boat changing nothing.

#include "tests/game/map_travel/vehicles/VehicleWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/world/SceneController.h"
#include "game/map_travel/vehicles/DockCanvasUI.h"
#include "game/map_travel/vehicles/DockController.h"

#include <gtest/gtest.h>

namespace game_tests {
namespace {

// Each test makes one of these as a local object instead of using a test fixture. The dock talks
// to its panels through UIController events, so this class stands in for the summon panel: it
// counts shows and hides and keeps the action that a press would run.
class DockWorld : public VehicleWorld {
public:
    DockWorld() {
        engine::SceneObject& root = engine::SceneObject::Create("Dock");
        root.SetActive(false);
        root.GetTransform().SetWorldPosition({30.0f, 0.0f, 0.0f});
        dock = &root.Add<DockController>();
        dock->spawnBoatArea = &Area(root, "Mooring", {0, 0, -3}, {4, 3, 6});
        pier = &Area(root, "Pier", {0, 0, 0}, {2, 2, 1.4f});
        pier->isWork = false; // as the scenes set it: armed by the mooring area
        dock->sitToBoatArea = pier;
        // This point lies inside the mooring area, so a boat placed here would count as arriving
        // if the area were still reporting. That is why a summon has to silence the areas first.
        dock->boatSpawnPosition = &Child(root, "Spawn", {0, 0.5f, -4});
        dock->dismountPosition = &Child(root, "Step Off", {0, 0, 0});
        dock->uiPosition = &Child(root, "Anchor", {0, 2, 0});
        root.SetActive(true);
        summons = UIController::OnSpawnBoatUIShow.SubscribeScoped(
            [this](engine::Transform&, const std::function<void()>& action) {
                // The action is copied so that a test can press the button later, outside the
                // event.
                ++summonShown;
                summon = action;
            });
        summonHides = UIController::OnSpawnBoatUIHide.SubscribeScoped([this] { ++summonHidden; });
        Step(2);
    }
    InteractableAreaHelper& Mooring() { return *dock->spawnBoatArea.Get(); }

    DockController* dock = nullptr;
    InteractableAreaHelper* pier = nullptr;
    int summonShown = 0;
    int summonHidden = 0;
    std::function<void()> summon;
    // Declared after the counters and the stored action, so the subscriptions end before the
    // members their handlers write to are destroyed.
    engine::ScopedSubscription summons;
    engine::ScopedSubscription summonHides;
};

TEST(Docks, ThePierAreaReportsOnlyAfterTheHeroEnteredTheMooringArea) {
    DockWorld world;
    VehicleWorld::Enter(*world.pier, world.HeroMarker());
    EXPECT_EQ(world.summonShown, 0) << "not armed yet";
    VehicleWorld::Enter(world.Mooring(), world.HeroMarker());
    EXPECT_TRUE(world.pier->isWork);
    VehicleWorld::Enter(*world.pier, world.HeroMarker());
    EXPECT_EQ(world.summonShown, 1) << "no boat at the dock: the summon button";
    // Leaving raises both hide events without checking which button was up: the board button was
    // never shown here, yet its hide is counted too.
    VehicleWorld::Leave(*world.pier, world.HeroMarker());
    EXPECT_EQ(world.summonHidden, 1);
    EXPECT_EQ(world.boatPanel.mountHidden, 1) << "both buttons hidden on leaving";
    VehicleWorld::Leave(world.Mooring(), world.HeroMarker());
    EXPECT_FALSE(world.pier->isWork) << "silenced again";
}

TEST(Docks, ASummonedBoatIsKnownAtOnceAndTheBoardButtonFollows01SecondLater) {
    DockWorld world;
    // Far from the dock, whose spawn point is at (30, 0.5, -4) in the world, so the distance check
    // further down proves that the summon moved the boat.
    BoatController& boat = world.MakeBoat({10.0f, 0.5f, 10.0f});
    world.Step(2);
    VehicleWorld::Enter(world.Mooring(), world.HeroMarker());
    VehicleWorld::Enter(*world.pier, world.HeroMarker());
    // Stops the test here if no action arrived, since calling an empty std::function throws.
    ASSERT_TRUE(world.summon);
    // One call assigns the boat, silences both areas and hides the summon panel. The boat must be
    // assigned here because the silenced mooring area will not report it.
    world.summon();
    EXPECT_EQ(world.dock->Boat(), &boat) << "known at once";
    EXPECT_FALSE(world.Mooring().isWork) << "its arrival is not reported";
    EXPECT_FALSE(world.pier->isWork);
    EXPECT_EQ(world.summonHidden, 1);
    EXPECT_EQ(world.boatPanel.mountShown, 0);
    // The two steps bracket the delay: nothing at 0.05 s, the button at 0.15 s. The areas are
    // working again by then as well.
    world.StepSeconds(0.05);
    EXPECT_EQ(world.boatPanel.mountShown, 0);
    world.StepSeconds(0.1);
    EXPECT_EQ(world.boatPanel.mountShown, 1) << "0.1 s later, without the hero moving";
    EXPECT_TRUE(world.Mooring().isWork);
    EXPECT_TRUE(world.pier->isWork);
    EXPECT_NEAR(glm::distance(boat.GetTransform().WorldPosition(),
                              world.dock->boatSpawnPosition.Get()->WorldPosition()),
                0.0f, 0.05f);

    // Board: the leave button; leave: the hero steps off and the areas report again.
    world.boatPanel.mount();
    EXPECT_TRUE(boat.IsMounted());
    EXPECT_FALSE(world.pier->isWork);
    EXPECT_EQ(world.boatPanel.dismountShown, 1);
    world.StepSeconds(0.5);
    world.boatPanel.dismount();
    EXPECT_FALSE(boat.IsMounted());
    EXPECT_FALSE(world.Mooring().isWork) << "silent while the hero steps off";
    // The mooring area comes back after about half a second, so that the hero being set down is
    // not taken for a new arrival.
    world.StepSeconds(0.52);
    EXPECT_TRUE(world.Mooring().isWork);
    // Where he stepped off (no ground stands there, so only across it).
    const glm::vec3 at = world.Hero().GetPosition();
    const glm::vec3 point = world.dock->dismountPosition.Get()->WorldPosition();
    EXPECT_NEAR(glm::distance(glm::vec2(at.x, at.z), glm::vec2(point.x, point.z)), 0.0f, 1e-3f);
}

TEST(Docks, AMountedBoatMooringShowsTheLeaveButtonAndLeavingHidesIt) {
    DockWorld world;
    BoatController& boat = world.MakeBoat({10.0f, 0.5f, 10.0f});
    world.Step(2);
    // The areas are entered with a marker, and its kind decides the outcome: the hero's arms the
    // pier, the boat's makes the boat known to the dock.
    auto& marker = *boat.Object().Find<BoatInteractableObjectMarker>();
    VehicleWorld::Enter(world.Mooring(), marker);
    EXPECT_EQ(world.dock->Boat(), &boat);
    EXPECT_EQ(world.boatPanel.dismountShown, 0) << "not mounted: nothing to leave";
    VehicleWorld::Leave(world.Mooring(), marker);
    EXPECT_EQ(world.dock->Boat(), nullptr);
    // Boards through the boat itself while the dock knows no boat, as if the hero came sailing in
    // from elsewhere.
    boat.OnMountButtonClick();
    VehicleWorld::Enter(world.Mooring(), marker);
    EXPECT_EQ(world.boatPanel.dismountShown, 1);
    // Earlier steps may have raised this hide already, so the check compares with the count taken
    // just before leaving.
    const int hidden = world.boatPanel.dismountHidden;
    VehicleWorld::Leave(world.Mooring(), marker);
    EXPECT_EQ(world.boatPanel.dismountHidden, hidden + 1);
    EXPECT_EQ(world.dock->Boat(), nullptr);
}

TEST(Docks, ASummonWithoutAShownBoatChangesNothingAndNeverShowsAHiddenOne) {
    DockWorld world;
    BoatController& boat = world.MakeBoat({10.0f, 0.5f, 10.0f});
    boat.Object().SetActive(false); // as its builder hides it
    world.Step(2);
    VehicleWorld::Enter(world.Mooring(), world.HeroMarker());
    VehicleWorld::Enter(*world.pier, world.HeroMarker());
    ASSERT_TRUE(world.summon);
    world.summon();
    // The second press shows that the first left no half-made state behind: the action can be
    // repeated and still changes nothing.
    world.summon();
    EXPECT_EQ(world.dock->Boat(), nullptr);
    EXPECT_FALSE(boat.Object().IsActiveSelf());
    EXPECT_TRUE(world.Mooring().isWork) << "nothing changed";
    EXPECT_EQ(world.summonHidden, 0);
    // Longer than the 0.1 s delay of a successful summon, so a board button wrongly scheduled
    // would have appeared by now.
    world.StepSeconds(0.2);
    EXPECT_EQ(world.boatPanel.mountShown, 0);
}

TEST(Docks, TheSummonPanelHidesWhenALocationLoadStarts) {
    DockWorld world;
    engine::SceneObject& root = engine::SceneObject::Create("Dock Panel");
    // Inactive until both references are set, so the panel does not start without its group and
    // button.
    root.SetActive(false);
    auto& group =
        engine::SceneObject::Create("Panel", &root.GetTransform()).Add<engine::CanvasGroup>();
    auto& button =
        engine::SceneObject::Create("Boat Summon", &group.GetTransform()).Add<engine::Button>();
    auto& panel = root.Add<DockCanvasUI>();
    panel.canvasGroup = &group;
    panel.spawnBoatButton = &button;
    root.SetActive(true);
    world.Step(2);
    int pressed = 0;
    UIController::InvokeOnSpawnBoatUIShow(*world.dock->uiPosition.Get(), [&] { ++pressed; });
    // Click returns whether the press was accepted. A refused press must not run the action, which
    // the count of exactly 1 confirms after the accepted one.
    EXPECT_FALSE(button.Click()) << "no presses while it fades in";
    world.StepSeconds(0.35);
    EXPECT_TRUE(group.BlocksTouches());
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(pressed, 1);
    // The panel listens for the load itself and does not wait for the hero to leave the pier.
    // Touches go off in the same call, while alpha reaches zero later in the fade; placing at the
    // anchor has ended by then too.
    world.w.world.Controller().OnLocationLoadStartEvent.Raise(2);
    EXPECT_FALSE(group.Interactable()) << "at once, the hero still on the pier";
    EXPECT_FALSE(button.Click());
    world.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(panel.IsPlacing());
}

} // namespace
} // namespace game_tests
