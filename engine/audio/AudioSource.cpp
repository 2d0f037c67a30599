/*
 * Works out whether a source is playing from timestamps instead of a per-frame update. Play marks
 * a start time, Pause and UnPause gather the time held, and IsPlaying compares the time played
 * with the clip's length at the moment it is asked. Play also copies the source's settings into a
 * record for the play log, whose process-wide list is kept at the end.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <deque>

namespace engine {

double AudioSource::Now() const {
    return Engine::IsRunning() ? Engine::Get().GetClock().Time() : 0.0;
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("audio source on '{}' has no clip; nothing plays", Object().Name());
        // Ends a play that was under way with an earlier clip; playCount stays as it was.
        Stop();
        return;
    }
    started = true;
    paused = false;
    startTime = Now();
    pausedTotal = 0.0;
    ++playCount;

    PlayedSound played;
    played.clip = clip->name;
    played.object = Object().Name();
    played.objectId = Object().InstanceId();
    played.position = GetTransform().WorldPosition();
    played.time = startTime;
    played.volume = volume;
    played.pitch = pitch;
    played.loop = loop;
    played.group = outputAudioMixerGroup ? outputAudioMixerGroup->name : std::string();
    AudioLog::Record(played);
}

void AudioSource::Stop() {
    started = false;
    paused = false;
    pausedTotal = 0.0;
}

void AudioSource::Pause() {
    if (started && !paused) {
        paused = true;
        pausedAt = Now();
    }
}

void AudioSource::UnPause() {
    if (started && paused) {
        paused = false;
        pausedTotal += Now() - pausedAt;
    }
}

// Started at 10, paused at 12 and resumed at 15, pausedTotal is 3, so at 16 the result is 16 - 10
// - 3 = 3. While paused the end point is pausedAt, which holds the result at 2.
double AudioSource::ElapsedGameSeconds() const {
    double until = paused ? pausedAt : Now();
    return until - startTime - pausedTotal;
}

double AudioSource::PlayedSeconds() const {
    if (!started) {
        return 0.0;
    }
    // The present pitch is applied to the whole elapsed time, by its size: 2 game seconds at -1.5
    // give 3 seconds of clip. For a looping source the figure runs on past the clip's length.
    return ElapsedGameSeconds() * std::abs(pitch);
}

bool AudioSource::IsPlaying() const {
    if (!started || paused || !clip) {
        return false;
    }
    if (loop || pitch == 0.0f) {
        return true;
    }
    // Nothing resets `started` when a clip runs out; this comparison alone ends the play. A clip
    // of length 0 is over at once, since 0 < 0 is false.
    return PlayedSeconds() < static_cast<double>(clip->Length());
}

void AudioSource::OnWake() {
    if (playOnWake) {
        Play();
    }
}

void AudioSource::OnDisabled() {
    Stop();
}

// The play log.
namespace {

std::deque<PlayedSound>& Entries() {
    static std::deque<PlayedSound> entries;
    return entries;
}

} // namespace

void AudioLog::Record(const PlayedSound& played) {
    std::deque<PlayedSound>& entries = Entries();
    // Dropping the oldest entry before the new one goes in keeps the size from ever passing
    // MaxKept.
    if (entries.size() >= MaxKept) {
        entries.pop_front();
    }
    entries.push_back(played);
    Log::Info("audio: play '{}' on '{}' at ({:.2f}, {:.2f}, {:.2f}), {:.3f} s, volume {:.2f}, "
              "group {}, pitch {:.2f}{}",
              played.clip, played.object, played.position.x, played.position.y, played.position.z,
              played.time, played.volume, played.group.empty() ? "none" : played.group,
              played.pitch, played.loop ? ", loop" : "");
}

// This is the live list, not a copy: a reference kept by the caller changes with later plays and
// with Clear.
const std::deque<PlayedSound>& AudioLog::Played() {
    return Entries();
}

std::vector<PlayedSound> AudioLog::PlayedClip(std::string_view clip) {
    std::vector<PlayedSound> out;
    for (const PlayedSound& played : Entries()) {
        if (played.clip == clip) {
            out.push_back(played);
        }
    }
    return out;
}

std::size_t AudioLog::Count(std::string_view clip) {
    std::size_t count = 0;
    for (const PlayedSound& played : Entries()) {
        count += played.clip == clip ? 1 : 0;
    }
    return count;
}

void AudioLog::Clear() {
    Entries().clear();
}

} // namespace engine
