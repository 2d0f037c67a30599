// The map's fast-travel button: a touch on the current location's button does nothing; another
// closes the map, loads the location 0.3 s later (1 s after the interstitial closes, when one is
// shown first) and places the hero at its map-travel tile, or at the spawn point nearest to him
// when that location is under attack; a load that does not end in the target (a failed download,
// a load refused while another runs) places nobody. And the attacked button's pulse and its stop.

#include "tests/support/game/HeroWorld.h"
#include "tests/support/game/RealServices.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Touches.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/foundation/hubs/UIController.h"
#include "game/map_travel/travel/RegionTeleporterButton.h"
#include "sdk/Ads.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_tests {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_LT(glm::distance(actual, expected), 0.05f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class FastTravel : public ::testing::Test {
protected:
    // Location 4 (remote) has its map-travel tile 401 with the spawn point at x = 10 and tile 402,
    // its attack tile, with its spawn point at x = 0. The hero stands at x = 4 in location 2.
    void Start(bool serverReachable = true) {
        w.world.PublishRemoteScene(location_tests::LocationScene(
            4, "Loc_Remote", {{401, true, true, 10.0f}, {402, true, true, 0.0f}}, 402, 401));
        w.world.remote.unreachable = !serverReachable;
        w.world.ApplyRemoteSettings();
        w.StartAndPlace();
        w.Hero().TeleportPlayer({4.0f, 0.0f, 0.0f});
        subscriptions.push_back(UIController::OnMapTeleportPressed.SubscribeScoped(
            [this] { heard.push_back("pressed"); }));
        subscriptions.push_back(
            UIController::OnCloseMap.SubscribeScoped([this] { heard.push_back("close map"); }));
    }

    RegionTeleporterButton& MakeButton(int key) {
        engine::SceneObject& object = engine::SceneObject::Create("Teleport");
        object.SetActive(false);
        object.Add<engine::Collider>();
        RegionTeleporterButton& button = object.Add<RegionTeleporterButton>();
        button.locationKey = key;
        object.SetActive(true);
        return button;
    }

    // The load asked for does not end in location `key`: the hero stays where he stood.
    void ExpectNobodyPlaced(bool serverReachable, int key) {
        Start(serverReachable);
        MakeButton(key).OnWorldTapped();
        w.world.StepSeconds(3.0);
        EXPECT_FALSE(Scenes().IsLoading());
        ExpectNear(w.Hero().GetPosition(), {4, 0, 0}, "the hero waits where he stood");
        EXPECT_TRUE(
            w.world.log.Contains(engine::LogLevel::Info,
                                 "fast travel: location " + std::to_string(key) + " did not load"));
    }

    SceneController& Scenes() { return w.world.Controller(); }
    bool LoadStarted() { return Scenes().IsLoading() || Scenes().curLocationKey != 2; }

    HeroWorld w;
    std::vector<std::string> heard;
    std::vector<engine::ScopedSubscription> subscriptions;
};

TEST_F(FastTravel, TheCurrentLocationsButtonDoesNothing) {
    Start();
    MakeButton(2).OnWorldTapped();
    w.world.StepSeconds(1.0);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(LoadStarted());
    ExpectNear(w.Hero().GetPosition(), {4, 0, 0}, "the hero stays");
}

TEST_F(FastTravel, ATouchClosesTheMapAndLoadsThreeTenthsOfASecondLaterToTheTravelTile) {
    Start();
    RegionTeleporterButton& button = MakeButton(4);
    button.OnWorldTapped();
    EXPECT_EQ(heard, (std::vector<std::string>{"pressed", "close map"}));
    engine::Destroy(button.Object()); // the map closes under it: the trip goes on
    w.world.StepSeconds(0.25);
    EXPECT_FALSE(LoadStarted()) << "not before 0.3 s";
    ASSERT_TRUE(w.StepUntil([&] { return LoadStarted(); }, 0.1));
    ASSERT_TRUE(
        w.StepUntil([&] { return !Scenes().IsLoading() && Scenes().curLocationKey == 4; }, 5.0));
    w.world.StepSeconds(0.15);
    ExpectNear(w.Hero().GetPosition(), {10, 1, 0}, "1 unit above the travel tile's spawn point");
    EXPECT_TRUE(w.world.log.Contains(engine::LogLevel::Info,
                                     "fast travel: the hero arrives in location 4"));
}

// Once the game is passed and the fast-travel place has an interstitial, the ad comes first; the
// map closes and the trip waits a whole second after the ad closes (not 0.3 s).
TEST_F(FastTravel, WithAnInterstitialTheTripLoadsOneSecondAfterTheAdCloses) {
    Start();
    const auto places = RegisterInterstitialPlaces({RegionTeleporterButton::FastTravelPlace});
    const auto passed = PassTheGame(Scenes());
    ASSERT_TRUE(Scenes().IsGamePassed());
    sdk::ClearAdCalls();
    MakeButton(4).OnWorldTapped();
    EXPECT_EQ(heard, (std::vector<std::string>{"pressed"})) << "the map stays until the ad closes";
    w.world.StepFrames(2);
    EXPECT_EQ(InterstitialsShown(),
              (std::vector<std::string>{RegionTeleporterButton::FastTravelPlace}));
    EXPECT_EQ(heard, (std::vector<std::string>{"pressed", "close map"}));
    w.world.StepSeconds(0.9);
    EXPECT_FALSE(LoadStarted()) << "not at 0.3 s nor before the second is over";
    ASSERT_TRUE(w.StepUntil([&] { return LoadStarted(); }, 0.2));
    ASSERT_TRUE(
        w.StepUntil([&] { return !Scenes().IsLoading() && Scenes().curLocationKey == 4; }, 5.0));
    w.world.StepSeconds(0.15);
    ExpectNear(w.Hero().GetPosition(), {10, 1, 0}, "1 unit above the travel tile's spawn point");
}

