#pragma once
// AudioMixer: the mixer as a data asset, with its output groups and its exposed float parameters
// (volumes in decibels):
//   { "type": "AudioMixer", "fields": { "name": "Main",
//     "groups": [ { "asset": "data/audio/Music.group.asset.json" } ],
//     "parameters": [ { "name": "MusicVolume", "value": 0 } ] } }
//
// - Only exposed parameters can be set or read. SetFloat/GetFloat of a name the mixer does not
//   expose change nothing, return false and write one error line (each name once per mixer, so a
//   fade over a misspelt name does not flood the log).
// - Every accepted SetFloat raises FloatChanged(name, value), also when the value is unchanged:
//   tests and the runner follow fades through it.
// - The mixer is shared state: every source that names one of its groups hears it. Nothing is
//   heard headless; the values are kept so that game code and tests can read what would be.
// Main thread only.

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

struct AudioMixerParameter {
    std::string name;
    float value = 0.0f; // decibels
};
RECORD_FIELDS(AudioMixerParameter, name, value);

class AudioMixer final : public DataAsset {
public:
    // The quietest level the game writes: a linear volume of 0.0001.
    static constexpr float SilenceDecibels = -80.0f;

    std::string name;
    std::vector<AssetRef<AudioMixerGroup>> groups;
    std::vector<AudioMixerParameter> parameters;

    bool SetFloat(const std::string& parameter, float decibels);
    // Writes the value into `decibels` and returns true; false (and `decibels` untouched) for a
    // name the mixer does not expose.
    bool GetFloat(const std::string& parameter, float& decibels);
    bool HasParameter(const std::string& parameter) const;
    // Exposes a parameter made in code (tests, tools); an existing one keeps its value.
    void ExposeParameter(const std::string& parameter, float decibels = 0.0f);
    // The group of that name, or null.
    AudioMixerGroup* FindGroup(const std::string& groupName) const;

    Event<const std::string&, float> FloatChanged;

private:
    AudioMixerParameter* Find(const std::string& parameter);
    void ReportUnknown(const std::string& parameter, const char* operation);

    std::set<std::string> reported;
};
RECORD_FIELDS(AudioMixer, name, groups, parameters);

} // namespace engine
