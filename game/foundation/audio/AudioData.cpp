/*
 * Resolves a sound's playback pitch from its pitch mode and brings the spatial blend in line with
 * its sound space.
 */
#include "game/foundation/audio/AudioData.h"

#include "engine/core/Engine.h"

float AudioData::GetRandomPitch() const {
    // While the engine is not running, the lower bound is returned and no random number is drawn.
    if (!engine::Engine::IsRunning()) {
        return minPitch;
    }
    return engine::GameRandom().Range(minPitch, maxPitch);
}

float AudioData::GetPitch() const {
    switch (pitchType) {
    case PitchType::Default:
        return pitch;
    case PitchType::Random:
        return GetRandomPitch();
    case PitchType::None:
        break;
    }
    return 1.0f;
}

void AudioData::Validate() {
    if (soundSpace == SoundType::Mono) {
        spatialBlend = 0.0f;
    } else if (soundSpace == SoundType::Stereo) {
        spatialBlend = 1.0f;
    }
}
