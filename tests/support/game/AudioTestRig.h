#pragma once
// The audio service as the main scene holds it, made in code for the audio tests: GlobalSaveData
// registered first, then the service (with its fader, music player and area player) on its own
// object, a mixer exposing the four volume parameters and a small sound data set:
//   Resource_Item_Spend  0.5 s clip, the default sound
//   Footstep_01          1.2 s clip, positional (Stereo)
//   Npc_Text_01          data without a clip
//   Music_Slum / Music_Beach   looping, volumes 0.4 and 0.6, group "Music"
//   Ambient_Sea_Beach / Boat_Riding_Loop   looping, volumes 0.8 and 0.5
// Location music: 0 and 2 Slum, 3 Beach. Tests may change `data` and `locationsMusic` before
// Start. Works in any running engine with a current preference store (GameTestWorld,
// LocationTestWorld).

#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/audio/AudioData.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/save/GlobalSaveData.h"

#include <memory>
#include <string>
#include <vector>

namespace audio_tests {

class AudioTestRig {
public:
    AudioTestRig();

    std::vector<engine::AssetRef<AudioData>> data;
    std::vector<LocationMusic> locationsMusic;
    std::shared_ptr<engine::AudioMixer> mixer;
    std::shared_ptr<engine::AudioMixerGroup> musicGroup;
    std::shared_ptr<engine::AudioMixerGroup> gameGroup;

    // Registers GlobalSaveData (unless `withSaveData` is false) and the service, with the remote
    // text "AudioData" set to `remoteText` first.
    AudioService& Start(const std::string& remoteText = "", bool withSaveData = true);

    AudioService& Service() { return *service; }
    GlobalSaveData& Save() { return *save; }
    // The parameter's decibels now.
    float Decibels(const std::string& parameter) const;
    AudioData& DataOf(AudioKey key);
    // Adds data for the key (in the game-sounds group; its clip is named after the key).
    engine::AssetRef<AudioData> Add(AudioKey key, float clipLength, bool loop, float volume);

private:
    AudioService* service = nullptr;
    GlobalSaveData* save = nullptr;
};

} // namespace audio_tests
