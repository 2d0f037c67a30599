#pragma once
// AudioLog: what would have been heard. Every AudioSource::Play that starts a clip is kept in a
// process-wide list, in play order, and written to the debug log as one info line:
//   audio: play 'music_slum' on 'Sound Player' at (0.00, 0.00, 0.00), 1.250 s, volume 0.40,
//   group Music, pitch 1.00, loop
// Tests and the runner read the list; Clear() empties it (tests do between cases). The list keeps
// at most MaxKept entries, dropping the oldest, so that a long run does not grow without bound.
// Main thread only.

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PlayedSound {
    std::string clip;
    std::string object; // the source's object name
    std::int64_t objectId = 0;
    glm::vec3 position{0.0f}; // world position of the source when it started
    double time = 0.0;        // scaled game time when it started
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    std::string group; // the output group's name, "" for none
};

class AudioLog {
public:
    static constexpr std::size_t MaxKept = 10000;

    static void Record(const PlayedSound& played);
    static const std::deque<PlayedSound>& Played();
    // The plays of one clip, in order.
    static std::vector<PlayedSound> PlayedClip(std::string_view clip);
    static std::size_t Count(std::string_view clip);
    static void Clear();
};

} // namespace engine
