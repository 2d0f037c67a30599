#pragma once
// The hero in the world of locations: the location test world's main scene with the income
// settings the hero's states read, a main camera and its camera service, the screen fade, the
// emotion icon, and the hero rig made before the first step. Location 2 loads at start; its open
// tile 201 has its spawn point at the origin. Header only.

#include "engine/render/CameraView.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/player/camera/CameraController.h"
#include "game/player/emotions/PlayerIconEmotionController.h"
#include "game/regions/income/OfflineIncomeData.h"
#include "game/screens/FadeUIController.h"
#include "tests/support/game/HeroRig.h"
#include "tests/support/game/LocationTestWorld.h"

#include <memory>

namespace game_tests {

class HeroWorld {
public:
    HeroWorld() : demo(std::make_unique<engine::ContentFolder>(DemoContentPath())) {}

    // Loads the main scene, makes the presentation services and the hero at `at`.
    void Start(glm::vec3 at = {0.0f, 0.0f, -3.0f}) {
        world.LoadMain();
        // The hero's states read it when they are built.
        Singleton::AddSingleton(*offlineIncome);
        engine::SceneObject& cameraObject = engine::SceneObject::Create("Main Camera");
        view = &cameraObject.Add<engine::CameraView>();
        camera = &cameraObject.Add<CameraController>();
        engine::SceneObject& fadeObject = engine::SceneObject::Create("Fade");
        cover = &fadeObject.Add<engine::CanvasGroup>();
        cover->SetAlpha(0.0f);
        cover->SetBlocksTouches(false);
        fade = &fadeObject.Add<FadeUIController>();
        fade->fadeImage = engine::Ref<engine::CanvasGroup>(cover);
        engine::SceneObject& iconObject = engine::SceneObject::Create("Emotion Icon");
        iconImage = &iconObject.Add<engine::Image>();
        icon = &iconObject.Add<PlayerIconEmotionController>();
        icon->iconImage = engine::Ref<engine::Image>(iconImage);
        for (auto type : {PlayerIconEmotionController::EmotionType::Default,
                          PlayerIconEmotionController::EmotionType::Damaged}) {
            icon->emotionSprites.push_back({type, std::make_shared<engine::Texture>()});
        }
        rig = std::make_unique<HeroRig>(*demo, at);
    }

    // Steps until location 2 has loaded and the hero stands on its first placement (1 s of real
    // time after the load's end).
    void StartAndPlace(glm::vec3 at = {0.0f, 0.0f, -3.0f}) {
        Start(at);
        world.StepUntilLoaded();
        StepUntil([&] { return Hero().TeleportedOnce(); }, 3.0);
    }

    // Steps frames until the condition holds, for at most `seconds` of game time; true when it
    // held.
    template <class Condition>
    bool StepUntil(Condition condition, double seconds) {
        const double end = world.Engine().GetClock().Time() + seconds;
        while (!condition()) {
            if (world.Engine().GetClock().Time() >= end) {
                return false;
            }
            world.StepFrames(1);
        }
        return true;
    }

    double Now() { return world.Engine().GetClock().Time(); }
    PlayerController& Hero() { return *rig->hero; }

    location_tests::LocationTestWorld world;
    std::unique_ptr<engine::ContentFolder> demo;
    engine::CameraView* view = nullptr;
    CameraController* camera = nullptr;
    engine::CanvasGroup* cover = nullptr;
    FadeUIController* fade = nullptr;
    engine::Image* iconImage = nullptr;
    PlayerIconEmotionController* icon = nullptr;
    std::unique_ptr<HeroRig> rig;
    std::shared_ptr<OfflineIncomeData> offlineIncome = std::make_shared<OfflineIncomeData>();
};

} // namespace game_tests
