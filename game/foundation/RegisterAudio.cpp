// Registration of the audio content types.

#include "game/foundation/RegisterAudio.h"

#include "engine/audio/AudioTypes.h"
#include "engine/content/RegisterContent.h"
#include "game/foundation/AudioMusic.h"
#include "game/foundation/AudioPlayer.h"
#include "game/foundation/AudioService.h"
#include "game/foundation/AudioTriggers.h"
#include "game/foundation/PlayerTrigger.h"

// The strings are the type names by which content files refer to these classes, so renaming one
// means changing the content too. AudioData is registered as an asset; the rest are components.
void RegisterAudioTypes() {
    // The engine:: qualifier matters: without it the name would resolve to this function, which
    // would call itself without end.
    engine::RegisterAudioTypes();
    engine::RegisterContentAsset<AudioData>("AudioData");
    engine::RegisterContentComponent<AudioPlayer>("AudioPlayer");
    engine::RegisterContentComponent<AudioService>("AudioService");
    engine::RegisterContentComponent<AudioFader>("AudioFader");
    engine::RegisterContentComponent<MusicPlayer>("MusicPlayer");
    engine::RegisterContentComponent<AudioAreaPlayer>("AudioAreaPlayer");
    engine::RegisterContentComponent<AudioAreaTrigger>("AudioAreaTrigger");
    engine::RegisterContentComponent<AudioTrigger>("AudioTrigger");
    engine::RegisterContentComponent<AudioListenerRotator>("AudioListenerRotator");
    engine::RegisterContentComponent<PlayerTrigger>("PlayerTrigger");
}
