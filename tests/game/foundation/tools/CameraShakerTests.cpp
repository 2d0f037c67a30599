// Camera shakes, the first impulse, the shared templates, and the scene tools in content files.

#include "tests/support/game/GameTestWorld.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraImpulse.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/CameraShaker.h"
#include "game/foundation/tools/PrefabHolder.h"
#include "game/foundation/tools/SceneTools.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace game_tests {
namespace {

// Runs camera shakes frame by frame and measures how far the camera strays from its place, then
// covers the delayed first impulse and a whole scene read from JSON. The fixture puts the shaker
// on the same object as its camera. Member order matters: the world comes first because scene
// objects are created in it, and the camera precedes the shaker, which is added through it. Tests
// outside the fixture build their own objects, since they need no camera at first, a camera driven
// by a brain, or content files.
class CameraShakerTest : public ::testing::Test {
protected:
    CameraShakerTest()
        : camera(engine::SceneObject::Create("camera").Add<engine::CameraView>()),
          shaker(camera.Object().Add<CameraShaker>()) {
        // The home position is declared last, so it has its value here in the body but would not
        // yet have it in the initializer list above.
        camera.GetTransform().SetWorldPosition(home);
    }
    // A straight-line distance, so a shake that reaches its strength on all three axes at once
    // reads as strength times the square root of 3.
    float Away() const { return glm::distance(camera.Position(), home); }

