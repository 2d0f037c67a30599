#pragma once
// AudioSource: a component that plays one clip, and AudioListener: the ears of the scene (only its
// transform matters). Nothing is heard headless: every play is written to the AudioLog (see
// AudioLog.h) and to the debug log, and a source answers IsPlaying() from game time:
//
// - Play() starts the clip from its beginning (again, when it already plays). It plays for the
//   clip's length divided by the absolute pitch, in scaled game time since Play; a looping source,
//   or one at pitch 0, plays until stopped. A source without a clip plays nothing: one warning
//   line, and IsPlaying() stays false.
// - Pause() holds the position (IsPlaying() false, time does not count); UnPause() goes on.
// - Stop() ends it at once. Disabling the source or deactivating its object stops it too.
// - Changing the pitch, the clip or the loop flag takes effect for what is left of the play as if
//   the source had played with them from the start.
// Main thread only.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

namespace engine {

// How a positional source fades with distance between its minimum and maximum distance.
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource final : public Component {
public:
    AssetRef<AudioClip> clip;
    AssetRef<AudioMixerGroup> outputAudioMixerGroup;
    float volume = 1.0f;
    bool loop = false;
    // 0 is the most important, 256 the least.
    int priority = 128;
    float pitch = 1.0f;
    // 0: not positional (2D), 1: fully positional (3D).
    float spatialBlend = 0.0f;
    // Spread angle of a positional source in degrees.
    float spread = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    bool playOnWake = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();

    bool IsPlaying() const;
    bool IsPaused() const { return paused; }
    // Seconds of clip time played since Play (pitch applied), 0 when stopped.
    double PlayedSeconds() const;
    int PlayCount() const { return playCount; }

    void OnWake() override;
    void OnDisabled() override;

    FIELDS_FRIEND(AudioSource);

private:
    double Now() const;
    double ElapsedGameSeconds() const;

    bool started = false;
    bool paused = false;
    double startTime = 0.0;
    double pausedAt = 0.0;
    double pausedTotal = 0.0;
    int playCount = 0;
};
RECORD_FIELDS(AudioSource, clip, outputAudioMixerGroup, volume, loop, priority, pitch, spatialBlend,
              spread, minDistance, maxDistance, rolloffMode, playOnWake);

class AudioListener final : public Component {
public:
    // The listener enabled last and still enabled, or null.
    static AudioListener* Current() { return current.Get(); }

    void OnEnabled() override { current = Ref<AudioListener>(this); }
    void OnDisabled() override {
        if (current.Get() == this) {
            current.Reset();
        }
    }

private:
    static inline Ref<AudioListener> current;
};
RECORD_NO_FIELDS(AudioListener);

} // namespace engine
