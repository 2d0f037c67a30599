#pragma once
// What the game says once per run rather than at every occurrence: "no audio service is
// registered", "resource 7 has no catalogue entry". The first First(key) of a run answers true
// and later ones false, until ResetGameRunState forgets every key at the start of the next run,
// so a second run in the same process says it all again. Keys are free text; give each site its
// own prefix. Main thread only.

#include <string_view>

class RunOnce {
public:
    RunOnce() = delete;

    // True the first time the key is asked this run.
    static bool First(std::string_view key);
    // The key's next First answers true again (a service that was found, then lost).
    static void Forget(std::string_view key);
    // Every key; ResetGameRunState calls it.
    static void ForgetAll();
};
