// Trigger enter and exit events: which pairs are sensed, who hears about them, and what
// activation, destruction and callbacks that change the world do to them.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using physics_test::PhysicsTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using TriggerTest = PhysicsTest;

// One row of the table: what each side of the pair carries, and whether the step should report the
// pair. A body here is the kinematic one that Kinematic adds.
struct PairCase {
    const char* name;
    bool aTrigger;
    bool aBody;
    bool bTrigger;
    bool bBody;
    bool sensed;
};

// A pair needs at least one trigger and at least one body, and they may sit on different sides.
// The two unit boxes have centres 0.5 apart, so they overlap in every row and the flags alone
// decide the outcome.
TEST_F(TriggerTest, APairIsSensedOnlyWithATriggerAndABody) {
    const PairCase cases[] = {
        {"trigger with body vs plain", true, true, false, false, true},
        {"trigger vs plain with body", true, false, false, true, true},
        {"two triggers, one body", true, true, true, false, true},
        {"two triggers, no body", true, false, true, false, false},
        {"two solids with bodies", false, true, false, true, false},
        {"trigger and solid, no body", true, false, false, false, false},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& a = Make("A", {0, 0, 0});
        SceneObject& b = Make("B", {0.5f, 0, 0});
        Box(a, glm::vec3(1), c.aTrigger);
        Box(b, glm::vec3(1), c.bTrigger);
        if (c.aBody) {
            Kinematic(a);
        }
        if (c.bBody) {
            Kinematic(b);
        }
        Listen(a);
        Listen(b);
        Step();
        if (c.sensed) {
            // Both sides hear the same enter, the side whose collider was added first coming
            // first.
            EXPECT_THAT(TakeLog(), ElementsAre("A enter B", "B enter A"));
        } else {
            EXPECT_THAT(TakeLog(), IsEmpty());
        }
        // The next row puts new objects of the same names in the same places, so these must be
        // gone first. Destroy takes effect at the end of a step, hence the extra Step, and the
        // last TakeLog starts the next row with an empty log.
        engine::Destroy(a);
        engine::Destroy(b);
        Step();
        TakeLog();
    }
}

// Pairs are counted between colliders, not objects, so one object with two trigger shapes hears
// about the same visitor twice.
TEST_F(TriggerTest, OneEventPerPairOfCollidersAndNeverTwiceForOneOverlap) {
    SceneObject& area = Make("Area", {0, 0, 0});
    Kinematic(area);
    Box(area, glm::vec3(1), true);
    Sphere(area, 0.5f, true);
    SceneObject& walker = Make("Walker", {3, 0, 0});
    engine::Collider& feet = Sphere(walker, 0.5f);
    Listen(area);
    Listen(walker);
    // The walker spans x from 2.5 to 3.5 and the area ends at 0.5, so this step settles both sides
    // while they are apart.
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty());

    // Moving both sides gives the pair two reasons to be tested in one step, and it must still be
    // reported once. The walker now spans 0 to 1 and the area's box -0.4 to 0.6.
    walker.GetTransform().SetWorldPosition({0.5f, 0, 0});
    area.GetTransform().SetWorldPosition({0.1f, 0, 0}); // both sides moved in the same step
    Step();
    // Two colliders of Area touch the one of Walker: two pairs, each told to both sides.
    EXPECT_THAT(TakeLog(), ElementsAre("Area enter Walker", "Walker enter Area",
                                       "Area enter Walker", "Walker enter Area"));
    // A move that keeps the overlap is tested again but is no new enter, however many steps
    // follow.
    walker.GetTransform().SetWorldPosition({0.4f, 0, 0});
    Step(3);
    EXPECT_THAT(TakeLog(), IsEmpty());
    // The walker has no body at all, so the area's body is what made these pairs count.
    EXPECT_EQ(feet.AttachedRigidbody(), nullptr);
}

