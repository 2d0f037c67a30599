// The map's two banners: the capture banner types its text, waves its letters once (1 s + 0.07 s
// a character + 0.6 s) and runs its particles 100 ms apart for 2 s; the attack banner grows its
// ribbon, brings its name block home and fades on close.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextCharacters.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/hubs/UIController.h"
#include "game/map_travel/travel/AttackMapRegionUI.h"
#include "game/map_travel/travel/CatchMapRegionUI.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

namespace game_tests {
namespace {

using engine::SceneObject;

// Plays the map's capture and attack banners against a stepped clock and checks their look at
// chosen moments between the animation's turning points. The fixture builds a capture banner with
// a nine-letter text and three particle emitters, while the attack banner is put together inside
// its own test. Both are opened through UIController's static calls, with no hub object in the
// scene. Both need one frame after activation before they are opened, and the times in the checks
// count from the opening call.
class CaptureBanner : public ::testing::Test {
protected:
    CaptureBanner() {
        SceneObject& root = SceneObject::Create("catch-banner");
        root.SetActive(false);
        group = &root.Add<engine::CanvasGroup>();
        // Starts fully visible, so the first check for 0 shows that the banner hides itself.
        group->SetAlpha(1.0f);
        banner = &root.Add<CatchMapRegionUI>();
        content = &SceneObject::Create("content", &root.GetTransform()).GetTransform();
        text = &SceneObject::Create("text", &root.GetTransform()).Add<engine::TextLabel>();
        text->SetText("Captured!");
        banner->catchRegionText = engine::Ref<engine::TextLabel>(*text);
        banner->content = engine::Ref<engine::Transform>(*content);
        for (int i = 0; i < 3; ++i) {
            SceneObject& p = SceneObject::Create("sparks", &root.GetTransform());
            banner->particles.emplace_back(p.Add<engine::ParticleEmitter>());
        }
        root.SetActive(true);
        world.StepFrames(1);
    }
    // Counts emitters whose objects are active in the scene, which is how the banner switches them
    // on and off.
    int ParticlesOn() const {
        int on = 0;
        for (const auto& p : banner->particles) {
            on += p->Object().IsActiveInScene() ? 1 : 0;
        }
        return on;
    }

