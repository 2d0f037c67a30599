// The moving platform: its route over the built stops, its pace, its edge colliders at each stop,
// its passengers and the stops' scene events.

#include "tests/support/game/GameTestWorld.h"

#include "engine/content/ContentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/interaction/MovablePlatformController.h"
#include "game/interaction/blockers/ButtonActivateGate.h"
#include "game/player/movement/PlatformMovablePartBase.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace game_tests {
namespace {

using Side = MovablePlatformPoint::CollidersEnabledType;

// A passenger that counts what the platform tells it and, when it follows, moves with it.
class CountingPassenger final : public PlatformMovablePartBase {
public:
    // Takes the platform's position as the baseline for the first Move. Without it, last would
    // still be zero, and that first step would add the platform's whole distance from the world
    // origin to the passenger.
    void OnStartMove(MovablePlatformController& platform) override {
        ++started;
        last = platform.Position();
    }
    // Shifts the passenger by how far the platform went since the previous call. A platform going
    // from x 1.0 to x 1.5 moves a passenger at x 0.2 to x 0.7, so its offset on the deck is kept.
    void Move(MovablePlatformController& platform) override {
        ++moves;
        if (follows) {
            GetTransform().SetWorldPosition(GetTransform().WorldPosition() + platform.Position() -
                                            last);
        }
        // Updated even when the passenger does not follow, so the difference covers one call only
        // and does not build up.
        last = platform.Position();
    }
    void OnEndMove(MovablePlatformController&) override { ++ended; }
    // Set to false by a test to leave the passenger where it stands while its moves are still
    // counted.
    bool follows = true;
    int started = 0;
    int moves = 0;
    int ended = 0;
    glm::vec3 last{0.0f};
};

class MovablePlatformTest : public ::testing::Test {
protected:
    // Fixed step for every test here, so waits and journeys can be worked out in frames: one
    // second is 60 of them.
    static constexpr double Frame = 1.0 / 60.0;

    // Makes an unbuilt platform without stops. The root stays inactive while its components are
    // added and linked, and is switched on last, when every reference is set. Each test then adds
    // stops with Stop, builds some of them, and builds the platform itself when its clock should
    // start.
    MovablePlatformTest() {
        RegisterGameTypes();
        engine::SceneObject& root = engine::SceneObject::Create("Raft");
        root.SetActive(false);
        build = &root.Add<DecorationAnimationBulderPart>();
        platform = &root.Add<MovablePlatformController>();
        platform->decorationAnimationBulderPart = build;
        engine::SceneObject& aboard = engine::SceneObject::Create("Aboard", &root.GetTransform());
        deck = &aboard.Add<engine::Collider>();
        deck->SetSize({3.0f, 2.0f, 3.0f});
        // At the origin the deck covers the spots where the tests put their passengers, y 0.5 near
        // the middle. Once the platform is 4 units along x, a passenger left at x 0 is outside it.
        deck->SetCenter({0.0f, 1.0f, 0.0f});
        deck->SetTrigger(true);
        checker = &aboard.Add<MovablePartTriggerChecker>();
        platform->movablePartTriggerChecker = checker;
        platform->checkAreaCollider = deck;
        // Only these two sides get an edge collider, so EdgeOn can tell on from off for Forward
        // and Back alone.
        for (Side side : {Side::Forward, Side::Back}) {
            engine::SceneObject& edge = engine::SceneObject::Create("Edge", &root.GetTransform());
            platform->colliders.push_back({side, &edge.Add<engine::Collider>()});
        }
        root.SetActive(true);
    }

    // Adds a stop at the end of the route, so the order of the calls is the order of the stops. It
    // starts unbuilt and does not count as a destination until Build is called on it. The sides in
    // off name the edge colliders that are disabled while the platform waits there.
    MovablePlatformPoint& Stop(const std::string& name, glm::vec3 at, float timeout,
                               std::vector<Side> off = {}) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.SetActive(false);
        object.GetTransform().SetWorldPosition(at);
        auto& part = object.Add<DecorationAnimationBulderPart>();
        auto& stop = object.Add<MovablePlatformPoint>();
        stop.decorationAnimationBulderPart = &part;
        stop.timeout = timeout;
        stop.disableColliders = std::move(off);
        object.SetActive(true);
        // The platform is already active by now, so its route has to be read after this point; the
        // tests build the platform only once their stops are in.
        platform->movePoints.emplace_back(&stop);
        return stop;
    }
    static void Build(MovablePlatformPoint& stop) {
        stop.decorationAnimationBulderPart.Get()->BuildPartsImmediatly();
    }

