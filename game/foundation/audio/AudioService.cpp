/*
 * Turns sound keys into playing pooled players and keeps the mixer volumes in step with settings
 * and location loads. The static calls go through the registered instance, which looks up the
 * key's data, takes a player, sets it up and plays it. Creation must come first, as it sets the
 * instance, builds the lookup tables and subscribes to events; waking fills the pool and starting
 * applies the saved volumes. A location load mutes the game sounds and picks the music, and hiding
 * the loading screen fades the sounds back in.
 */
#include "game/foundation/audio/AudioService.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Clone.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/foundation/audio/AudioMusic.h"
#include "game/foundation/audio/AudioPlayer.h"
#include "game/foundation/remote/RemoteSettings.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/tools/EnumExtensions.h"
#include "game/foundation/world/SceneController.h"
#include "sdk/ZellKit.h"
#include "sdk/ZellKitGameConfig.h"

#include <glm/gtc/quaternion.hpp>

namespace {

// Static calls made while no service exists are reported once per run, not per sound.
void ReportNoService(AudioKey audioKey) {
    if (RunOnce::First("audio: no service")) {
        engine::Log::Error("no audio service is registered; sound {} and later ones play nothing",
                           EnumExtensions::ToStringCached(audioKey));
    }
}

} // namespace

AudioPlayer* AudioService::PlaySound(AudioKey audioKey, engine::Transform* soundOwner) {
    // False both when the sounds are switched off and when no service exists. Only the missing
    // service is reported; a switched-off sound is silently null.
    if (!IsSoundsEnabled()) {
        if (instance.IsNull()) {
            ReportNoService(audioKey);
        }
        return nullptr;
    }
    return instance->Play(audioKey, soundOwner);
}

AudioPlayer* AudioService::PlayMusic(AudioKey audioKey) {
    if (!IsMusicEnabled()) {
        if (instance.IsNull()) {
            ReportNoService(audioKey);
        }
        return nullptr;
    }
    return instance->Play(audioKey, nullptr);
}

// Unlike PlaySound and PlayMusic, this does not look at the remote switches.
AudioPlayer* AudioService::PlayAudio(AudioKey audioKey, engine::Transform* soundOwner) {
    if (AudioService* service = instance.Get()) {
        return service->Play(audioKey, soundOwner);
    }
    ReportNoService(audioKey);
    return nullptr;
}

bool AudioService::IsSoundsEnabled() {
    AudioService* service = instance.Get();
    return service != nullptr && service->remoteData.IsSoundsEnabled;
}

bool AudioService::IsMusicEnabled() {
    AudioService* service = instance.Get();
    return service != nullptr && service->remoteData.IsMusicEnabled;
}

void AudioService::GameSoundsOff() {
    if (AudioService* service = instance.Get()) {
        service->FadeGameSounds(0.0f);
    }
}

void AudioService::GameSoundsOn() {
    if (AudioService* service = instance.Get()) {
        service->FadeGameSounds(1.0f);
    }
}

void AudioService::PlayAreaSound(AudioKey areaSound, float fadeTime) {
    if (AudioService* service = instance.Get(); service != nullptr && service->audioAreaPlayer) {
        service->audioAreaPlayer->PlayAreaSounds(areaSound, fadeTime);
    }
}

void AudioService::StopAreaSound(AudioKey areaSound, float fadeTime) {
    if (AudioService* service = instance.Get(); service != nullptr && service->audioAreaPlayer) {
        service->audioAreaPlayer->StopAreaSounds(areaSound, fadeTime);
    }
}

::AudioData* AudioService::GetAudioData(AudioKey audioKey) const {
    auto found = audioDictionary.find(audioKey);
    return found != audioDictionary.end() ? found->second.get() : nullptr;
}

