// The blob shadow switched by the graphics quality, and the became-visible relay.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/parts/CharacterShadow.h"
#include "game/screens/AdaptivePerformanceController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// Two small components are checked here against the events they listen to. CharacterShadow shows
// its blob at quality level 0 and hides it at any other; it takes the level from the settings
// service when it wakes and from the static OnQualityChangeEvent afterwards. The service and the
// blob reference therefore have to be in place before the hero is activated. BecomeVisibleChecker
// passes on its renderer's change from unseen to seen, which the tests bring about by switching
// the object, the camera flag or the renderer. Both must drop their subscriptions when destroyed.
class Shadow : public ::testing::Test {
protected:
    // The hero with its blob under it; the shadow component wakes after its field is set.
    CharacterShadow& MakeShadow(bool blobActive = true) {
        engine::SceneObject& hero = engine::SceneObject::Create("Hero");
        blob = &engine::SceneObject::Create("Blob Shadow", &hero.GetTransform());
        blob->SetActive(blobActive);
        // Adding the component to an active hero would wake it before its blob reference is set;
        // switched off, it waits for the SetActive(true) below.
        hero.SetActive(false);
        CharacterShadow& shadow = hero.Add<CharacterShadow>();
        shadow.shadow = engine::Ref<engine::SceneObject>(blob);
        hero.SetActive(true);
        return shadow;
    }
    // The settings service with nothing stored: level 1.
    void StartSettings() {
        Singleton::AddSingleton(
            engine::SceneObject::Create("GlobalSaveData").Add<GlobalSaveData>());
    }

    GameTestWorld world;
    engine::LogCapture log;
    engine::SceneObject* blob = nullptr;
};

