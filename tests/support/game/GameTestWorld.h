#pragma once
// A small world for game tests: an engine, the SDK stand-in reset to its defaults, and a real
// preference store in a temporary folder, made current for the game code.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "sdk/SdkSettings.h"
#include "sdk/ZellKit.h"
#include "tests/support/TempFolder.h"

#include <memory>

namespace game_tests {

class GameTestWorld {
public:
    GameTestWorld() {
        sdk::Reset();
        OpenStore();
        engine = std::make_unique<engine::Engine>(1);
    }
    ~GameTestWorld() {
        engine.reset();
        engine::PreferenceStore::SetCurrent(nullptr);
        store.reset();
        sdk::Reset();
    }
    GameTestWorld(const GameTestWorld&) = delete;
    GameTestWorld& operator=(const GameTestWorld&) = delete;

    engine::Engine& Engine() { return *engine; }
    engine::PreferenceStore& Store() { return *store; }
    const test_support::TempFolder& Folder() const { return folder; }

    void StepFrames(int frames, double frameSeconds = 1.0 / 60.0) {
        engine->StepFrames(frames, frameSeconds);
    }
    // Steps whole frames until at least `seconds` of game time have passed.
    void StepSeconds(double seconds, double frameSeconds = 1.0 / 60.0) {
        double end = engine->GetClock().Time() + seconds - 1e-9;
        while (engine->GetClock().Time() < end) {
            engine->Step(frameSeconds);
        }
    }
    // Closes the store (flushing it, as a normal quit does) and opens it again from the file.
    void ReopenStore() {
        engine::PreferenceStore::SetCurrent(nullptr);
        store.reset();
        OpenStore();
    }

private:
    void OpenStore() {
        store = engine::PreferenceStore::Open(folder.Path());
        engine::PreferenceStore::SetCurrent(store.get());
    }

    test_support::TempFolder folder;
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<engine::Engine> engine;
};

} // namespace game_tests
