// Trigger areas with real colliders, markers and kinematic bodies: a marker walks in and out and
// the areas' reports are read back in order.

#include "tests/game/foundation/sensing/AreaTestSupport.h"

#include "engine/core/ComponentType.h"
#include "engine/render/Renderer.h"
#include "game/foundation/startup/RegisterGame.h"
#include "tests/support/game/GameTestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace area_tests;

// Builds one object with a collider and a mesh on itself, the same on a child, and a collider on a
// switched-off child. After one step it checks what starting the area did to each, for both kinds
// of area.
TEST_F(AreaTest, StartMakesTheBodyKinematicTheCollidersTriggersAndHidesTheMeshes) {
    for (Kind kind : {Kind::Common, Kind::Composite}) {
        SCOPED_TRACE(KindName(kind));
        engine::SceneObject& object = Make("area", glm::vec3(0.0f));
        auto& body = object.Add<engine::Rigidbody>();
        auto& own = Box(object, glm::vec3(1.0f));
        auto& view = object.Add<engine::MeshView>();
        engine::SceneObject& child =
            Make("child", glm::vec3(1.0f, 0.0f, 0.0f), &object.GetTransform());
        auto& childCollider = Sphere(child, 1.0f);
        auto& childView = child.Add<engine::MeshView>();
        engine::SceneObject& off = Make("off", glm::vec3(0.0f), &object.GetTransform());
        auto& offCollider = Box(off, glm::vec3(1.0f));
        // Switched off before the area is added, so the area already finds it off when it starts.
        off.SetActive(false);
        if (kind == Kind::Common) {
            auto& area = object.Add<InteractableAreaHelper>();
            Step();
            ASSERT_EQ(area.AreaColliders().size(), 2u);
            // The order is part of the check: the collider on the area's own object comes before
            // that of the child.
            EXPECT_EQ(area.AreaColliders()[0].Get(), &own);
            EXPECT_EQ(area.AreaColliders()[1].Get(), &childCollider);
        } else {
            auto& area = object.Add<CompositeInteractableArea>();
            // Only the child's collider is listed, yet the checks below expect the object's own
            // box to become a trigger too. What start converts is thus not limited to this list.
            area.regionColliders = {engine::Ref<engine::Collider>(&childCollider)};
            Step();
            // The stored list is the area; start does not rebuild it.
            ASSERT_EQ(area.regionColliders.size(), 1u);
        }
        EXPECT_TRUE(body.IsKinematic());
        EXPECT_FALSE(body.UsesGravity());
        EXPECT_TRUE(own.IsTrigger());
        EXPECT_TRUE(childCollider.IsTrigger());
        EXPECT_FALSE(offCollider.IsTrigger()); // below a switched-off child: left out
        EXPECT_FALSE(view.IsEnabled());
        EXPECT_FALSE(childView.IsEnabled());
        // The step after the removal lets the second kind start without the first area's colliders
        // at the origin.
        engine::Destroy(object);
        Step();
    }
}

