#pragma once
// The sound data of the audio service: one editor data asset per AudioKey (AudioData), the two
// remote switches (AudioRemoteData) and the location-to-music pairs (LocationMusic).
//
//   { "type": "AudioData", "fields": { "audioKey": 10, "audioClip": { "asset": "..." },
//     "audioMixerGroup": { "asset": "..." }, "volume": 0.4, "loop": true } }
//
// The spatial blend follows `soundSpace` (Mono 0, Stereo 1); only Mixed keeps the blend written in
// `spatialBlend`. The editor used to fix the field when an asset was saved; hand-written content
// has no such step, so the service calls Validate() on every asset it takes in.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"
#include "game/foundation/audio/AudioKey.h"

enum class PitchType { None = 1, Default = 2, Random = 3 };
enum class SoundType { Mono = 1, Stereo = 2, Mixed = 3 };

class AudioData final : public engine::DataAsset {
public:
    AudioKey audioKey = static_cast<AudioKey>(0);
    engine::AssetRef<engine::AudioClip> audioClip;
    engine::AssetRef<engine::AudioMixerGroup> audioMixerGroup;
    // Source volume; also the target of the music and area fades.
    float volume = 1.0f;
    bool loop = false;
    PitchType pitchType = PitchType::None;
    SoundType soundSpace = SoundType::Mono;
    int priority = 128;
    float pitch = 1.0f;
    float minPitch = 1.0f;
    float maxPitch = 1.0f;
    float spatialBlend = 0.0f;
    float spread = 0.0f;
    float minSoundDistance = 1.0f;
    float maxSoundDistance = 500.0f;
    engine::AudioRolloffMode rollOffMode = engine::AudioRolloffMode::Logarithmic;

    bool HasRandomPitch() const { return pitchType == PitchType::Random; }
    bool HasDefaultPitch() const { return pitchType == PitchType::Default; }
    bool HasMixedSoundSpace() const { return soundSpace == SoundType::Mixed; }
    bool Has3DSoundSpace() const {
        return soundSpace == SoundType::Stereo || soundSpace == SoundType::Mixed;
    }

    // 1, `pitch`, or a new uniform pick in [minPitch, maxPitch], by pitchType.
    float GetPitch() const;
    float GetRandomPitch() const;
    // Sets spatialBlend from soundSpace (Mono 0, Stereo 1), except for Mixed.
    void Validate();
};
RECORD_FIELDS(AudioData, audioKey, audioClip, audioMixerGroup, volume, loop, pitchType, soundSpace,
              priority, pitch, minPitch, maxPitch, spatialBlend, spread, minSoundDistance,
              maxSoundDistance, rollOffMode);

// The remote switches, read once when the service is created from the remote text "AudioData",
// e.g. {"IsMusicEnabled": true, "IsSoundsEnabled": false}.
struct AudioRemoteData {
    bool IsMusicEnabled = true;
    bool IsSoundsEnabled = true;
};
RECORD_FIELDS(AudioRemoteData, IsMusicEnabled, IsSoundsEnabled);

// The music of one location (location keys as the scene controller's).
struct LocationMusic {
    AudioKey musicKey = AudioKey::Music_Slum;
    int locationKey = 0;
};
RECORD_FIELDS(LocationMusic, musicKey, locationKey);
