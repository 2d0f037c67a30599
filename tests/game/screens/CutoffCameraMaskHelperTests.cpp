// The see-through cut-out: the hole opens over 1 s when a wall of the cut-out layers stands
// between the camera and the hero and closes over 1 s when none does, its centre follows the
// hero's screen point clamped to the screen, and destroying it closes the shared material's hole.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "game/screens/CutoffCameraMaskHelper.h"

#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// Checks the cut-out through the two values it writes on a shared material, the hole's size and
// its centre. The fixture sets up the hero and the material, MakeHelper adds a camera with the
// helper on it, and MakeWall puts box colliders in or out of the line of sight. A test then steps
// the world and reads Size() and Position(). The fixture holds the material as well as the helper
// does, so its values can still be read after the helper is destroyed.
constexpr int WallLayer = 8;
constexpr int HeroLayer = 9;
constexpr int OtherLayer = 10;

// The camera at the origin looking along +Z; the hero 20 units ahead (his raised point at the
// screen's centre), on a layer the cut-out also tests so that the ray can hit him first.
class Cutout : public ::testing::Test {
public: // the case tables' lambdas place walls through it
    Cutout() {
        material->SetFloat(CutoffCameraMaskHelper::cutoffSize, 0.7f); // left open by a last run
        hero = &engine::SceneObject::Create("Hero");
        hero->SetLayer(HeroLayer);
        // The hero's origin is at y -1 and the collider's centre is 1 higher, so the box spans y
        // -1 to 1 and its near face is at z 19.5, straight ahead of the camera.
        hero->GetTransform().SetWorldPosition({0, -1, 20});
        engine::Collider& body = hero->Add<engine::Collider>();
        body.SetCenter({0, 1, 0}); // his raised point, at the screen centre, is inside him
        body.SetSize({1, 2, 1});
    }

    // Wakes a new camera with its fields set; the object stays inactive until then because the
    // helper acts on its material as it wakes. Tests that call it more than once destroy the
    // previous camera first.
    CutoffCameraMaskHelper& MakeHelper(int percent = 50) {
        engine::SceneObject& object = engine::SceneObject::Create("MainCamera");
        object.SetActive(false);
        object.Add<engine::CameraView>();
        helper = &object.Add<CutoffCameraMaskHelper>();
        helper->cutOffMaterial = material;
        // A mask with one bit per layer: bits 8 and 9 give 256 + 512 = 768, and OtherLayer's bit
        // stays clear.
        helper->cutoffLayer = (1u << WallLayer) | (1u << HeroLayer);
        helper->player = engine::Ref<engine::Transform>(hero->GetTransform());
        helper->cutoffSizePercent = percent;
        object.SetActive(true);
        return *helper;
    }

    engine::SceneObject& MakeWall(glm::vec3 position, int layer = WallLayer,
                                  engine::Transform* parent = nullptr) {
        engine::SceneObject& wall = engine::SceneObject::Create("Wall", parent);
        wall.SetLayer(layer);
        // Set after the parent, and in world space, so a wall hung on the hero still stands
        // exactly where the test asks.
        wall.GetTransform().SetWorldPosition(position);
        wall.Add<engine::Collider>().SetSize({4, 4, 0.5f});
        // Raw pointers: whoever destroys the walls has to clear the list too.
        walls.push_back(&wall);
        return wall;
    }

    float Size() const { return material->GetFloat(CutoffCameraMaskHelper::cutoffSize); }
    glm::vec4 Position() const {
        return material->GetVector(CutoffCameraMaskHelper::cutoffPosition);
    }

    GameTestWorld world;
    engine::LogCapture log;
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Cutout");
    engine::SceneObject* hero = nullptr;
    CutoffCameraMaskHelper* helper = nullptr;
    std::vector<engine::SceneObject*> walls;
};