TEST(ShadowAtWake, ItShowsWhatTheStoredQualityAsksFor) {
    struct Case {
        const char* what;
        bool service;
        // Empty means nothing is written to the store, which is not the same as a stored 0.
        std::optional<int> stored;
        bool blobActive;
        bool shown;
    };
    // In every row the blob starts in the opposite state to the expected one, so a component that
    // did nothing would fail them all.
    const std::vector<Case> cases = {
        {"no settings service", false, std::nullopt, true, false},
        {"nothing stored: the default level 1", true, std::nullopt, true, false},
        {"level 0 stored", true, 0, false, true},
        {"level 2 stored", true, 2, true, false},
        {"level 1 stored", true, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs in a world of its own that ends with the loop body, so its objects do not
        // mix with those of the next case.
        GameTestWorld own;
        if (c.service) {
            if (c.stored) {
                // Written before the service is created, so the value is there to be read. For
                // level 2 the text is {"currentValue":2}.
                own.Store().SetString("QualitySettings",
                                      "{\"currentValue\":" + std::to_string(*c.stored) + "}");
            }
            Singleton::AddSingleton(
                engine::SceneObject::Create("GlobalSaveData").Add<GlobalSaveData>());
        }
        engine::SceneObject& hero = engine::SceneObject::Create("Hero");
        engine::SceneObject& shadowObject =
            engine::SceneObject::Create("Blob Shadow", &hero.GetTransform());
        shadowObject.SetActive(c.blobActive);
        hero.SetActive(false);
        hero.Add<CharacterShadow>().shadow = engine::Ref<engine::SceneObject>(&shadowObject);
        hero.SetActive(true);
        EXPECT_EQ(shadowObject.IsActiveSelf(), c.shown);
    }
}

TEST_F(Shadow, AQualityChangeToLevelZeroShowsItAndAnyOtherLevelHidesIt) {
    StartSettings();
    MakeShadow();
    ASSERT_FALSE(blob->IsActiveSelf());
    struct Change {
        int level;
        bool shown;
    };
    // Level 0 comes twice in a row to show that the level sets the state rather than toggling it,
    // and level 3 shows that hiding is not tied to 1 and 2.
    for (const Change c : {Change{0, true}, Change{2, false}, Change{0, true}, Change{0, true},
                           Change{1, false}, Change{3, false}}) {
        AdaptivePerformanceController::OnQualityChangeEvent.Raise(c.level);
        EXPECT_EQ(blob->IsActiveSelf(), c.shown) << "level " << c.level;
    }
}

TEST_F(Shadow, ADestroyedShadowNoLongerFollowsTheQuality) {
    // The event is static and may have other handlers, so the counts are compared with this one
    // rather than with zero.
    const std::size_t before = AdaptivePerformanceController::OnQualityChangeEvent.HandlerCount();
    // The blob starts hidden, so a handler left behind would give itself away by showing it when
    // level 0 is raised below.
    CharacterShadow& shadow = MakeShadow(false);
    EXPECT_EQ(AdaptivePerformanceController::OnQualityChangeEvent.HandlerCount(), before + 1);
    // The blob outlives the component (moved away before the hero goes).
    blob->GetTransform().SetParent(nullptr);
    engine::Destroy(shadow);
    world.StepFrames(1);
    EXPECT_EQ(AdaptivePerformanceController::OnQualityChangeEvent.HandlerCount(), before);
    AdaptivePerformanceController::OnQualityChangeEvent.Raise(0);
    EXPECT_FALSE(blob->IsActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

class Visibility : public ::testing::Test {
protected:
    GameTestWorld world;
    engine::LogCapture log;
};

TEST_F(Visibility, TheCheckerRaisesEachTimeItsRendererBecomesVisible) {
    engine::SceneObject& crate = engine::SceneObject::Create("Crate");
    // Kept off until the listener is in place; otherwise the first appearance would pass
    // uncounted.
    crate.SetActive(false);
    engine::MeshView& mesh = crate.Add<engine::MeshView>();
    mesh.SetMesh("crate");
    BecomeVisibleChecker& checker = crate.Add<BecomeVisibleChecker>();
    // Declared before the subscription whose lambda writes to it, so it is destroyed after it.
    int raised = 0;
    auto counting = checker.OnBecomeVisible.SubscribeScoped([&] { ++raised; });
    crate.SetActive(true);
    EXPECT_EQ(raised, 1) << "seen as it appears";
    mesh.SetVisibleToCamera(false);
    EXPECT_EQ(raised, 1) << "going out of view raises nothing";
    mesh.SetVisibleToCamera(true);
    EXPECT_EQ(raised, 2);
    mesh.SetVisibleToCamera(true);
    EXPECT_EQ(raised, 2) << "already visible";
    // The camera flag stays true here: switching the renderer off and on again is enough to count
    // as becoming visible.
    mesh.SetEnabled(false);
    mesh.SetEnabled(true);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(Visibility, ACheckerWithoutARendererSaysSoAndAGoneCheckerRaisesNothing) {
    engine::SceneObject& bare = engine::SceneObject::Create("Bare Point");
    // The object is already active, so the warning is expected straight from the add, with no
    // frame stepped.
    bare.Add<BecomeVisibleChecker>();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "has no renderer"), 1u);

    engine::SceneObject& crate = engine::SceneObject::Create("Crate");
    engine::MeshView& mesh = crate.Add<engine::MeshView>();
    mesh.SetMesh("crate");
    // Added after the mesh is already showing, so that first appearance is not counted and the
    // expected total stays 0.
    BecomeVisibleChecker& checker = crate.Add<BecomeVisibleChecker>();
    int raised = 0;
    auto counting = checker.OnBecomeVisible.SubscribeScoped([&] { ++raised; });
    engine::Destroy(checker);
    world.StepFrames(1);
    EXPECT_EQ(mesh.BecameVisible().HandlerCount(), 0u);
    // The renderer still goes out of view and comes back; with the checker gone, nobody passes
    // that on.
    mesh.SetVisibleToCamera(false);
    mesh.SetVisibleToCamera(true);
    EXPECT_EQ(raised, 0);
}

} // namespace
} // namespace game_tests