// Rewrites the caller's key in place. The default may lack data too, so the caller has to look the
// key up again.
void AudioService::ChangeSoundToDefaultIfSomethingWrong(AudioKey& audioKey) const {
    if (audioDictionary.contains(audioKey)) {
        return;
    }
    engine::Log::Error("Sound " + EnumExtensions::ToStringCached(audioKey) +
                       " not found. Default sound will be played instead..");
    audioKey = DefaultSound;
}

AudioPlayer* AudioService::Play(AudioKey audioKey, engine::Transform* soundOwner) {
    ChangeSoundToDefaultIfSomethingWrong(audioKey);
    auto found = audioDictionary.find(audioKey);
    if (found == audioDictionary.end()) {
        // The data set breaks its contract (no default sound): nothing plays, but nothing fails.
        engine::Log::Error("the default sound {} has no data either; nothing plays",
                           EnumExtensions::ToStringCached(audioKey));
        return nullptr;
    }
    // A sound without an owner hangs under the service itself. Setup has to precede Play, which
    // reads the data for the pitch and the source's clip and loop flag for the end wait.
    AudioPlayer& player = TakePlayer(soundOwner != nullptr ? *soundOwner : GetTransform());
    player.Setup(found->second);
    player.Play();
    return &player;
}

void AudioService::SetAudioMixerVolume(const std::string& parameter, float value) {
    if (!mixer) {
        if (RunOnce::First("audio: no mixer")) {
            engine::Log::Error("audio service '{}' has no mixer; volumes are not applied", Name());
        }
        return;
    }
    // The value is a linear amplitude: 1 is sent as 0 dB, 0.5 as about -6 dB and 0 as -80 dB.
    mixer->SetFloat(parameter, AudioFader::LinearToDecibels(value));
}

void AudioService::PlayLocationMusic(int locationKey) {
    auto found = locationsMusicDictionary.find(locationKey);
    if (found == locationsMusicDictionary.end()) {
        engine::Log::Error("Music for {0} not found. Slum music will be played instead..",
                           locationKey);
        found = locationsMusicDictionary.find(DefaultMusicLocation);
        if (found == locationsMusicDictionary.end()) {
            engine::Log::Error("no music for location {} either; the music stays as it is",
                               DefaultMusicLocation);
            return;
        }
    }
    if (musicPlayer) {
        // The music player ignores the key it is already playing, so moving between two locations
        // with the same track does not restart it.
        musicPlayer->PlayMusic(found->second);
    }
}

void AudioService::StopGameSoundsFade() {
    if (gameSoundsFade.IsRunning()) {
        StopRoutine(gameSoundsFade);
    }
    gameSoundsFade = {};
}

void AudioService::FadeGameSounds(float targetVolume) {
    // Two fades would write the same parameter in turn, so the older one ends before any new level
    // is set.
    StopGameSoundsFade();
    if (!mixer) {
        SetAudioMixerVolume(gameSoundsVolumeKey, targetVolume); // logs the missing mixer
        return;
    }
    if (!Object().IsActiveInScene()) {
        // No routine can run here: take the level at once.
        SetAudioMixerVolume(gameSoundsVolumeKey, targetVolume);
        return;
    }
    // Started on this component, which is why StopGameSoundsFade stops it here and not on the
    // fader. The fade begins at the mixer's present level, so reversing a half-finished fade does
    // not jump.
    gameSoundsFade = StartRoutine(AudioFader::FadeMixerGroupRoutine(
        mixer, gameSoundsVolumeKey, soundsFadeDuration, targetVolume, {}));
}

void AudioService::OnLocationLoadStart(int locationKey) {
    // A running fade would overwrite the mute at its next step, so it is stopped first. The mute
    // applies even with music switched off, and the sounds return through GameSoundsOn when the
    // loading screen hides.
    StopGameSoundsFade();
    SetAudioMixerVolume(gameSoundsVolumeKey, 0.0f);
    if (remoteData.IsMusicEnabled) {
        PlayLocationMusic(locationKey);
    }
}

