#pragma once
// Process-wide facts about the running application that game code reads and the runner sets: the
// version text, and the run-on-load hooks that start before any scene loads (the publisher SDK's
// start-up is one).

#include <functional>
#include <string>
#include <vector>

namespace engine {

class AppInfo {
public:
    static const std::string& Version() { return VersionText(); }
    static void SetVersion(std::string version) { VersionText() = std::move(version); }

    // Hooks run in the order they were added, once per RunLoadHooks call; the runner calls it
    // after the engine exists and before build scene 0 loads.
    static void AddLoadHook(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }
    static void RunLoadHooks() {
        auto hooks = Hooks();
        for (auto& hook : hooks) {
            hook();
        }
    }
    static void ClearLoadHooks() { Hooks().clear(); }

private:
    static std::string& VersionText() {
        static std::string version = "0.0.0";
        return version;
    }
    static std::vector<std::function<void()>>& Hooks() {
        static std::vector<std::function<void()>> hooks;
        return hooks;
    }
};

} // namespace engine