    GameTestWorld world;
    engine::CameraView& camera;
    CameraShaker& shaker;
    const glm::vec3 home{0.0f, 10.0f, -5.0f};
};

TEST_F(CameraShakerTest, PresetDefaultsAreTheBuiltInValues) {
    // The other tests start from this default preset and change only duration and strength, so
    // their bounds rest on these values too.
    CameraShakePreset preset;
    EXPECT_FLOAT_EQ(preset.strench, 3.0f);
    EXPECT_EQ(preset.vibrato, 10);
    EXPECT_FLOAT_EQ(preset.randomless, 90.0f);
    EXPECT_TRUE(preset.fadeout);
}

TEST_F(CameraShakerTest, ShakesTheCamerasPositionForTheDurationAndReturnsToItsPlace) {
    EXPECT_EQ(shaker.Camera(), &camera);
    CameraShakePreset preset;
    preset.duration = 0.4f;
    preset.strench = 2.0f;
    engine::Tween shake = shaker.Shake(preset);
    ASSERT_TRUE(shake.IsActive());
    EXPECT_FLOAT_EQ(shake.Duration(), 0.4f);

    float farthest = 0.0f;
    // Twenty frames of 1/60 s cover about 0.33 s of the 0.4 s shake, so every sample is taken
    // while it still runs. The farthest one is kept because a single frame may happen to lie close
    // to home.
    for (int frame = 0; frame < 20; ++frame) {
        world.StepFrames(1);
        farthest = std::max(farthest, Away());
    }
    EXPECT_GT(farthest, 0.1f) << "it moved";
    // With strength 2 the corner of the allowed cube is 2 * 1.732, about 3.46 away; the small
    // extra covers rounding.
    EXPECT_LE(farthest, 2.0f * std::sqrt(3.0f) + 1e-3f) << "within the strength on each axis";
    // Brings the total to about 0.43 s, past the end of the shake.
    world.StepSeconds(0.1);
    EXPECT_TRUE(shake.IsCompleted());
    EXPECT_LT(Away(), 1e-5f);
}

TEST_F(CameraShakerTest, AShakeWhileOneRunsCompletesTheRunningOneFirst) {
    CameraShakePreset preset;
    preset.duration = 1.0f;
    engine::Tween first = shaker.Shake(preset);
    world.StepSeconds(0.3);
    // The camera must be off its place here, or the check that the second shake brings it home
    // would prove nothing.
    ASSERT_GT(Away(), 0.0f);

    engine::Tween second = shaker.Shake(preset);
    EXPECT_TRUE(first.IsCompleted()) << "completed, not merely killed";
    // If the first tween were only killed, the camera would stay at its offset and the second
    // shake would take that as its place, so repeated shakes would make the camera drift.
    EXPECT_LT(Away(), 1e-5f) << "the running shake ended where it started";
    EXPECT_TRUE(second.IsActive());
    // The completed shake no longer counts, so only the second is left.
    EXPECT_EQ(engine::Tweens::ActiveCount(), 1u);
}

TEST_F(CameraShakerTest, GameTimeShakesWaitForTheTimeScaleRealTimeOnesDoNot) {
    CameraShakePreset preset;
    preset.duration = 0.5f;
    // A time scale of 0 pauses game time while real time goes on.
    world.Engine().GetClock().SetTimeScale(0.0f);
    engine::Tween scaled = shaker.Shake(preset);
    world.StepFrames(10);
    EXPECT_FLOAT_EQ(scaled.Elapsed(), 0.0f);
    EXPECT_LT(Away(), 1e-5f);

    // The false makes the shake run on real time. Starting it also completes the paused one,
    // though that one has not advanced at all.
    engine::Tween real = shaker.Shake(preset, false);
    EXPECT_TRUE(scaled.IsCompleted());
    world.StepFrames(10);
    // Ten frames are about 0.17 s. The thirty that follow bring it to about 0.67 s, beyond the 0.5
    // s duration.
    EXPECT_GT(real.Elapsed(), 0.1f);
    EXPECT_GT(Away(), 0.0f);
    world.StepFrames(30);
    EXPECT_TRUE(real.IsCompleted());
}

TEST(CameraShakerLookup, WithoutACameraOnItsObjectItTakesTheMainCameraOrNone) {
    GameTestWorld world;
    // Created before any camera exists, so its first lookup has to come back empty.
    auto& lonely = engine::SceneObject::Create("no camera yet").Add<CameraShaker>();
    EXPECT_EQ(lonely.Camera(), nullptr);
    // With no camera the call still returns a tween that can be asked about, only an inactive one.
    EXPECT_FALSE(lonely.Shake(CameraShakePreset{}).IsActive()) << "nothing to shake";

    auto& main = engine::SceneObject::Create("main").Add<engine::CameraView>();
    auto& shaker = engine::SceneObject::Create("rig").Add<CameraShaker>();
    EXPECT_EQ(shaker.Camera(), &main);
    // A failed lookup is not final: the same shaker that found nothing above finds the main camera
    // once there is one.
    EXPECT_TRUE(lonely.Shake(CameraShakePreset{}).IsActive()) << "found at the next shake";
    EXPECT_EQ(lonely.Camera(), &main);
}

TEST(CameraShakerRig, OnACameraTheRigDrivesTheShakeAddsToTheViewShown) {
    // The rig's brain writes the camera's whole pose every frame: a shake of the camera's
    // transform alone would never be seen.
    GameTestWorld world;
    auto& camera = engine::SceneObject::Create("camera").Add<engine::CameraView>();
    camera.Object().Add<engine::CameraBrain>();
    auto& shaker = camera.Object().Add<CameraShaker>();
    const glm::vec3 home{0.0f, 10.0f, -5.0f};
    engine::SceneObject& view = engine::SceneObject::Create("view");
    view.GetTransform().SetWorldPosition(home);
    view.Add<engine::VirtualCamera>();
    // The camera itself was never placed. One frame lets the brain copy the pose of the virtual
    // camera, and only then is home a valid point to measure from.
    world.StepFrames(1);
    ASSERT_EQ(camera.Position(), home);

    CameraShakePreset preset;
    preset.duration = 0.4f;
    preset.strench = 2.0f;
    engine::Tween shake = shaker.Shake(preset);
    float farthest = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        world.StepFrames(1);
        // Read after the frame has been stepped, so it is the position left once the brain has
        // written its pose, with the shake on top.
        farthest = std::max(farthest, glm::distance(camera.Position(), home));
    }
    EXPECT_GT(farthest, 0.1f) << "the view shook";
    EXPECT_LE(farthest, 2.0f * std::sqrt(3.0f) + 1e-3f);
    world.StepSeconds(0.1);
    EXPECT_TRUE(shake.IsCompleted());
    // Once the shake is over nothing of it may remain in the pose shown.
    EXPECT_LT(glm::distance(camera.Position(), home), 1e-5f);
}

