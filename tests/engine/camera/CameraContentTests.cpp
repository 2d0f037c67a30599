// The rig from a content file, as an editor's scene sets it up: the brain, virtual cameras with
// their targets, a target group's members, impulse sources and listeners.

#include "tests/engine/camera/CameraRigSupport.h"

#include "engine/camera/CameraImpulse.h"
#include "engine/camera/CameraTypes.h"
#include "engine/camera/TargetGroup.h"
#include "engine/core/Clone.h"
#include "tests/support/OneSceneContent.h"

namespace camera_tests {
namespace {

using engine::SceneObject;

// Loads small scenes from JSON and checks that the camera components end up with the written
// values, that references by id lead to the right transforms, and that the loaded rig then works
// when stepped. The camera types are registered before any load, and objects are looked up by name
// afterwards. The second test clones a loaded object to see which state goes along and which
// starts anew.
class CameraContentTest : public test_support::OneSceneTest {
protected:
    CameraContentTest() { engine::RegisterCameraTypes(); }
};

TEST_F(CameraContentTest, TheRigsFieldsAndReferencesComeFromTheFile) {
    engine::Scene& scene = LoadMain(R"([
        { "id": "main", "name": "Main Camera", "components": [
            { "type": "CameraBrain", "fields": { "blendTime": 0.5, "blendEase": "OutQuad",
              "realTime": true } },
            { "type": "CameraImpulseListener", "fields": { "gain": 2 } } ] },
        { "id": "hero", "name": "Hero", "position": [4, 0, 0] },
        { "id": "crate", "name": "Crate", "position": [8, 0, 0] },
        { "id": "group", "name": "Group", "components": [ { "type": "TargetGroup", "fields": {
            "members": [ { "target": { "ref": "hero" }, "weight": 1, "radius": 1.5 },
                         { "target": { "ref": "crate" }, "weight": 3, "radius": 0 } ] } } ] },
        { "id": "follow", "name": "Follow Camera", "components": [ { "type": "VirtualCamera",
            "fields": { "priority": 15, "follow": { "ref": "hero" },
              "lookAt": { "ref": "group" }, "bodyOffset": [0, 10, -10], "aimOffset": [0, 1, 0],
              "shift": [0, 0, -1], "damping": 0.25,
              "lens": { "fieldOfView": 45, "orthographic": false, "orthographicSize": 7 } } } ] },
        { "id": "blast", "name": "Blast", "components": [ { "type": "CameraImpulseSource",
            "fields": { "strength": 0.5, "direction": [0, 0, 1], "duration": 0.3, "vibrato": 5,
              "randomness": 45, "fadeOut": false, "realTime": true } } ] }
    ])");
    auto* brain = Named(scene, "Main Camera").Find<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_FLOAT_EQ(brain->blendTime, 0.5f);
    EXPECT_EQ(brain->blendEase, "OutQuad");
    EXPECT_TRUE(brain->realTime);
    auto* listener = Named(scene, "Main Camera").Find<engine::CameraImpulseListener>();
    EXPECT_FLOAT_EQ(listener->gain, 2.0f);

    auto* group = Named(scene, "Group").Find<engine::TargetGroup>();
    ASSERT_EQ(group->members.size(), 2u);
    EXPECT_EQ(group->members[0].target.Get(), &Named(scene, "Hero").GetTransform());
    EXPECT_FLOAT_EQ(group->members[0].radius, 1.5f);
    // The weighted mean of the two places: (1 * 4 + 3 * 8) / 4 = 7 on x.
    EXPECT_TRUE(Near(group->Point(), {7, 0, 0}));

    auto* camera = Named(scene, "Follow Camera").Find<engine::VirtualCamera>();
    EXPECT_EQ(camera->Priority(), 15);
    EXPECT_EQ(camera->Follow(), &Named(scene, "Hero").GetTransform());
    // The reference leads to the group's transform, which stands apart from the weighted point
    // that the camera ends up aiming at.
    EXPECT_EQ(camera->LookAt(), &group->GetTransform());
    EXPECT_EQ(camera->Shift(), glm::vec3(0, 0, -1));
    EXPECT_FLOAT_EQ(camera->Damping(), 0.25f);
    EXPECT_FLOAT_EQ(camera->Lens().fieldOfView, 45.0f);
    EXPECT_FLOAT_EQ(camera->Lens().orthographicSize, 7.0f);

    // The checks above need only the load, but the brain's choice and the camera's pose come from
    // a stepped frame.
    engine.StepFrames(1, Frame);
    EXPECT_EQ(brain->ActiveCamera(), camera);
    // Hero's (4, 0, 0) plus the body offset (0, 10, -10) plus the shift (0, 0, -1). Neither the
    // damping of 0.25 nor the blend time of 0.5 holds the view back on the first frame.
    EXPECT_TRUE(Near(brain->GetTransform().WorldPosition(), {4, 10, -11}));
    glm::vec3 point;
    ASSERT_TRUE(camera->LookPoint(point));
    // The group's point (7, 0, 0) raised by the aim offset (0, 1, 0).
    EXPECT_TRUE(Near(point, {7, 1, 0}));

    auto* blast = Named(scene, "Blast").Find<engine::CameraImpulseSource>();
    // Builds the impulse from the source's fields without firing it, so each value can be compared
    // directly. The source name in it is that of the object.
    const engine::CameraImpulse impulse = blast->MakeImpulse(blast->Strength());
    EXPECT_EQ(impulse.strength, 0.5f);
    EXPECT_EQ(impulse.direction, glm::vec3(0, 0, 1));
    EXPECT_FLOAT_EQ(impulse.duration, 0.3f);
    EXPECT_FLOAT_EQ(impulse.vibrato, 5.0f);
    EXPECT_FLOAT_EQ(impulse.randomness, 45.0f);
    EXPECT_FALSE(impulse.fadeOut);
    EXPECT_TRUE(impulse.realTime);
    EXPECT_EQ(impulse.source, "Blast");
}

TEST_F(CameraContentTest, ACloneOfAListenerHearsAfreshAndACloneOfACameraIsLiveOnItsOwn) {
    engine::Scene& scene = LoadMain(R"([ { "name": "Camera", "components": [
        { "type": "CameraImpulseListener" }, { "type": "VirtualCamera",
          "fields": { "priority": 3 } } ] } ])");
    SceneObject& original = Named(scene, "Camera");
    // Gives the original something to remember. Without it the copy's empty list would prove
    // nothing.
    original.Find<engine::CameraImpulseListener>()->Receive(engine::CameraImpulse{});
    SceneObject& copy = engine::Clone(original);
    EXPECT_TRUE(copy.Find<engine::CameraImpulseListener>()->Impulses().empty());
    EXPECT_EQ(copy.Find<engine::VirtualCamera>()->Priority(), 3);
    // Original and copy both count, so the clone has entered the list of live cameras by itself,
    // while its priority was copied.
    EXPECT_EQ(engine::VirtualCamera::LiveCameras().size(), 2u);
}

} // namespace
} // namespace camera_tests
