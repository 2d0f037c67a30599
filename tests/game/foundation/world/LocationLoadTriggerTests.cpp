// Travel rings between locations: the 2 s fill that loads the target location from the global
// host and places the hero at its spawn point (nearest to the hero, or to the ring's target point),
// the drain when the hero leaves early and the fresh wait when it comes back, a failed download
// that moves nobody, markers other than the hero; and the start-end volume's analytics.

#include "tests/support/game/AnalyticsTestWorld.h"
#include "tests/support/game/HeroWorld.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/world/LocationData.h"
#include "game/foundation/world/LocationLoadTrigger.h"
#include "game/foundation/world/LocationStartEndTrigger.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// Measures straight-line distance, so offsets on the three axes add up against one tolerance of
// 0.05 units. The check is not fatal: the calling test goes on after a miss.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_LT(glm::distance(actual, expected), 0.05f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class TravelRingTest : public ::testing::Test {
protected:
    // Location 4 (remote) has two open tiles, spawn points at x = 0 and x = 10.
    void Start(bool serverReachable = true) {
        // The scene is published whether or not the host can be reached, so Start(false) tests a
        // download that fails and not a location that is absent.
        w.world.PublishRemoteScene(location_tests::LocationScene(
            4, "Loc_Remote", {{401, true, true, 0.0f}, {402, true, true, 10.0f}}, 401, 401));
        w.world.remote.unreachable = !serverReachable;
        w.world.ApplyRemoteSettings();
        w.StartAndPlace();
        // "Reef" is the text the ring's label must show once the ring has started.
        locations->locationSettings = {{4, {nullptr, "", "Reef", false}}};
        Singleton::AddSingleton(*locations);
        w.Hero().TeleportPlayer({4.0f, 0.0f, 0.0f});
        // The callback writes into the fixture, so the subscription is kept in a member and must
        // not outlive it.
        mapButton = UIController::OnLocationLoadTrigger.SubscribeScoped(
            [this](bool entered) { heard.push_back(entered); });
    }

    // Call after Start. Each call overwrites the fixture's pointers, so a test works with one ring
    // at a time.
    LocationLoadTrigger& MakeRing(int key, std::optional<glm::vec3> targetPoint = {}) {
        engine::SceneObject& root = engine::SceneObject::Create("Ring");
        // Kept inactive while the pieces are added and linked; otherwise the trigger's start step
        // could run before its area, fill image and label are assigned.
        root.SetActive(false);
        ring = &root;
        trigger = &root.Add<LocationLoadTrigger>();
        engine::SceneObject& areaObject = engine::SceneObject::Create("Area", &root.GetTransform());
        areaObject.Add<engine::Rigidbody>();
        areaObject.Add<engine::Collider>().SetTrigger(true);
        area = &areaObject.Add<InteractableAreaHelper>();
        fill = &engine::SceneObject::Create("Fill", &root.GetTransform()).Add<engine::Image>();
        name = &engine::SceneObject::Create("Name", &root.GetTransform()).Add<engine::TextLabel>();
        if (targetPoint) {
            engine::SceneObject& point =
                engine::SceneObject::Create("Target", &root.GetTransform());
            point.GetTransform().SetWorldPosition(*targetPoint);
            trigger->teleportPosition = &point.GetTransform();
        }
        trigger->loadLocationKey = key;
        trigger->interactableArea = area;
        trigger->fillImage = fill;
        trigger->locationName = name;
        fill->SetFillAmount(0.7f); // the start step empties it
        // Activated after the last assignment; the frame that follows lets the start step run
        // before a test reads the label or the fill.
        root.SetActive(true);
        w.world.StepFrames(1);
        return *trigger;
    }
    // Enter and Leave raise the area's events directly with the hero's marker. The hero's body
    // does not move, so its distance to the spawn points stays the one set in Start.
    void Enter() { area->OnObjectAdd.Raise(*w.rig->marker); }
    void Leave() { area->OnObjectRemove.Raise(*w.rig->marker); }
    SceneController& Scenes() { return w.world.Controller(); }
    // Enters the ring to location 4, checks the 2 s wait, takes the ring away with the load (as
    // the unload of its scene would) and checks where the hero is placed.
    void LoadThroughTheRing(std::optional<glm::vec3> targetPoint, glm::vec3 placed) {
        Start();
        MakeRing(4, targetPoint);
        EXPECT_EQ(name->Text(), "Reef") << "the target's default name";
        // MakeRing set 0.7 beforehand, so a zero here proves a reset and not just an untouched
        // default.
        EXPECT_EQ(fill->FillAmount(), 0.0f);

        Enter();
        // 1.9 s of a 2 s fill is about 0.95 at a steady rate, hence the bounds 0.9 and 1. The load
        // must then begin within 0.2 s more, so the wait is pinned between 1.9 and about 2.1 s.
        w.world.StepSeconds(1.9);
        EXPECT_FALSE(LoadStarted()) << "the ring is not full yet";
        EXPECT_GT(fill->FillAmount(), 0.9f);
        EXPECT_LT(fill->FillAmount(), 1.0f);
        ASSERT_TRUE(w.StepUntil([&] { return LoadStarted(); }, 0.2));
        // From here on the pointers to the ring, its area, fill and label must not be used.
        engine::Destroy(*ring);
        ASSERT_TRUE(w.StepUntil(
            [&] { return !Scenes().IsLoading() && Scenes().curLocationKey == 4; }, 5.0));
        // The loading flag and the location key do not show that the hero has been placed, so a
        // little more time passes before its position is read.
        w.world.StepSeconds(0.15);
        // Leave is never raised on this path: the closing false has to come from the ring itself.
        EXPECT_EQ(heard, (std::vector<bool>{true, false}));
        ExpectNear(w.Hero().GetPosition(), placed, "placed 1 unit above the spawn point");
    }
    // The fixture starts in location 2. Comparing the key as well keeps the answer true for a load
    // that has already finished by the time of the check.
    bool LoadStarted() { return Scenes().IsLoading() || Scenes().curLocationKey != 2; }

    // Declared first and so destroyed last, after the members below that refer to its objects.
    HeroWorld w;
    std::shared_ptr<LocationData> locations = std::make_shared<LocationData>();
    // The scene objects are not owned here; these pointers are null until MakeRing fills them.
    engine::SceneObject* ring = nullptr;
    LocationLoadTrigger* trigger = nullptr;
    InteractableAreaHelper* area = nullptr;
    engine::Image* fill = nullptr;
    engine::TextLabel* name = nullptr;
    std::vector<bool> heard;
    // Declared last and so destroyed first: the callback is gone before the list it appends to.
    engine::ScopedSubscription mapButton;
};

