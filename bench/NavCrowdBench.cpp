// Crowd updates on the bundled demo location's navigation mesh.
//
// The location (content/scenes/Location_Slums.scene.json) is loaded through the content folder
// with every type the runner registers, so its mesh is the one a run builds (its tiles are not
// opened or closed here: no location controller starts without the main scene, so the whole
// location is walkable). Agents stand on random mesh points and walk to random targets; an agent
// that arrived gets a new target in the same frame. One iteration is one crowd update (the
// navigation's frame: obstacle sync, the crowd step, the write-back to transforms).
//
// Ratios (within one run):
//   BM_CrowdUpdate/400 per agent vs BM_CrowdUpdate/100 per agent: at most 1.25.
//   BM_CrowdRepathStorm/100 vs BM_CrowdUpdate/100: a frame in which every agent gets a new
//   destination at most three times a steady frame (path queries are time-sliced).
// The counter "agent" is the time per agent of a frame.

#include "app/Runner.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavSystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr float Frame = 1.0f / 60.0f;
// Ten seconds of walking before the clock starts: long enough for the crowd's traffic (and its
// jams in the location's middle tile, which every crossing passes) to settle.
constexpr int WarmUpFrames = 600;

struct DemoLocation {
    engine::Engine engine{7};
    std::shared_ptr<engine::ContentFolder> content;
    std::vector<glm::vec3> spots; // points on the mesh
    std::mt19937 random{12345};

    DemoLocation() {
        drifters::RegisterAllTypes();
        content = std::make_shared<engine::ContentFolder>(DRIFTERS_SOURCE_DIR "/content");
        engine::ContentFolder::SetCurrent(content.get());
        engine.Scenes().SetSource(content);
        engine.Scenes().Load("Location_Slums");
        engine.StepFrames(2, Frame);
        // Random points over the location's 60 x 40 m, kept where the mesh is.
        std::uniform_real_distribution<float> x(-30.0f, 30.0f);
        std::uniform_real_distribution<float> z(-10.0f, 30.0f);
        for (int tries = 0; tries < 20000 && spots.size() < 2048; ++tries) {
            engine::NavMeshHit hit;
            if (engine::NavMesh::SamplePosition({x(random), 0.0f, z(random)}, 0.5f, hit)) {
                spots.push_back(hit.position);
            }
        }
    }

    glm::vec3 Spot() {
        return spots[std::uniform_int_distribution<std::size_t>(0, spots.size() - 1)(random)];
    }
    // Every crowd starts from the same draw, whatever ran before it.
    void Reseed(int count) { random.seed(static_cast<std::mt19937::result_type>(count)); }
};

// Never freed: destroying an engine during static teardown could reach statics already gone.
DemoLocation& Demo() {
    static DemoLocation* demo = new DemoLocation();
    return *demo;
}

class Crowd {
public:
    Crowd(DemoLocation& location, int count) : demo(location) {
        demo.Reseed(count);
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& object = engine::SceneObject::Create("Walker");
            object.GetTransform().SetWorldPosition(demo.Spot());
            engine::NavMeshAgent& agent = object.Add<engine::NavMeshAgent>();
            agent.avoidancePriority = i % 100;
            agents.push_back(&agent);
        }
        for (engine::NavMeshAgent* agent : agents) {
            agent->SetDestination(demo.Spot());
        }
        for (int i = 0; i < WarmUpFrames; ++i) {
            Step();
        }
    }
    ~Crowd() {
        for (engine::NavMeshAgent* agent : agents) {
            engine::Destroy(agent->Object());
        }
        demo.engine.Step(Frame);
    }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    bool AllOnMesh() const {
        for (engine::NavMeshAgent* agent : agents) {
            if (!agent->IsOnNavMesh()) {
                return false;
            }
        }
        return true;
    }
    void Step() {
        engine::nav_detail::NavSystem::Current().Update(Frame);
        for (engine::NavMeshAgent* agent : agents) {
            if (!agent->HasPath() && !agent->PathPending()) {
                agent->SetDestination(demo.Spot());
            }
        }
    }
    void Storm() {
        for (engine::NavMeshAgent* agent : agents) {
            agent->SetDestination(demo.Spot());
        }
        engine::nav_detail::NavSystem::Current().Update(Frame);
    }

private:
    DemoLocation& demo;
    std::vector<engine::NavMeshAgent*> agents;
};

bool Ready(benchmark::State& state, DemoLocation& demo) {
    if (!engine::NavMesh::IsReady() || demo.spots.size() < 100) {
        state.SkipWithError("the demo location built no navigation mesh");
        return false;
    }
    return true;
}

void PerAgent(benchmark::State& state) {
    state.counters["agent"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_CrowdUpdate(benchmark::State& state) {
    DemoLocation& demo = Demo();
    if (!Ready(state, demo)) {
        return;
    }
    Crowd crowd(demo, static_cast<int>(state.range(0)));
    if (!crowd.AllOnMesh()) {
        state.SkipWithError("an agent is off the mesh");
        return;
    }
    for (auto _ : state) {
        crowd.Step();
    }
    PerAgent(state);
}
BENCHMARK(BM_CrowdUpdate)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_CrowdRepathStorm(benchmark::State& state) {
    DemoLocation& demo = Demo();
    if (!Ready(state, demo)) {
        return;
    }
    Crowd crowd(demo, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        crowd.Storm();
    }
    PerAgent(state);
}
BENCHMARK(BM_CrowdRepathStorm)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
