#pragma once
// AudioService: every sound and music track is played by AudioKey through this registered
// service, also reached through static operations (Instance).
//
// A sound: the key's data is looked up (a key without data logs "Sound <name> not found. Default
// sound will be played instead.." and plays Resource_Item_Spend), a sound player is taken from
// the service's pool as a child of the owner (the service itself without one), set up and played.
// Volumes run through the mixer in decibels: "MusicVolume" and "SoundsVolume" follow the stored
// music and sound settings; "GameSoundsVolume" is silenced at once when a location load starts and
// fades back over soundsFadeDuration when the loading overlay hides (full-screen windows fade it
// with GameSoundsOff / GameSoundsOn). Only the newest game-sounds change counts: a load start or a
// new fade stops the fade before it, so a late fade never undoes a load's silence.
//
// Registration order: the service takes GlobalSaveData and SceneController from the registry when
// it is registered, so both stand before it in the queue. Without them it still plays sounds (one
// log line each); it then neither follows the settings nor the loads.
//
// Two remote switches (the remote text "AudioData", read once at registration) turn all music or
// all sounds off: PlaySound and PlayMusic then return null and play nothing.
//
// Location music: a load's start plays the music of the new location's key, cross-faded by the
// music player; a location without music logs it and plays location 0's, and without that too
// the music stays as it is.
// Main thread only.

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/Fields.h"
#include "game/foundation/audio/AudioData.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/startup/Singleton.h"

#include <map>
#include <string>
#include <vector>

class AudioAreaPlayer;
class AudioFader;
class AudioPlayer;
class GlobalSaveData;
class MusicPlayer;
class SceneController;

class AudioService final : public engine::Component, public ISingletonObject {
public:
    static constexpr int PoolWarmUp = 20;
    static constexpr AudioKey DefaultSound = AudioKey::Resource_Item_Spend;
    // The location whose music plays where a location has none of its own.
    static constexpr int DefaultMusicLocation = 0;

    AudioRemoteData remoteData;
    // The sound player template the pool clones; without one, players are made in code.
    engine::Ref<engine::SceneObject> soundPlayerTemplate;
    engine::AssetRef<engine::AudioMixer> mixer;
    float soundsFadeDuration = 0.5f;
    std::string musicVolumeKey = "MusicVolume";
    std::string soundsVolumeKey = "SoundsVolume";
    std::string gameSoundsVolumeKey = "GameSoundsVolume";
    // Exposed for the interface sounds; the service itself never drives it.
    std::string interfaceSoundsVolumeKey = "InterfaceSoundsVolume";
    std::vector<engine::AssetRef<::AudioData>> audioData;
    std::vector<LocationMusic> locationsMusic;

    static AudioService* Instance() { return instance.Get(); }

    // Static operations (through Instance; without a service they play nothing, logged once).
    static AudioPlayer* PlaySound(AudioKey audioKey, engine::Transform* soundOwner = nullptr);
    static AudioPlayer* PlayMusic(AudioKey audioKey);
    static AudioPlayer* PlayAudio(AudioKey audioKey, engine::Transform* soundOwner);
    static bool IsSoundsEnabled();
    static bool IsMusicEnabled();
    static void GameSoundsOff();
    static void GameSoundsOn();
    static void PlayAreaSound(AudioKey areaSound, float fadeTime);
    static void StopAreaSound(AudioKey areaSound, float fadeTime);

    void SetMusicVolume(float value) { SetAudioMixerVolume(musicVolumeKey, value); }
    void SetSoundsVolume(float value) { SetAudioMixerVolume(soundsVolumeKey, value); }
    // Writes the linear volume to the parameter as decibels.
    void SetAudioMixerVolume(const std::string& parameter, float value);
    void PlayLocationMusic(int locationKey);
    // The key's data, or null.
    ::AudioData* GetAudioData(AudioKey audioKey) const;
    // A key without data becomes DefaultSound, after the log line.
    void ChangeSoundToDefaultIfSomethingWrong(AudioKey& audioKey) const;

    // The pool: players made so far (warm-up included) and players waiting in it.
    int CreatedPlayers() const { return createdPlayers; }
    std::size_t PooledPlayers() const;
    void ReturnPlayer(AudioPlayer& player);

    MusicPlayer* GetMusicPlayer() const { return musicPlayer.Get(); }
    AudioAreaPlayer* GetAudioAreaPlayer() const { return audioAreaPlayer.Get(); }
    AudioFader* GetFader() const { return fader.Get(); }

    void OnSingletonCreate() override;
    void OnWake() override;
    void OnStart() override;
    void OnDestroyed() override;

    FIELDS_FRIEND(AudioService);

private:
    AudioPlayer* Play(AudioKey audioKey, engine::Transform* soundOwner);
    AudioPlayer& TakePlayer(engine::Transform& owner);
    AudioPlayer& MakePlayer();
    void WarmPool();
    void BuildDictionaries();
    void FadeGameSounds(float targetVolume);
    void StopGameSoundsFade();
    void OnLocationLoadStart(int locationKey);
    void ApplyVolumes();

    static inline engine::Ref<AudioService> instance;

    std::map<AudioKey, engine::AssetRef<::AudioData>> audioDictionary;
    std::map<int, AudioKey> locationsMusicDictionary;
    engine::Ref<AudioFader> fader;
    engine::Ref<MusicPlayer> musicPlayer;
    engine::Ref<AudioAreaPlayer> audioAreaPlayer;
    engine::Ref<GlobalSaveData> globalSaveData;
    engine::Ref<SceneController> sceneController;
    std::vector<engine::ScopedSubscription> subscriptions;
    engine::RoutineHandle gameSoundsFade;

    engine::Ref<engine::SceneObject> poolRoot;
    std::vector<engine::Ref<AudioPlayer>> pool;
    int createdPlayers = 0;
    bool warmed = false;
};
RECORD_FIELDS(AudioService, remoteData, soundPlayerTemplate, mixer, soundsFadeDuration,
              musicVolumeKey, soundsVolumeKey, gameSoundsVolumeKey, interfaceSoundsVolumeKey,
              audioData, locationsMusic);