void AudioService::ApplyVolumes() {
    GlobalSaveData* save = globalSaveData.Get();
    if (save == nullptr || !save->data) {
        return;
    }
    SetMusicVolume(save->data->musicSettings.Value());
    SetSoundsVolume(save->data->soundsSettings.Value());
}

void AudioService::BuildDictionaries() {
    audioDictionary.clear();
    for (const engine::AssetRef<::AudioData>& data : audioData) {
        if (!data) {
            engine::Log::Error("audio service '{}': an empty sound data entry; skipped", Name());
            continue;
        }
        // Done before the entry is stored, so players copy a blend that already agrees with the
        // sound space.
        data->Validate();
        // The map refuses an existing key, so with two entries for key 10 the earlier one in the
        // list stays and the later one is only logged.
        if (!audioDictionary.emplace(data->audioKey, data).second) {
            engine::Log::Error("audio service '{}': a second sound data for {}; the first is kept",
                               Name(), EnumExtensions::ToStringCached(data->audioKey));
        }
    }
    locationsMusicDictionary.clear();
    for (const LocationMusic& entry : locationsMusic) {
        if (!locationsMusicDictionary.emplace(entry.locationKey, entry.musicKey).second) {
            engine::Log::Error("audio service '{}': a second music for location {}; the first is "
                               "kept",
                               Name(), entry.locationKey);
        }
    }
}

void AudioService::OnSingletonCreate() {
    instance = engine::Ref<AudioService>(this);
    // The switches are filled in before any subscription exists, since a location load reads them
    // to decide about music.
    RemoteSettings::Overwrite("AudioData", ZellKit::gameConfig().AudioData, remoteData);
    BuildDictionaries();

    globalSaveData = engine::Ref<GlobalSaveData>(Singleton::TryGetSingleton<GlobalSaveData>());
    sceneController = engine::Ref<SceneController>(Singleton::TryGetSingleton<SceneController>());
    // A missing save or scene controller is logged but does not stop creation. Sounds can still
    // play, and only the matching subscriptions are left out.
    if (!globalSaveData) {
        engine::Log::Error("audio service: GlobalSaveData is not registered before it; the volume "
                           "settings are not followed");
    }
    if (!sceneController) {
        engine::Log::Error("audio service: SceneController is not registered before it; location "
                           "loads are not followed");
    }

    // One fader serves both the music and the area sounds. It has to exist before the Init calls
    // below, which dereference it.
    fader = engine::Ref<AudioFader>(Object().FindOrAdd<AudioFader>());
    musicPlayer = engine::Ref<MusicPlayer>(Object().FindOrAdd<MusicPlayer>());
    audioAreaPlayer = engine::Ref<AudioAreaPlayer>(Object().FindOrAdd<AudioAreaPlayer>());
    musicPlayer->Init(*fader);
    audioAreaPlayer->Init(*fader);

    // Drops subscriptions from an earlier call, so that a repeated creation does not handle each
    // event twice.
    subscriptions.clear();
    if (SceneController* scenes = sceneController.Get()) {
        // The handlers capture this, so their subscriptions are kept in the service and cleared in
        // OnDestroyed.
        subscriptions.push_back(scenes->OnLocationLoadStartEvent.SubscribeScoped(
            [this](int locationKey) { OnLocationLoadStart(locationKey); }));
        subscriptions.push_back(
            scenes->OnLoadingScreenHide.SubscribeScoped([](int) { GameSoundsOn(); }));
    }
    // These follow later changes only; the values already saved are applied by ApplyVolumes when
    // the service starts.
    if (GlobalSaveData* save = globalSaveData.Get(); save != nullptr && save->data) {
        subscriptions.push_back(save->data->musicSettings.OnValueChanged.SubscribeScoped(
            [this](float value) { SetMusicVolume(value); }));
        subscriptions.push_back(save->data->soundsSettings.OnValueChanged.SubscribeScoped(
            [this](float value) { SetSoundsVolume(value); }));
    }
}