TEST_F(TravelRingTest, AFullRingLoadsTheTargetAndPlacesTheHeroAtTheSpawnPointNearestToIt) {
    // The hero stands at x = 4: nearer to the spawn point at 0 than to the one at 10.
    LoadThroughTheRing(std::nullopt, {0.0f, 1.0f, 0.0f});
}

TEST_F(TravelRingTest, ARingWithATargetPointPlacesTheHeroAtTheSpawnPointNearestToThatPoint) {
    // The target at x = 8 is 2 units from the spawn point at 10 and 8 from the one at 0. The hero
    // at x = 4 would choose 0 (4 units against 6), so the result shows which of the two positions
    // was used.
    LoadThroughTheRing(glm::vec3(8.0f, 0.0f, 0.0f), {10.0f, 1.0f, 0.0f});
}

TEST_F(TravelRingTest, LeavingEarlyDrainsTheRingAndAReturnWaitsTheFullTimeAgain) {
    Start();
    MakeRing(4);
    Enter();
    w.world.StepSeconds(1.5);
    Leave();
    const float atLeave = fill->FillAmount();
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    // 0.25 s is inside the 0.5 s drain, so some fill must remain; the further 0.3 s makes 0.55 s,
    // past its end.
    w.world.StepSeconds(0.25);
    EXPECT_GT(fill->FillAmount(), 0.0f);
    EXPECT_LT(fill->FillAmount(), atLeave);
    w.world.StepSeconds(0.3);
    EXPECT_EQ(fill->FillAmount(), 0.0f) << "drained within 0.5 s";
    // Longer than a whole fill, so a countdown still running after the exit would show up as a
    // load.
    w.world.StepSeconds(2.0);
    EXPECT_FALSE(LoadStarted());

    // Back in while it drains: from where the ring is, a full 2 s again.
    Enter();
    w.world.StepSeconds(1.5);
    Leave();
    w.world.StepSeconds(0.2);
    const float draining = fill->FillAmount();
    ASSERT_GT(draining, 0.0f);
    Enter();
    // A wait that merely resumed would end too soon: with 0.45 left in the ring, the remaining
    // 0.55 of 2 s takes 1.1 s. No load after 1.9 s shows that the time starts over while the fill
    // does not.
    w.world.StepSeconds(1.9);
    EXPECT_FALSE(LoadStarted());
    EXPECT_LT(fill->FillAmount(), 1.0f);
    EXPECT_TRUE(w.StepUntil([&] { return LoadStarted(); }, 0.2));
}