TEST(FirstShakerTest, FiresOneImpulseOneRealSecondAfterItStarts) {
    GameTestWorld world;
    auto& camera = engine::SceneObject::Create("camera").Add<engine::CameraView>();
    // The listener records what reaches the camera, so the test can check the count, strength and
    // source name of the impulses.
    auto& heard = camera.Object().Add<engine::CameraImpulseListener>();
    auto& source = engine::SceneObject::Create("blast").Add<engine::CameraImpulseSource>();
    source.SetStrength(0.7f);
    auto& first = engine::SceneObject::Create("intro").Add<FirstShaker>();
    first.impulseSource = source;
    // Has no impulse source and lives through the same second, which shows that an unset field
    // neither fails nor adds an impulse.
    auto& silent = engine::SceneObject::Create("silent").Add<FirstShaker>();
    world.Engine().GetClock().SetTimeScale(0.0f); // real time: the pause does not hold it

    // 55 frames are about 0.92 s and must be too early; ten more make about 1.08 s, just past the
    // second.
    world.StepFrames(55);
    EXPECT_TRUE(heard.Impulses().empty());
    world.StepFrames(10);
    ASSERT_EQ(heard.Impulses().size(), 1u);
    EXPECT_FLOAT_EQ(heard.Impulses()[0].strength, 0.7f);
    EXPECT_EQ(heard.Impulses()[0].source, "blast");
    // Two more seconds would reveal an impulse that repeats.
    world.StepFrames(120);
    EXPECT_EQ(heard.Impulses().size(), 1u) << "only once";
    EXPECT_EQ(source.FireCount(), 1);
    EXPECT_TRUE(silent.impulseSource.IsNull());
}

