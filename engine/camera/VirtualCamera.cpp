/*
 * Keeps one list of enabled cameras for the whole process, picks the best of them and works out
 * each one's pose. OnEnabled and OnDisabled maintain the list, and Best ranks what LiveCameras
 * returns. StepState moves the camera's own transform toward the followed target and then aims it;
 * State reads that transform back and adds the shift. The transform is thus the only store of the
 * damped position between frames.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/TargetGroup.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Live cameras in the order they became live. Entries of destroyed cameras read null and are
// dropped at the next look; an engine going down without disabling its objects leaves only such.
std::vector<Ref<VirtualCamera>>& Live() {
    static std::vector<Ref<VirtualCamera>> live;
    return live;
}

// Only counts up, so each enabling gets its own number and equal priorities still have one winner.
std::uint64_t nextLiveOrder = 1;

void Prune() {
    auto& live = Live();
    live.erase(std::remove_if(live.begin(), live.end(),
                              [](const Ref<VirtualCamera>& camera) { return !camera; }),
               live.end());
}

} // namespace

CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float weight) {
    CameraPose out;
    out.position = from.position + (to.position - from.position) * weight;
    out.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, weight));
    // The lens kind switches to the target's at any weight; only the two sizes are blended. Fields
    // of view 60 and 40 at weight 0.25 give 55.
    out.lens = to.lens;
    out.lens.fieldOfView =
        from.lens.fieldOfView + (to.lens.fieldOfView - from.lens.fieldOfView) * weight;
    out.lens.orthographicSize = from.lens.orthographicSize +
                                (to.lens.orthographicSize - from.lens.orthographicSize) * weight;
    return out;
}

void VirtualCamera::OnEnabled() {
    Prune();
    liveOrder = nextLiveOrder++;
    fresh = true;
    Live().push_back(Ref<VirtualCamera>(this));
}

void VirtualCamera::OnDisabled() {
    auto& live = Live();
    live.erase(std::remove_if(live.begin(), live.end(),
                              [this](const Ref<VirtualCamera>& camera) {
                                  return !camera || camera.Get() == this;
                              }),
               live.end());
}

std::vector<VirtualCamera*> VirtualCamera::LiveCameras() {
    Prune();
    std::vector<VirtualCamera*> out;
    for (const Ref<VirtualCamera>& camera : Live()) {
        if (camera->IsLive()) {
            out.push_back(camera.Get());
        }
    }
    return out;
}

VirtualCamera* VirtualCamera::Best() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : LiveCameras()) {
        // Of two cameras with priority 10 and live orders 3 and 7, the second wins.
        if (best == nullptr || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->liveOrder > best->liveOrder)) {
            best = camera;
        }
    }
    return best;
}

CameraPose VirtualCamera::State() const {
    const Transform& transform = GetTransform();
    return {transform.WorldPosition() + shift, transform.WorldRotation(), lens};
}

bool VirtualCamera::LookPoint(glm::vec3& point) const {
    const Transform* target = lookAt.Get();
    if (target == nullptr) {
        return false;
    }
    const TargetGroup* group = target->Object().Find<TargetGroup>();
    point = (group != nullptr ? group->Point() : target->WorldPosition()) + aimOffset;
    return true;
}

void VirtualCamera::Aim(glm::vec3 position) {
    glm::vec3 point;
    // On false, point was never written and must not be read.
    if (!LookPoint(point)) {
        return;
    }
    const glm::vec3 direction = point - position;
    // Tested for near zero before the division below, so a point at the camera's own place is left
    // out first. The 0.9999 limit covers directions within about 0.8 degrees of vertical.
    const float length = glm::length(direction);
    // Straight above or below there is no heading to keep up by: the rotation stays.
    if (length < 1e-5f || std::abs(glm::dot(direction / length, glm::vec3(0, 1, 0))) > 0.9999f) {
        return;
    }
    GetTransform().SetWorldRotation(LookRotation(direction / length));
}

void VirtualCamera::StepState(float deltaTime) {
    const std::int64_t frame = Engine::IsRunning() ? GameClock().FrameCount() : 0;
    // A second brain asking in the same frame must not advance the damping again.
    if (frame == steppedFrame) {
        return;
    }
    steppedFrame = frame;
    Transform& transform = GetTransform();
    if (const Transform* target = follow.Get()) {
        const glm::vec3 wanted = target->WorldPosition() + bodyOffset;
        glm::vec3 body = transform.WorldPosition();
        if (fresh || damping <= 0.0f) {
            body = wanted;
        } else {
            // With damping 0.5 and a frame of 0.1 s, share is 1 - exp(-0.2), about 0.18 of the
            // remaining way. Two steps of 0.05 s toward a still target cover the same distance as
            // one of 0.1 s, and share never exceeds 1, so body does not overshoot.
            const float share = 1.0f - std::exp(-std::max(0.0f, deltaTime) / damping);
            body += (wanted - body) * share;
        }
        transform.SetWorldPosition(body);
    }
    // Cleared even when nothing is followed, so a target set later is approached with the damping.
    fresh = false;
    // From the unshifted place: the shift moves the view without turning it.
    Aim(transform.WorldPosition());
}

void VirtualCamera::ForcePosition(glm::vec3 position) {
    // State adds the shift back: position y = 5 with a shift of 2 stores 3 and shows 5.
    GetTransform().SetWorldPosition(position - shift);
    // Left set, it would make the next step jump to the follow target whatever the damping.
    fresh = false;
    CameraBrain::CutToForced(*this);
}

} // namespace engine