TEST_F(Cutout, WakingClosesTheHoleAndTheOpenSizeIsAShareOfTheScreenWidth) {
    struct Case {
        int percent;
        float open;
    };
    // The open size is 0.6 * percent / 100 here, for example 0.6 * 0.25 = 0.15.
    for (const Case c : {Case{50, 0.3f}, Case{100, 0.6f}, Case{25, 0.15f}, Case{0, 0.0f}}) {
        SCOPED_TRACE(c.percent);
        // Dirtied anew in each round; otherwise the zeros left by the round before would pass for
        // the wake's own.
        material->SetFloat(CutoffCameraMaskHelper::cutoffSize, 0.7f);
        material->SetVector(CutoffCameraMaskHelper::cutoffPosition, {0.2f, 0.2f, 3, 1});
        CutoffCameraMaskHelper& made = MakeHelper(c.percent);
        EXPECT_FLOAT_EQ(Size(), 0.0f);
        EXPECT_EQ(Position(), glm::vec4(0.0f));
        EXPECT_NEAR(made.CutoffValue(), c.open, 1e-6f);
        EXPECT_FALSE(made.IsEnable());
        engine::Destroy(made.Object());
        world.StepFrames(1);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

// The wall stands between the camera and the hero, or it does not.
TEST_F(Cutout, TheHoleOpensOnlyForAWallOfTheCutoutLayersBeforeTheHero) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture the fixture and get it as an
        // argument.
        void (*place)(Cutout&);
        bool opens;
    };
    const Case cases[] = {
        {"nothing in the way", [](Cutout&) {}, false},
        {"a wall before the hero",
         [](Cutout& t) {
             t.MakeWall({0, 0, 10});
         },
         true},
        {"a wall of another layer",
         [](Cutout& t) {
             t.MakeWall({0, 0, 10}, OtherLayer);
         },
         false},
        {"a wall behind the hero",
         [](Cutout& t) {
             t.MakeWall({0, 0, 30});
         },
         false},
        {"a part of the hero himself before him",
         [](Cutout& t) {
             // Its layer is in the mask and it stands nearer than the hero's box, so only its
             // place under the hero's transform tells it from a wall.
             t.MakeWall({0, 0, 15}, WallLayer, &t.hero->GetTransform());
         },
         false},
        {"a wall beside the line of sight",
         [](Cutout& t) {
             // 4 wide around x 6, it covers x 4 to 8 and leaves the ray along x 0 free.
             t.MakeWall({6, 0, 10});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.place(*this);
        MakeHelper();
        world.StepSeconds(1.05);
        EXPECT_EQ(helper->IsEnable(), c.opens);
        EXPECT_NEAR(Size(), c.opens ? 0.3f : 0.0f, 1e-5f);
        // The centre is written whether the hole opens or not; z is the hero's distance of 20.
        EXPECT_NEAR(Position().x, 0.5f, 1e-4f);
        EXPECT_NEAR(Position().y, 0.5f, 1e-4f);
        EXPECT_NEAR(Position().z, 20.0f, 1e-4f);
        // The walls and the camera go before the next row, or its ray would meet the old walls.
        for (engine::SceneObject* wall : walls) {
            engine::Destroy(*wall);
        }
        walls.clear();
        engine::Destroy(helper->Object());
        world.StepFrames(1);
    }
}

TEST_F(Cutout, TheHoleGrowsWithinASecondAndShrinksWithinASecondAfterTheHeroStepsOut) {
    MakeWall({0, 0, 10});
    MakeHelper();
    world.StepFrames(1);
    EXPECT_TRUE(helper->IsEnable());
    world.StepSeconds(0.5);
    EXPECT_GT(Size(), 0.0f);
    EXPECT_LT(Size(), 0.3f) << "still growing half way";
    world.StepSeconds(0.55);
    EXPECT_FLOAT_EQ(Size(), 0.3f);

    // From the origin to x 8 at z 20 the line passes x 4 at z 10, past the wall's edge at x 2.
    hero->GetTransform().SetWorldPosition({8, -1, 20}); // out from behind the wall
    world.StepFrames(1);
    EXPECT_FALSE(helper->IsEnable());
    world.StepSeconds(1.05);
    EXPECT_FLOAT_EQ(Size(), 0.0f);

    // Back behind it half way through the shrink: the growth starts from the size it has.
    hero->GetTransform().SetWorldPosition({0, -1, 20});
    world.StepSeconds(1.05);
    hero->GetTransform().SetWorldPosition({8, -1, 20});
    world.StepSeconds(0.5);
    const float halfShrunk = Size();
    EXPECT_GT(halfShrunk, 0.0f);
    EXPECT_LT(halfShrunk, 0.3f);
    hero->GetTransform().SetWorldPosition({0, -1, 20});
    world.StepFrames(1);
    EXPECT_NEAR(Size(), halfShrunk, 0.02f) << "no jump back to 0";
    world.StepSeconds(1.05);
    EXPECT_FLOAT_EQ(Size(), 0.3f);
}

TEST_F(Cutout, TheCentreIsClampedToTheScreenWhenTheHeroIsOffIt) {
    MakeHelper();
    struct Case {
        const char* what;
        glm::vec3 heroAt;
        glm::vec2 centre;
    };
    const Case cases[] = {
        {"far right and up", {200, 300, 20}, {1, 1}},
        {"far left and down", {-200, -300, 20}, {0, 0}},
        {"left, at mid height", {-200, -1, 20}, {0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the hero moves; his raised point is 1 above this, so y -1 still gives mid height,
        // 0.5.
        hero->GetTransform().SetWorldPosition(c.heroAt);
        world.StepFrames(1);
        EXPECT_FLOAT_EQ(Position().x, c.centre.x);
        EXPECT_NEAR(Position().y, c.centre.y, 1e-4f);
        EXPECT_FLOAT_EQ(Position().w, 0.0f);
    }
}

TEST_F(Cutout, DestroyingItClosesTheSharedHoleAtOnce) {
    MakeWall({0, 0, 10});
    MakeHelper();
    world.StepSeconds(1.05);
    ASSERT_FLOAT_EQ(Size(), 0.3f);
    engine::Destroy(helper->Object());
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(Size(), 0.0f);
    world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Size(), 0.0f) << "no animation left running on the material";
}

TEST_F(Cutout, AMissingPieceIsLoggedOnceAndNothingIsWritten) {
    // Built by hand because MakeHelper would assign the hero. Stepping for more than a second
    // gives a per-frame warning the chance to show up; the count must stay 1.
    engine::SceneObject& object = engine::SceneObject::Create("MainCamera");
    object.SetActive(false);
    object.Add<engine::CameraView>();
    CutoffCameraMaskHelper& lone = object.Add<CutoffCameraMaskHelper>();
    lone.cutOffMaterial = material;
    object.SetActive(true);
    world.StepSeconds(1.05);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "has no hero"), 1u);
    EXPECT_FLOAT_EQ(Size(), 0.0f);
    EXPECT_EQ(Position(), glm::vec4(0.0f));
}

} // namespace
} // namespace game_tests