TEST(SceneToolsContent, TheToolsAndTheTemplateHolderComeFromContentFiles) {
    GameTestWorld world;
    // Types are registered before anything is loaded, because the content files below name them by
    // string.
    RegisterGameTypes();
    engine::RegisterRenderTypes();
    const auto& folder = world.Folder();
    folder.Write("content/build.json", R"({ "scenes": [
        { "index": 0, "name": "Main", "path": "scenes/Main.json" } ] })");
    folder.Write("content/prefabs/FishRod.json",
                 R"({ "objects": [ { "id": "rod", "name": "FishRod" } ] })");
    folder.Write("content/prefabs/Spawn.json",
                 R"({ "objects": [ { "id": "spawn", "name": "SpawnMarker" } ] })");
    folder.Write("content/data/XpIcon.json",
                 R"({ "type": "Texture", "fields": { "name": "xp_icon" } })");
    // The shovel model is left out on purpose: the holder must then read as empty for that field
    // instead of failing to load.
    folder.Write("content/data/Prefabs.json", R"({ "type": "PrefabHolder", "fields": {
        "spawnPointMarker": { "prefab": "prefabs/Spawn.json" },
        "fishRodModel": { "prefab": "prefabs/FishRod.json" },
        "xpSprite": { "asset": "data/XpIcon.json" } } })");
    // The queue mixes an asset with a component of an object listed further down, so references
    // must resolve whatever the order in the file. The camera object carries both the source and
    // the listener of the first impulse.
    folder.Write("content/scenes/Main.json", R"({ "objects": [
        { "id": "registry", "name": "registry", "components": [ { "type": "Singleton", "fields": {
            "initializationQueue": [ { "asset": "data/Prefabs.json" },
                                     { "ref": "camera", "component": "CameraShaker" } ] } } ] },
        { "id": "camera", "name": "camera", "components": [ { "type": "CameraView" },
            { "type": "CameraShaker" }, { "type": "CameraImpulseListener" },
            { "type": "CameraImpulseSource",
              "fields": { "strength": 2 } }, { "type": "FirstShaker",
              "fields": { "impulseSource": { "ref": "camera" } } } ] },
        { "id": "target", "name": "target", "position": [4, 0, 0] },
        { "id": "follower", "name": "follower", "components": [ { "type": "MoveToTarget",
            "fields": { "target": { "ref": "target" }, "offset": [0, 1, 0], "speed": 60 } },
            { "type": "LookToCameraHorizontal" }, { "type": "VisibleChecker" },
            { "type": "ObjectsDisabler", "fields": {
                "targetObjects": [ { "ref": "target" } ], "disableTime": 0.25 } } ] },
        { "id": "lamp", "name": "lamp", "components": [
            { "type": "MeshView", "fields": { "mesh": "Lamp" } }, { "type": "VisibleChecker" } ] },
        { "id": "roof", "name": "roof", "components": [ { "type": "MeshView" },
            { "type": "ChildsCastShadowDisabler", "fields": {
                "rends": [ { "ref": "roof" } ] } } ] },
        { "id": "row", "name": "row", "components": [ { "type": "SpriteView" },
            { "type": "LocationResourceUIPart", "fields": {
                "resourceImage": { "ref": "row" } } } ] },
        { "id": "flash", "name": "flash", "components": [ { "type": "Destroyer" } ] } ] })");
    auto content = std::make_shared<engine::ContentFolder>(folder.Path() / "content");
    world.Engine().Scenes().SetSource(content);
    world.Engine().Scenes().Load(0);
    // Gives the loaded components frames to run in before their effects are checked, such as the
    // follower's move and the Destroyer's removal.
    world.StepFrames(2);

    PrefabHolder& holder = PrefabHolder::Instance();
    ASSERT_TRUE(holder.fishRodModel);
    EXPECT_EQ(holder.fishRodModel->Name(), "FishRod");
    EXPECT_EQ(holder.spawnPointMarker->Name(), "SpawnMarker");
    EXPECT_FALSE(holder.shovelModel);
    ASSERT_NE(holder.xpSprite, nullptr);
    EXPECT_EQ(holder.xpSprite->Name(), "xp_icon");

    // Reached through the registry, which knows it only because the scene's queue lists it.
    auto& shaker = Singleton::GetSingleton<CameraShaker>();
    ASSERT_NE(shaker.Camera(), nullptr);
    EXPECT_EQ(shaker.Camera()->Object().Name(), "camera");

    auto* follower = engine::FindFirstOfType<MoveToTarget>();
    ASSERT_NE(follower, nullptr);
    // The target at (4, 0, 0) plus the offset (0, 1, 0).
    EXPECT_EQ(follower->GetTransform().WorldPosition(), glm::vec3(4, 1, 0));
    // The follower is a bare point: only its checker's empty helper, which no camera sees. The
    // lamp's checker sees its mesh, and only while the camera does.
    EXPECT_FALSE(follower->Object().Find<VisibleChecker>()->IsVisibleInCamera());
    engine::MeshView* lamp = nullptr;
    // The roof has a MeshView as well, so the lamp is picked by name; a view that does not match
    // leaves an earlier find in place.
    for (engine::MeshView* view : engine::FindAllOfType<engine::MeshView>()) {
        lamp = view->Object().Name() == "lamp" ? view : lamp;
    }
    ASSERT_NE(lamp, nullptr);
    VisibleChecker& lampChecker = *lamp->Object().Find<VisibleChecker>();
    EXPECT_EQ(lampChecker.Renderers().size(), 2u) << "its mesh and the helper";
    EXPECT_TRUE(lampChecker.IsVisibleInCamera());
    // Hides only the mesh. The helper is still in the list, so this also shows that it does not
    // count as visible by itself.
    lamp->SetVisibleToCamera(false);
    EXPECT_FALSE(lampChecker.IsVisibleInCamera());
    EXPECT_FLOAT_EQ(follower->Object().Find<ObjectsDisabler>()->disableTime, 0.25f);
    // The roof lists itself among the renderers to change, so its own mesh must have lost its
    // shadow.
    EXPECT_FALSE(engine::FindFirstOfType<ChildsCastShadowDisabler>()
                     ->Object()
                     .Find<engine::MeshView>()
                     ->CastsShadows());
    EXPECT_TRUE(engine::FindFirstOfType<LocationResourceUIPart>()->resourceImage);
    // The flash object's component is already gone after the two frames.
    EXPECT_EQ(engine::FindFirstOfType<Destroyer>(), nullptr);

    // Passes the one-second wait of the first impulse, in steps of 1/30 s. The strength of 2 comes
    // from the scene file.
    world.StepSeconds(1.1, 1.0 / 30.0);
    ASSERT_NE(shaker.Listener(), nullptr);
    EXPECT_EQ(shaker.Listener()->Impulses().size(), 1u);
    EXPECT_FLOAT_EQ(shaker.Listener()->Impulses()[0].strength, 2.0f);
}

} // namespace
} // namespace game_tests
