// The small scene components: facing the camera, following, shrinking away, visibility,
// shadows, self-destruction and the resource icon.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"
#include "game/foundation/tools/SceneTools.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace game_tests {
namespace {

// Turns the camera a step further about world up in every frame's updates.
class CameraTurner final : public engine::Component {
public:
    // OnUpdate dereferences this without a check, so it has to be set before the first frame runs.
    engine::Ref<engine::CameraView> camera;
    float degreesPerFrame = 10.0f;

    void OnUpdate() override {
        // Only the Y angle grows, so the pitch is kept. Starting from a yaw of 45 with the default
        // step, three frames give 55, 65 and 75 degrees.
        engine::Transform& t = camera->GetTransform();
        t.SetWorldEuler(t.WorldEuler() + glm::vec3(0.0f, degreesPerFrame, 0.0f));
    }
};

// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// dropped. For unit quaternions the dot product is the cosine of half the angle between them: the
// limit lets about half a degree pass, while a lag of one 10 degree step gives cos 5 = 0.996 and
// fails.
bool SameRotation(glm::quat a, glm::quat b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

TEST(SceneToolsLookToCamera, CopiesTheCamerasRotationAfterTheFramesUpdates) {
    GameTestWorld world;
    auto& camera = engine::SceneObject::Create("camera").Add<engine::CameraView>();
    camera.GetTransform().SetWorldEuler({30.0f, 45.0f, 0.0f});
    // The turner changes the camera during the updates. A sign that copied the rotation before the
    // turner ran would be one step of 10 degrees behind in every frame.
    auto& turner = engine::SceneObject::Create("turner").Add<CameraTurner>();
    turner.camera = camera;
    auto& parent = engine::SceneObject::Create("sign parent");
    // The turned parent makes the sign's local and world rotations differ. Writing the camera's
    // rotation into the local one would leave the sign 90 degrees off.
    parent.GetTransform().SetWorldEuler({0.0f, 90.0f, 0.0f});
    auto& look =
        engine::SceneObject::Create("sign", &parent.GetTransform()).Add<LookToCameraHorizontal>();

    for (int frame = 0; frame < 3; ++frame) {
        world.StepFrames(1);
        // The test never hands the camera to the component, so this also checks that it finds the
        // camera itself.
        EXPECT_EQ(look.Camera(), &camera);
        EXPECT_TRUE(SameRotation(look.GetTransform().WorldRotation(), camera.Rotation()))
            << "frame " << frame << ": the rotation set during the updates is matched";
    }
}

TEST(SceneToolsLookToCamera, WithoutAMainCameraItStaysAsItIs) {
    GameTestWorld world;
    auto& look = engine::SceneObject::Create("sign").Add<LookToCameraHorizontal>();
    // A rotation other than the default one, so that a reset to no rotation would be noticed as
    // well as a turn.
    look.GetTransform().SetWorldEuler({0.0f, 20.0f, 0.0f});
    glm::quat before = look.GetTransform().WorldRotation();
    world.StepFrames(2);
    EXPECT_EQ(look.Camera(), nullptr);
    EXPECT_TRUE(SameRotation(look.GetTransform().WorldRotation(), before));
}

// One row of the table: what is set on the mover and how far a single frame must carry it.
struct MoveCase {
    float speed;
    bool isLocalCords;
    float expectedFraction; // of the way from the start to the target point after one frame
};

TEST(SceneToolsMoveToTarget, EachFrameClosesTheClampedFractionOfTheWay) {
    const std::vector<MoveCase> cases = {
        {5.0f, false, 5.0f / 60.0f}, // about 8.3 % at 60 frames per second
        {5.0f, true, 5.0f / 60.0f},  // towards the local position instead
        {60.0f, false, 1.0f},        // speed x frame time of 1: onto the target
        {600.0f, false, 1.0f},       // clamped to 1
        {0.0f, false, 0.0f},         {-5.0f, false, 0.0f}, // clamped to 0
    };
    for (const MoveCase& c : cases) {
        // Each row has its own world and a new mover, which starts at the origin.
        GameTestWorld world;
        auto& holder = engine::SceneObject::Create("holder");
        // The holder is shifted along x only, so the target's two positions differ: (100, 0, 12)
        // in the world and (0, 0, 12) under its holder.
        holder.GetTransform().SetWorldPosition({100.0f, 0.0f, 0.0f});
        auto& target = engine::SceneObject::Create("target", &holder.GetTransform());
        target.GetTransform().SetLocalPosition({0.0f, 0.0f, 12.0f});
        auto& mover = engine::SceneObject::Create("mover").Add<MoveToTarget>();
        mover.target = target.GetTransform();
        mover.offset = {0.0f, 6.0f, 0.0f};
        mover.isLocalCords = c.isLocalCords;
        mover.speed = c.speed;
        // The offset of 6 on y is added to whichever position the flag selects.
        glm::vec3 point = c.isLocalCords ? glm::vec3(0, 6, 12) : glm::vec3(100, 6, 12);
        EXPECT_EQ(mover.TargetPoint(), point);

        world.StepFrames(1);
        // Because the start is the origin, the fraction of the way is simply the point scaled. At
        // speed 5 the world point (100, 6, 12) gives about (8.33, 0.5, 1) after one frame.
        glm::vec3 expected = point * c.expectedFraction;
        EXPECT_LT(glm::distance(mover.GetTransform().WorldPosition(), expected), 1e-3f)
            << "speed " << c.speed << (c.isLocalCords ? " local" : " world");
    }
}

TEST(SceneToolsMoveToTarget, ApproachesExponentiallyAndDoesNothingWithoutATarget) {
    GameTestWorld world;
    auto& target = engine::SceneObject::Create("target");
    target.GetTransform().SetWorldPosition({12.0f, 0.0f, 0.0f});
    // The speed is left at its default here; the expected values below hold for a default of 5.
    auto& mover = engine::SceneObject::Create("mover").Add<MoveToTarget>();
    mover.target = target.GetTransform();
    // This mover never gets a target, so it must keep the position it is given.
    auto& idle = engine::SceneObject::Create("idle").Add<MoveToTarget>();
    idle.GetTransform().SetWorldPosition({1.0f, 2.0f, 3.0f});

    world.StepFrames(10);
    // Each frame leaves 55/60 of the distance that was left before it. Ten frames leave 12 x
    // (11/12)^10, about 5.03, so the mover stands near 6.97.
    float remaining = 12.0f * std::pow(1.0f - 5.0f / 60.0f, 10.0f);
    EXPECT_NEAR(mover.GetTransform().WorldPosition().x, 12.0f - remaining, 1e-3f);
    EXPECT_EQ(idle.GetTransform().WorldPosition(), glm::vec3(1, 2, 3));
    engine::Destroy(target);
    world.StepFrames(2); // a destroyed target: it stops where it is
    // The expected value is exactly one more step, about 7.39: the target still counts in the
    // first frame after Destroy and no longer in the second. Two steps would reach about 7.78,
    // well outside the tolerance.
    EXPECT_NEAR(mover.GetTransform().WorldPosition().x, 12.0f - remaining * 11.0f / 12.0f, 0.05f);
}

TEST(SceneToolsObjectsDisabler, TargetsPullBackShrinkToNothingAndSwitchOff) {
    GameTestWorld world;
    auto& disabler = engine::SceneObject::Create("disabler").Add<ObjectsDisabler>();
    auto& first = engine::SceneObject::Create("first");
    auto& second = engine::SceneObject::Create("second");
    // A scale other than 1 shows that the animation starts from each target's own scale and not
    // from a fixed one.
    second.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto& gone = engine::SceneObject::Create("gone");
    // The destroyed and the null entry stand before the last live one, so the component has to
    // pass over both to reach it.
    disabler.targetObjects = {first.GetTransform(), gone.GetTransform(), nullptr,
                              second.GetTransform()};
    engine::Destroy(gone);
    // This frame lets the destruction take effect before the targets are used.
    world.StepFrames(1);
    // The times stepped below are chosen for this default: 0.05 s is early in the animation, 0.35
    // s is late in it and 0.55 s is past its end.
    EXPECT_FLOAT_EQ(disabler.disableTime, 0.5f);

    disabler.DisableObjects();
    world.StepSeconds(0.05);
    EXPECT_GT(first.GetTransform().LocalScale().x, 1.0f) << "pulls back before it shrinks";
    EXPECT_GT(second.GetTransform().LocalScale().x, 2.0f);
    world.StepSeconds(0.3);
    EXPECT_LT(first.GetTransform().LocalScale().x, 1.0f);
    // The object is switched off only at the end, not as soon as it begins to shrink.
    EXPECT_TRUE(first.IsActiveSelf());
    world.StepSeconds(0.2);
    // The comparison is exact, so the last step has to set the end scale itself and not merely
    // come close to it.
    EXPECT_EQ(first.GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(second.GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_FALSE(first.IsActiveSelf());
    EXPECT_FALSE(second.IsActiveSelf());
}

TEST(SceneToolsObjectsDisabler, ANegativeTimeCountsAsNoTime) {
    GameTestWorld world;
    auto& disabler = engine::SceneObject::Create("disabler").Add<ObjectsDisabler>();
    auto& target = engine::SceneObject::Create("target");
    disabler.targetObjects = {target.GetTransform()};
    disabler.disableTime = -3.0f;
    disabler.DisableObjects();
    // Two frames are enough only when nothing is waited for; the default of 0.5 s would take about
    // 30 frames at 60 per second.
    world.StepFrames(2);
    EXPECT_EQ(target.GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_FALSE(target.IsActiveSelf());
}

class VisibleCheckerTest : public ::testing::Test {
protected:
    // The order matters. The checker collects its renderers when it is added, so the body and the
    // sprite have to exist under the spawner before that.
    void SetUp() override {
        auto& spawner = engine::SceneObject::Create("spawner");
        body =
            &engine::SceneObject::Create("body", &spawner.GetTransform()).Add<engine::MeshView>();
        // The body needs a mesh, because a renderer with an empty one counts as unseen whatever
        // its camera verdict is.
        body->SetMesh("Gang_Body");
        hidden = &engine::SceneObject::Create("hidden", &spawner.GetTransform());
        hidden->Add<engine::SpriteView>().SetSprite("Marker");
        // Switched off before the checker wakes, to show that inactive objects are collected too.
        hidden->SetActive(false);
        checker = &spawner.Add<VisibleChecker>();
    }
    // Turns the camera away from the body and the sprite; the helper keeps the camera's default
    // verdict, so only its own emptiness keeps it unseen.
    void HideAll() {
        body->SetVisibleToCamera(false);
        hidden->Find<engine::SpriteView>()->SetVisibleToCamera(false);
    }
    // Relies on the helper being the last child, which holds as long as a test adds no further
    // child to the spawner.
    engine::Renderer* Helper() const {
        return checker->GetTransform().Children().back()->Object().Find<engine::MeshView>();
    }

    // As a member the world is built before SetUp creates any object, and it outlives the test
    // body.
    GameTestWorld world;
    engine::MeshView* body = nullptr;
    engine::SceneObject* hidden = nullptr;
    VisibleChecker* checker = nullptr;
};

TEST_F(VisibleCheckerTest, WakingAddsTheHelperRendererAndCollectsEveryRendererUnderIt) {
    engine::Transform& spawner = checker->GetTransform();
    // The two children from SetUp and the helper that the checker added.
    ASSERT_EQ(spawner.ChildCount(), 3u);
    engine::SceneObject& helper = spawner.Children().back()->Object();
    EXPECT_EQ(helper.Name(), "VisibleCheckHelpRenderer");
    ASSERT_NE(helper.Find<engine::MeshView>(), nullptr);
    EXPECT_TRUE(helper.Find<engine::MeshView>()->Mesh().empty()) << "an empty mesh";
    EXPECT_EQ(checker->Renderers().size(), 3u) << "body, the inactive sprite and the helper";
}

TEST_F(VisibleCheckerTest, VisibleWhileAnyCollectedRendererExistsAndIsSeen) {
    // The body alone is enough here: the sprite is still inactive.
    EXPECT_TRUE(checker->IsVisibleInCamera());
    HideAll();
    // The helper's own verdict has to be true at this point, otherwise the next line would pass
    // without testing the empty mesh.
    ASSERT_TRUE(Helper()->VisibleToCamera());
    EXPECT_FALSE(checker->IsVisibleInCamera()) << "the empty helper is never seen";

    hidden->Find<engine::SpriteView>()->SetVisibleToCamera(true);
    EXPECT_FALSE(checker->IsVisibleInCamera()) << "seen only while active";
    hidden->SetActive(true);
    EXPECT_TRUE(checker->IsVisibleInCamera());
    // Switched off again so that the next result depends on the body alone.
    hidden->SetActive(false);

    body->SetVisibleToCamera(true);
    EXPECT_TRUE(checker->IsVisibleInCamera());
    // The verdict is still true when the body goes. The checker keeps its list, so it has to
    // notice that the entry no longer exists.
    engine::Destroy(body->Object());
    world.StepFrames(1);
    EXPECT_FALSE(checker->IsVisibleInCamera()) << "a destroyed renderer counts as unseen";
}

// A bare spawn point: only the helper's empty renderer is under it, and that is never seen, so
// a spawner may respawn there whatever the camera's default verdict is.
TEST(VisibleCheckerBarePoint, APointWithNothingToDrawIsNeverVisible) {
    GameTestWorld world;
    auto& point = engine::SceneObject::Create("EnemySpawnpoint").Add<VisibleChecker>();
    ASSERT_EQ(point.Renderers().size(), 1u);
    engine::Renderer& helper = *point.Renderers().front();
    // The camera's verdict says seen, so the false result that follows can only come from the
    // empty mesh.
    EXPECT_TRUE(helper.VisibleToCamera());
    EXPECT_FALSE(point.IsVisibleInCamera());
    world.StepFrames(2);
    EXPECT_FALSE(point.IsVisibleInCamera());

    // A renderer added later is not collected: the list is taken once, when it wakes.
    auto& late = engine::SceneObject::Create("late", &point.GetTransform()).Add<engine::MeshView>();
    // With a mesh and no verdict set against it this renderer would make the point visible, if it
    // were in the list.
    late.SetMesh("Crate");
    EXPECT_FALSE(point.IsVisibleInCamera());
}

TEST(SceneToolsShadows, TheListedRenderersStopCastingShadowsWhenItStarts) {
    GameTestWorld world;
    auto& root = engine::SceneObject::Create("house");
    auto& listed =
        engine::SceneObject::Create("roof", &root.GetTransform()).Add<engine::MeshView>();
    // A child of the same root that is left out of the list: being a child is not enough to lose
    // the shadow.
    auto& unlisted =
        engine::SceneObject::Create("door", &root.GetTransform()).Add<engine::MeshView>();
    auto& destroyed =
        engine::SceneObject::Create("old", &root.GetTransform()).Add<engine::MeshView>();
    auto& disabler = root.Add<ChildsCastShadowDisabler>();
    disabler.rends = {listed, destroyed, nullptr};
    // The list then holds an entry whose object was given up and one that is null, and neither may
    // make the start fail.
    engine::Destroy(destroyed.Object());
    EXPECT_TRUE(listed.CastsShadows()) << "not before it starts";

    world.StepFrames(1);
    EXPECT_FALSE(listed.CastsShadows());
    EXPECT_TRUE(unlisted.CastsShadows());
}

TEST(DestroyerTest, DestroysItsObjectAndChildrenWhenItStarts) {
    GameTestWorld world;
    auto& object = engine::SceneObject::Create("effect");
    auto& child = engine::SceneObject::Create("spark", &object.GetTransform());
    // These references turn false once their object is destroyed, so they can be asked afterwards,
    // when the plain references above may no longer be used.
    engine::Ref<engine::SceneObject> objectRef(object);
    engine::Ref<engine::SceneObject> childRef(child);
    object.Add<Destroyer>();
    // Adding the component destroys nothing yet; that waits for its start in the next frame.
    EXPECT_TRUE(objectRef);

    world.StepFrames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(childRef);
}

TEST(DestroyerTest, AnInactiveObjectIsKeptUntilItStarts) {
    GameTestWorld world;
    auto& object = engine::SceneObject::Create("later");
    // Inactive before the component is added, so that it has no chance to start.
    object.SetActive(false);
    object.Add<Destroyer>();
    engine::Ref<engine::SceneObject> ref(object);
    world.StepFrames(2);
    EXPECT_TRUE(ref);
    object.SetActive(true);
    world.StepFrames(1);
    EXPECT_FALSE(ref);
}

TEST(SceneToolsResourceUIPart, InitShowsTheSpriteOnItsImage) {
    GameTestWorld world;
    auto& row = engine::SceneObject::Create("resource");
    auto& image = row.Add<engine::SpriteView>();
    auto& part = row.Add<LocationResourceUIPart>();
    part.resourceImage = image;
    auto wood = std::make_shared<engine::Texture>("icon_wood");

    part.Init(wood);
    EXPECT_EQ(image.Sprite(), "icon_wood");
    // Shared pointers compare by address, so the part must keep the very texture it was given.
    EXPECT_EQ(part.Sprite(), wood);
    // Null is accepted and empties the image's sprite name, so the old icon does not stay on show.
    part.Init(nullptr);
    EXPECT_EQ(image.Sprite(), "");

    auto& bare = engine::SceneObject::Create("bare").Add<LocationResourceUIPart>();
    bare.Init(wood); // no image: the sprite is kept, nothing fails
    EXPECT_EQ(bare.Sprite(), wood);
}

} // namespace
} // namespace game_tests
