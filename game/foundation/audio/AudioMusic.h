#pragma once
// The components around the audio service, on the service's object: the fader (volume fades of
// one sound player or of an exposed mixer parameter), the music player (one current track,
// cross-faded when the location's track changes) and the area sound player (one ambient sound
// that fades in while the hero is inside an audio area and out when it leaves).
//
// Fades run in real time, unaffected by the game's time scale: each step waits 0.02 s of real
// time and advances the fade's own clock by exactly 0.02, whatever the frame time, so a fade lasts
// at least its duration. A fade of duration 0 or less sets the target at once.

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Ease.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/audio/AudioPlayer.h"

#include <functional>
#include <string>
#include <vector>

// One point of the fader's curve over [0, 1].
struct FadeCurvePoint {
    float time = 0.0f;
    float value = 0.0f;
};
RECORD_FIELDS(FadeCurvePoint, time, value);

class AudioFader final : public engine::Component {
public:
    static constexpr double StepSeconds = 0.02;

    // Editor curve of sound player fades, straight lines through the points; empty is linear.
    std::vector<FadeCurvePoint> fadeCurve;

    // The player's volume from where it is now to the target, through the curve; the player
    // remembers the fade, so a newer fade of the same player replaces it.
    engine::RoutineHandle FadeAudio(AudioPlayer& audioPlayer, float duration, float targetVolume,
                                    std::function<void()> callback);
    // A mixer parameter from its level now to clamp(target, 0.0001, 1), linear in amplitude.
    engine::RoutineHandle FadeAudio(engine::AssetRef<engine::AudioMixer> audioMixer,
                                    std::string volumeParameter, float duration, float targetVolume,
                                    std::function<void()> callback);

    // Ends quietly when the player's use is over (destroyed, or back in the pool).
    static engine::Routine FadeAudioPlayerRoutine(AudioPlayerHandle audioPlayer,
                                                  engine::EaseCurve curve, float duration,
                                                  float targetVolume,
                                                  std::function<void()> callback);
    static engine::Routine FadeMixerGroupRoutine(engine::AssetRef<engine::AudioMixer> audioMixer,
                                                 std::string volumeParameter, float duration,
                                                 float targetVolume,
                                                 std::function<void()> callback);

    // 20 x log10(clamp(v, 0.0001, 1)): 1 is 0 dB, 0.0001 and below -80 dB.
    static float LinearToDecibels(float volume);

private:
    engine::EaseCurve Curve() const;
};
RECORD_FIELDS(AudioFader, fadeCurve);

class MusicPlayer final : public engine::Component {
public:
    float fadeInDuration = 1.0f;
    float fadeOutDuration = 0.7f;
    // The current track's use of its player: null once that player is back in the pool.
    AudioPlayerHandle currentMusicPlayer;
    engine::Ref<AudioFader> fader;

    void Init(AudioFader& audioFader) { fader = engine::Ref<AudioFader>(audioFader); }
    // Starts the track, or cross-fades to it from the current one; the current key does nothing.
    void PlayMusic(AudioKey audioKey);
    void SetMusic(AudioKey audioKey);
    void ChangeMusic(AudioKey audioKey);
    bool IsSameMusicAsCurrent(AudioKey audioKey) const;
    // Fades the player to 0, then returns it to the pool.
    void FadeOutToMute(AudioPlayer& audioPlayer);
    // Sets the player to 0 and fades it to its data's volume.
    void FadeInToDefaultVolume(AudioPlayer& audioPlayer);
};
RECORD_FIELDS(MusicPlayer, fadeInDuration, fadeOutDuration);

class AudioAreaPlayer final : public engine::Component {
public:
    engine::Ref<AudioFader> fader;
    // The area sound's use of its player: null once that player is back in the pool (a sound
    // that ended by itself), so another sound's player is never faded or returned for it.
    AudioPlayerHandle audioPlayer;
    engine::RoutineHandle fadingRoutine;
    bool isPlayerInsideArea = false;

    void Init(AudioFader& audioFader) { fader = engine::Ref<AudioFader>(audioFader); }
    // Fades the area sound in; a sound still fading out from the last area fades back in,
    // whatever key the new area names. Nothing while inside already or with sounds switched off.
    void PlayAreaSounds(AudioKey areaSounds, float fadeTime);
    // Fades the area sound out and returns it to the pool (the key is not used).
    void StopAreaSounds(AudioKey areaSounds, float fadeTime);

private:
    void StopFading();
};
RECORD_NO_FIELDS(AudioAreaPlayer);
