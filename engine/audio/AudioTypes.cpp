/*
 * Ties the audio component and asset classes to the type names used in content files; a name
 * changed here no longer matches files already written.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/RegisterContent.h"

namespace engine {

void RegisterAudioTypes() {
    RegisterContentComponent<AudioSource>("AudioSource");
    RegisterContentComponent<AudioListener>("AudioListener");
    RegisterContentAsset<AudioClip>("AudioClip");
    RegisterContentAsset<AudioMixerGroup>("AudioMixerGroup");
    RegisterContentAsset<AudioMixer>("AudioMixer");
}

} // namespace engine