// Walks a sphere of radius 0.25 from x -10 through the area and out to x 10, reading the reports
// after each move. The common area reports each collider touched, so two overlapping boxes give
// two lines. The composite reports only the first contact and the last release, so it gives one.
TEST_F(AreaTest, AMarkerWalkingThroughIsReportedPerColliderByTheCommonAreaOncePerComposite) {
    struct Case {
        Kind kind;
        std::vector<float> boxes;
        Reports entering;
        Reports leaving;
    };
    const Case cases[] = {
        {Kind::Common, {0.0f}, {"add hero"}, {"remove hero"}},
        {Kind::Common, {0.0f, 0.5f}, {"add hero", "add hero"}, {"remove hero", "remove hero"}},
        {Kind::Composite, {0.0f}, {"add hero"}, {"remove hero"}},
        {Kind::Composite, {0.0f, 0.5f}, {"add hero"}, {"remove hero"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + " of " + std::to_string(c.boxes.size()));
        engine::SceneObject& area = MakeArea(c.kind, c.boxes);
        engine::SceneObject& hero = MakeMarker("hero");
        Step();
        EXPECT_EQ(TakeReports(), Reports{});
        // The boxes span [-1, 1] and [-0.5, 1.5], and the sphere at 0.25 covers [0, 0.5], so it
        // enters both in the same step.
        MoveTo(hero, 0.25f);
        EXPECT_EQ(TakeReports(), c.entering);
        MoveTo(hero, 0.3f); // moving inside reports nothing
        EXPECT_EQ(TakeReports(), Reports{});
        MoveTo(hero, 10.0f);
        EXPECT_EQ(TakeReports(), c.leaving);
        engine::Destroy(area);
        engine::Destroy(hero);
        Step();
    }
}

// A report needs the marker on the same object as the touching collider. Here the limb touches the
// area while the marker sits on its parent, and neither entering nor leaving may be reported.
TEST_F(AreaTest, OnlyColliderObjectsThatCarryAMarkerThemselvesAreReported) {
    for (Kind kind : {Kind::Common, Kind::Composite}) {
        SCOPED_TRACE(KindName(kind));
        engine::SceneObject& area = MakeArea(kind, {0.0f});
        // The marker sits on the parent of the touching collider.
        engine::SceneObject& owner = MakeMarker("owner");
        engine::SceneObject& limb =
            Make("limb", glm::vec3(-10.0f, 0.0f, 0.0f), &owner.GetTransform());
        Box(limb, glm::vec3(0.5f));
        // The order of these two moves matters. Moving the owner carries the limb along, so the
        // limb is placed afterwards. Raising the owner to y 5 keeps its own marked sphere away
        // from the area.
        owner.GetTransform().SetWorldPosition(glm::vec3(-10.0f, 5.0f, 0.0f));
        limb.GetTransform().SetWorldPosition(glm::vec3(0.0f));
        Step();
        EXPECT_EQ(TakeReports(), Reports{});
        limb.GetTransform().SetWorldPosition(glm::vec3(10.0f, 0.0f, 0.0f));
        Step();
        EXPECT_EQ(TakeReports(), Reports{});
        engine::Destroy(area);
        engine::Destroy(owner);
        Step();
    }
}

// The flag is set separately for the way in and the way out. The common area drops a contact made
// while off and reports whatever happens while on. The composite counts both boxes even while off,
// so going from 2 back to 0 with the flag on still gives one remove line.
TEST_F(AreaTest, IsWorkGatesReportsButTheCompositeKeepsCounting) {
    struct Case {
        Kind kind;
        bool workEntering;
        bool workLeaving;
        Reports expected;
    };
    const Case cases[] = {
        {Kind::Common, false, true, {"remove hero", "remove hero"}},
        {Kind::Common, true, false, {"add hero", "add hero"}},
        {Kind::Common, false, false, {}},
        {Kind::Composite, false, true, {"remove hero"}}, // counted while off
        {Kind::Composite, true, false, {"add hero"}},
        {Kind::Composite, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + (c.workEntering ? " on" : " off") +
                     (c.workLeaving ? "/on" : "/off"));
        engine::SceneObject& area = MakeArea(c.kind, {0.0f, 0.5f});
        engine::SceneObject& hero = MakeMarker("hero");
        SetWork(c.kind, c.workEntering);
        MoveTo(hero, 0.25f);
        // Switching on reports nobody already inside: nothing was remembered.
        SetWork(c.kind, c.workLeaving);
        Step();
        MoveTo(hero, 10.0f);
        // Read only once, after the whole walk, so an unwanted line from either the entry or the
        // exit would show up here.
        EXPECT_EQ(TakeReports(), c.expected);
        engine::Destroy(area);
        engine::Destroy(hero);
        Step();
    }
}

TEST_F(AreaTest, CompositeCountsAcrossItsCollidersAndClearAreaForgetsThem) {
    // Boxes over [-1, 1] and [1.5, 3.5].
    MakeArea(Kind::Composite, {0.0f, 2.5f});
    engine::SceneObject& hero = MakeMarker("hero");
    // Contacts are counted per collider, so the count is asked for with the hero's sphere and not
    // with its object.
    auto& heroCollider = *hero.Find<engine::Collider>();
    // The sphere covers [1, 1.5] here, so it just meets the right face of the first box and the
    // left face of the second. Bare touching is enough to count as a contact.
    MoveTo(hero, 1.25f); // touches both
    EXPECT_EQ(TakeReports(), Reports{"add hero"});
    EXPECT_EQ(composite->ContactCount(heroCollider), 2);
    // The sphere now covers [2.75, 3.25], inside the second box alone. The count drops from 2 to
    // 1, and since it has not reached 0 no remove is reported.
    MoveTo(hero, 3.0f); // leaves the first only
    EXPECT_EQ(TakeReports(), Reports{});
    EXPECT_EQ(composite->ContactCount(heroCollider), 1);

    // Forgotten: leaving now is a release of an uncounted collider.
    composite->ClearArea();
    MoveTo(hero, 10.0f);
    EXPECT_EQ(TakeReports(), Reports{});

    // Only the first box is touched at x 0, so the count starts again from nothing and this is an
    // ordinary entry.
    MoveTo(hero, 0.0f);
    EXPECT_EQ(TakeReports(), Reports{"add hero"});
    composite->ClearArea();
    // The next contact of the collider already inside is an entry again.
    MoveTo(hero, 1.25f);
    EXPECT_EQ(TakeReports(), Reports{"add hero"});
    // The sphere touches both boxes but the count is 1. The contact with the first box began
    // before the clearing and is not raised again, so only the one with the second box was
    // counted.
    EXPECT_EQ(composite->ContactCount(heroCollider), 1);
}

// Switching off either side gives no remove line, and switching it on again gives a new add. A
// listener can therefore hear two adds for one marker with no remove between them.
TEST_F(AreaTest, SwitchingTheAreaOrTheMarkerOffAndOnReportsTheMarkerInsideAgain) {
    enum class Off { Area, Marker };
    for (Off off : {Off::Area, Off::Marker}) {
        SCOPED_TRACE(off == Off::Area ? "area" : "marker");
        engine::SceneObject& area = MakeArea(Kind::Common, {0.0f});
        engine::SceneObject& hero = MakeMarker("hero");
        MoveTo(hero, 0.0f);
        EXPECT_EQ(TakeReports(), Reports{"add hero"});
        engine::SceneObject& target = off == Off::Area ? area : hero;
        target.SetActive(false);
        Step();
        EXPECT_EQ(TakeReports(), Reports{}); // no exit for leaving by deactivation
        target.SetActive(true);
        Step();
        EXPECT_EQ(TakeReports(), Reports{"add hero"});
        engine::Destroy(area);
        engine::Destroy(hero);
        Step();
    }
}

// First destroys a marker inside the area, then one of the area's own boxes. The boxes span [-1,
// 1] and [3, 5], so each point tested below belongs to exactly one of them.
TEST_F(AreaTest, DestroyedMarkersReportNoExitAndDestroyedCollidersLeaveThePointTests) {
    engine::SceneObject& area = MakeArea(Kind::Common, {0.0f, 4.0f});
    engine::SceneObject& hero = MakeMarker("hero");
    MoveTo(hero, 0.0f);
    EXPECT_EQ(TakeReports(), Reports{"add hero"});
    engine::Destroy(hero);
    Step(2);
    EXPECT_EQ(TakeReports(), Reports{});

    ASSERT_EQ(common->AreaColliders().size(), 2u);
    // The parts are children in the order they were made, so child 0 is the box around x 0.
    engine::Destroy(area.GetTransform().ChildAt(0)->Object());
    Step();
    EXPECT_FALSE(common->IsPointInArea(glm::vec3(0.0f)));
    EXPECT_TRUE(common->IsPointInArea(glm::vec3(4.0f, 0.0f, 0.0f)));
    // The list held 2 entries before; by now the destroyed collider must be gone from it and not
    // just skipped by the tests above.
    EXPECT_EQ(common->AreaColliders().size(), 1u);
}

// The limit is strict: a point is inside when its distance to the box is below 0.1, so 0.1 itself
// is outside while 0.099999994, the next lower float, is inside. Distance is measured straight to
// the nearest point of the box. At (0.07, 0, 0.07) z lies within the box and the distance is 0.07.
// At (0.071, 0, 1.071) both axes stick out by 0.071, which makes about 0.1004, so it is outside.
TEST_F(AreaTest, PointTestsCountPointsNearerThanATenthAsInsideForBothKinds) {
    struct Case {
        glm::vec3 point;
        bool inside;
    };
    // One box over [-2, 0] on x: distances to its face are exact in single precision.
    const Case cases[] = {
        {{-1.0f, 0.0f, 0.0f}, true},  {{0.0f, 0.0f, 0.0f}, true},
        {{0.09f, 0.0f, 0.0f}, true},  {{0.099999994f, 0.0f, 0.0f}, true},
        {{0.1f, 0.0f, 0.0f}, false},  {{0.2f, 0.0f, 0.0f}, false},
        {{0.07f, 0.0f, 0.07f}, true}, {{0.071f, 0.0f, 1.071f}, false},
        {{-1.0f, 1.09f, 0.0f}, true}, {{-1.0f, -1.1f, 0.0f}, false},
    };
    for (Kind kind : {Kind::Common, Kind::Composite}) {
        engine::SceneObject& area = MakeArea(kind, {-1.0f});
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(KindName(kind)) + " at " + std::to_string(c.point.x) + ", " +
                         std::to_string(c.point.y) + ", " + std::to_string(c.point.z));
            EXPECT_EQ(PointIn(kind, c.point), c.inside);
        }
        engine::Destroy(area);
        Step();
    }
}

