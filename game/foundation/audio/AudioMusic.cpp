/*
 * Moves volumes over time with routines and builds music cross-fades and area sounds on top of
 * them. The fader steps either one sound player's volume or a mixer parameter, then runs an
 * optional callback. The music and area components take players from the audio service, keep them
 * through handles and leave it to the fade-out callback to return them to the pool. Without a
 * fader they switch volumes at once.
 */
#include "game/foundation/audio/AudioMusic.h"

#include "engine/core/Log.h"
#include "game/foundation/audio/AudioPlayer.h"
#include "game/foundation/audio/AudioService.h"

#include <algorithm>
#include <cmath>

namespace {
// The logarithm of 0 is minus infinity, so amplitudes stop at this floor: 20 x log10(0.0001) = 20
// x -4 = -80 dB.
constexpr float minLinear = 0.0001f;
} // namespace

float AudioFader::LinearToDecibels(float volume) {
    return 20.0f * std::log10(std::clamp(volume, minLinear, 1.0f));
}

engine::EaseCurve AudioFader::Curve() const {
    std::vector<std::pair<float, float>> points;
    for (const FadeCurvePoint& point : fadeCurve) {
        points.emplace_back(point.time, point.value);
    }
    if (points.empty()) {
        points = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    }
    return engine::EaseCurve::Lines(std::move(points));
}

// The new routine takes its first step before the player tracks it, so it starts from the volume
// the older fade left. Tracking then stops that older fade, and two fades do not go on writing the
// same volume.
engine::RoutineHandle AudioFader::FadeAudio(AudioPlayer& audioPlayer, float duration,
                                            float targetVolume, std::function<void()> callback) {
    engine::RoutineHandle handle = StartRoutine(FadeAudioPlayerRoutine(
        AudioPlayerHandle(&audioPlayer), Curve(), duration, targetVolume, std::move(callback)));
    // A fade that ended inside its first step has nothing left to track.
    if (handle.IsRunning()) {
        audioPlayer.TrackFade(*this, handle);
    }
    return handle;
}

engine::RoutineHandle AudioFader::FadeAudio(engine::AssetRef<engine::AudioMixer> audioMixer,
                                            std::string volumeParameter, float duration,
                                            float targetVolume, std::function<void()> callback) {
    return StartRoutine(FadeMixerGroupRoutine(std::move(audioMixer), std::move(volumeParameter),
                                              duration, targetVolume, std::move(callback)));
}

engine::Routine AudioFader::FadeAudioPlayerRoutine(AudioPlayerHandle audioPlayer,
                                                   engine::EaseCurve curve, float duration,
                                                   float targetVolume,
                                                   std::function<void()> callback) {
    // The callback is skipped here, and also when a later step finds the use over. It runs only
    // when the fade reaches its target.
    if (!audioPlayer) {
        co_return;
    }
    const float start = audioPlayer->Volume();
    // Counting steps keeps the clock exact: t = 0, 0.02, ... up to and including the duration.
    for (int step = 0; duration > 0.0f && step * StepSeconds <= duration + 1e-6; ++step) {
        // With a duration of 0.7, step 35 gives 0.7 as a double, slightly above the float 0.7
        // (about 0.69999999). The 1e-6 margin in the loop condition lets that last step in. Steps
        // 0 to 35 each wait 0.02 s, so the fade takes at least 0.72 s.
        const float t = static_cast<float>(step * StepSeconds);
        const float eased = std::clamp(curve.Evaluate(t / duration), 0.0f, 1.0f);
        audioPlayer->SetVolume(start + (targetVolume - start) * eased);
        co_await engine::WaitRealSeconds{StepSeconds};
        if (!audioPlayer) {
            co_return; // the player died with its owner, or went back to the pool
        }
    }
    AudioPlayer& player = *audioPlayer.Get();
    player.SetVolume(targetVolume);
    // This fade is over: the callback may return the player, and disabling it must not stop the
    // routine that is running the callback.
    player.fadeHost.Reset();
    player.fadeRoutine = {};
    if (callback) {
        callback();
    }
}

engine::Routine AudioFader::FadeMixerGroupRoutine(engine::AssetRef<engine::AudioMixer> audioMixer,
                                                  std::string volumeParameter, float duration,
                                                  float targetVolume,
                                                  std::function<void()> callback) {
    const float target = std::clamp(targetVolume, minLinear, 1.0f);
    float current = 0.0f;
    if (!audioMixer || !audioMixer->GetFloat(volumeParameter, current)) {
        // The mixer logged the unknown name; the caller's follow-up still runs.
        if (callback) {
            callback();
        }
        co_return;
    }
    // Turns decibels back into amplitude, the reverse of LinearToDecibels: -80 dB becomes 0.0001
    // and 0 dB becomes 1.
    const float start = std::pow(10.0f, current / 20.0f);
    for (int step = 0; duration > 0.0f && step * StepSeconds <= duration + 1e-6; ++step) {
        const float t = static_cast<float>(step * StepSeconds);
        // The blend is done on amplitude and converted afterwards. Halfway from 0.0001 to 1 the
        // amplitude is about 0.5, which is -6 dB, where blending the decibels would give -40.
        audioMixer->SetFloat(volumeParameter,
                             20.0f * std::log10(start + (target - start) * t / duration));
        co_await engine::WaitRealSeconds{StepSeconds};
    }
    // Lands exactly on the target, and is the only write when the duration is 0 or less.
    audioMixer->SetFloat(volumeParameter, 20.0f * std::log10(target));
    if (callback) {
        callback();
    }
}