// The scene controller's spawn choice for the hero (during an attack on the location: its attack
// tile), not the map-travel tile.
TEST_F(FastTravel, UnderAttackTheHeroArrivesAtTheSpawnChoiceNotTheTravelTile) {
    Start();
    w.world.Attack().isAttacking = true;
    w.world.Attack().CurAttackRegion = {1, 4};
    MakeButton(4).OnWorldTapped();
    ASSERT_TRUE(w.StepUntil(
        [&] { return LoadStarted() && !Scenes().IsLoading() && Scenes().curLocationKey == 4; },
        5.0));
    w.world.StepSeconds(0.15);
    ExpectNear(w.Hero().GetPosition(), {0, 1, 0}, "the attack tile's spawn point");
}

TEST_F(FastTravel, AFailedDownloadPlacesNobody) {
    ExpectNobodyPlaced(false, 4);
}

TEST_F(FastTravel, ALocationWithoutSceneDataPlacesNobody) {
    ExpectNobodyPlaced(true, 77);
}

// The trip's load comes while another load (a slow download of location 4) still runs: the scene
// controller refuses it, and the trip places nobody.
TEST_F(FastTravel, ATripRefusedWhileAnotherLoadRunsPlacesNobody) {
    w.world.remote.bytesPerFrame = 16;
    Start();
    MakeButton(3).OnWorldTapped();
    w.world.StepSeconds(0.1);
    Scenes().LoadLocation(4);
    ASSERT_TRUE(Scenes().IsLoading());
    ASSERT_TRUE(w.StepUntil(
        [&] {
            return w.world.log.Contains(engine::LogLevel::Info,
                                        "fast travel: location 3 did not load");
        },
        1.0));
    EXPECT_TRUE(Scenes().IsLoading()) << "the download still runs";
    EXPECT_TRUE(
        w.world.log.Contains(engine::LogLevel::Error,
                             "location 3 is not loaded: the load of location 4 is still running"));
    ExpectNear(w.Hero().GetPosition(), {4, 0, 0}, "the hero waits where he stood");
    EXPECT_FALSE(w.world.log.Contains(engine::LogLevel::Info, "fast travel: the hero arrives"));
}

TEST_F(FastTravel, TheTouchOfAWorldButtonStartsTheTrip) {
    Start();
    engine::SceneObject& object = engine::SceneObject::Create("Teleport Beach");
    object.SetActive(false);
    object.GetTransform().SetWorldPosition(w.view->Position() +
                                           w.view->Rotation() * glm::vec3(0, 0, 1.5f));
    object.Add<engine::Collider>();
    object.Add<RegionTeleporterButton>().locationKey = 4;
    object.SetActive(true);
    EXPECT_TRUE(engine::Input::Tap("Teleport Beach"));
    EXPECT_EQ(heard, (std::vector<std::string>{"pressed", "close map"}));
}

TEST(TeleportEffect, ThePulseLoopsUntilStoppedAndStoppingHidesTheButton) {
    GameTestWorld world;
    engine::SceneObject& object = engine::SceneObject::Create("Teleport");
    object.SetActive(false);
    engine::SceneObject& pulse = engine::SceneObject::Create("effect", &object.GetTransform());
    pulse.GetTransform().SetLocalScale(glm::vec3(0.5f));
    engine::SpriteView& effect = pulse.Add<engine::SpriteView>();
    RegionTeleporterButton& button = object.Add<RegionTeleporterButton>();
    button.effect = engine::Ref<engine::SpriteView>(effect);
    object.SetActive(true);
    EXPECT_EQ(button.EffectStartScale(), glm::vec3(0.5f));

    button.StartEffect(1.4f);
    EXPECT_EQ(effect.Tint().a, 1.0f);
    world.StepSeconds(0.7);
    EXPECT_NEAR(pulse.GetTransform().LocalScale().x, 0.75f, 0.02f) << "linear, half way to double";
    EXPECT_GT(effect.Tint().a, 0.0f);
    EXPECT_LT(effect.Tint().a, 1.0f);
    world.StepSeconds(0.75);
    EXPECT_LT(pulse.GetTransform().LocalScale().x, 0.6f) << "restarted from the start scale";

    button.StopEffect();
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(0.0f));
    world.StepSeconds(0.55);
    EXPECT_NEAR(pulse.GetTransform().LocalScale().x, 0.5f, 1e-4f);
    const engine::Color faded = effect.Tint();
    world.StepSeconds(1.0);
    EXPECT_EQ(effect.Tint(), faded) << "the fade stopped too";
    EXPECT_NEAR(pulse.GetTransform().LocalScale().x, 0.5f, 1e-4f);
}

} // namespace
} // namespace game_tests