TEST_F(AreaTest, MarkerAndTransformPointTestsUseTheCheckPointsInOrder) {
    for (Kind kind : {Kind::Common, Kind::Composite}) {
        SCOPED_TRACE(KindName(kind));
        engine::SceneObject& area = MakeArea(kind, {0.0f});
        engine::SceneObject& hero = MakeMarker("hero");
        auto& marker = *hero.Find<InteractableObjectMarkerBase>();
        // Starting appends the marker's own transform to its check points. Without this step the
        // list would still be empty and the size check below would fail.
        Step(); // the marker starts
        engine::SceneObject& probe = Make("probe", glm::vec3(0.5f, 0.0f, 0.0f));
        ASSERT_EQ(marker.objectCheckPoints.size(), 1u); // its own transform, far outside
        // Generic, so the same call reaches the overload for a marker or the one for a transform,
        // depending on the argument.
        auto test = [&](const auto& target) {
            return kind == Kind::Common ? common->IsPointInArea(target)
                                        : composite->IsPointInArea(target);
        };
        EXPECT_FALSE(test(marker));
        EXPECT_TRUE(test(probe.GetTransform()));
        marker.objectCheckPoints.emplace_back(&probe.GetTransform());
        // The first point, the marker's own at x -10, is still outside. One point inside is enough
        // for the marker to count as inside.
        EXPECT_TRUE(test(marker));
        marker.objectCheckPoints.clear();
        // A marker with no check points is inside nothing; its own position is not used as a
        // fallback.
        EXPECT_FALSE(test(marker));
        engine::Destroy(area);
        engine::Destroy(hero);
        engine::Destroy(probe);
        Step();
    }
}

