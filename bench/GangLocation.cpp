#include "bench/GangLocation.h"

#include "app/DemoComponents.h"
#include "app/Runner.h"
#include "engine/core/Clone.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/characters/enemy_states/EnemyStates.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/characters/gangs/AIEnemyStateController.h"
#include "game/characters/gangs/EnemySpawner.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/drops/DropItemPrefab.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <system_error>
#include <unistd.h>

namespace bench {

namespace {

constexpr double Frame = 1.0 / 60.0;
constexpr int MaxLoadFrames = 1200;
constexpr const char* LocationScene = "Location_Slums";
constexpr const char* MemberPrefab = "prefabs/GangMember.prefab.json";
constexpr int WestBand = 2;
constexpr int EastBand = 3;
// Tile 204 (the docks, open from the start, x -30..-10 and z -10..10) within a metre of its
// edges: where the bands start and patrol. The hero starts at (0, 0, -4) in tile 201, out of
// reach of every look area (6 m from a member) and of every patrol point.
constexpr float MinX = -29.0f;
constexpr float MaxX = -11.0f;
constexpr float MinZ = -9.0f;
constexpr float MaxZ = 9.0f;
constexpr float MiddleX = (MinX + MaxX) / 2;

template <class Kind>
bool IsA(const StateBase* state) {
    return dynamic_cast<const Kind*>(state) != nullptr;
}

} // namespace

GangLocation::GangLocation() {
    // A fresh game each time: the store starts empty, as a first start does.
    dataFolder = std::filesystem::temp_directory_path() /
                 ("drifters-gang-bench-" + std::to_string(static_cast<long>(getpid())));
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
    try {
        drifters::RunOptions options;
        options.content = DRIFTERS_SOURCE_DIR "/content";
        options.data = dataFolder;
        content = std::make_shared<engine::ContentFolder>(options.content);
        store = engine::PreferenceStore::Open(options.data);
        drifters::PrepareGame(options, {}, "gang-bench", *store);
        engine = std::make_unique<engine::Engine>(options.seed);
        drifters::StartGame(*engine, content);
    } catch (const std::exception& error) {
        problem = std::string("the game cannot start: ") + error.what();
        return;
    }
    if (!StepUntilLocation()) {
        return;
    }
    RemoveLocationCharacters();
    MakePatrolAreas();
    WarmUp();
}

bool GangLocation::StepUntilLocation() {
    for (int i = 0; i < MaxLoadFrames; ++i) {
        engine->Step(Frame);
        if (!content->Refusals().empty()) {
            problem = "broken content: " + content->Refusals().front();
            return false;
        }
        const SceneController* scenes = Singleton::TryGetSingleton<SceneController>();
        if (scenes != nullptr && !scenes->IsLoading() && LocationLoaded()) {
            // The routines that waited on the load resume in the next frame.
            engine->Step(Frame);
            if (engine::NavMesh::IsReady()) {
                return true;
            }
            problem = "the demo location built no navigation mesh";
            return false;
        }
    }
    problem = "the demo location did not load within " + std::to_string(MaxLoadFrames) + " frames";
    return false;
}

bool GangLocation::LocationLoaded() const {
    for (engine::Scene* scene : engine->Scenes().LoadedScenes()) {
        if (scene->Name() == LocationScene) {
            return true;
        }
    }
    return false;
}

void GangLocation::RemoveLocationCharacters() {
    std::vector<engine::SceneObject*> doomed;
    auto collect = [&doomed](auto components) {
        for (auto* component : components) {
            if (std::find(doomed.begin(), doomed.end(), &component->Object()) == doomed.end()) {
                doomed.push_back(&component->Object());
            }
        }
    };
    // Spawners first: a destroyed spawner takes its spawn point with it.
    collect(engine::FindAllOfType<EnemySpawner>());
    collect(engine::FindAllOfType<AICharacterController>());
    collect(engine::FindAllOfType<drifters::DemoWalker>());
    for (engine::SceneObject* object : doomed) {
        engine::Destroy(*object);
    }
    engine->StepFrames(3, Frame);
}

void GangLocation::MakePatrolAreas() {
    // One per band, each over its own half: the members deep in their half patrol, those near
    // the middle see the other band and chase it across.
    const float halves[2][2] = {{MinX, MiddleX}, {MiddleX, MaxX}};
    for (int band = 0; band < 2; ++band) {
        const float minX = halves[band][0];
        const float maxX = halves[band][1];
        engine::SceneObject& object =
            engine::SceneObject::Create(band == 0 ? "West Patrol Area" : "East Patrol Area");
        object.GetTransform().SetWorldPosition({(minX + maxX) / 2, 0.5f, (MinZ + MaxZ) / 2});
        auto& box = object.Add<engine::Collider>();
        box.SetShape(engine::ColliderShape::Box);
        box.SetSize({maxX - minX, 1.0f, MaxZ - MinZ});
        box.SetTrigger(true);
        patrolAreas[band] = &object.Add<InteractableAreaHelper>();
    }
}

glm::vec3 GangLocation::SpotIn(float minX, float maxX) {
    std::uniform_real_distribution<float> x(minX, maxX);
    std::uniform_real_distribution<float> z(MinZ, MaxZ);
    for (int tries = 0; tries < 1000; ++tries) {
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition({x(random), 0.0f, z(random)}, 0.5f, hit)) {
            return hit.position;
        }
    }
    return {(minX + maxX) / 2, 0.0f, (MinZ + MaxZ) / 2};
}