    // The world is built before the constructor's body creates any object in it. The pointers
    // below refer to things in the scene and own nothing.
    GameTestWorld world;
    engine::CanvasGroup* group = nullptr;
    CatchMapRegionUI* banner = nullptr;
    engine::Transform* content = nullptr;
    engine::TextLabel* text = nullptr;
};

TEST_F(CaptureBanner, ItTypesItsTextWavesTheLettersOnceAndRunsItsParticles) {
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f) << "hidden when it starts";
    EXPECT_EQ(content->LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(ParticlesOn(), 0);

    UIController::InvokeOnCatchMapRegion();
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(ParticlesOn(), 1);
    // At 0.15 s the emitters due at 0 and 0.1 s are on, and the third, due at 0.2 s, is not.
    world.StepSeconds(0.15);
    EXPECT_EQ(ParticlesOn(), 2) << "100 ms apart";
    world.StepSeconds(0.4);
    EXPECT_EQ(ParticlesOn(), 3);
    EXPECT_NEAR(content->LocalScale().x, 1.0f, 1e-3f);
    // Typing limits only the visible part, while the label keeps its full text throughout.
    EXPECT_LT(text->VisibleText().size(), 9u) << "still typing";
    EXPECT_EQ(text->Text(), "Captured!");

    world.StepSeconds(0.8); // 1.35 s: typed, the first letters up
    EXPECT_EQ(text->VisibleText(), "Captured!");
    EXPECT_TRUE(banner->IsWaveRunning());
    const engine::TextCharacters& letters = banner->Letters();
    // The wave begins at 1 s, so the first letter is 0.35 s into its 0.6 s move. The last one
    // begins at 1 + 8 x 0.07 = 1.56 s.
    EXPECT_GT(letters.GetOffset(0).y, 5.0f);
    EXPECT_EQ(letters.GetOffset(8).y, 0.0f) << "the last letter has not started";

    // 9 letters: the last starts 8 x 0.07 s after the first and is back 0.6 s later.
    world.StepSeconds(0.75); // 2.1 s
    // The last letter is back at 1.56 + 0.6 = 2.16 s, so the checks at 2.1 s and 2.3 s lie on
    // either side of the end.
    EXPECT_TRUE(banner->IsWaveRunning());
    // The emitters stop together. With 2 s counted for each, the first would have gone off at 2.0
    // s and only 2 would be left here.
    EXPECT_EQ(ParticlesOn(), 3);
    world.StepSeconds(0.2); // 2.3 s
    EXPECT_FALSE(banner->IsWaveRunning());
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_NEAR(letters.GetOffset(i).y, 0.0f, 1e-4f) << i;
    }
    EXPECT_EQ(ParticlesOn(), 0) << "2 s after the last one came on (at 0.2 s)";
}

TEST_F(CaptureBanner, ClosingTheMapHidesItAndStopsTheWave) {
    UIController::InvokeOnCatchMapRegion();
    // 1.2 s is 0.2 s into the first letter's move, so the banner is hidden in the middle of its
    // wave.
    world.StepSeconds(1.2);
    ASSERT_TRUE(banner->IsWaveRunning());
    banner->Hide();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(content->LocalScale(), glm::vec3(0.0f));
    EXPECT_FALSE(banner->IsWaveRunning());
    world.StepSeconds(0.5);
    EXPECT_EQ(banner->Letters().GetOffset(0).y, 0.0f);
}

TEST(AttackBanner, TheRibbonGrowsTheNameComesHomeAndTheCloseFadesIt) {
    GameTestWorld world;
    SceneObject& root = SceneObject::Create("attack-banner");
    root.SetActive(false);
    engine::CanvasGroup& group = root.Add<engine::CanvasGroup>();
    AttackMapRegionUI& banner = root.Add<AttackMapRegionUI>();
    engine::Transform& ribbon = SceneObject::Create("ribbon", &root.GetTransform()).GetTransform();
    // Ribbon and name block get different heights, 100 and 40, so the block's jump to the ribbon
    // and its way home can be told apart.
    ribbon.SetWorldPosition({0, 100, 0});
    engine::Transform& block = SceneObject::Create("name", &root.GetTransform()).GetTransform();
    block.SetWorldPosition({0, 40, 0});
    engine::Image& red = SceneObject::Create("red", &root.GetTransform()).Add<engine::Image>();
    banner.contentLenta = engine::Ref<engine::Transform>(ribbon);
    banner.contentLocName = engine::Ref<engine::Transform>(block);
    banner.redSprites.emplace_back(red);
    root.SetActive(true);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);

    UIController::InvokeOnMapRegionAttack();
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    EXPECT_EQ(block.WorldPosition(), glm::vec3(0, 100, 0)) << "waits at the ribbon";
    EXPECT_EQ(block.LocalScale(), glm::vec3(0.0f));
    // At 0.55 s both the ribbon and the name block have reached full size, but the block's way
    // home is checked only at 1.3 s.
    world.StepSeconds(0.55);
    EXPECT_NEAR(ribbon.LocalScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(block.LocalScale(), glm::vec3(1.0f));
    world.StepSeconds(0.75);
    EXPECT_LT(glm::distance(block.WorldPosition(), glm::vec3(0, 40, 0)), 1e-3f);
    EXPECT_GT(red.GetTransform().LocalScale().x, 0.0f) << "on its way back down";
    EXPECT_LT(red.GetTransform().LocalScale().x, 1.0f);
    // A further second would show a pulse that repeats: the red sprite must have shrunk to 0 and
    // stayed there.
    world.StepSeconds(1.0);
    EXPECT_NEAR(red.GetTransform().LocalScale().x, 0.0f, 1e-3f) << "back to 0 once";

    // The banner closes on the map's hide event, without a direct call, and its fade is over
    // within 0.55 s.
    UIController::OnHideMap.Raise();
    world.StepSeconds(0.55);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
}

} // namespace
} // namespace game_tests
