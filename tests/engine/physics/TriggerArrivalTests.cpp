// An area that arrives around a visitor standing still: the visitor does not move, so only the
// area's side can bring the pair to a test. Game code brings areas in many ways (a thrown drop is
// cloned with its area switched off, flown to its landing point and switched on; a picked-up item
// is re-parented; a pooled effect is teleported), and each must report the enter at the next step
// and the exit once the area leaves again.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using engine::Collider;
using engine::SceneObject;
using physics_test::PhysicsTest;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using TriggerArrivalTest = PhysicsTest;

enum class Arrival {
    ParentMovedWhileOff,  // the holder moves while the area's object is switched off
    AreaPlacedWhileOff,   // the area's own object is placed while switched off
    ReparentedWhileOff,   // handed to a holder that stands at the visitor, then switched on
    ColliderEnabledAfter, // the object stays on, its collider component is enabled on arrival
    TeleportedWhileOn,    // one jump of the holder from far away
    ReparentedWhileOn,    // handed, switched on, to a holder at the visitor (local pose kept)
    SwitchedOnWhereItWas, // switched off far away, switched on after the visitor came
};

TEST_F(TriggerArrivalTest, AnAreaArrivingAroundAStillVisitorEntersAtTheNextStepAndExitsOnLeaving) {
    const glm::vec3 far(12.0f, 0.0f, 0.0f);
    const glm::vec3 near(0.6f, 0.0f, 0.3f);
    for (Arrival arrival :
         {Arrival::ParentMovedWhileOff, Arrival::AreaPlacedWhileOff, Arrival::ReparentedWhileOff,
          Arrival::ColliderEnabledAfter, Arrival::TeleportedWhileOn, Arrival::ReparentedWhileOn,
          Arrival::SwitchedOnWhereItWas}) {
        SCOPED_TRACE(static_cast<int>(arrival));
        // The visitor: a body with a capsule, like a hero standing in the fight.
        SceneObject& hero = Make("Hero", {0, 0, 0});
        Kinematic(hero);
        Capsule(hero, 0.4f, 1.8f, 1);
        Listen(hero);
        // The area: a kinematic trigger sphere on a child of the thrown item.
        SceneObject& drop = Make("Drop", far);
        SceneObject& area = Make("Area", far, &drop.GetTransform());
        Kinematic(area);
        Collider& sphere = Sphere(area, 1.0f, true);
        Listen(area);
        SceneObject& holder = Make("Holder", near);
        const bool startsOff = arrival != Arrival::TeleportedWhileOn &&
                               arrival != Arrival::ReparentedWhileOn &&
                               arrival != Arrival::ColliderEnabledAfter;
        if (startsOff) {
            area.SetActive(false);
        }
        if (arrival == Arrival::ColliderEnabledAfter) {
            sphere.SetEnabled(false);
        }
        if (arrival == Arrival::SwitchedOnWhereItWas) {
            // The visitor comes to the area's place while the area is off.
            hero.GetTransform().SetWorldPosition(far - near);
        }
        Step(5);
        EXPECT_THAT(TakeLog(), IsEmpty());

        switch (arrival) {
        case Arrival::ParentMovedWhileOff:
            drop.GetTransform().SetWorldPosition(near);
            Step(2);
            area.SetActive(true);
            break;
        case Arrival::AreaPlacedWhileOff:
            area.GetTransform().SetWorldPosition(near);
            Step(2);
            area.SetActive(true);
            break;
        case Arrival::ReparentedWhileOff:
            area.GetTransform().SetParent(&holder.GetTransform(), engine::ParentMode::KeepLocal);
            area.GetTransform().SetLocalPosition({0, 0, 0});
            Step(2);
            area.SetActive(true);
            break;
        case Arrival::ColliderEnabledAfter:
            drop.GetTransform().SetWorldPosition(near);
            Step(2);
            sphere.SetEnabled(true);
            break;
        case Arrival::TeleportedWhileOn:
            drop.GetTransform().SetWorldPosition(near);
            break;
        case Arrival::ReparentedWhileOn:
            area.GetTransform().SetParent(&holder.GetTransform(), engine::ParentMode::KeepLocal);
            area.GetTransform().SetLocalPosition({0, 0, 0});
            break;
        case Arrival::SwitchedOnWhereItWas:
            area.SetActive(true);
            break;
        }
        EXPECT_THAT(TakeLog(), IsEmpty()) << "reports come with the step";
        Step();
        EXPECT_THAT(TakeLog(), UnorderedElementsAre("Area enter Hero", "Hero enter Area"));
        Step(3);
        EXPECT_THAT(TakeLog(), IsEmpty()) << "one enter per overlap";

        // Leaving: the area goes far away from the still visitor.
        area.GetTransform().SetWorldPosition(far + glm::vec3(20.0f, 0.0f, 0.0f));
        Step();
        EXPECT_THAT(TakeLog(), UnorderedElementsAre("Area exit Hero", "Hero exit Area"));

        engine::Destroy(drop);
        engine::Destroy(hero);
        engine::Destroy(holder);
        Step();
        TakeLog();
    }
}

} // namespace
