// The camera's see-through holes: which scenery gets one, how the three material properties move,
// and where the effect works at all.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScreenSpace.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/camera/CameraXRayController.h"
#include "game/player/hero/PlayerController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

constexpr double Frame = 1.0 / 16.0;
constexpr float Open = 0.3f;
constexpr const char* Size = CameraXRayController::CutoffSizeName;
constexpr const char* Centre = CameraXRayController::CutoutPosName;

std::shared_ptr<engine::Material> CutOffMaterial(const std::string& name, int flag = 1) {
    auto material = std::make_shared<engine::Material>(name);
    material->SetInt(CameraXRayController::IsCutOffShaderName, flag);
    material->SetFloat(Size, 0.0f);
    return material;
}

// The main camera at (0, 1, -10) looking along +Z at the hero, a 1 x 2 x 1 box standing at the
// origin (the aim point, 1 m up, is the middle of the screen, 10 m deep), the registered camera
// service (no virtual cameras: the camera stays put), the scene controller whose load end the
// x-ray hears (never started: the tests raise its event), and the x-ray with a 0.5 m sphere that
// works in location 2.
class XRay : public ::testing::Test {
protected:
    XRay() {
        engine::SceneObject& sceneObject = engine::SceneObject::Create("Scene Controller");
        sceneObject.SetActive(false);
        scenes = &sceneObject.Add<SceneController>();
        Singleton::AddSingleton(*scenes);

        engine::SceneObject& heroObject = engine::SceneObject::Create("Hero");
        Box(heroObject, {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f});
        hero = &heroObject.Add<PlayerController>();

        engine::SceneObject& cameraObject = engine::SceneObject::Create("Main Camera");
        cameraObject.SetActive(false);
        cameraObject.GetTransform().SetWorldPosition({0.0f, 1.0f, -10.0f});
        view = &cameraObject.Add<engine::CameraView>();
        cameraObject.Add<CameraController>();
        xray = &cameraObject.Add<CameraXRayController>();
        xray->viewObstacleLayer = 0xFFFFFFFFu;
        xray->raycastRadius = 0.5f;
        xray->cutoffSize = Open;
        xray->workLocations = {2, 5};
        cameraObject.SetActive(true);
        world.StepFrames(1, Frame); // the x-ray starts
    }

    static engine::Collider& Box(engine::SceneObject& object, glm::vec3 center, glm::vec3 size) {
        auto& box = object.Add<engine::Collider>();
        box.SetShape(engine::ColliderShape::Box);
        box.SetCenter(center);
        box.SetSize(size);
        return box;
    }
    // A 4 x 4 wall across the view, `thickness` deep, centred at depth z.
    engine::MeshView& Wall(const std::string& name, float z, float thickness = 0.1f) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetWorldPosition({0.0f, 1.0f, z});
        Box(object, glm::vec3(0.0f), {4.0f, 4.0f, thickness});
        auto& mesh = object.Add<engine::MeshView>();
        mesh.SetMesh("wall");
        mesh.SetSharedMaterials({CutOffMaterial(name)});
        return mesh;
    }
    void Load(int location) { scenes->OnLocationLoadEndEvent.Raise(location); }
    void Seconds(double seconds) { world.StepSeconds(seconds, Frame); }
    static float SizeOf(engine::Renderer& renderer, int slot = 0) {
        return renderer.SharedMaterials()[static_cast<std::size_t>(slot)]->GetFloat(Size);
    }

    GameTestWorld world;
    engine::LogCapture log;
    SceneController* scenes = nullptr;
    PlayerController* hero = nullptr;
    engine::CameraView* view = nullptr;
    CameraXRayController* xray = nullptr;
};

