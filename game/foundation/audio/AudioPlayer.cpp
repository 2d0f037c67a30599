/*
 * Plays one sound through an engine source and ends that use cleanly. Setup copies the data to the
 * source, and Play picks the pitch and, for a one-shot, starts a wait that despawns the player.
 * Despawning disables the object, which stops the wait and any tracked fade. Handles compare
 * generations to tell one use from the next.
 */
#include "game/foundation/audio/AudioPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/startup/Coroutines.h"

namespace {
// The one-shot end wait's margin after the clip, and its whole length without a clip.
constexpr double endMargin = 0.1;
} // namespace

engine::AudioSource& AudioPlayer::EnsureSource() {
    if (!audioSource) {
        audioSource = engine::Ref<engine::AudioSource>(Object().FindOrAdd<engine::AudioSource>());
    }
    return *audioSource;
}

float AudioPlayer::Volume() const {
    return audioSource ? audioSource->volume : 0.0f;
}

void AudioPlayer::SetVolume(float value) {
    EnsureSource().volume = value;
}

void AudioPlayer::Setup() {
    if (!audioData) {
        engine::Log::Error("sound player '{}' has no sound data; it stays silent", Name());
        return;
    }
    engine::AudioSource& source = EnsureSource();
    const ::AudioData& data = *audioData;
    source.clip = data.audioClip;
    source.outputAudioMixerGroup = data.audioMixerGroup;
    source.volume = data.volume;
    source.loop = data.loop;
    source.priority = data.priority;
    source.spatialBlend = data.spatialBlend;
    source.minDistance = data.minSoundDistance;
    source.maxDistance = data.maxSoundDistance;
    source.spread = data.spread;
    source.rolloffMode = data.rollOffMode;
}

void AudioPlayer::Setup(engine::AssetRef<::AudioData> data) {
    audioData = std::move(data);
    Setup();
}

void AudioPlayer::Play() {
    if (!audioData) {
        return;
    }
    engine::AudioSource& source = EnsureSource();
    // The pitch is chosen on each play and not in Setup, so a random pitch can differ between
    // plays of the same data.
    source.pitch = audioData->GetPitch();
    source.Play();
    if (source.loop) {
        return;
    }
    // A wait left from an earlier play would despawn the player in the middle of this one. For a 2
    // s clip the new wait is 2.1 s.
    Coroutines::StopRoutine(endWait);
    double wait = source.clip ? source.clip->Length() + endMargin : endMargin;
    endWait = Coroutines::StartRoutine(EndWait(engine::Ref<AudioPlayer>(this), wait));
}

engine::Routine AudioPlayer::EndWait(engine::Ref<AudioPlayer> player, double seconds) {
    co_await engine::WaitSeconds{seconds};
    if (AudioPlayer* alive = player.Get()) {
        // Forget the handle first: despawning stops the end wait, and this is it.
        alive->endWait = {};
        alive->Despawn();
    }
}

void AudioPlayer::Despawn() {
    if (AudioService* service = AudioService::Instance()) {
        service->ReturnPlayer(*this);
    } else {
        ++generation; // this use is over, though no pool takes the player back
        Object().SetActive(false);
    }
}

void AudioPlayer::TrackFade(engine::Component& host, engine::RoutineHandle handle) {
    // Must come before the assignments, because StopFade clears both fields.
    StopFade();
    fadeHost = engine::Ref<engine::Component>(host);
    fadeRoutine = std::move(handle);
}

void AudioPlayer::StopFade() {
    // The routine belongs to the component that started it, so it is stopped there, and only if
    // that component still exists.
    if (engine::Component* host = fadeHost.Get(); host != nullptr && fadeRoutine.IsRunning()) {
        host->StopRoutine(fadeRoutine);
    }
    fadeHost.Reset();
    fadeRoutine = {};
}

void AudioPlayer::OnWake() {
    EnsureSource();
}

void AudioPlayer::OnEnabled() {
    if (manualSetup) {
        Setup();
        Play();
    }
}

void AudioPlayer::OnDisabled() {
    Coroutines::StopRoutine(endWait);
    endWait = {};
    StopFade();
}

AudioPlayerHandle::AudioPlayerHandle(AudioPlayer* target)
    : player(target), generation(target != nullptr ? target->Generation() : 0) {}

AudioPlayer* AudioPlayerHandle::Get() const {
    AudioPlayer* target = player.Get();
    // The pooled check is needed beside the generation, which rises on taking and not on
    // returning. A handle made in use 3 still matches the number while the player is pooled, and
    // the number becomes 4 only when it is taken again.
    if (target == nullptr || target->IsPooled() || target->Generation() != generation) {
        return nullptr;
    }
    return target;
}

AudioPlayer* AudioPlayerHandle::operator->() const {
    AudioPlayer* target = Get();
    if (target == nullptr) {
        throw engine::MissingObjectError();
    }
    return target;
}