void MusicPlayer::PlayMusic(AudioKey audioKey) {
    // The handle also reads null after a track has ended and gone back to the pool, so the same
    // key can then start again.
    if (!currentMusicPlayer) {
        SetMusic(audioKey);
    } else {
        ChangeMusic(audioKey);
    }
}

bool MusicPlayer::IsSameMusicAsCurrent(AudioKey audioKey) const {
    const AudioPlayer* current = currentMusicPlayer.Get();
    return current != nullptr && current->AudioData() != nullptr &&
           current->AudioData()->audioKey == audioKey;
}

void MusicPlayer::ChangeMusic(AudioKey audioKey) {
    if (IsSameMusicAsCurrent(audioKey)) {
        return;
    }
    // The old player fades out on its own while SetMusic overwrites the handle below, so for a
    // while two players sound together.
    if (AudioPlayer* old = currentMusicPlayer.Get()) {
        FadeOutToMute(*old);
    }
    SetMusic(audioKey);
}

void MusicPlayer::SetMusic(AudioKey audioKey) {
    AudioPlayer* player = AudioService::PlayMusic(audioKey);
    currentMusicPlayer = AudioPlayerHandle(player);
    if (player != nullptr) {
        FadeInToDefaultVolume(*player);
    }
}

void MusicPlayer::FadeOutToMute(AudioPlayer& audioPlayer) {
    // The callback runs after this call has returned, so it captures a handle by value and not the
    // reference.
    AudioPlayerHandle player(&audioPlayer);
    if (!fader) {
        audioPlayer.Despawn();
        return;
    }
    fader->FadeAudio(audioPlayer, fadeOutDuration, 0.0f, [player] {
        if (AudioPlayer* alive = player.Get()) {
            alive->Despawn();
        }
    });
}

void MusicPlayer::FadeInToDefaultVolume(AudioPlayer& audioPlayer) {
    const float target =
        audioPlayer.AudioData() != nullptr ? audioPlayer.AudioData()->volume : 1.0f;
    // The service has already set the data's full volume, and the fade starts from whatever volume
    // it finds, so the player must be silenced first.
    audioPlayer.SetVolume(0.0f);
    if (!fader) {
        audioPlayer.SetVolume(target);
        return;
    }
    fader->FadeAudio(audioPlayer, fadeInDuration, target, {});
}

void AudioAreaPlayer::StopFading() {
    if (fadingRoutine.IsRunning() && fader) {
        fader->StopRoutine(fadingRoutine);
    }
    fadingRoutine = {};
}

void AudioAreaPlayer::PlayAreaSounds(AudioKey areaSounds, float fadeTime) {
    if (isPlayerInsideArea || !AudioService::IsSoundsEnabled()) {
        return;
    }
    // Set before a player is obtained: if none comes, the hero still counts as inside, and further
    // calls do nothing until StopAreaSounds clears the flag.
    isPlayerInsideArea = true;
    if (!audioPlayer) {
        AudioPlayer* player = AudioService::PlaySound(areaSounds);
        if (player == nullptr) {
            return;
        }
        audioPlayer = AudioPlayerHandle(player);
        player->SetVolume(0.0f);
    }
    // A fade-out still running would despawn the player at its end, so it is stopped before the
    // same player is faded back in from its present volume.
    StopFading();
    const float target =
        audioPlayer->AudioData() != nullptr ? audioPlayer->AudioData()->volume : 1.0f;
    if (fader) {
        fadingRoutine = fader->FadeAudio(*audioPlayer.Get(), fadeTime, target, {});
    } else {
        audioPlayer->SetVolume(target);
    }
}

void AudioAreaPlayer::StopAreaSounds(AudioKey /*areaSounds*/, float fadeTime) {
    if (!isPlayerInsideArea || !AudioService::IsSoundsEnabled()) {
        return;
    }
    isPlayerInsideArea = false;
    StopFading();
    AudioPlayer* player = audioPlayer.Get();
    if (player == nullptr) {
        audioPlayer.Reset(); // it ended by itself: nothing of ours is left to fade
        return;
    }
    // The fade runs on the fader and can outlast this component, so the callback reaches it
    // through a weak reference.
    engine::Ref<AudioAreaPlayer> self(this);
    AudioPlayerHandle fading(player);
    auto finish = [self, fading] {
        if (AudioPlayer* alive = fading.Get()) {
            alive->Despawn();
        }
        // Handles compare the player and the generation stored in them, so this still matches
        // after the despawn above. It fails if the area has meanwhile taken another use, which is
        // then left alone.
        if (AudioAreaPlayer* area = self.Get(); area != nullptr && area->audioPlayer == fading) {
            area->audioPlayer.Reset();
            area->fadingRoutine = {};
        }
    };
    if (fader) {
        fadingRoutine = fader->FadeAudio(*player, fadeTime, 0.0f, finish);
    } else {
        finish();
    }
}
