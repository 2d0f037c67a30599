#pragma once
// AudioClip: a sound file as a data asset. Nothing is decoded headless; the clip keeps its name
// and its length in seconds, which is all that sources and the game read of it:
//   { "type": "AudioClip", "fields": { "name": "music_slum", "length": 95.5 } }
//
// AudioMixerGroup: one output group of a mixer (music, game sounds, interface sounds), a data
// asset of its own so that sources and sound data can name it:
//   { "type": "AudioMixerGroup", "fields": { "name": "Music" } }

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"

#include <string>

namespace engine {

class AudioClip final : public DataAsset {
public:
    AudioClip() = default;
    AudioClip(std::string clipName, float seconds) : name(std::move(clipName)), length(seconds) {}

    std::string name;
    // Seconds at pitch 1; never negative once read (a negative length reads as 0).
    float length = 0.0f;

    float Length() const { return length > 0.0f ? length : 0.0f; }
};
RECORD_FIELDS(AudioClip, name, length);

class AudioMixerGroup final : public DataAsset {
public:
    AudioMixerGroup() = default;
    explicit AudioMixerGroup(std::string groupName) : name(std::move(groupName)) {}

    std::string name;
};
RECORD_FIELDS(AudioMixerGroup, name);

} // namespace engine
