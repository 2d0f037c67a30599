#include "app/DemoComponents.h"

#include "app/Runner.h"
#include "engine/content/RegisterContent.h"
#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace drifters {

using engine::Log;

void DemoLifecycleProbe::OnWake() {
    Log::Info("{}: wake", label);
}
void DemoLifecycleProbe::OnEnabled() {
    Log::Info("{}: enabled", label);
}
void DemoLifecycleProbe::OnStart() {
    Log::Info("{}: start (frame {})", label, engine::GameClock().FrameCount());
}
void DemoLifecycleProbe::OnDisabled() {
    Log::Info("{}: disabled", label);
}
void DemoLifecycleProbe::OnDestroyed() {
    Log::Info("{}: destroyed", label);
}

void DemoSpinner::OnUpdate() {
    engine::Transform& t = GetTransform();
    glm::vec3 euler = t.LocalEuler();
    euler.y += degreesPerSecond * engine::GameClock().DeltaTime();
    t.SetLocalEuler(euler);
}

void DemoSpawner::OnStart() {
    if (!prefab) {
        Log::Warning("{}: no prefab to spawn", Name());
        return;
    }
    StartRoutine(SpawnLoop());
}

engine::Routine DemoSpawner::SpawnLoop() {
    while (spawned < maxSpawns) {
        co_await engine::WaitSeconds{interval};
        engine::SceneObject* source = prefab.Get();
        if (source == nullptr) {
            co_return;
        }
        glm::vec3 at =
            GetTransform().WorldPosition() + engine::GameRandom().InsideUnitSphere() * 2.0f;
        engine::SceneObject& copy =
            engine::Clone(*source, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
        ++spawned;
        copy.SetName(source->Name() + " " + std::to_string(spawned));
        Log::Info("{}: spawned '{}'", Name(), copy.Name());
        engine::Destroy(copy, lifetime);
    }
}

void DemoSceneLoader::OnStart() {
    if (!sceneName.empty()) {
        StartRoutine(LoadRoutine());
    }
}

engine::Routine DemoSceneLoader::LoadRoutine() {
    co_await engine::WaitSeconds{delay};
    auto& scenes = engine::Engine::Get().Scenes();
    auto operation = scenes.LoadAsync(sceneName, engine::LoadMode::Additive);
    operation->SetAllowActivation(false);
    co_await engine::WaitUntil{[operation] {
        return operation->Progress() >= 0.9f || operation->IsDone();
    }};
    co_await engine::WaitRealSeconds{holdSeconds};
    operation->SetAllowActivation(true);
    co_await operation;
    if (operation->Failed() || operation->GetScene() == nullptr) {
        Log::Error("{}: scene '{}' did not load", Name(), sceneName);
        co_return;
    }
    scenes.SetActiveScene(*operation->GetScene());
    Log::Info("{}: scene '{}' loaded and active", Name(), sceneName);
}

void RegisterDemoTypes() {
    engine::RegisterContentComponent<DemoLifecycleProbe>("DemoLifecycleProbe");
    engine::RegisterContentComponent<DemoSpinner>("DemoSpinner");
    engine::RegisterContentComponent<DemoSpawner>("DemoSpawner");
    engine::RegisterContentComponent<DemoSceneLoader>("DemoSceneLoader");
}

} // namespace drifters