TEST_F(XRay, AWallBetweenCameraAndHeroOpensInHalfASecondAndClosesWhenTheHeroWalksOut) {
    engine::MeshView& wall = Wall("Wall", -5.0f);
    const std::shared_ptr<engine::Material> shared = wall.SharedMaterial();
    // Renderers under the hit transform open with it.
    engine::SceneObject& trim = engine::SceneObject::Create("Wall Trim", &wall.GetTransform());
    auto& trimMesh = trim.Add<engine::MeshView>();
    trimMesh.SetMesh("trim");
    trimMesh.SetSharedMaterials({CutOffMaterial("Trim")});
    Load(2);

    Seconds(0.25);
    EXPECT_GT(SizeOf(wall), 0.0f);
    EXPECT_LT(SizeOf(wall), Open);
    Seconds(0.25 + Frame);
    EXPECT_FLOAT_EQ(SizeOf(wall), Open);
    EXPECT_FLOAT_EQ(SizeOf(trimMesh), Open);
    // The hole sits on the hero's chest: the middle of the screen, 10 m deep.
    const glm::vec4 centre = wall.SharedMaterial()->GetVector(Centre);
    EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // The wall's own copy changed, never the asset that other walls share.
    EXPECT_NE(wall.SharedMaterial(), shared);
    EXPECT_EQ(shared->GetFloat(Size), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "x-ray: hole opened on 'Wall'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "x-ray: hole opened on 'Wall Trim'"));

    // The hole follows the hero while it walks behind the wall.
    hero->GetTransform().SetWorldPosition({0.5f, 0.0f, 0.0f});
    Seconds(Frame);
    const float followed = wall.SharedMaterial()->GetVector(Centre).x;
    EXPECT_GT(followed, 0.5f);

    // Out from behind the wall: the sight line passes it at x = 4.
    hero->GetTransform().SetWorldPosition({8.0f, 0.0f, 0.0f});
    Seconds(0.25);
    EXPECT_GT(SizeOf(wall), 0.0f);
    EXPECT_LT(SizeOf(wall), Open);
    Seconds(0.25 + Frame);
    EXPECT_EQ(SizeOf(wall), 0.0f);
    EXPECT_EQ(SizeOf(trimMesh), 0.0f);
    EXPECT_TRUE(xray->UsedMeshRenderers().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "x-ray: hole closed on 'Wall'"));
    // A closing hole keeps the last centre it was given.
    EXPECT_FLOAT_EQ(wall.SharedMaterial()->GetVector(Centre).x, followed);
}

TEST_F(XRay, OnlyWhatStandsClearlyInFrontOfTheHeroGetsAHole) {
    // The sphere touches the hero's front face (z = -0.5) with its centre at z = -1: the hero's
    // hit is 9 m out, so anything hit past 8.75 m (half the radius short of it) keeps its look.
    struct Case {
        const char* what;
        float frontFace; // z
        bool hole;
    };
    const std::vector<Case> cases = {
        {"midway", -5.0f, true},
        {"hit at 8.7 m", -0.8f, true},
        {"hit at 8.9 m, within half the radius of the hero's hit", -0.6f, false},
        {"behind the hero", 3.0f, false},
    };
    std::vector<engine::MeshView*> walls;
    for (const Case& c : cases) {
        // Each 0.1 deep: the centre is 0.05 behind the front face.
        walls.push_back(&Wall(c.what, c.frontFace + 0.05f));
    }
    Load(2);
    Seconds(0.5 + Frame);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(SizeOf(*walls[i]), cases[i].hole ? Open : 0.0f);
    }
}

TEST_F(XRay, OnlyCutOutMaterialsChangeAndSeveralOpenAndCloseTogether) {
    engine::MeshView& wall = Wall("Wall", -5.0f);
    auto plain = std::make_shared<engine::Material>("Plain");
    plain->SetFloat(Size, 0.0f);
    const std::shared_ptr<engine::Material> off = CutOffMaterial("Switched Off", 0);
    const std::shared_ptr<engine::Material> floatFlag = std::make_shared<engine::Material>("Float");
    floatFlag->SetFloat(CameraXRayController::IsCutOffShaderName, 1.0f);
    wall.SetSharedMaterials(
        {CutOffMaterial("First"), plain, off, CutOffMaterial("Second"), floatFlag});
    Load(2);

    Seconds(0.25);
    EXPECT_FLOAT_EQ(SizeOf(wall, 0), SizeOf(wall, 3));
    EXPECT_FLOAT_EQ(SizeOf(wall, 0), SizeOf(wall, 4));
    Seconds(0.25 + Frame);
    for (int slot : {0, 3, 4}) {
        SCOPED_TRACE(slot);
        EXPECT_FLOAT_EQ(SizeOf(wall, slot), Open);
    }
    hero->GetTransform().SetWorldPosition({8.0f, 0.0f, 0.0f});
    Seconds(0.5 + Frame);
    for (int slot : {0, 3, 4}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(SizeOf(wall, slot), 0.0f);
    }
    // The others are still the shared assets, untouched.
    EXPECT_EQ(wall.SharedMaterials()[1], plain);
    EXPECT_EQ(wall.SharedMaterials()[2], off);
    EXPECT_FALSE(plain->HasVector(Centre));
    EXPECT_FALSE(off->HasVector(Centre));
    EXPECT_EQ(off->GetFloat(Size), 0.0f);
}

