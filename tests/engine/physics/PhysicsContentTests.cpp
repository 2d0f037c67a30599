// Colliders and bodies read from content files, and what bad content does.

#include "engine/content/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/physics/BoneJoint.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/OneSceneContent.h"
#include "tests/support/TempFolder.h"

#include <glm/geometric.hpp>

namespace {

using engine::Collider;
using engine::ColliderShape;
using engine::SceneObject;

// Writes small JSON scenes into a temporary folder, loads them through the engine's content
// loader, and checks the colliders, bodies and joints that come out. Getters show that fields were
// read, and overlap queries or stepped frames show that the physics world acts on them. The
// fixture registers the component types first, then each test loads, looks its objects up by name
// and inspects them. The bad-content test also captures the log, since a faulty collider must be
// reported yet still be created.
class PhysicsContentTest : public physics_test::PhysicsTest {
protected:
    // googletest builds a new fixture for each test, so the type names used in the JSON are
    // registered before any load.
    PhysicsContentTest() { engine::RegisterPhysicsTypes(); }

    // `components` is pasted in as raw JSON, so it must be a whole array with its own brackets.
    // The object is a root at (1, 2, 3), so a collider centre of (0, 1, 0) lands at (1, 3, 3) in
    // the world.
    SceneObject& LoadOne(const std::string& components) {
        engine::Scene& scene = test_support::LoadOneScene(
            engine, temp,
            R"([ { "name": "Thing", "position": [1, 2, 3], "components": )" + components + " } ]");
        return test_support::RootNamed(scene, "Thing");
    }

    test_support::TempFolder temp;
};

TEST_F(PhysicsContentTest, CollidersAndBodiesReadTheirFields) {
    SceneObject& thing = LoadOne(R"([
        { "type": "Collider", "fields": { "shape": "capsule", "center": [0, 1, 0],
          "radius": 0.4, "height": 1.8, "direction": 2, "isTrigger": true } },
        { "type": "Collider", "enabled": false, "fields": { "shape": "mesh", "convex": true,
          "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2] } },
        { "type": "Rigidbody", "fields": { "mass": 3, "isKinematic": true, "useGravity": false,
          "drag": 0.5, "angularDrag": 0.25 } } ])");
    // Both components have the same type, so they are told apart by file order: the capsule first,
    // the mesh second.
    std::vector<Collider*> colliders = thing.FindAll<Collider>();
    ASSERT_EQ(colliders.size(), 2u);
    const Collider& capsule = *colliders[0];
    EXPECT_EQ(capsule.TypeName(), "Collider");
    EXPECT_EQ(capsule.Shape(), ColliderShape::Capsule);
    EXPECT_EQ(capsule.Center(), glm::vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(capsule.Radius(), 0.4f);
    EXPECT_FLOAT_EQ(capsule.Height(), 1.8f);
    EXPECT_EQ(capsule.Direction(), 2);
    EXPECT_TRUE(capsule.IsTrigger());
    const Collider& mesh = *colliders[1];
    EXPECT_EQ(mesh.Shape(), ColliderShape::Mesh);
    EXPECT_TRUE(mesh.IsConvex());
    EXPECT_EQ(mesh.Vertices().size(), 3u);
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(mesh.IsEnabled());

    const auto* body = thing.Find<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->Mass(), 3.0f);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UsesGravity());
    EXPECT_FLOAT_EQ(body->Drag(), 0.5f);
    EXPECT_FLOAT_EQ(body->AngularDrag(), 0.25f);
    // The body comes after the capsule in the file, so the link must not depend on the body being
    // there first.
    EXPECT_EQ(capsule.AttachedRigidbody(), body);

    // In the world at once, where the file put it (the capsule lies along Z around y = 3).
    std::vector<Collider*> found = engine::Physics::OverlapSphere({1, 3, 3.85f}, 0.1f);
    // The capsule reaches 0.9 along Z from z = 3, to 3.9, so the probe at 3.85 is inside. Pointing
    // along X or Y it would end at 3.4, and the probe, which starts at 3.75, would miss.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &capsule);
}

TEST_F(PhysicsContentTest, BadContentLogsOneErrorNamingTheObjectAndFallsBack) {
    struct Case {
        const char* name;
        const char* fields;
        const char* complaint;
        // A world point the fallback shape overlaps (the object sits at 1, 2, 3).
        glm::vec3 inside;
    };
    // The probe points are chosen to tell fallbacks apart. For the unknown shape, (0.9, 0.9, 0.9)
    // from the centre is inside a box of size 2 but outside a sphere of radius 1. For the bad
    // direction, 1.8 above the centre is only reached if the height of 4 runs along Y.
    const Case cases[] = {
        {"unknown shape",
         R"({ "shape": "cone", "size": [2, 2, 2] })",
         "unknown shape",
         {1.9f, 2.9f, 3.9f}},
        {"negative size", R"({ "shape": "box", "size": [-1, 2, 2] })", "negative", {1, 2.9f, 3}},
        {"negative radius", R"({ "shape": "sphere", "radius": -1 })", "negative", {1, 2, 3}},
        {"bad direction",
         R"({ "shape": "capsule", "radius": 0.1, "height": 4, "direction": 7 })",
         "direction",
         {1, 3.8f, 3}},
        {"two problems, one line",
         R"({ "shape": "capsule", "radius": -1, "height": 4, "direction": 7 })",
         "negative radius or height, used 0; capsule direction",
         {1, 3.8f, 3}},
        {"triangles not in threes",
         R"({ "shape": "mesh", "vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1] })",
         "multiple of 3",
         {1, 2, 3}},
        {"index out of range",
         R"({ "shape": "mesh", "vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1, 5] })",
         "out of range",
         {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made before the load and anew for each case, so the count of one covers this case's
        // messages only.
        engine::LogCapture capture;
        SceneObject& thing =
            LoadOne(std::string(R"([ { "type": "Collider", "fields": )") + c.fields + " } ]");
        ASSERT_NE(thing.Find<Collider>(), nullptr);
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "'Thing'"));
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.complaint));
        std::vector<Collider*> found = engine::Physics::OverlapSphere(c.inside, 0.0f);
        // Picked out by searching the field text, so a new case that mentions "mesh" anywhere is
        // expected to overlap nothing.
        bool mesh = std::string(c.fields).find("mesh") != std::string::npos;
        // A mesh without triangles has no surface to overlap; the others keep a usable shape.
        EXPECT_EQ(found.size(), mesh ? 0u : 1u);
        // Every case puts its object at the same place, so one left behind could be counted by the
        // next case's overlap query. The step lets the removal finish.
        engine::Destroy(thing);
        Step();
    }
}

