#pragma once
// Registration of the audio stand-ins under the names content files use.

namespace engine {

// Components AudioSource and AudioListener; assets AudioClip, AudioMixer and AudioMixerGroup.
// Safe to call more than once.
void RegisterAudioTypes();

} // namespace engine
