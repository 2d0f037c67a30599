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
#include "game/foundation/world/TileController.h"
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
// edges: the packed gang's ground. The hero starts at (0, 0, -4) in tile 201, out of reach of
// every look area (6 m from a member) and of every patrol point.
constexpr float MinX = -29.0f;
constexpr float MaxX = -11.0f;
constexpr float MinZ = -9.0f;
constexpr float MaxZ = 9.0f;
// The spread gang's grounds: the quarters of the docks, of tile 202 (the yard, x 10..30, z
// -10..10) and of tile 203 (the market, x -10..10, z 10..30), each 8.5 m square, a metre in from
// its tile's edges and a metre apart; the nearest is 11 m from the hero.
constexpr float SpreadSide = 8.5f;
constexpr float SpreadCorners[][2] = {
    {-29.0f, -9.0f}, {-19.5f, -9.0f}, {-29.0f, 0.5f}, {-19.5f, 0.5f}, // docks
    {11.0f, -9.0f},  {20.5f, -9.0f},  {11.0f, 0.5f},  {20.5f, 0.5f},  // yard
    {-9.0f, 11.0f},  {0.5f, 11.0f},   {-9.0f, 20.5f}, {0.5f, 20.5f},  // market
};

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
    docks = {MinX, MaxX, MinZ, MaxZ};
    MakePatrolAreas(docks);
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

void GangLocation::OpenAllTiles() {
    if (!Ready() || !spread.empty()) {
        return;
    }
    RemoveGang();
    for (TileController* tile : engine::FindAllOfType<TileController>(true)) {
        if (!tile->isOpenedLocation()) {
            tile->OpenImmediatly();
        }
    }
    engine->StepFrames(3, Frame);
    // The opened tiles' own characters (the yard's bosses, the market's bouncers) go too.
    RemoveLocationCharacters();
    static_assert(std::size(SpreadCorners) * SpreadGroup == MaxSpreadMembers);
    for (const auto& corner : SpreadCorners) {
        spread.push_back({corner[0], corner[0] + SpreadSide, corner[1], corner[1] + SpreadSide});
        MakePatrolAreas(spread.back());
    }
    WarmUp();
}

void GangLocation::MakePatrolAreas(Ground& ground) {
    // One per band, each over its own half: the members deep in their half patrol, those near
    // the middle see the other band and chase it across.
    const float middleX = (ground.minX + ground.maxX) / 2;
    const float halves[2][2] = {{ground.minX, middleX}, {middleX, ground.maxX}};
    for (int band = 0; band < 2; ++band) {
        const float minX = halves[band][0];
        const float maxX = halves[band][1];
        engine::SceneObject& object =
            engine::SceneObject::Create(band == 0 ? "West Patrol Area" : "East Patrol Area");
        object.GetTransform().SetWorldPosition(
            {(minX + maxX) / 2, 0.5f, (ground.minZ + ground.maxZ) / 2});
        auto& box = object.Add<engine::Collider>();
        box.SetShape(engine::ColliderShape::Box);
        box.SetSize({maxX - minX, 1.0f, ground.maxZ - ground.minZ});
        box.SetTrigger(true);
        ground.patrol[band] = &object.Add<InteractableAreaHelper>();
    }
}

glm::vec3 GangLocation::SpotIn(float minX, float maxX, float minZ, float maxZ) {
    std::uniform_real_distribution<float> x(minX, maxX);
    std::uniform_real_distribution<float> z(minZ, maxZ);
    for (int tries = 0; tries < 1000; ++tries) {
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition({x(random), 0.0f, z(random)}, 0.5f, hit)) {
            return hit.position;
        }
    }
    return {(minX + maxX) / 2, 0.0f, (minZ + maxZ) / 2};
}

void GangLocation::Step() {
    engine->Step(Frame);
}

void GangLocation::WarmUp() {
    engine->StepFrames(WarmUpFrames, Frame);
}

void GangLocation::AddGang(int members, GangLayout layout) {
    if (!Ready() || (Members() == members && placed == layout)) {
        return;
    }
    if (layout == GangLayout::Spread && members > MaxSpreadMembers) {
        problem = "a spread gang has at most " + std::to_string(MaxSpreadMembers) + " members";
        return;
    }
    RemoveGang();
    if (layout == GangLayout::Spread) {
        OpenAllTiles();
    }
    placed = layout;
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
        const Ground& ground = layout == GangLayout::Packed
                                   ? docks
                                   : spread[static_cast<std::size_t>(i / SpreadGroup)];
        // Alternately west and east, so that each band has half of any gang.
        const bool west = i % 2 == 0;
        const float middleX = (ground.minX + ground.maxX) / 2;
        const glm::vec3 at = west ? SpotIn(ground.minX, middleX - 1.0f, ground.minZ, ground.maxZ)
                                  : SpotIn(middleX + 1.0f, ground.maxX, ground.minZ, ground.maxZ);
        engine::SceneObject& member = engine::Clone(*source, at, glm::quat(1, 0, 0, 0));
        member.SetName("Gang Member " + std::to_string(i));
        auto* character = member.FindInChildren<AICharacterController>();
        if (character == nullptr) {
            problem = std::string(MemberPrefab) + " holds no AICharacterController";
            return;
        }
        character->bandType = west ? WestBand : EastBand;
        character->characterPatrulArea = ground.patrol[west ? 0 : 1];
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