// The triggers sit on children without bodies of their own; the body on their parent makes their
// pairs count. The collider's own object hears first, then the body's object, then the other side,
// which is handed the child's collider and so logs Left, not Area.
TEST_F(TriggerTest, ChildCollidersReportToTheirObjectAndToTheAncestorBodysObject) {
    SceneObject& area = Make("Area", {0, 0, 0});
    Kinematic(area);
    SceneObject& left = Make("Left", {-2, 0, 0}, &area.GetTransform());
    SceneObject& right = Make("Right", {2, 0, 0}, &area.GetTransform());
    Box(left, glm::vec3(1), true);
    Box(right, glm::vec3(1), true);
    Listen(area);
    Listen(left);
    SceneObject& walker = Make("Walker", {-2, 0, 0});
    Sphere(walker, 0.25f);
    Listen(walker);
    Step();
    EXPECT_THAT(TakeLog(),
                ElementsAre("Left enter Walker", "Area enter Walker", "Walker enter Left"));

    // One jump from inside Left (x from -2.5 to -1.5) to inside Right (1.5 to 2.5) produces an
    // exit and an enter in the same step.
    walker.GetTransform().SetWorldPosition({2, 0, 0});
    Step();
    // Exits come before enters; Right has no listener of its own, its body's object hears.
    EXPECT_THAT(TakeLog(), ElementsAre("Left exit Walker", "Area exit Walker", "Walker exit Left",
                                       "Area enter Walker", "Walker enter Right"));
}

TEST_F(TriggerTest, ExitIsReportedAfterTheStepThatSeesThemApart) {
    SceneObject& zone = Make("Zone", {0, 0, 0});
    Box(zone, glm::vec3(2), true);
    SceneObject& runner = Make("Runner", {0, 0, 0});
    Kinematic(runner);
    Capsule(runner, 0.3f, 1.8f, 1);
    Listen(zone);
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Zone enter Runner"));

    // The zone's face is at x = 1 and the capsule's radius is 0.3, so contact ends at 1.3. At 1.29
    // the capsule reaches back to 0.99, at 1.31 only to 1.01.
    runner.GetTransform().SetWorldPosition({1.29f, 0, 0}); // still touching the zone's face
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty());
    runner.GetTransform().SetWorldPosition({1.31f, 0, 0});
    EXPECT_THAT(TakeLog(), IsEmpty()); // nothing until the step sees it
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Zone exit Runner"));
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty());
}

// A collider that is switched off drops its pairs silently. The pair is forgotten rather than
// paused, so switching it on again inside the zone counts as a new enter.
TEST_F(TriggerTest, LeavingTheWorldReportsNoExitAndComingBackEntersAgain) {
    enum class Way { DeactivateObject, DisableCollider, DisableOtherSide };
    for (Way way : {Way::DeactivateObject, Way::DisableCollider, Way::DisableOtherSide}) {
        SCOPED_TRACE(static_cast<int>(way));
        SceneObject& zone = Make("Zone", {0, 0, 0});
        engine::Collider& zoneBox = Box(zone, glm::vec3(2), true);
        SceneObject& runner = Make("Runner", {0, 0, 0});
        Kinematic(runner);
        engine::Collider& body = Sphere(runner, 0.5f);
        Listen(zone);
        Listen(runner);
        Step();
        EXPECT_EQ(TakeLog().size(), 2u);

        // Switches the part under test off or on: the runner's whole object, its collider alone,
        // or the zone's trigger on the other side.
        auto set = [&](bool on) {
            if (way == Way::DeactivateObject) {
                runner.SetActive(on);
            } else if (way == Way::DisableCollider) {
                body.SetEnabled(on);
            } else {
                zoneBox.SetEnabled(on);
            }
        };
        set(false);
        // The new place is still inside the zone, so the enter after the return comes from the
        // switch and not from crossing the edge.
        runner.GetTransform().SetWorldPosition({0.2f, 0, 0});
        Step(2);
        EXPECT_THAT(TakeLog(), IsEmpty());
        set(true);
        // Switching on reports nothing by itself; the next step does.
        EXPECT_THAT(TakeLog(), IsEmpty());
        Step();
        EXPECT_THAT(TakeLog(), UnorderedElementsAre("Zone enter Runner", "Runner enter Zone"));
        engine::Destroy(zone);
        engine::Destroy(runner);
        Step();
        TakeLog();
    }
}