// The point test has to answer even when the hero above the area, the area or one part is switched
// off. Each case records the state of both parts, asks three points and then compares, so anything
// the test changed for a moment must have been put back.
TEST_F(AreaTest, ASwitchedOffCommonAreaAnswersAndLeavesEveryColliderAsItWas) {
    enum class Off { Hero, Area, Part };
    for (Off off : {Off::Hero, Off::Area, Off::Part}) {
        SCOPED_TRACE(static_cast<int>(off));
        engine::SceneObject& hero = Make("hero", glm::vec3(5.0f, 0.0f, 0.0f));
        hero.GetTransform().SetLocalScale(glm::vec3(2.0f));
        // Siblings on both sides hold the area at index 1. If it were taken out and put back at
        // the end of the list, its index would become 2.
        Make("before", glm::vec3(0.0f), &hero.GetTransform());
        engine::SceneObject& area = MakeArea(Kind::Common, {0.0f, 1.0f}, &hero.GetTransform());
        Make("after", glm::vec3(0.0f), &hero.GetTransform());
        // MakeArea has stepped once, so the area has started by the time something is switched
        // off.
        engine::SceneObject& part = area.GetTransform().ChildAt(1)->Object();
        (off == Off::Hero ? hero : off == Off::Area ? area : part).SetActive(false);

        struct Seen {
            engine::Transform* parent;
            std::size_t index;
            glm::vec3 position;
            glm::vec3 scale;
            bool active;
        };
        // Reads the object's own active flag and not its state in the scene, because the latter
        // also changes with the parents.
        auto look = [](engine::SceneObject& o) {
            engine::Transform& t = o.GetTransform();
            return Seen{t.Parent(), t.IndexInParent(), t.LocalPosition(), t.LocalScale(),
                        o.IsActiveSelf()};
        };
        std::vector<engine::SceneObject*> parts{&area.GetTransform().ChildAt(0)->Object(), &part};
        std::vector<Seen> before;
        for (auto* p : parts) {
            before.push_back(look(*p));
        }
        // The second part spans world x -1 to 3 (scaled twice); the first ends at 2.
        EXPECT_TRUE(common->IsPointInArea(glm::vec3(2.5f, 0.0f, 0.0f)));
        // The second part ends at x 3, so this point is 0.09 away and still counts, while 3.2 is
        // 0.2 away and does not.
        EXPECT_TRUE(common->IsPointInArea(glm::vec3(3.09f, 0.0f, 0.0f)));
        EXPECT_FALSE(common->IsPointInArea(glm::vec3(3.2f, 0.0f, 0.0f)));
        for (std::size_t i = 0; i < parts.size(); ++i) {
            Seen now = look(*parts[i]);
            EXPECT_EQ(now.parent, before[i].parent);
            EXPECT_EQ(now.index, before[i].index);
            // Compared exactly, with no tolerance: the old local values must come back as they
            // were, without rounding from a trip through world space.
            EXPECT_EQ(now.position, before[i].position);
            EXPECT_EQ(now.scale, before[i].scale);
            EXPECT_EQ(now.active, before[i].active);
            // With the hero or the area off, both parts must still be inactive in the scene. When
            // only one part is off the other is rightly active, so the condition lets that case
            // pass.
            EXPECT_FALSE(parts[i]->IsActiveInScene() && off != Off::Part);
        }
        EXPECT_EQ(area.GetTransform().IndexInParent(), 1u);
        engine::Destroy(hero);
        Step();
    }
}

