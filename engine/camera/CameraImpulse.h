#pragma once
// Camera impulses: shakes sent to cameras.
//
// CameraImpulseSource: Fire sends one impulse, with the source's strength, direction and shape, to
// every live CameraImpulseListener. True when at least one heard it; counted either way.
//
// CameraImpulseListener: records every impulse it hears (oldest first, for tests and tools) and
// plays each as a shake of the impulse's shape: the tween shake's motion (TransformTweens.h) of
// `duration` seconds, `vibrato` shakes a second, each straying up to `randomness` degrees from the
// opposite of the last, shrinking to nothing with `fadeOut`, on game time or, with `realTime`, on
// real time. An impulse with a direction shakes along that direction's axes only (scaled by them);
// without one (zero), on every axis. Displacement() is the sum of what is playing, zero once all
// have ended. A CameraBrain on the listener's object that shows a camera adds it to the pose it
// writes; otherwise the listener moves its own transform by it (and puts it back where it was when
// the shaking ends; placed by something else meanwhile, it shakes about and ends on that place).

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct CameraImpulse {
    float strength = 1.0f;
    glm::vec3 direction{0.0f}; // zero: every axis
    float duration = 0.5f;     // seconds
    float vibrato = 10.0f;     // shakes per second
    float randomness = 90.0f;  // degrees
    bool fadeOut = true;
    bool realTime = false;
    double time = 0.0;  // game time when it was sent
    std::string source; // the sending object's name
};

class CameraImpulseListener final : public Component {
public:
    // Scales every impulse it hears.
    float gain = 1.0f;

    // Records the impulse and starts playing it; the returned tween is the shake (bound to the
    // listener; completing it ends the shake at once).
    Tween Receive(CameraImpulse impulse);
    const std::vector<CameraImpulse>& Impulses() const { return impulses; }
    void ClearImpulses() { impulses.clear(); }

    glm::vec3 Displacement() const;
    // How many impulses are still playing.
    std::size_t PlayingCount() const;

    static std::vector<CameraImpulseListener*> LiveListeners();

    void OnEnabled() override;
    void OnDisabled() override;

    FIELDS_FRIEND(CameraImpulseListener);

private:
    struct Playing {
        Tween tween;
        std::shared_ptr<glm::vec3> value;
    };
    void Changed();

    std::vector<CameraImpulse> impulses;
    std::vector<Playing> playing;
    // Without a brain: where the transform stands without the shake, and the shake applied to it.
    glm::vec3 restPosition{0.0f};
    glm::vec3 applied{0.0f};
};
RECORD_FIELDS(CameraImpulseListener, gain);

class CameraImpulseSource final : public Component {
public:
    float Strength() const { return strength; }
    void SetStrength(float value) { strength = value; }
    glm::vec3 Direction() const { return direction; }
    void SetDirection(glm::vec3 value) { direction = value; }

    // With this source's strength, or the given one. See above.
    bool Fire() { return Fire(strength); }
    bool Fire(float impulseStrength);
    int FireCount() const { return fireCount; }
    // The impulse Fire would send now.
    CameraImpulse MakeImpulse(float impulseStrength) const;

    FIELDS_FRIEND(CameraImpulseSource);

private:
    float strength = 1.0f;
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    float duration = 0.5f;
    float vibrato = 10.0f;
    float randomness = 90.0f;
    bool fadeOut = true;
    bool realTime = false;
    int fireCount = 0;
};
RECORD_FIELDS(CameraImpulseSource, strength, direction, duration, vibrato, randomness, fadeOut,
              realTime);

} // namespace engine