TEST_F(XRay, ItWorksOnlyInListedLocations) {
    engine::MeshView& wall = Wall("Wall", -5.0f);
    const std::shared_ptr<engine::Material> shared = wall.SharedMaterial();
    // Nothing has loaded yet.
    Seconds(1.0);
    EXPECT_FALSE(xray->IsWork());
    EXPECT_EQ(wall.SharedMaterial(), shared);

    Load(3);
    Seconds(1.0);
    EXPECT_FALSE(xray->IsWork());
    EXPECT_EQ(wall.SharedMaterial(), shared);
    EXPECT_FALSE(shared->HasVector(Centre));
    EXPECT_EQ(shared->GetFloat(Size), 0.0f);

    Load(5);
    Seconds(0.5 + Frame);
    EXPECT_TRUE(xray->IsWork());
    EXPECT_FLOAT_EQ(SizeOf(wall), Open);

    // Leaving for an unlisted location stops the work at once: the hero walking out changes
    // nothing any more.
    Load(3);
    hero->GetTransform().SetWorldPosition({8.0f, 0.0f, 0.0f});
    const glm::vec4 centre = wall.SharedMaterial()->GetVector(Centre);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(SizeOf(wall), Open);
    EXPECT_EQ(wall.SharedMaterial()->GetVector(Centre), centre);
}

TEST_F(XRay, WithoutAHitOnTheHeroOpenHolesStayAsTheyAre) {
    engine::MeshView& wall = Wall("Wall", -5.0f);
    Load(2);
    Seconds(0.5 + Frame);
    ASSERT_FLOAT_EQ(SizeOf(wall), Open);
    // Beyond the cast's 100 m: no hit on the hero, although the wall is still in the way.
    hero->GetTransform().SetWorldPosition({0.0f, 0.0f, 120.0f});
    Seconds(1.0);
    EXPECT_FLOAT_EQ(SizeOf(wall), Open);
    EXPECT_EQ(xray->UsedMeshRenderers().size(), 1u);
}

TEST_F(XRay, AHoleNeededAgainWhileClosingReopensFromWhereItIs) {
    engine::MeshView& wall = Wall("Wall", -5.0f);
    Load(2);
    Seconds(0.5 + Frame);
    hero->GetTransform().SetWorldPosition({8.0f, 0.0f, 0.0f});
    Seconds(0.25);
    const float halfClosed = SizeOf(wall);
    ASSERT_GT(halfClosed, 0.0f);
    ASSERT_LT(halfClosed, Open);

    hero->GetTransform().SetWorldPosition({0.0f, 0.0f, 0.0f});
    Seconds(Frame);
    EXPECT_GT(SizeOf(wall), halfClosed);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(SizeOf(wall), Open);
    EXPECT_EQ(xray->UsedMeshRenderers().size(), 1u);
}

TEST_F(XRay, ADestroyedWallIsDroppedAndAWallBuiltLaterGetsItsOwnHole) {
    engine::MeshView& wall = Wall("Old Wall", -5.0f);
    engine::MeshView& back = Wall("Back Wall", -3.0f);
    Load(2);
    Seconds(0.25);
    ASSERT_EQ(xray->UsedMeshRenderers().size(), 2u);
    engine::Destroy(wall.Object());
    Seconds(2 * Frame); // gone at the end of the first frame, dropped in the second
    ASSERT_EQ(xray->UsedMeshRenderers().size(), 1u);
    EXPECT_EQ(xray->UsedMeshRenderers()[0].Get(), &back);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    engine::MeshView& rebuilt = Wall("New Wall", -5.0f);
    Seconds(0.5 + Frame);
    EXPECT_FLOAT_EQ(SizeOf(rebuilt), Open);
    EXPECT_FLOAT_EQ(SizeOf(back), Open);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "x-ray: hole opened on 'New Wall'"));
}

} // namespace
} // namespace game_tests