void GangLocation::Step() {
    engine->Step(Frame);
}

void GangLocation::WarmUp() {
    engine->StepFrames(WarmUpFrames, Frame);
}

void GangLocation::AddGang(int members) {
    if (!Ready() || Members() == members) {
        return;
    }
    RemoveGang();
    engine::SceneObject* source = nullptr;
    try {
        source = &content->LoadPrefab(MemberPrefab);
    } catch (const std::exception& error) {
        problem = std::string("no gang member: ") + error.what();
        return;
    }
    random.seed(2112);
    deaths = 0;
    for (int i = 0; i < members; ++i) {
        // Alternately west and east, so that each band has half of any gang.
        const bool west = i % 2 == 0;
        const glm::vec3 at = west ? SpotIn(MinX, MiddleX - 1.0f) : SpotIn(MiddleX + 1.0f, MaxX);
        engine::SceneObject& member = engine::Clone(*source, at, glm::quat(1, 0, 0, 0));
        member.SetName("Gang Member " + std::to_string(i));
        auto* character = member.FindInChildren<AICharacterController>();
        if (character == nullptr) {
            problem = std::string(MemberPrefab) + " holds no AICharacterController";
            return;
        }
        character->bandType = west ? WestBand : EastBand;
        character->characterPatrulArea = patrolAreas[west ? 0 : 1];
        if (auto* spawner = member.FindInChildren<EnemySpawner>()) {
            spawner->spawnTimeout = RespawnSeconds;
        }
        character->OnDeath.Subscribe(*character, [this] { ++deaths; });
        roots.push_back(&member);
        gang.push_back(character);
    }
    engine->Step(Frame); // they start, inert
    for (AICharacterController* character : gang) {
        character->BuildPartsImmediatly(); // as their open tile would build them
    }
    engine->StepFrames(3, Frame); // the rescan's two steps and the trigger reports
    WarmUp();
    PickUpDrops();
}

void GangLocation::RemoveGang() {
    if (gang.empty()) {
        return;
    }
    for (engine::SceneObject* member : roots) {
        engine::Destroy(*member);
    }
    roots.clear();
    gang.clear();
    PickUpDrops();
    engine->Step(Frame);
    // The drops in flight land and are picked up; the spawners' points go with their spawners.
    WarmUp();
    PickUpDrops();
}

void GangLocation::PickUpDrops() {
    for (DropItemPrefab* drop : engine::FindAllOfType<DropItemPrefab>()) {
        // Landed: its pick-up area is on.
        const InteractableAreaHelper* area = drop->interactableArea.Get();
        if (area != nullptr && area->Object().IsActiveInScene()) {
            engine::Destroy(drop->Object());
        }
    }
}

GangCensus GangLocation::Census() const {
    GangCensus census;
    for (const AICharacterController* character : gang) {
        if (character->IsDeath()) {
            ++census.dead;
            continue;
        }
        const AIEnemyStateController* states = character->aIEnemyStateController.Get();
        const StateBase* state = states != nullptr ? states->CurState() : nullptr;
        if (IsA<EnemyPatrullState>(state)) {
            ++census.patrolling;
        } else if (IsA<EnemyRunState>(state)) {
            ++census.chasing;
        } else if (IsA<EnemyMelleeAttackState>(state) || IsA<EnemyRangeAttackState>(state)) {
            ++census.attacking;
        }
    }
    return census;
}

GangLocation& SharedGangLocation() {
    static GangLocation* location = [] {
        auto* made = new GangLocation();
        static const std::filesystem::path folder = made->DataFolder();
        // The store stays open to the end (the game is never torn down); its files go with it.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return made;
    }();
    return *location;
}

} // namespace bench