TEST_F(TravelRingTest, ARingThatGoesAwayWhileFillingLoadsNothingAndTellsTheMapButton) {
    Start();
    MakeRing(4);
    Enter();
    w.world.StepSeconds(1.0);
    engine::Destroy(*ring); // its scene unloads under it, with the hero still inside
    // Three seconds after entering, a wait that had survived its ring would have loaded.
    w.world.StepSeconds(2.0);
    EXPECT_FALSE(LoadStarted());
    EXPECT_EQ(heard, (std::vector<bool>{true, false})) << "no exit is coming any more";
}

TEST_F(TravelRingTest, OnlyTheHeroCounts) {
    Start();
    MakeRing(4);
    engine::SceneObject& other = engine::SceneObject::Create("Rival");
    auto& marker = other.Add<CharacterInteractableObjectMarker>();
    // The same event Enter raises, with a character marker that is not the hero's: being a
    // character is not enough to start the ring.
    area->OnObjectAdd.Raise(marker);
    w.world.StepSeconds(2.5);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(LoadStarted());
    EXPECT_EQ(fill->FillAmount(), 0.0f);
}

TEST_F(TravelRingTest, AFailedDownloadMovesNobody) {
    Start(false);
    MakeRing(4);
    const glm::vec3 before = w.Hero().GetPosition();
    Enter();
    // The load begins even though the host is unreachable; the failure comes afterwards. Polling
    // catches the loading state however briefly it lasts.
    ASSERT_TRUE(w.StepUntil([&] { return LoadStarted(); }, 2.2));
    w.world.StepSeconds(2.0);
    EXPECT_FALSE(Scenes().IsLoading()) << "the failure ended the load";
    // The previous location does not come back after the failure: no location is current, and the
    // hero keeps its position without one.
    EXPECT_EQ(Scenes().CurLocationController(), nullptr);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    ExpectNear(w.Hero().GetPosition(), before, "the hero waits where it stood");
    // An unreachable host is an expected outcome and must not be logged as an error.
    EXPECT_EQ(w.world.log.Count(engine::LogLevel::Error), 0u);
}

TEST(LocationStartEndTrigger, ReportsTheCompletionBeforeTheStartForTheHeroOnly) {
    struct Case {
        bool sendEnd;
        bool sendStart;
        bool hero;
        std::vector<std::string> events;
    };
    // The first row fixes the order of the two events, the next two switch one flag off each, and
    // the last repeats the first with a visitor that is not the hero.
    const std::vector<Case> table = {
        {true, true, true, {"location_completed", "location_stared"}},
        {false, true, true, {"location_stared"}},
        {true, false, true, {"location_completed"}},
        {true, true, false, {}},
    };
    for (const Case& c : table) {
        AnalyticsTestWorld w;
        w.StartReporter();
        // Location 2 is started before the volume reports its completion. Clearing the calls
        // afterwards leaves just what the volume sends to compare.
        w.reporter->SendLocationStart(2);
        AnalyticsTestWorld::ClearCalls();
        engine::SceneObject& volume = engine::SceneObject::Create("Passage");
        auto& trigger = volume.Add<LocationStartEndTrigger>();
        trigger.endLocation = 2;
        trigger.startLocation = 3;
        trigger.isSendEndLocation = c.sendEnd;
        trigger.isSendStartLocation = c.sendStart;
        engine::SceneObject& visitor =
            c.hero ? w.hero->Object() : engine::SceneObject::Create("Crate");
        auto& body = visitor.Add<engine::Collider>();
        // Called directly with the visitor's collider, so no physics step is needed.
        trigger.OnTriggerEntered(body);
        std::vector<std::string> events;
        for (const auto& call : AnalyticsTestWorld::Calls()) {
            // Calls of other kinds are skipped; the first parameter of a trackEvent call is the
            // event's name.
            if (call.operation == "trackEvent") {
                events.push_back(call.parameters[0].get<std::string>());
            }
        }
        EXPECT_EQ(events, c.events) << c.sendEnd << c.sendStart << c.hero;
    }
}

} // namespace
} // namespace game_tests
