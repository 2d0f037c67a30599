#pragma once
// Generator: a short scripted scene that starts a machine. The hero walks into its area, the
// head-up display's use button shows at uiPosition; a press runs the scene: the generator's own
// virtual camera takes over (priority 999), the hero loses control and is moved and turned to
// interactablePoint over 0.5 s, then plays the pull on its animator's layer 2 (layers 0 and 1 at
// weight 0) for animationTime seconds. Then the generator runs (it hums once and its model shakes
// every second, for good), the hero gets control back and plays Run (whose key brings layer 0 back
// to 1 and layer 2 to 0), the camera is let go, onActivateGenerator is raised (the content wires
// the doors, cables and lamps to it) and the record {"isActivated": true} is saved under the bare
// unique id with a flush forced, all in the frame the pull ends.
//
// - Loaded activated: the area stops working and shrinks to nothing, the running loop starts and
//   onActivateGenerator is raised 0.1 s (real time) after start; the button never shows again.
// - The area works only while not activated; only the hero's marker (its object carries the
//   PlayerController) shows or hides the button. Leaving before pressing hides it.
// - The pull sounds: every generator of the location listens to the hero's clip moments
//   (AnimCatcher OnGeneratorPullTry and OnGeneratorPullSuccess) and plays them at its own
//   position, whichever generator the hero pulls.
// - A second press during the scene does nothing (the button is hidden and the scene runs once).
// - Without a unique id the generator works but remembers nothing (one error line). A record that
//   does not read is set aside by SaveLoadSystem and the generator starts idle.
// - The running loop is a routine on the generator: it ends with the generator's object.
//
//   { "type": "Generator", "fields": { "uniqueIdentificator": "slums_market_generator",
//     "model": { "ref": "model" }, "interactableAreaHelper": { "ref": "area",
//     "component": "InteractableAreaHelper" }, "interactablePoint": { "ref": "stand" },
//     "uiPosition": { "ref": "anchor" }, "camera": { "ref": "cam", "component": "VirtualCamera" },
//     "animationTime": 2, "animationKey": "GeneratorPull",
//     "onActivateGenerator": [ { "ref": "door", "component": "FactoryOpenHelper",
//                                "operation": "ActivateCabel" } ] } }

#include "engine/content/SceneEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "game/foundation/save/SaveInterfaces.h"

#include <string>
#include <vector>

namespace engine {
class VirtualCamera;
}
class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class PlayerController;
class AnimCatcher;

class Generator final : public engine::Component, public IGetUniqueId {
public:
    struct SaveData {
        bool isActivated = false;
    };

    static constexpr int CameraPriority = 999;
    static constexpr float MoveSeconds = 0.5f;
    static constexpr float AreaHideSeconds = 0.5f;
    static constexpr float PullCrossFade = 0.2f;
    static constexpr float LoadedEffectsDelay = 0.1f;
    static constexpr float ShakeSeconds = 1.0f;
    static constexpr float ShakeStrength = 10.0f;
    static constexpr float ShakeVibrato = 10.0f;
    static constexpr float ShakeRandomness = 90.0f;
    static constexpr int PullLayer = 2;

    // Editor-set.
    std::string uniqueIdentificator;
    engine::Ref<engine::Transform> model;
    engine::Ref<InteractableAreaHelper> interactableAreaHelper;
    engine::Ref<engine::Transform> interactablePoint;
    engine::Ref<engine::Transform> uiPosition;
    engine::Ref<engine::VirtualCamera> camera;
    float animationTime = 2.0f;
    std::string animationKey = "GeneratorPull";
    engine::SceneEvent onActivateGenerator;

    SaveData saveData;

    void OnStart() override;
    void OnDestroyed() override;

    // The use button's action: runs the scene (once).
    void StartAnimation();
    // Starts the endless running loop on the generator and returns it.
    engine::RoutineHandle GeneratorAnimation();
    void Save();

    bool IsActivated() const { return saveData.isActivated; }
    bool IsInScene() const { return inScene; }
    bool IsRunning() const { return running; }

    engine::Component& ThisObject() override { return *this; }
    const std::string& UniqueIdentificator() const override { return uniqueIdentificator; }
    void SetUniqueIdentificator(std::string identificator) override {
        uniqueIdentificator = std::move(identificator);
    }

    FIELDS_FRIEND(Generator);

private:
    engine::Routine SceneRoutine();
    engine::Routine RunningLoop();
    void StopArea();
    void OnAreaAdd(InteractableObjectMarkerBase& marker);
    void OnAreaRemove(InteractableObjectMarkerBase& marker);
    void SetCameraActive(bool value);

    engine::Ref<PlayerController> player;
    engine::Ref<AnimCatcher> catcher;
    std::vector<engine::Tween> modelAnimationTweeens;
    engine::RoutineHandle runningLoop;
    bool inScene = false;
    // The hero stands in the area with the use button shown for him; a death inside reports no
    // exit, so the death hides the button (a press after the respawn would pull from afar).
    bool heroInArea = false;
    engine::ScopedSubscription heroDeath;
    bool running = false;
    engine::EventToken addToken = 0;
    engine::EventToken removeToken = 0;
    engine::EventToken tryToken = 0;
    engine::EventToken successToken = 0;
};
RECORD_FIELDS(Generator::SaveData, isActivated);
RECORD_FIELDS(Generator, uniqueIdentificator, model, interactableAreaHelper, interactablePoint,
              uiPosition, camera, animationTime, animationKey, onActivateGenerator);
