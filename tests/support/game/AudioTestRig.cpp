/*
 * Builds the sound data, mixer and location music in memory, then starts an audio service over
 * them. The constructor fills public fields that a test may still edit, and Start hands them to
 * the service, so edits belong between the two. Start also sets the remote text and, on request,
 * the save data before the service exists. Decibels and DataOf throw on an unknown name or key, so
 * a mistyped test stops there instead of reading a default.
 */
#include "tests/support/game/AudioTestRig.h"

#include "game/foundation/audio/AudioMusic.h"
#include "game/foundation/remote/RemoteSettings.h"
#include "game/foundation/startup/Singleton.h"
#include "sdk/SdkSettings.h"
#include "sdk/ZellKitGameConfig.h"

#include <stdexcept>

namespace audio_tests {

AudioTestRig::AudioTestRig() {
    mixer = std::make_shared<engine::AudioMixer>();
    mixer->name = "Main";
    for (const char* parameter :
         {"MusicVolume", "SoundsVolume", "GameSoundsVolume", "InterfaceSoundsVolume"}) {
        mixer->ExposeParameter(parameter, 0.0f);
    }
    musicGroup = std::make_shared<engine::AudioMixerGroup>("Music");
    gameGroup = std::make_shared<engine::AudioMixerGroup>("GameSounds");
    mixer->groups = {musicGroup, gameGroup};

    Add(AudioKey::Resource_Item_Spend, 0.5f, false, 1.0f);
    // Add returns the entry it has just stored in the list, so changes made through the returned
    // reference reach the rig's data.
    auto footstep = Add(AudioKey::Footstep_01, 1.2f, false, 0.7f);
    footstep->soundSpace = SoundType::Stereo;
    footstep->maxSoundDistance = 30.0f;
    Add(AudioKey::Npc_Text_01, 0.0f, false, 1.0f)->audioClip = nullptr;
    Add(AudioKey::Music_Slum, 60.0f, true, 0.4f)->audioMixerGroup = musicGroup;
    Add(AudioKey::Music_Beach, 80.0f, true, 0.6f)->audioMixerGroup = musicGroup;
    Add(AudioKey::Ambient_Sea_Beach, 20.0f, true, 0.8f);
    Add(AudioKey::Boat_Riding_Loop, 5.0f, true, 0.5f);
    locationsMusic = {
        {AudioKey::Music_Slum, 0}, {AudioKey::Music_Slum, 2}, {AudioKey::Music_Beach, 3}};
}

// Keys are not checked for duplicates: a second entry for a key is appended, and DataOf keeps
// finding the first.
engine::AssetRef<AudioData> AudioTestRig::Add(AudioKey key, float clipLength, bool loop,
                                              float volume) {
    auto entry = std::make_shared<AudioData>();
    entry->audioKey = key;
    entry->audioClip = std::make_shared<engine::AudioClip>(EnumName(key), clipLength);
    entry->audioMixerGroup = gameGroup;
    entry->loop = loop;
    entry->volume = volume;
    data.push_back(entry);
    return entry;
}

AudioData& AudioTestRig::DataOf(AudioKey key) {
    for (const auto& entry : data) {
        // The list is public, so a test may put a null entry in it; the search passes over it.
        if (entry && entry->audioKey == key) {
            return *entry;
        }
    }
    throw std::runtime_error("no test data for " + EnumName(key));
}

AudioService& AudioTestRig::Start(const std::string& remoteText, bool withSaveData) {
    RemoteSettings::ForgetReports();
    sdk::SdkSettings settings;
    settings.remoteSettings = ZellKitGameConfig{};
    settings.remoteSettings->AudioData = remoteText;
    sdk::Configure(settings);

    // Without save data the pointer stays null after a first Start, so Save() must not be called
    // then.
    if (withSaveData) {
        save = &engine::SceneObject::Create("GlobalSaveData").Add<GlobalSaveData>();
        Singleton::AddSingleton(*save);
    }
    engine::SceneObject& object = engine::SceneObject::Create("AudioService");
    object.Add<AudioFader>();
    object.Add<MusicPlayer>();
    object.Add<AudioAreaPlayer>();
    service = &object.Add<AudioService>();
    service->mixer = mixer;
    service->audioData = data;
    service->locationsMusic = locationsMusic;
    Singleton::AddSingleton(*service);
    return *service;
}

float AudioTestRig::Decibels(const std::string& parameter) const {
    float value = 0.0f;
    if (!mixer->GetFloat(parameter, value)) {
        throw std::runtime_error("the test mixer has no " + parameter);
    }
    return value;
}

} // namespace audio_tests
