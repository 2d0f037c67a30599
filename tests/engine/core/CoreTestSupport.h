#pragma once
// Shared fixtures for the engine core tests: a component that writes its callbacks into a journal,
// and a scene source that builds scenes from code instead of files.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

using Journal = std::vector<std::string>;

// Writes "<label>:<callback>" for each lifecycle callback it receives.
class Recorder : public Component {
public:
    Recorder() = default;
    Recorder(Journal* j, std::string l) : journal(j), label(std::move(l)) {}

    Journal* journal = nullptr;
    std::string label;
    int updates = 0;

    void OnWake() override { Note("wake"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override {
        ++updates;
        if (noteUpdates) {
            Note("update");
        }
    }
    void OnAfterUpdate() override {
        if (noteUpdates) {
            Note("after");
        }
    }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }

    bool noteUpdates = false;

private:
    void Note(const char* what) {
        if (journal != nullptr) {
            journal->push_back(label + ":" + what);
        }
    }
};
RECORD_FIELDS(Recorder, label);

// The journal is set at construction, so a wake inside Add is recorded too.
inline Recorder& AddRecorder(SceneObject& o, Journal& journal, std::string label) {
    return o.Add<Recorder>(&journal, std::move(label));
}

// Builds each scene with a function of its own.
class CodeSceneSource final : public SceneSource {
public:
    using Builder = std::function<std::vector<SceneObject*>()>;

    void Add(int index, std::string name, Builder builder) {
        scenes.push_back({index, name, "code/" + name});
        builders[name] = std::move(builder);
    }
    std::vector<BuildScene> BuildScenes() override { return scenes; }
    std::vector<SceneObject*> Build(const BuildScene& scene) override {
        ++builds;
        return builders.at(scene.name)();
    }

    int builds = 0;

private:
    std::vector<BuildScene> scenes;
    std::map<std::string, Builder> builders;
};

// A detached object carrying a recorder whose journal is set before anything can wake.
inline SceneObject& DetachedWithRecorder(Journal& journal, std::string label,
                                         Transform* parent = nullptr) {
    SceneObject& o = World::Current().CreateDetached(label, parent);
    AddRecorder(o, journal, label);
    return o;
}

constexpr double Frame = 1.0 / 60.0;

} // namespace engine::testing
