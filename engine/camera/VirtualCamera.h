#pragma once
// VirtualCamera: one way of looking at the scene, as a component. Nothing is rendered: a virtual
// camera only works out a pose, and the CameraBrain on the main camera shows the live one (enabled,
// object active in the scene) of the highest priority (CameraBrain.h).
//
// Each frame a live camera works out its pose once, when the brains step (after the frame's
// updates, routines and tweens):
//   position  with a follow target: the target's world position plus `bodyOffset` (world axes),
//             approached with `damping` seconds (the time constant of an exponential approach;
//             0 is at once); without one: where its own transform stands. Then `shift` is added
//             (world axes), after the aim, so it moves the view without turning it.
//   rotation  with a look-at target: turned to face the target's point plus `aimOffset`, up kept
//             up (a TargetGroup on the target's object gives the group's point); without one, or
//             while the point is straight above or below, its transform's rotation.
//   lens      the field of view (degrees), or the orthographic size when orthographic.
// The camera's transform holds the approached body position (without the shift) and the rotation,
// so the pose can be seen in the scene and the camera placed by hand when it follows nothing.
//
// A camera that becomes live starts on its target pose: it does not glide there from where it was
// when it went off. ForcePosition puts it somewhere at once, keeping its rotation; the damping
// goes on from there, and every brain that shows it (or would show it now) cuts to it at once.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class TargetGroup;

struct CameraLens {
    float fieldOfView = 60.0f; // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view's height, in world units
};
RECORD_FIELDS(CameraLens, fieldOfView, orthographic, orthographicSize);

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    CameraLens lens;
};

// `weight` 0 gives `from`, 1 gives `to`: positions and lens sizes in a straight line, the rotation
// along the shorter arc; the lens kind is the target's.
CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float weight);

class VirtualCamera final : public Component {
public:
    void OnEnabled() override;
    void OnDisabled() override;

    int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }

    // Null when none is set or it was destroyed.
    Transform* Follow() const { return follow.Get(); }
    void SetFollow(Transform* target) { follow = Ref<Transform>(target); }
    Transform* LookAt() const { return lookAt.Get(); }
    void SetLookAt(Transform* target) { lookAt = Ref<Transform>(target); }

    glm::vec3 BodyOffset() const { return bodyOffset; }
    void SetBodyOffset(glm::vec3 value) { bodyOffset = value; }
    glm::vec3 AimOffset() const { return aimOffset; }
    void SetAimOffset(glm::vec3 value) { aimOffset = value; }
    glm::vec3 Shift() const { return shift; }
    void SetShift(glm::vec3 value) { shift = value; }
    // Negative values count as 0.
    float Damping() const { return damping; }
    void SetDamping(float seconds) { damping = seconds; }
    const CameraLens& Lens() const { return lens; }
    void SetLens(const CameraLens& value) { lens = value; }

    // Enabled and its object active in the scene.
    bool IsLive() const { return IsActiveAndEnabled(); }
    // The pose worked out last (or, before the first step, from the transform).
    CameraPose State() const;
    // The point it looks at now (the look-at target's or its group's point plus the aim offset);
    // false without a live look-at target.
    bool LookPoint(glm::vec3& point) const;

    // Stands at `position` (the shift included) at once, keeping its rotation. See above.
    void ForcePosition(glm::vec3 position);

    // Brain only: works the pose out for this frame, once per frame however many brains ask;
    // `deltaTime` is the brain's frame time.
    void StepState(float deltaTime);

    // The live cameras, in the order they became live (oldest first).
    static std::vector<VirtualCamera*> LiveCameras();
    // Among the live cameras, the one of the highest priority; of equal ones, the latest to
    // become live. Null when none is live.
    static VirtualCamera* Best();

    FIELDS_FRIEND(VirtualCamera);

private:
    void Aim(glm::vec3 position);

    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    glm::vec3 bodyOffset{0.0f};
    glm::vec3 aimOffset{0.0f};
    glm::vec3 shift{0.0f};
    float damping = 0.0f;
    CameraLens lens;

    std::uint64_t liveOrder = 0;    // when it last became live, for ties of priority
    bool fresh = true;              // live since its last step: jumps to its target pose
    std::int64_t steppedFrame = -1; // the frame whose pose it holds
};
RECORD_FIELDS(VirtualCamera, priority, follow, lookAt, bodyOffset, aimOffset, shift, damping, lens);

} // namespace engine
