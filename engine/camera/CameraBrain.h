#pragma once
// CameraBrain: put on the main camera's object (beside its CameraView), it shows the virtual
// cameras (VirtualCamera.h). Headless: it only places its own transform and keeps its lens.
//
// Each frame, after the frame's updates, routines and tweens (OnAfterUpdate), on the scaled frame
// time or, with `realTime`, the unscaled one:
//   1. every live virtual camera works out its pose;
//   2. the brain picks the live camera of the highest priority (VirtualCamera::Best);
//   3. a camera other than the one it shows becomes the active camera:
//        - the first one it ever shows, or any with a `blendTime` of 0 or less: a cut (the
//          main camera takes that camera's pose at once);
//        - otherwise a blend of `blendTime` seconds from the main camera's pose at the switch
//          (so a switch during a blend carries on smoothly from where the view is) to the
//          camera's pose of each frame, eased by the easing named `blendEase` (an unknown name
//          is said once and blends linearly); the blend's first frame already moves by its
//          frame time;
//      with no live camera at all, the main camera stays where it is and no camera is active;
//   4. the main camera's transform takes the pose, plus the displacement of a
//      CameraImpulseListener on the same object.
// A virtual camera forced somewhere (VirtualCamera::ForcePosition) that the brain shows, or would
// show now, is cut to at once: a teleport never glides across the map.
//
// The culling mask stays the CameraView's own (CameraView::SetCullingMask).

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

#include <string>

namespace engine {

// A blend in progress, as the brain shows it.
struct CameraBlend {
    Ref<VirtualCamera> from; // the camera shown before (null when it is gone)
    Ref<VirtualCamera> to;
    float duration = 0.0f;
    float elapsed = 0.0f;
    // elapsed / duration, in [0, 1].
    float Progress() const;
};

class CameraBrain final : public Component {
public:
    // Editor-set.
    float blendTime = 1.0f;
    std::string blendEase = "InOutSine";
    bool realTime = false;

    void OnAfterUpdate() override;

    // The camera shown (the blend's target during a blend); null before the first or when none
    // is live.
    VirtualCamera* ActiveCamera() const { return active.Get(); }
    bool IsBlending() const { return blending; }
    // Meaningful while IsBlending().
    const CameraBlend& Blend() const { return blend; }
    // The eased share of the blend done (1 when not blending).
    float BlendWeight() const;
    // The pose shown, before the impulse displacement (the transform has it after).
    const CameraPose& Pose() const { return pose; }

    // Works out this frame's pose now and writes it (OnAfterUpdate does it with the frame time).
    void Step(float deltaTime);
    // Ends a blend in progress: the main camera takes the active camera's pose at once.
    void Cut();

    // VirtualCamera::ForcePosition calls it: every live brain that shows `camera`, or would pick
    // it now, cuts to it.
    static void CutToForced(VirtualCamera& camera);

    FIELDS_FRIEND(CameraBrain);

private:
    float Eased(float progress);
    void Write();

    Ref<VirtualCamera> active;
    bool shownOnce = false;
    bool blending = false;
    CameraBlend blend;
    CameraPose fromPose;
    CameraPose pose;
    std::string warnedEase;
};
RECORD_FIELDS(CameraBrain, blendTime, blendEase, realTime);

} // namespace engine
