/*
 * Looks up a mixer's exposed parameters and groups by walking the asset's own lists, so the first
 * entry wins when a name is repeated. Setting and reading go through the same lookup and the same
 * once-per-name error report. A set stores the value before it raises the event, so a handler that
 * reads the parameter back gets the new one.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Log.h"

namespace engine {

// The pointer leads into the vector, so it holds only until an entry is added to it.
AudioMixerParameter* AudioMixer::Find(const std::string& parameter) {
    for (AudioMixerParameter& entry : parameters) {
        if (entry.name == parameter) {
            return &entry;
        }
    }
    return nullptr;
}

bool AudioMixer::HasParameter(const std::string& parameter) const {
    for (const AudioMixerParameter& entry : parameters) {
        if (entry.name == parameter) {
            return true;
        }
    }
    return false;
}

void AudioMixer::ReportUnknown(const std::string& parameter, const char* operation) {
    // The insert succeeds only for a name not yet in the set, so a failed set and a later failed
    // read of one name give one line between them.
    if (reported.insert(parameter).second) {
        Log::Error("audio mixer '{}': {} of '{}', which the mixer does not expose; ignored", name,
                   operation, parameter);
    }
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    AudioMixerParameter* entry = Find(parameter);
    if (entry == nullptr) {
        ReportUnknown(parameter, "set");
        return false;
    }
    entry->value = decibels;
    FloatChanged.Raise(parameter, decibels);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) {
    AudioMixerParameter* entry = Find(parameter);
    if (entry == nullptr) {
        ReportUnknown(parameter, "read");
        return false;
    }
    decibels = entry->value;
    return true;
}

void AudioMixer::ExposeParameter(const std::string& parameter, float decibels) {
    if (Find(parameter) == nullptr) {
        parameters.push_back({parameter, decibels});
    }
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& groupName) const {
    for (const AssetRef<AudioMixerGroup>& group : groups) {
        if (group && group->name == groupName) {
            return group.get();
        }
    }
    return nullptr;
}

} // namespace engine