TEST_F(TriggerTest, DestroyingAColliderInsideReportsNoExit) {
    SceneObject& zone = Make("Zone", {0, 0, 0});
    Box(zone, glm::vec3(2), true);
    SceneObject& runner = Make("Runner", {0, 0, 0});
    Kinematic(runner);
    engine::Collider& body = Sphere(runner, 0.5f);
    // The second sphere makes a second pair with the zone, which explains the two enters below and
    // leaves one pair alive when the first sphere is destroyed.
    Sphere(runner, 0.25f);
    Listen(zone);
    Step();
    EXPECT_EQ(TakeLog().size(), 2u);
    engine::Destroy(body);
    // The destruction happens at the end of the first step, so a second one is needed to show that
    // no late exit follows.
    Step(2);
    EXPECT_THAT(TakeLog(), IsEmpty());
    engine::Destroy(runner);
    Step(2);
    // The zone moving away re-tests its pairs: the destroyed ones are gone without an exit.
    zone.GetTransform().SetWorldPosition({10, 0, 0});
    Step(2);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

// The listeners are added in the opposite order to the boxes, so the expected log shows that the
// colliders' order counts and not the listeners'.
TEST_F(TriggerTest, CallbacksRunInJoinOrderOfThePairs) {
    SceneObject& first = Make("First", {0, 0, 0});
    SceneObject& second = Make("Second", {10, 0, 0});
    SceneObject& mover = Make("Mover", {5, 0, 0});
    Box(first, glm::vec3(1), true);
    Box(second, glm::vec3(1), true);
    Kinematic(mover);
    // The box spans x from -10 to 20 and so overlaps the triggers at 0 and 10 in the same step.
    Box(mover, glm::vec3(30, 1, 1));
    Listen(second);
    Listen(first);
    Listen(mover);
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("First enter Mover", "Mover enter First",
                                       "Second enter Mover", "Mover enter Second"));
}

// Components that hear one kind of report each, or inherit their handlers, written into one
// shared log as "<kind> enter|exit <other>".
std::vector<std::string>* heardLog = nullptr;

// The shared log pointer must be set before any of the handlers below can run.
void Heard(const char* kind, engine::Collider& other, bool enter) {
    heardLog->push_back(std::string(kind) + (enter ? " enter " : " exit ") + other.Object().Name());
}

class EntersOnly final : public engine::Component {
public:
    void OnTriggerEntered(engine::Collider& other) override { Heard("EntersOnly", other, true); }
};

class ExitsOnly final : public engine::Component {
public:
    void OnTriggerExited(engine::Collider& other) override { Heard("ExitsOnly", other, false); }
};

class HearingBase : public engine::Component {
public:
    void OnTriggerEntered(engine::Collider& other) override { Heard("Heir", other, true); }
    void OnTriggerExited(engine::Collider& other) override { Heard("Heir", other, false); }
};

// Overrides nothing itself, so it hears only if inherited handlers count.
class Heir final : public HearingBase {};

// Has an override, but none for triggers; it stands between the hearing components and must not
// disturb their order.
class Deaf final : public engine::Component {
public:
    void OnUpdate() override {}
};

TEST_F(TriggerTest, EveryComponentWithAHandlerOfItsOwnOrInheritedHearsInComponentOrder) {
    // Points the handlers at the fixture's own log, so TakeLog returns their lines. The pointer is
    // cleared at the end because that log does not outlive the test.
    heardLog = &log;
    SceneObject& zone = Make("Zone", {0, 0, 0});
    Kinematic(zone);
    Box(zone, glm::vec3(2), true);
    zone.Add<Deaf>();
    zone.Add<ExitsOnly>();
    zone.Add<Deaf>();
    zone.Add<Heir>();
    zone.Add<EntersOnly>();
    SceneObject& walker = Make("Walker", {5, 0, 0});
    Sphere(walker, 0.5f);
    Step();
    walker.GetTransform().SetWorldPosition({0, 0, 0});
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Heir enter Walker", "EntersOnly enter Walker"));
    walker.GetTransform().SetWorldPosition({5, 0, 0});
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("ExitsOnly exit Walker", "Heir exit Walker"));
    heardLog = nullptr;
}

