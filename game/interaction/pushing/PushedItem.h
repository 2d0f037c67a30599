#pragma once
// PushedItem: a heavy item (a crate, a pallet load) that the hero pushes by walking into one of
// its sides. While the hero stands in a side's trigger the joystick moves the item: it slides
// along the axes the side's direction allows, at the hero's move speed, only while the hero
// faces that direction; the push camera follows the item and the hero's hands go on it.
//
// The component sits on an object of its own below the item (EnabledControll switches that
// object off); `rigidbody` is the item's body, dynamic, with gravity. Each step's horizontal
// move is given to it as its horizontal velocity (the move over the step's time), so it moves by
// the move and stops when the move is zero; its fall is its own gravity, held by the ground's
// contacts. The move's constant fall is computed (tempDelta) but not applied: moved to its
// position plus the move (a teleport), a body, kinematic or dynamic, is put into the ground every
// step and sinks through it, and a fall given as a velocity of gravity.y presses it onto the
// ground so hard that friction holds it still.
//
// Wake: IsWork off; the build part's OnBuild and OnBuildImmidetaly switch it on (an item without
// a build part works at once). Start: the camera service and the hero from the registry, the
// hero's death followed, the scene object "CameraTarget" made, every side's trigger followed (the
// hero's character marker entering selects the side and mounts, leaving clears it and
// dismounts). The hero can take hold of an unbuilt item; it does not move until built.
//
// Mount: IsCanControll on; the push camera follows CameraTarget (PushItemsFollow); the hands'
// targets are the side's points; the body stops turning to its look target, the hero's areas go
// off, its state is forced to Idle (no hold) and its driver stops; its base move speed is kept
// and becomes moveSpeed (times its speed perk); every other side is switched off.
// Dismount (only while IsCanControll): off; camera PlayerFollow; look, driver and areas back
// (areas refreshed); the kept base speed back (times the perk as it is now, so a perk raised
// meanwhile counts); the hands' weight to 0 over 0.5 s; with no side selected every side on.
// The hero's death and his teleport clear the selected side before they dismount: his capsule
// leaves (or is switched off and on) without an exit, and a side left selected would keep the
// other sides off for good. Destroyed while held (a location load), the item dismounts too. A
// second enter while held re-applies the hold but keeps the base speed from before the first.
//
// Each physics step while IsWork: the joystick turned by the main camera's yaw, times the hero's
// move speed and the step, horizontal only while pushing; the fall is gravity.y per second
// (a constant rate, not an acceleration). With
// a side selected the horizontal parts are masked component by component with its direction's
// absolute value (a side pushing along -Z still moves the item the way the hero pushes),
// then the angle between the direction and the hero's facing decides: at most maxMoveAngle the
// item moves and the hands' weight goes to 1 over 0.5 s; above it no horizontal move; above twice
// it the weight also goes to 0 over 0.1 s (each weight change is asked for once, when it changes).
// After each frame's updates CameraTarget stands at the item while pushing.
//
// EnabledControll(false) (a pallet truck took the item): the sides off (a pushing hero
// dismounted), then this object off, until the location loads again. Nothing is saved.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Rigidbody;
}
class AnimationBulderPartBase;
class CameraController;
class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class PlayerController;

class PushedItem final : public engine::Component {
public:
    static constexpr float HandsOnTime = 0.5f;
    static constexpr float HandsOffTime = 0.1f;
    static constexpr float DismountHandsTime = 0.5f;

    // One side of the item: a plain editor record.
    struct TriggerSettings {
        engine::Ref<InteractableAreaHelper> trigger;
        // Axis mask and push direction, in world space.
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
        engine::Ref<engine::Transform> leftHandIKPos;
        engine::Ref<engine::Transform> rightHandIKPos;
    };

    engine::Ref<AnimationBulderPartBase> animationBulderPart;
    engine::Ref<engine::Rigidbody> rigidbody;
    float maxMoveAngle = 15.0f;
    float moveSpeed = 3.0f;
    std::vector<TriggerSettings> directionTriggers;

    void OnWake() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnAfterUpdate() override;
    void OnDestroyed() override;

    void EnabledControll(bool value);
    void ControllTriggersEnabled(bool value);
    void Mount();
    void Dismount();

    bool IsWork() const { return isWork; }
    bool IsCanControll() const { return isCanControll; }
    // The selected side's index, if any.
    std::optional<std::size_t> SelectedSide() const { return selected; }
    engine::Transform* CameraTarget() const { return cameraTarget.Get(); }
    // Inspection: the last raw move, side direction and masked move.
    glm::vec3 tempDelta1{0.0f};
    glm::vec3 tempDelta2{0.0f};
    glm::vec3 tempDelta{0.0f};

    FIELDS_FRIEND(PushedItem);

private:
    void OnSideEnter(std::size_t side, InteractableObjectMarkerBase& marker);
    void OnSideExit(std::size_t side, InteractableObjectMarkerBase& marker);
    void OnHeroDeath();
    void SetSidesActive(bool value, std::optional<std::size_t> except);
    void AskHands(float weight, float seconds);
    glm::vec3 MoveDelta() const;
    // For log lines: the name of the body's object (the item), else this object's.
    std::string ItemName() const;

    engine::Ref<CameraController> cameraController;
    engine::Ref<PlayerController> playerController;
    engine::Ref<engine::Transform> cameraTarget;
    std::optional<std::size_t> selected;
    float basePlayerMoveSpeed = 0.0f;
    std::optional<float> handsWeight;
    bool isWork = false;
    bool isCanControll = false;
    std::vector<engine::ScopedSubscription> subscriptions;
};
RECORD_FIELDS(PushedItem::TriggerSettings, trigger, direction, leftHandIKPos, rightHandIKPos);
RECORD_FIELDS(PushedItem, animationBulderPart, rigidbody, maxMoveAngle, moveSpeed,
              directionTriggers);
