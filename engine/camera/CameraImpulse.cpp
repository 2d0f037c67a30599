/*
 * Turns impulses into shake tweens on the listeners and sums the running ones into a displacement.
 * A source's Fire hands a freshly made impulse to each live listener, and Receive scales it by the
 * listener's gain and starts a tween that reports through Changed. Changed moves the transform
 * itself only when no enabled brain on the object shows a camera, since such a brain adds the
 * displacement to the pose it writes.
 */
#include "engine/camera/CameraImpulse.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

namespace {

std::vector<Ref<CameraImpulseListener>>& Listeners() {
    static std::vector<Ref<CameraImpulseListener>> listeners;
    return listeners;
}

// References whose listener is gone are dropped on the way, so a call with null just tidies the
// list.
void Forget(const CameraImpulseListener* gone) {
    auto& listeners = Listeners();
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                   [gone](const Ref<CameraImpulseListener>& listener) {
                                       return !listener || listener.Get() == gone;
                                   }),
                    listeners.end());
}

// Closer than this to where the listener last put its transform counts as not moved by others:
// a parent's matrices do not give a world position back bit for bit.
constexpr float MovedTolerance = 1e-5f;

} // namespace

void CameraImpulseListener::OnEnabled() {
    // Removing the listener first keeps it to one entry; with two it would receive the same
    // impulse twice.
    Forget(this);
    Listeners().push_back(Ref<CameraImpulseListener>(this));
}

void CameraImpulseListener::OnDisabled() {
    Forget(this);
}

std::vector<CameraImpulseListener*> CameraImpulseListener::LiveListeners() {
    Forget(nullptr);
    std::vector<CameraImpulseListener*> out;
    for (const Ref<CameraImpulseListener>& listener : Listeners()) {
        if (listener->IsActiveAndEnabled()) {
            out.push_back(listener.Get());
        }
    }
    return out;
}

Tween CameraImpulseListener::Receive(CameraImpulse impulse) {
    // The impulse is recorded before the checks below, so one without duration or strength is
    // still kept, though it yields an empty tween.
    impulses.push_back(impulse);
    playing.erase(std::remove_if(playing.begin(), playing.end(),
                                 [](const Playing& p) { return !p.tween.IsActive(); }),
                  playing.end());
    const float strength = impulse.strength * gain;
    if (impulse.duration <= 0.0f || strength == 0.0f) {
        return {};
    }
    const float length = glm::length(impulse.direction);
    // Only the size of each component counts, not its sign: (0, -3, 4) becomes (0, 0.6, 0.8), and
    // a strength of 2 then gives (0, 1.2, 1.6). A direction of almost no length cannot be
    // normalized and shakes all three axes at full strength.
    const glm::vec3 axes = length > 1e-6f ? glm::abs(impulse.direction / length) : glm::vec3(1.0f);
    const ShakeOptions shape{axes * strength, impulse.vibrato, impulse.randomness, impulse.fadeOut,
                             nullptr};
    // The tween's callback and the entry in `playing` share this value, which is how Displacement
    // sees the latest offset. The callbacks hold the listener through a Ref and check it, as the
    // tween may outlast it.
    auto value = std::make_shared<glm::vec3>(0.0f);
    Ref<CameraImpulseListener> self(this);
    Tween shake = ShakeOffset(
        [self, value](const glm::vec3& offset) {
            *value = offset;
            if (CameraImpulseListener* listener = self.Get()) {
                listener->Changed();
            }
        },
        impulse.duration, shape);
    shake.SetTarget(*this).SetRealTime(impulse.realTime).OnKill([self] {
        if (CameraImpulseListener* listener = self.Get()) {
            listener->Changed();
        }
    });
    playing.push_back({shake, value});
    return shake;
}

glm::vec3 CameraImpulseListener::Displacement() const {
    glm::vec3 sum{0.0f};
    for (const Playing& p : playing) {
        // Finished entries stay in the list until the next Receive prunes them, so they are left
        // out of the sum here.
        if (p.tween.IsActive()) {
            sum += *p.value;
        }
    }
    return sum;
}

std::size_t CameraImpulseListener::PlayingCount() const {
    return static_cast<std::size_t>(std::count_if(
        playing.begin(), playing.end(), [](const Playing& p) { return p.tween.IsActive(); }));
}

void CameraImpulseListener::Changed() {
    // A brain that shows a camera writes the whole pose every frame and adds the displacement
    // itself.
    if (const CameraBrain* brain = Object().Find<CameraBrain>();
        brain != nullptr && brain->IsActiveAndEnabled() && brain->ActiveCamera() != nullptr) {
        return;
    }
    Transform& transform = GetTransform();
    const glm::vec3 now = transform.WorldPosition();
    // Placed by someone else since: that is where it stands now, unshaken.
    if (glm::distance(now, restPosition + applied) > MovedTolerance) {
        restPosition = now;
    }
    applied = Displacement();
    transform.SetWorldPosition(restPosition + applied);
}

CameraImpulse CameraImpulseSource::MakeImpulse(float impulseStrength) const {
    CameraImpulse impulse;
    impulse.strength = impulseStrength;
    impulse.direction = direction;
    impulse.duration = duration;
    impulse.vibrato = vibrato;
    impulse.randomness = randomness;
    impulse.fadeOut = fadeOut;
    impulse.realTime = realTime;
    impulse.time = Engine::IsRunning() ? GameClock().Time() : 0.0;
    impulse.source = Object().Name();
    return impulse;
}

// The count goes up even when nobody listens. The result says whether a listener was live, not
// whether anything shakes: a gain of 0 still returns true.
bool CameraImpulseSource::Fire(float impulseStrength) {
    ++fireCount;
    // The loop runs over its own list of pointers, so a listener enabled or disabled meanwhile
    // does not disturb the iteration.
    const std::vector<CameraImpulseListener*> listeners = CameraImpulseListener::LiveListeners();
    for (CameraImpulseListener* listener : listeners) {
        listener->Receive(MakeImpulse(impulseStrength));
    }
    return !listeners.empty();
}

} // namespace engine