TEST_F(AreaTest, ASwitchedOffPartStillCountsForTheCommonAreaButNotForTheComposite) {
    struct Case {
        Kind kind;
        bool insideOffPart;
    };
    for (const Case& c : {Case{Kind::Common, true}, Case{Kind::Composite, false}}) {
        SCOPED_TRACE(KindName(c.kind));
        engine::SceneObject& area = MakeArea(c.kind, {0.0f, 4.0f});
        engine::SceneObject& part = area.GetTransform().ChildAt(1)->Object();
        part.SetActive(false);
        // Asked straight after switching off, with no step between, so the answer cannot depend on
        // a physics update.
        EXPECT_EQ(PointIn(c.kind, glm::vec3(4.5f, 0.0f, 0.0f)), c.insideOffPart);
        EXPECT_TRUE(PointIn(c.kind, glm::vec3(0.5f, 0.0f, 0.0f)));
        // The part must still be off after being tested, also for the common area, which counted
        // it.
        EXPECT_FALSE(part.IsActiveSelf());
        engine::Destroy(area);
        Step();
    }
}

// The characters' areas keep their box on the area's own object, beside its body: the point test
// is then made where lifting out would put the collider, without moving anything. It must give
// the answers of the lifting test (which an area with a child still takes) and leave the area
// untouched, switched off or on, under a turned and scaled parent.
TEST_F(AreaTest, AnAreaOnItsOwnObjectAnswersInPlaceAsLiftingOutWould) {
    engine::SceneObject& owner = Make("owner", glm::vec3(3.0f, 0.5f, -2.0f));
    // Turning the parent and scaling it unevenly makes a shortcut that ignores rotation or scale
    // give a different answer from the lifted area.
    owner.GetTransform().SetLocalEuler(glm::vec3(10.0f, 37.0f, -5.0f));
    owner.GetTransform().SetLocalScale(glm::vec3(1.5f, 0.75f, 1.25f));
    auto makeArea = [&](const std::string& name, bool withChild) -> InteractableAreaHelper& {
        engine::SceneObject& object = Make(name, glm::vec3(0.0f), &owner.GetTransform());
        object.GetTransform().SetLocalPosition(glm::vec3(0.3f, 1.0f, 0.2f));
        object.GetTransform().SetLocalEuler(glm::vec3(0.0f, 23.0f, 0.0f));
        object.Add<engine::Rigidbody>();
        // The centre is moved off the object's origin, so the in-place answer must take the
        // collider's own offset into account as well.
        Box(object, glm::vec3(2.0f, 1.0f, 3.0f)).SetCenter(glm::vec3(0.1f, 0.0f, -0.2f));
        // The child decides which way the test is made. Apart from it the two areas are the same,
        // so any difference in their answers comes from the method.
        if (withChild) {
            Make("child", glm::vec3(0.0f), &object.GetTransform());
        }
        return object.Add<InteractableAreaHelper>();
    };
    InteractableAreaHelper& inPlace = makeArea("in place", false);
    InteractableAreaHelper& lifted = makeArea("lifted", true);
    Step();
    const engine::Transform& frame = inPlace.GetTransform();
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        inPlace.Object().SetActive(on);
        lifted.Object().SetActive(on);
        // Taken after the switch, so only the point tests lie between this reading and the
        // comparison.
        const std::uint64_t stamp = frame.ChangeStamp();
        int inside = 0;
        int outside = 0;
        // Along each local axis from the centre out past the surface and the tenth around it.
        for (int axis = 0; axis < 3; ++axis) {
            // Half of the box's size (2, 1, 3) along each axis, which is the distance from its
            // centre to the face.
            const float half = glm::vec3(1.0f, 0.5f, 1.5f)[axis];
            // Goes 0.3 local units past the face in fine steps, so both answers occur on each side
            // of the limit. The three axes give about 104, 64 and 144 points.
            for (float reach = 0.0f; reach < half + 0.3f; reach += 0.0125f) {
                glm::vec3 local(0.1f, 0.0f, -0.2f);
                local[axis] += reach;
                const glm::vec3 point = frame.PointToWorld(local);
                SCOPED_TRACE(testing::Message() << "axis " << axis << " reach " << reach);
                const bool answer = inPlace.IsPointInArea(point);
                ASSERT_EQ(answer, lifted.IsPointInArea(point));
                (answer ? inside : outside) += 1;
            }
        }
        // Both counts guard against an empty proof: two areas that always gave the same answer
        // would agree at every point.
        EXPECT_GT(inside, 50);
        EXPECT_GT(outside, 20);
        EXPECT_EQ(frame.ChangeStamp(), stamp) << "nothing was moved";
        EXPECT_EQ(inPlace.Object().IsActiveSelf(), on);
        EXPECT_EQ(frame.Parent(), &owner.GetTransform());
    }
}

