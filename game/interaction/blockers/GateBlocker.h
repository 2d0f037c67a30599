#pragma once
// GateBlocker: a blocker whose doors swing and slide open and whose lamp blinks green with every
// paid batch (the gate's scale is punched too). Cost, pay-in, record, events and tiles are the
// base's.
//
// OpenGate and CloseGate are for the scene's mechanisms (plates, levers, buttons), which call them
// through their events; no game code does.
//   * OpenGate, first time: the gate's opening (the base's steps, its tiles, the doors, the green
//     lamp), then the gate is unlocked and saved open with a flush forced, like a paid opening.
//   * OpenGate again (a plate pressed again, a lever loaded on that replays its events): only the
//     doors and the lamp. The base's steps and the tiles never run twice, so tile analytics and
//     the tile interstitial come once.
//   * CloseGate: doors back to their closed pose, red lamp. The record and the unlocked state stay.
// Every OpenGate plays gateOpenSound, without a position; CloseGate plays nothing.
//
// Loaded open, the gate stays active with its doors open, green lamp, no bubble and no area; it
// raises OnOpended and OnLoadingEnd and does not re-check its tiles.
//
// A door target whose position is the zero vector keeps the door's own local position: it only
// rotates (the zero is replaced by that position the first time it is used).

#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/interaction/blockers/BlockerBase.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

class GateBlocker final : public BlockerBase {
public:
    static constexpr float doorSeconds = 1.0f;
    static constexpr float punchSeconds = 1.0f;
    static constexpr int punchVibrato = 3;
    static constexpr float punchElasticity = 1.0f;
    static constexpr float lampBlinkSeconds = 0.1f;

    struct OpenDoorTarget {
        engine::Ref<engine::Transform> door;
        glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
        // Local; zero stands for the door's current local position.
        glm::vec3 targetPosition{0.0f};
    };

    // Editor-set.
    glm::vec3 punchForce{0.1f};
    engine::Ref<engine::Transform> redLamp;
    engine::Ref<engine::Transform> greenLamp;
    std::vector<engine::Ref<engine::Transform>> animatedObject;
    AudioKey gateOpenSound = AudioKey::Interactions_Door_Open;
    std::vector<OpenDoorTarget> openDoorTargetRotation;

    void OpenGate();
    void CloseGate();
    // Editor tool: the open pose of every door of animatedObject is its current local pose.
    void SetupOpenDoorTargets();

    void Start() override;
    void AddResource(int type, int count) override;
    void FirstOpenAnimation() override;
    void SetupLoadedData() override;

    const std::vector<OpenDoorTarget>& ClosedPoses() const { return startOpenDoorRotaion; }
    bool IsGreenLampOn() const;

private:
    // Zero target positions replaced by the door's own; then each door tweened (or put at once).
    void OpenDoors(bool animated);
    void ShowLamp(bool green);
    void CancelLampSwitch();

    std::vector<OpenDoorTarget> startOpenDoorRotaion;
    engine::Tween lampChangeTween;
    // The running FirstOpenAnimation came from OpenGate, so it opens the tiles too.
    bool isOpeningFromGate = false;
};
RECORD_FIELDS(GateBlocker::OpenDoorTarget, door, targetRotation, targetPosition);
RECORD_FIELDS_DERIVED(GateBlocker, BlockerBase, punchForce, redLamp, greenLamp, animatedObject,
                      gateOpenSound, openDoorTargetRotation);