void AudioService::OnWake() {
    WarmPool();
}

void AudioService::OnStart() {
    ApplyVolumes();
}

void AudioService::OnDestroyed() {
    subscriptions.clear();
    // Another service may have registered itself since, and its instance must not be cleared by
    // this one going away.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

// The pool of sound players.
//
// Idle players wait, inactive, under one pool object beside the service. A player in use hangs
// under its sound's owner (placed at the owner's origin, so a positional sound follows it) and may
// die with that owner: the pool only ever holds weak references and skips the dead ones.

std::size_t AudioService::PooledPlayers() const {
    std::size_t count = 0;
    for (const engine::Ref<AudioPlayer>& player : pool) {
        // The list can hold references to players that died after they were returned, and these
        // are not counted.
        count += player ? 1 : 0;
    }
    return count;
}

// Builds an inactive player marked as pooled but does not add it to the list. WarmPool stores it,
// while TakePlayer hands it straight out.
AudioPlayer& AudioService::MakePlayer() {
    if (!poolRoot) {
        engine::SceneObject& root = engine::SceneObject::Create("[Sound Players]", &GetTransform());
        poolRoot = engine::Ref<engine::SceneObject>(root);
    }
    engine::SceneObject* made = nullptr;
    if (engine::SceneObject* source = soundPlayerTemplate.Get()) {
        made = &engine::Clone(*source, &poolRoot->GetTransform());
    } else {
        made = &engine::SceneObject::Create("Sound Player", &poolRoot->GetTransform());
        made->Add<engine::AudioSource>();
    }
    // A cloned template may already carry the component, so it is looked for before one is added.
    AudioPlayer& player = made->FindOrAdd<AudioPlayer>();
    made->SetActive(false);
    player.pooled = true;
    ++createdPlayers;
    return player;
}

void AudioService::WarmPool() {
    // Reached from both OnWake and TakePlayer, so a sound asked for before the service wakes finds
    // a filled pool, and the later call adds nothing.
    if (warmed) {
        return;
    }
    warmed = true;
    for (int i = 0; i < PoolWarmUp; ++i) {
        pool.emplace_back(MakePlayer());
    }
}

AudioPlayer& AudioService::TakePlayer(engine::Transform& owner) {
    WarmPool();
    AudioPlayer* player = nullptr;
    // Takes from the back, so the player returned last is reused first. Dead references are
    // dropped on the way: with a live player followed by two dead ones, two passes give null and
    // the third gives the player.
    while (player == nullptr && !pool.empty()) {
        player = pool.back().Get();
        pool.pop_back();
    }
    if (player == nullptr) {
        player = &MakePlayer(); // more sounds at once than the pool held: it grows
    }
    engine::Transform& transform = player->GetTransform();
    transform.SetParent(&owner, engine::ParentMode::KeepLocal);
    // KeepLocal carries over the offset from the previous parent, so position and rotation are
    // reset to sit at the new owner's origin.
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The new use is marked before activation, so a handle made while the player is being enabled
    // already names this use.
    player->pooled = false;
    ++player->generation; // a new use: handles to the last one read as gone
    player->Object().SetActive(true);
    return *player;
}

void AudioService::ReturnPlayer(AudioPlayer& player) {
    if (player.pooled) {
        return; // returned twice (a one-shot that already went back by itself)
    }
    // Marked before the object is disabled: handles read null from here on, and a second return
    // during the shutdown stops at the check above.
    player.pooled = true;
    player.Object().SetActive(false);
    if (engine::SceneObject* root = poolRoot.Get()) {
        // Moved away from the sound's owner, so that the idle player is not destroyed along with
        // it.
        player.GetTransform().SetParent(&root->GetTransform(), engine::ParentMode::KeepLocal);
    }
    // Listed last, when the player is already stopped and moved, so TakePlayer cannot hand it out
    // half returned.
    pool.emplace_back(player);
}
