#pragma once
// AudioPlayer: the pooled sound player. The audio service takes one from its pool for each sound,
// hangs it under the sound's owner, sets its source up from the key's data and plays it.
//
// - A one-shot player returns itself to the pool when its clip has ended: a wait of the clip's
//   length + 0.1 s of game time (0.1 s without a clip) on the shared routine host, so that it
//   outlives the routines of whoever asked. A looping player stays until its owner returns it.
// - Returning a player to the pool (Despawn, by anyone) disables it, which stops its source, its
//   end wait and any fade still running on it: a player taken again for another sound is never
//   touched by a fade of the one before.
// - A player placed in a scene by hand (manualSetup) sets itself up from its own data and plays
//   each time it is enabled.
// - Keepers (the music player, the area sound player, the owner of a loop) hold an
//   AudioPlayerHandle, never a plain Ref: a pooled player is not destroyed when it goes back, so
//   a Ref would still point at it when the pool hands it to another sound, and the keeper would
//   fade or return that sound. The handle names one use of the player and reads as null once
//   that use is over.

#include "engine/audio/AudioSource.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/foundation/audio/AudioData.h"

#include <cstdint>

class AudioService;

class AudioPlayer final : public engine::Component {
public:
    // The engine's source on the same object (found or added when the player wakes).
    engine::Ref<engine::AudioSource> audioSource;
    bool manualSetup = false;
    engine::AssetRef<::AudioData> audioData;

    // The data it plays, or null.
    ::AudioData* AudioData() const { return audioData.get(); }
    engine::AudioSource* Source() const { return audioSource.Get(); }
    float Volume() const;
    void SetVolume(float value);

    // Copies clip, group, volume, loop, priority, spatial blend, distances, spread and roll-off
    // from the data to the source. Without data (or source) it logs once and leaves the source.
    void Setup();
    void Setup(engine::AssetRef<::AudioData> data);
    void Play();
    // Back to the pool at once (or only disabled, when no service holds a pool).
    void Despawn();

    // In the pool, waiting to be taken.
    bool IsPooled() const { return pooled; }
    // Counts the uses: raised each time the pool hands the player out, and when it is despawned
    // without a pool to go back to.
    std::uint64_t Generation() const { return generation; }
    // Remembers a fade running on `host`, stopping the one before; disabling stops it.
    void TrackFade(engine::Component& host, engine::RoutineHandle handle);
    void StopFade();

    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;

    FIELDS_FRIEND(AudioPlayer);

private:
    friend class AudioService;
    friend class AudioFader;
    static engine::Routine EndWait(engine::Ref<AudioPlayer> player, double seconds);
    engine::AudioSource& EnsureSource();

    engine::RoutineHandle endWait;
    engine::Ref<engine::Component> fadeHost;
    engine::RoutineHandle fadeRoutine;
    bool pooled = false;
    std::uint64_t generation = 0;
};
RECORD_FIELDS(AudioPlayer, audioSource, manualSetup, audioData);

// One use of a sound player: the player while that use lasts, null once the player is destroyed,
// back in the pool, or handed out again for another sound.
class AudioPlayerHandle {
public:
    AudioPlayerHandle() = default;
    // The player's current use (null stays null).
    explicit AudioPlayerHandle(AudioPlayer* player);

    AudioPlayer* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    // Throws engine::MissingObjectError once the use is over.
    AudioPlayer* operator->() const;
    void Reset() { *this = AudioPlayerHandle(); }
    // The same use of the same player.
    bool operator==(const AudioPlayerHandle& other) const = default;

private:
    engine::Ref<AudioPlayer> player;
    std::uint64_t generation = 0;
};