    // Steps until `seconds` have passed, noting each stop the platform comes to wait at.
    void Run(double seconds) {
        // The small margin keeps rounding in the summed frame times from costing an extra frame.
        // If 30 steps add up to a hair under 0.5 s, the loop still ends there.
        const double end = Now() + seconds - 1e-9;
        while (Now() < end) {
            world.StepFrames(1, Frame);
            MovablePlatformPoint* at = platform->CurrentStop();
            // Noted only when the stop differs from that of the frame before, so a wait of 60
            // frames gives one arrival. The time is read after the step, which is why the tests
            // allow a few frames of tolerance.
            if (at != nullptr && at != last) {
                arrivals.emplace_back(at->Object().Name(), Now());
            }
            // Becomes null on the way, so coming back to the same stop counts as a new arrival.
            last = at;
        }
    }
    double Now() { return world.Engine().GetClock().Time(); }
    // Gives the state of the first edge listed for the side, and false for a side that has no
    // edge.
    bool EdgeOn(Side side) const {
        for (const auto& edge : platform->colliders) {
            if (edge.key == side) {
                return edge.value.Get()->IsEnabled();
            }
        }
        return false;
    }
    // Makes a passenger with its own collider and leaves that collider in the member of the same
    // name. The next call overwrites it, so a test with several passengers must use or copy it in
    // between.
    CountingPassenger& Passenger(glm::vec3 at) {
        engine::SceneObject& object = engine::SceneObject::Create("Passenger");
        object.GetTransform().SetWorldPosition(at);
        collider = &object.Add<engine::Collider>();
        return object.Add<CountingPassenger>();
    }

    GameTestWorld world;
    DecorationAnimationBulderPart* build = nullptr;
    MovablePlatformController* platform = nullptr;
    engine::Collider* deck = nullptr;
    MovablePartTriggerChecker* checker = nullptr;
    // Collider of the passenger made last.
    engine::Collider* collider = nullptr;
    MovablePlatformPoint* last = nullptr;
    // Stop names with the clock time of each arrival, filled by Run.
    std::vector<std::pair<std::string, double>> arrivals;
};

TEST_F(MovablePlatformTest, ItTravelsTheBuiltStopsInALoopAtItsSpeedAndWaitsAtEach) {
    MovablePlatformPoint& a = Stop("A", {0.0f, 0.0f, 0.0f}, 1.0f);
    // Far off the line from A to C: a detour here would take 15 s at 2 units a second and upset
    // both the order and the times below.
    Stop("B", {0.0f, 0.0f, 30.0f}, 1.0f);
    MovablePlatformPoint& c = Stop("C", {10.0f, 0.0f, 0.0f}, 2.0f);
    Build(a);
    Build(c);
    world.StepFrames(1, Frame);
    // Two stops are ready, yet a whole second passes without a start because the platform's own
    // part is not built.
    Run(1.0);
    EXPECT_FALSE(platform->IsMoving()) << "it waits for its own build";
    // The first arrival is measured from here, since the platform already stands at A when its
    // build is done.
    const double built = Now();
    build->BuildPartsImmediatly();
    Run(30.0);

    // B is never built: A, C, A, C... A is where it stands; C is 10 units away (5 s at 2 units
    // a second); A waits 1 s and C 2 s.
    ASSERT_GE(arrivals.size(), 4u);
    const std::vector<std::string> order = {arrivals[0].first, arrivals[1].first, arrivals[2].first,
                                            arrivals[3].first};
    EXPECT_EQ(order, (std::vector<std::string>{"A", "C", "A", "C"}));
    EXPECT_NEAR(arrivals[0].second, built, 2 * Frame);
    // One second of waiting at A and 10 / 2 = 5 s of travel. Three frames of slack are 0.05 s, far
    // less than the second between this leg and the one back from C.
    EXPECT_NEAR(arrivals[1].second - arrivals[0].second, 1.0 + 5.0, 3 * Frame);
    EXPECT_NEAR(arrivals[2].second - arrivals[1].second, 2.0 + 5.0, 3 * Frame);
    EXPECT_NEAR(arrivals[3].second - arrivals[2].second, 1.0 + 5.0, 3 * Frame);
}

