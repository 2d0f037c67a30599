#pragma once
// ParticleEmitter: a particle system as observable state. No particle moves; the emitter keeps
// whether it plays, whether emission is on, its rate and duration, and a count of live particles
// that only Emit and Clear change (headless: nothing is simulated over time).

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"

namespace engine {

class ParticleEmitter final : public Component {
public:
    // Starts playing (again); counted. An emitter set to play on wake plays when it first wakes.
    void Play() {
        playing = true;
        ++playCount;
    }
    // Stops emitting; particles already out stay until cleared.
    void Stop() { playing = false; }
    // Removes every live particle.
    void Clear() { particleCount = 0; }
    // Emits `count` particles at once, playing or not; negative counts emit nothing.
    void Emit(int count) {
        if (count > 0) {
            particleCount += count;
        }
    }

    bool IsPlaying() const { return playing; }
    int PlayCount() const { return playCount; }
    int ParticleCount() const { return particleCount; }

    bool EmissionEnabled() const { return emissionEnabled; }
    void SetEmissionEnabled(bool value) { emissionEnabled = value; }
    float RateOverTime() const { return rateOverTime; }
    void SetRateOverTime(float value) { rateOverTime = value; }
    // The main module's duration in seconds.
    float Duration() const { return duration; }
    void SetDuration(float value) { duration = value; }
    bool PlaysOnWake() const { return playOnWake; }

    void OnWake() override {
        if (playOnWake) {
            Play();
        }
    }

    FIELDS_FRIEND(ParticleEmitter);

private:
    float duration = 5.0f;
    bool playOnWake = true;
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;

    bool playing = false;
    int playCount = 0;
    int particleCount = 0;
};
RECORD_FIELDS(ParticleEmitter, duration, playOnWake, emissionEnabled, rateOverTime);

} // namespace engine