// The areas take an object's first sense-mark component for its marker without testing its
// class: every sense-mark type the game registers must be a marker, and every marker one.
TEST(SenseMarks, EveryRegisteredSenseMarkTypeIsAMarkerAndEveryMarkerMarks) {
    game_tests::GameTestWorld world;
    RegisterGameTypes();
    int marks = 0;
    for (const std::string& name : engine::ComponentTypes::Names()) {
        const engine::ComponentType* type = engine::ComponentTypes::Find(name);
        ASSERT_NE(type, nullptr);
        // A type that cannot be created has no instance to test, so it is passed over.
        if (type->create == nullptr) {
            continue;
        }
        std::unique_ptr<engine::Component> made = type->create();
        const bool marker = dynamic_cast<InteractableObjectMarkerBase*>(made.get()) != nullptr;
        // Checked in both directions. A marked type that is no marker would be taken for one by
        // the areas, and a marker without the flag would never be noticed.
        EXPECT_EQ(type->senseMark, marker) << name;
        marks += type->senseMark ? 1 : 0;
    }
    // A lower bound, so that the loop cannot pass on an empty or nearly empty registry.
    EXPECT_GE(marks, 8) << "the markers of the sensing, region, trader and drop folders";
    engine::SceneObject& prop = engine::SceneObject::Create("prop");
    EXPECT_FALSE(prop.IsSenseMarked());
    // The object is unmarked until the component is added, so the mark comes from the component
    // and not from creating the object.
    prop.Add<ItemInteractableObjectMarker>();
    EXPECT_TRUE(prop.IsSenseMarked());
}

} // namespace