TEST_F(PhysicsContentTest, ABoneJointReadsItsFieldsAndActsOnceItsBodiesAreDynamic) {
    engine::Scene& scene = test_support::LoadOneScene(engine, temp, R"([
        { "id": "upper", "name": "Upper", "position": [0, 2, 0], "components": [
            { "type": "Rigidbody", "fields": { "isKinematic": true } } ] },
        { "id": "lower", "name": "Lower", "parent": "upper", "position": [0, -0.5, 0],
          "components": [
            { "type": "Collider", "fields": { "shape": "capsule", "radius": 0.1,
              "height": 0.5 } },
            { "type": "Rigidbody", "fields": { "isKinematic": true } },
            { "type": "BoneJoint", "fields": {
              "connectedBody": { "ref": "upper", "component": "Rigidbody" },
              "anchor": [0, 0.25, 0], "axis": [0, -1, 0], "swingLimit": 50,
              "twistLimit": 15 } } ] } ])");
    SceneObject& upper = test_support::RootNamed(scene, "Upper");
    // Lower is nested under Upper, so it is reached through its parent and not as a root.
    SceneObject& lower = upper.GetTransform().ChildAt(0)->Object();
    auto* joint = lower.Find<engine::BoneJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->TypeName(), "BoneJoint");
    EXPECT_EQ(joint->ConnectedBody(), upper.Find<engine::Rigidbody>());
    EXPECT_EQ(joint->Anchor(), glm::vec3(0, 0.25f, 0));
    EXPECT_EQ(joint->Axis(), glm::vec3(0, -1, 0));
    EXPECT_FLOAT_EQ(joint->SwingLimit(), 50.0f);
    EXPECT_FLOAT_EQ(joint->TwistLimit(), 15.0f);
    // With both bodies kinematic the joint stays inert, but this step lets it take its rest pose
    // before they are released.
    Step();
    EXPECT_FALSE(joint->IsActing());
    upper.Find<engine::Rigidbody>()->SetKinematic(false);
    // Only Upper is weightless, so Lower's weight pulls on the joint. Unjointed, Lower would drop
    // about 0.78 m in the 20 steps (0.4 s), far beyond the 0.01 allowed between the anchors.
    upper.Find<engine::Rigidbody>()->SetUseGravity(false);
    lower.Find<engine::Rigidbody>()->SetKinematic(false);
    Step(20);
    EXPECT_TRUE(joint->IsActing());
    EXPECT_LT(glm::length(joint->AnchorWorld() - joint->ConnectedAnchorWorld()), 0.01f);
}

} // namespace