TEST_F(MovablePlatformTest, AListedEdgeColliderIsOffOnlyWhileThePlatformWaitsAtThatStop) {
    MovablePlatformPoint& a = Stop("A", {0.0f, 0.0f, 0.0f}, 1.0f, {Side::Forward});
    MovablePlatformPoint& c = Stop("C", {4.0f, 0.0f, 0.0f}, 1.0f, {Side::Back});
    Build(a);
    Build(c);
    build->BuildPartsImmediatly();
    // The platform waits at A until 1 s, travels 4 units until 3 s and waits at C until 4 s. The
    // three checks fall at 0.5 s, 2 s and 3.5 s, one well inside each phase.
    Run(0.5);
    EXPECT_FALSE(EdgeOn(Side::Forward)) << "waiting at A";
    EXPECT_TRUE(EdgeOn(Side::Back));
    Run(1.5);
    EXPECT_TRUE(platform->IsMoving());
    EXPECT_EQ(platform->CurrentStop(), nullptr) << "on its way to C";
    EXPECT_TRUE(EdgeOn(Side::Forward));
    EXPECT_TRUE(EdgeOn(Side::Back));
    Run(1.5);
    EXPECT_EQ(platform->CurrentStop(), &c);
    EXPECT_TRUE(EdgeOn(Side::Forward));
    EXPECT_FALSE(EdgeOn(Side::Back));
}

TEST_F(MovablePlatformTest, PassengersRideEveryFrameAndOneThatLeftIsDroppedAtTheNextStop) {
    MovablePlatformPoint& a = Stop("A", {0.0f, 0.0f, 0.0f}, 1.0f);
    MovablePlatformPoint& c = Stop("C", {4.0f, 0.0f, 0.0f}, 2.0f);
    Build(a);
    Build(c);
    CountingPassenger& rider = Passenger({0.0f, 0.5f, 0.0f});
    // Kept now because making the stray replaces the fixture's collider.
    engine::Collider& riderCollider = *collider;
    CountingPassenger& stray = Passenger({0.0f, 0.5f, 0.5f});
    stray.follows = false; // it slipped off: it stays where it is
    engine::Collider& strayCollider = *collider;
    build->BuildPartsImmediatly();
    checker->OnTriggerEntered(riderCollider);
    // Entries are counted per collider, so the two made here need two exits at the end before the
    // rider has left.
    checker->OnTriggerEntered(riderCollider); // a second collider of it: still one passenger
    checker->OnTriggerEntered(strayCollider);
    EXPECT_EQ(rider.started, 1);
    EXPECT_EQ(platform->Passengers().size(), 2u);

    // The wait at A ends at 1 s, so the count taken next starts with the platform already
    // travelling.
    Run(1.2); // leaves A
    const int before = rider.moves;
    Run(1.0);
    // A second holds 60 frames; the lower bound leaves room for a few at the edges.
    EXPECT_GT(rider.moves - before, 55) << "once per frame of travel";
    // The stray is still told about every move on the way. Passengers are checked against the deck
    // on arrival, not during the trip.
    EXPECT_EQ(rider.moves, stray.moves);
    // The stray stays behind, off the deck, and no leave is reported for it.
    Run(2.0); // arrives at C
    ASSERT_EQ(platform->CurrentStop(), &c);
    const std::vector<PlatformMovablePartBase*> aboard = platform->Passengers();
    EXPECT_EQ(aboard, (std::vector<PlatformMovablePartBase*>{&rider}))
        << "the rider rode along and is inside; the stray is dropped";
    EXPECT_EQ(stray.ended, 0) << "dropped without OnEndMove";

    checker->OnTriggerExited(riderCollider);
    EXPECT_EQ(rider.ended, 0) << "one of its colliders is still inside";
    checker->OnTriggerExited(riderCollider);
    EXPECT_EQ(rider.ended, 1);
    EXPECT_TRUE(platform->Passengers().empty());
}

TEST_F(MovablePlatformTest, TheStopsRaiseTheirSceneEventsOnArrivalAndDeparture) {
    MovablePlatformPoint& a = Stop("A", {0.0f, 0.0f, 0.0f}, 1.0f);
    MovablePlatformPoint& c = Stop("C", {2.0f, 0.0f, 0.0f}, 1.0f);
    Build(a);
    Build(c);
    engine::SceneObject& flagObject = engine::SceneObject::Create("Flag");
    auto& flag = flagObject.Add<ButtonActivateGate>();
    // Gives the gate one part to work on; the test itself reads only the activation count.
    flag.blockParts.emplace_back(&engine::SceneObject::Create("Part").GetTransform());
    // Both operations get the same argument of 1, so an arrival raises the gate's count by one and
    // a departure takes it back: 0, 1, 0.
    engine::SceneCallArgument one;
    one.kind = engine::SceneCallArgument::Kind::Int;
    one.intValue = 1;
    const auto* activate =
        engine::ContentTypes::FindOperation(engine::TypeOf<ButtonActivateGate>(), "Activate");
    const auto* deactivate =
        engine::ContentTypes::FindOperation(engine::TypeOf<ButtonActivateGate>(), "DeActivate");
    // Asserted rather than expected, since both pointers are dereferenced just below.
    ASSERT_NE(activate, nullptr);
    ASSERT_NE(deactivate, nullptr);
    c.OnPlayformEnterToPoint.Add(flag, *activate, one);
    c.OnPlayformExitFromPoint.Add(flag, *deactivate, one);
    build->BuildPartsImmediatly();

    // A is left at 1 s, C is reached at 2 s after 2 units, and C is left at 3 s. The checks at 1.5
    // s, 2.5 s and 3.5 s fall between these moments.
    Run(1.5); // left A, on the way
    EXPECT_EQ(flag.CurActivateCount(), 0);
    Run(1.0); // at C
    EXPECT_EQ(flag.CurActivateCount(), 1);
    Run(1.0); // left C
    EXPECT_EQ(flag.CurActivateCount(), 0);
}

