// Registration of the audio content types.

#include "game/foundation/audio/RegisterAudio.h"

#include "engine/audio/AudioTypes.h"
#include "engine/content/RegisterContent.h"
#include "game/foundation/audio/AudioMusic.h"
#include "game/foundation/audio/AudioPlayer.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/audio/AudioTriggers.h"
#include "game/player/hero/PlayerTrigger.h"

// Each string is the name handed to the content system for a type or method. It is passed
// separately from the C++ identifier, so renaming a class here does not by itself change the name
// content uses.
void RegisterAudioTypes() {
    // The engine:: qualifier matters: without it this call would name the function itself and
    // recurse without end.
    engine::RegisterAudioTypes();
    engine::RegisterContentAsset<AudioData>("AudioData");
    engine::RegisterContentComponent<AudioPlayer>("AudioPlayer");
    engine::RegisterContentComponent<AudioService>("AudioService");
    engine::RegisterContentComponent<AudioFader>("AudioFader");
    engine::RegisterContentComponent<MusicPlayer>("MusicPlayer");
    engine::RegisterContentComponent<AudioAreaPlayer>("AudioAreaPlayer");
    engine::RegisterContentComponent<AudioAreaTrigger>("AudioAreaTrigger");
    engine::RegisterContentComponent<AudioTrigger>("AudioTrigger");
    // The three AudioTrigger methods are registered by name as well as the component, so they must
    // stay public; PlayOnAreaSound is the one that takes a bool.
    engine::RegisterContentOperation<AudioTrigger>("PlayOnEnterSound",
                                                   &AudioTrigger::PlayOnEnterSound);
    engine::RegisterContentOperation<AudioTrigger>("PlayOnExitSound",
                                                   &AudioTrigger::PlayOnExitSound);
    engine::RegisterContentOperation<AudioTrigger>("PlayOnAreaSound",
                                                   &AudioTrigger::PlayOnAreaSound);
    engine::RegisterContentComponent<AudioListenerRotator>("AudioListenerRotator");
    engine::RegisterContentComponent<PlayerTrigger>("PlayerTrigger");
}
