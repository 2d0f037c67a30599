// Triggers that sense marked objects only: which pairs they form, what a mark or the setting
// coming and going does to pairs already there, and that nothing changes for other colliders.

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

using SenseMarkTest = PhysicsTest;

// Marks its object, as a game's marker would.
class Mark final : public engine::Component {
public:
    static constexpr bool SenseMark = true;
};

// Marks nothing: a subclass inherits its base's mark, a false one marks nothing either.
class Unmark final : public engine::Component {
public:
    static constexpr bool SenseMark = false;
};

struct FilterCase {
    const char* name;
    bool marked;   // the visitor's object carries a Mark
    bool body;     // the visitor has a kinematic body of its own
    bool trigger;  // the visitor is a trigger itself
    bool filtered; // the visitor senses marked objects only too
    bool sensed;
};

TEST_F(SenseMarkTest, AMarkedOnlyTriggerPairsWithMarkedObjectsAlone) {
    const FilterCase cases[] = {
        {"marked solid with a body", true, true, false, false, true},
        {"marked solid without a body", true, false, false, false, true},
        {"marked trigger with a body", true, true, true, false, true},
        {"unmarked solid with a body", false, true, false, false, false},
        {"unmarked solid without a body", false, false, false, false, false},
        {"unmarked trigger with a body", false, true, true, false, false},
        {"marked, sensing marked only itself: the area is not marked", true, true, true, true,
         false},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& area = Make("Area", {0, 0, 0});
        Kinematic(area);
        Box(area, glm::vec3(2), true).SetSensesMarkedOnly(true);
        SceneObject& visitor = Make("Visitor", {0.5f, 0, 0});
        if (c.body) {
            Kinematic(visitor);
        }
        Sphere(visitor, 0.5f, c.trigger).SetSensesMarkedOnly(c.filtered);
        if (c.marked) {
            visitor.Add<Mark>();
        } else {
            visitor.Add<Unmark>();
        }
        Listen(area);
        Listen(visitor);
        Step();
        if (c.sensed) {
            EXPECT_THAT(TakeLog(), ElementsAre("Area enter Visitor", "Visitor enter Area"));
        } else {
            EXPECT_THAT(TakeLog(), IsEmpty());
        }
        visitor.GetTransform().SetWorldPosition({5, 0, 0});
        Step();
        if (c.sensed) {
            EXPECT_THAT(TakeLog(), ElementsAre("Area exit Visitor", "Visitor exit Area"));
        } else {
            EXPECT_THAT(TakeLog(), IsEmpty());
        }
        engine::Destroy(area);
        engine::Destroy(visitor);
        Step();
        TakeLog();
    }
}

TEST_F(SenseMarkTest, AMarkComingOrGoingIsSensedAtTheNextStepLikeAMove) {
    SceneObject& area = Make("Area", {0, 0, 0});
    Kinematic(area);
    Box(area, glm::vec3(2), true).SetSensesMarkedOnly(true);
    SceneObject& visitor = Make("Visitor", {0.5f, 0, 0});
    Kinematic(visitor);
    Sphere(visitor, 0.5f);
    Listen(area);
    Step();
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_FALSE(visitor.IsSenseMarked());

    Mark& mark = visitor.Add<Mark>();
    EXPECT_TRUE(visitor.IsSenseMarked());
    EXPECT_THAT(TakeLog(), IsEmpty()) << "nothing before the step";
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Area enter Visitor"));
    Step(2);
    EXPECT_THAT(TakeLog(), IsEmpty()) << "a mark that stays changes nothing";

    // A second mark and losing one of two keep the object marked.
    Mark& second = visitor.Add<Mark>();
    engine::Destroy(mark);
    Step();
    EXPECT_TRUE(visitor.IsSenseMarked());
    EXPECT_THAT(TakeLog(), IsEmpty());

    engine::Destroy(second);
    Step();
    EXPECT_FALSE(visitor.IsSenseMarked());
    EXPECT_THAT(TakeLog(), IsEmpty()) << "destroyed at the end of the frame, after its step";
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Area exit Visitor"));
}

TEST_F(SenseMarkTest, TheSettingComingOrGoingIsSensedAtTheNextStepLikeAReshape) {
    SceneObject& area = Make("Area", {0, 0, 0});
    Kinematic(area);
    engine::Collider& zone = Box(area, glm::vec3(2), true);
    SceneObject& plain = Make("Plain", {0.5f, 0, 0});
    Sphere(plain, 0.5f);
    SceneObject& marked = Make("Marked", {-0.5f, 0, 0});
    Sphere(marked, 0.5f);
    marked.Add<Mark>();
    Listen(area);
    Step();
    EXPECT_THAT(TakeLog(), UnorderedElementsAre("Area enter Plain", "Area enter Marked"));

    zone.SetSensesMarkedOnly(true);
    EXPECT_TRUE(zone.SensesMarkedOnly());
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Area exit Plain"));
    zone.SetSensesMarkedOnly(false);
    Step();
    EXPECT_THAT(TakeLog(), ElementsAre("Area enter Plain"));
}

TEST_F(SenseMarkTest, OtherCollidersAndQueriesSeeEveryone) {
    // Unfiltered pairs near a filtered trigger are sensed as ever, and queries find the filtered
    // trigger and the unmarked colliders alike.
    SceneObject& area = Make("Area", {0, 0, 0});
    Kinematic(area);
    Box(area, glm::vec3(4), true).SetSensesMarkedOnly(true);
    SceneObject& zone = Make("Zone", {0, 0, 0});
    Box(zone, glm::vec3(4), true);
    SceneObject& walker = Make("Walker", {0.5f, 0, 0});
    Kinematic(walker);
    Sphere(walker, 0.5f);
    SceneObject& visitor = Make("Visitor", {-0.5f, 0, 0});
    Kinematic(visitor);
    Sphere(visitor, 0.5f);
    visitor.Add<Mark>();
    Listen(area);
    Listen(zone);
    Listen(walker);
    Step();
    EXPECT_THAT(TakeLog(), UnorderedElementsAre("Zone enter Walker", "Walker enter Zone",
                                                "Zone enter Visitor", "Area enter Visitor"));
    const std::vector<engine::Collider*> found = engine::Physics::OverlapSphere({0, 0, 0}, 0.1f);
    std::vector<std::string> names;
    for (const engine::Collider* collider : found) {
        names.push_back(collider->Object().Name());
    }
    EXPECT_THAT(names, ElementsAre("Area", "Zone", "Walker", "Visitor"));
}

} // namespace