TEST_F(MovablePlatformTest, WithoutAnyBuiltStopItStaysAndStartMoveStartsOnlyOnce) {
    Stop("A", {5.0f, 0.0f, 0.0f}, 1.0f);
    // Has to be off before the build, which would otherwise start the platform.
    platform->isMoveAuto = false;
    build->BuildPartsImmediatly();
    Run(0.5);
    EXPECT_FALSE(platform->IsMoving()) << "isMoveAuto off: the build does not start it";
    platform->StartMove();
    platform->StartMove();
    Run(2.0);
    EXPECT_TRUE(platform->IsMoving());
    // Moving means that the loop runs, not that the position changes. Had the unbuilt stop 5 units
    // away been taken, two seconds would have been enough to leave the origin.
    EXPECT_EQ(platform->Position(), glm::vec3(0.0f)) << "its one stop is not built";
}

TEST_F(MovablePlatformTest, WithoutStopsItStaysWhereItIsAndSaysSoOnce) {
    // Set up before the build so that a warning given at the start of the loop is caught as well.
    engine::LogCapture log;
    build->BuildPartsImmediatly();
    Run(1.0);
    EXPECT_TRUE(platform->IsMoving()) << "its loop runs and looks again each frame";
    EXPECT_EQ(platform->Position(), glm::vec3(0.0f));
    // The loop looks for a stop on about 60 frames here, but the warning must not repeat with
    // them.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no stops, it stays where it is"), 1u);
}

TEST_F(MovablePlatformTest, APassengerDestroyedOrSwitchedOffAboardIsNeitherMovedNorCounted) {
    // A is left at 0.5 s and C, 6 units away, is reached at 3.5 s with a wait until 8.5 s. The
    // steps below stand at 1 s, 1.5 s and 4.5 s: travelling, still travelling, waiting at C.
    MovablePlatformPoint& a = Stop("A", {0.0f, 0.0f, 0.0f}, 0.5f);
    MovablePlatformPoint& c = Stop("C", {6.0f, 0.0f, 0.0f}, 5.0f);
    Build(a);
    Build(c);
    CountingPassenger& kept = Passenger({0.0f, 0.5f, 0.0f});
    checker->OnTriggerEntered(*collider);
    CountingPassenger& switchedOff = Passenger({0.0f, 0.5f, 0.2f});
    checker->OnTriggerEntered(*collider);
    CountingPassenger& destroyed = Passenger({0.0f, 0.5f, -0.2f});
    checker->OnTriggerEntered(*collider);
    build->BuildPartsImmediatly();
    Run(1.0); // on its way
    ASSERT_EQ(platform->Passengers().size(), 3u);
    // Their colliders leave the world: no leave is reported.
    switchedOff.Object().SetActive(false);
    engine::Destroy(destroyed.Object());
    // Read after the switch-off, so any later Move would show as a difference.
    const int frozen = switchedOff.moves;
    const glm::vec3 left = switchedOff.GetTransform().WorldPosition();
    Run(0.5);
    // Already left out of the list between stops, before an arrival has sorted the passengers.
    EXPECT_EQ(platform->Passengers(), (std::vector<PlatformMovablePartBase*>{&kept}));
    EXPECT_EQ(switchedOff.moves, frozen) << "not moved while off";
    EXPECT_EQ(switchedOff.GetTransform().WorldPosition(), left);
    Run(3.0); // at C: dropped for good, without OnEndMove
    ASSERT_EQ(platform->CurrentStop(), &c);
    switchedOff.Object().SetActive(true);
    // Switching it on again after the arrival does not bring it back; it would have to enter the
    // deck anew.
    EXPECT_EQ(platform->Passengers(), (std::vector<PlatformMovablePartBase*>{&kept}));
    EXPECT_EQ(switchedOff.ended, 0);
    EXPECT_GT(kept.moves, frozen);
}

} // namespace
} // namespace game_tests
