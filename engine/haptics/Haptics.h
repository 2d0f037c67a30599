#pragma once
// Haptics: the device's vibration impulses. Nothing is felt headless: every impulse played is
// kept in a list with the game time it was played at, and written to the debug log, so that tests
// and the runner can see what a player would have felt.
//
// - Impulses play only while haptics are enabled (the default); the settings screen switches
//   them. An impulse played while disabled leaves no trace.
// - The list is process-wide; Clear() empties it (tests do between cases).
// Main thread only.

#include <string_view>
#include <vector>

namespace engine {

enum class HapticImpulse { Light, Medium, Heavy, Success, Failure };

struct PlayedHaptic {
    HapticImpulse impulse = HapticImpulse::Light;
    // Scaled game time of the running engine when played; 0 without an engine.
    double time = 0.0;
};

class Haptics {
public:
    static void Play(HapticImpulse impulse);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    static const std::vector<PlayedHaptic>& Played();
    static void Clear();

    static std::string_view NameOf(HapticImpulse impulse);
};

} // namespace engine