TEST_F(TriggerTest, CallbacksMayDestroyDeactivateAndCreateColliders) {
    SceneObject& zone = Make("Zone", {0, 0, 0});
    Box(zone, glm::vec3(4), true);
    physics_test::Listener& listener = Listen(zone);
    SceneObject& a = Make("A", {0, 0, 0});
    SceneObject& b = Make("B", {1, 0, 0});
    SceneObject& c = Make("C", {-1, 0, 0});
    for (SceneObject* o : {&a, &b, &c}) {
        Kinematic(*o);
        Sphere(*o, 0.5f);
        Listen(*o);
    }
    SceneObject* made = nullptr;
    // The made pointer doubles as a guard: once the new object exists, later enters return at once
    // and the world is changed a single time.
    listener.then = [&](engine::Collider& other, bool enter) {
        if (!enter || made != nullptr) {
            return;
        }
        // The first enter destroys B at once, deactivates C and makes a new collider inside.
        engine::Engine::Get().GetWorld().DestroyNow(b);
        c.SetActive(false);
        // Made while the step's reports are being handed out, so its own enter waits for the next
        // step. It has no listener, which is why only the zone logs it.
        made = &Make("New", {0.5f, 0.5f, 0});
        Kinematic(*made);
        Sphere(*made, 0.5f);
        EXPECT_EQ(other.Object().Name(), "A");
    };
    Step();
    // B and C left during the first callback: their pending events are dropped.
    EXPECT_THAT(TakeLog(), ElementsAre("Zone enter A", "A enter Zone"));
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Zone enter New"));
    // The enter dropped earlier was never reported to C, so its return gives a first enter.
    c.SetActive(true);
    Step();
    EXPECT_THAT(TakeLog(), UnorderedElementsAre("Zone enter C", "C enter Zone"));
}

TEST_F(TriggerTest, ReshapingTakesEffectAtTheNextStep) {
    SceneObject& zone = Make("Zone", {0, 0, 0});
    engine::Collider& sensor = Sphere(zone, 0.5f, true);
    Kinematic(zone);
    SceneObject& rock = Make("Rock", {2, 0, 0});
    engine::Collider& stone = Box(rock, glm::vec3(1));
    Listen(zone);
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty());
    // The rock's near face is at x = 1.5: a radius of 0.5 falls short of it and 1.6 reaches it,
    // though neither object moves.
    sensor.SetRadius(1.6f);
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Zone enter Rock"));
    // The centre is an offset from the object, so the box now spans 4.5 to 5.5, out of reach.
    stone.SetCenter({3, 0, 0});
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Zone exit Rock"));
    // Brings the shapes together again in the same step that ends the trigger, so the overlap is
    // back but no enter may follow.
    stone.SetCenter({0, 0, 0});
    sensor.SetTrigger(false); // two solids: the pair is no longer sensed
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty());
}

} // namespace

namespace {

// Zones from a level's size to beyond what the grid's cells can count: each is sensed like a
// small one, entered by a walker inside it and left when the walker goes past its edge.
TEST_F(TriggerTest, HugeZonesSenseLikeSmallOnes) {
    const struct {
        const char* name;
        glm::vec3 size;
        // Past the face at half the size: 2100 against 2000 in the first row, 1.6e38 against
        // 1.5e38 in the last.
        glm::vec3 outside; // a walker position past the zone's edge
    } cases[] = {
        {"a level", glm::vec3(4000.0f), {2100.0f, 0, 0}},
        {"a thin wall of many cells", {1.0e6f, 1.0f, 1.0f}, {0, 5.0f, 0}},
        // Just inside the grid's coordinate range on every axis: 6e7 cells per axis, whose
        // product has no 64-bit value.
        {"nearly the grid's range", glm::vec3(1.99e9f), {0, 0, 1.0e9f}},
        {"past the grid's range", glm::vec3(3.0e9f), {0, 1.6e9f, 0}},
        {"near the float limit", glm::vec3(3.0e38f), {0, 0, 1.6e38f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& zone = Make("Zone", {0, 0, 0});
        Box(zone, c.size, true);
        // Inside each zone, the thin wall included, whose long side runs along x.
        SceneObject& walker = Make("Walker", {0.5f, 0, 0});
        Kinematic(walker);
        Sphere(walker, 0.5f);
        Listen(zone);
        Step();
        EXPECT_THAT(TakeLog(), ElementsAre("Zone enter Walker"));

        walker.GetTransform().SetWorldPosition(c.outside);
        Step();
        EXPECT_THAT(TakeLog(), ElementsAre("Zone exit Walker"));
        // A zone this large would also overlap the next row's walker, so it has to be gone before
        // that row begins.
        engine::Destroy(zone);
        engine::Destroy(walker);
        Step();
        TakeLog();
    }
}

} // namespace
