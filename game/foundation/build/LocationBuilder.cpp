/*
 * Opens or hides one map tile by driving its list of builder managers, its navigation obstacle and
 * its mesh combiners. Initialization fills the manager list, and AddBuilderManager extends it
 * afterwards. Open then either starts a routine that sorts the list and builds wave by wave, or
 * falls back to the immediate path when the object is inactive. Both paths first disable the
 * obstacle and finish in StartCombining, which picks between a routine and a direct loop by the
 * same activity test. HideImmediatly is the counterpart and leaves the combiners alone.
 */
#include "game/foundation/build/LocationBuilder.h"

#include "engine/content/RegisterContent.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Waits.h"

#include <algorithm>
#include <utility>

void LocationBuilder::Initialization() {
    // An obstacle that is already assigned wins; the lookup only fills an empty reference and may
    // itself find nothing, hence the second check.
    if (navMeshObstacle.Get() == nullptr) {
        navMeshObstacle = Object().Find<engine::NavMeshObstacle>();
    }
    if (engine::NavMeshObstacle* obstacle = navMeshObstacle.Get()) {
        obstacle->SetCarving(true);
    }
    // This assignment replaces the whole list, so a manager added earlier stays only if the search
    // finds it too. Call AddBuilderManager after this.
    allBuilderManager = FindInterfaces<IAnimationBuilderManager>(Object());
}

void LocationBuilder::AddBuilderManager(IAnimationBuilderManager& manager) {
    InterfaceRef<IAnimationBuilderManager> ref(&manager);
    // A manager listed twice would be told to build twice during one open, so duplicates are
    // dropped here.
    if (std::find(allBuilderManager.begin(), allBuilderManager.end(), ref) ==
        allBuilderManager.end()) {
        allBuilderManager.push_back(ref);
    }
}

void LocationBuilder::LocationColliderControll(bool isActive) {
    for (const engine::Ref<engine::Collider>& collider : locationGroundColliders) {
        if (engine::Collider* c = collider.Get()) {
            c->SetEnabled(isActive);
        }
    }
}

void LocationBuilder::SetObstacle(bool enabled) {
    if (engine::NavMeshObstacle* obstacle = navMeshObstacle.Get()) {
        obstacle->SetEnabled(enabled);
    }
}

engine::RoutineHandle LocationBuilder::Open() {
    if (!Object().IsActiveInScene()) {
        // No routine can run here; the tile still has to end up open.
        engine::Log::Warning("tile '{}' opened while inactive: shown at once", Object().Name());
        // Combining needs no routine on this path either: StartCombining sees the inactive object
        // and combines in the same call. The caller gets an empty handle, as nothing is left
        // running.
        OpenImmediatly();
        return {};
    }
    return StartRoutine(OpenRoutine());
}

engine::Routine LocationBuilder::OpenRoutine() {
    SetObstacle(false);
    // Dead references must go before the next loop, which dereferences each entry without a check.
    std::erase_if(allBuilderManager, [](const InterfaceRef<IAnimationBuilderManager>& ref) {
        return ref.Get() == nullptr;
    });
    // Wave numbers read once each: a manager reads them from its queue data.
    std::vector<std::pair<int, InterfaceRef<IAnimationBuilderManager>>> byWave;
    // The local copy also keeps the walk below steady: it spans frames, and AddBuilderManager may
    // grow the member list meanwhile. A manager added then is not built by this run.
    for (const InterfaceRef<IAnimationBuilderManager>& ref : allBuilderManager) {
        byWave.emplace_back(ref.Get()->GetAnimationQueue(), ref);
    }
    std::stable_sort(byWave.begin(), byWave.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    allBuilderManager.clear();
    for (const auto& entry : byWave) {
        allBuilderManager.push_back(entry.second);
    }
    if (byWave.empty()) {
        // The tile controller always adds its interactable manager; a tile without one is a
        // data fault, but its meshes are still combined.
        engine::Log::Warning("tile '{}' opened without build managers", Object().Name());
        StartCombining(combineDelay);
        co_return;
    }
    int wave = byWave.front().first;
    int waveIndex = 0;
    engine::Log::Info("tile '{}': wave {} started (queue number {})", Object().Name(), waveIndex,
                      wave);
    engine::RoutineHandle last;
    for (const auto& [number, ref] : byWave) {
        // The numbers ascend after the sort, so a larger one marks a new wave. Queue numbers 5, 0,
        // 5, 2 become 0, 2, 5, 5: three waves logged as 0, 1 and 2, with both fives started
        // together. Gaps between numbers cost no time.
        if (number > wave) {
            wave = number;
            co_await last;
            engine::Log::Info("tile '{}': wave {} started (queue number {})", Object().Name(),
                              ++waveIndex, wave);
        }
        // Checked again because a manager can disappear while an earlier wave is awaited.
        if (IAnimationBuilderManager* manager = ref.Get()) {
            last = manager->BuildParts();
        }
    }
    // Started without waiting for the last wave to finish.
    StartCombining(combineDelay);
}

// With an inactive object the delay is ignored and every combiner runs within this call; otherwise
// the work moves to a routine whose handle is not kept, so callers cannot wait for it.
void LocationBuilder::StartCombining(float delay) {
    if (meshCombiners.empty()) {
        return;
    }
    if (!Object().IsActiveInScene()) {
        for (const engine::Ref<engine::MeshCombiner>& combiner : meshCombiners) {
            if (engine::MeshCombiner* c = combiner.Get()) {
                c->Combine();
            }
        }
        return;
    }
    StartRoutine(CombineMeshesRoutine(delay));
}

engine::Routine LocationBuilder::CombineMeshesRoutine(float delay) {
    co_await engine::WaitSeconds{delay};
    // Copied: the walk spans frames.
    std::vector<engine::Ref<engine::MeshCombiner>> combiners = meshCombiners;
    bool first = true;
    for (const engine::Ref<engine::MeshCombiner>& combiner : combiners) {
        // The frame break comes between combiners, not before the first: three entries take two
        // breaks. An empty reference still uses up its frame.
        if (!first) {
            co_await engine::NextFrame{};
        }
        first = false;
        if (engine::MeshCombiner* c = combiner.Get()) {
            c->SetCreateMultiMaterialMesh(true);
            c->Combine();
        }
    }
}

void LocationBuilder::OpenImmediatly() {
    SetObstacle(false);
    // List order is enough here, since wave numbers only matter to the animated open. Empty
    // references are skipped but stay in the list.
    for (const InterfaceRef<IAnimationBuilderManager>& ref : allBuilderManager) {
        if (IAnimationBuilderManager* manager = ref.Get()) {
            manager->BuildPartsImmediatly();
        }
    }
    StartCombining(0.0f);
}

void LocationBuilder::HideImmediatly() {
    SetObstacle(true);
    for (const InterfaceRef<IAnimationBuilderManager>& ref : allBuilderManager) {
        if (IAnimationBuilderManager* manager = ref.Get()) {
            manager->DestroyPartsImmediatly();
        }
    }
}

// Both corners start at the builder's position, so without colliders the result is that position.
// With the builder at x = 0 and one collider from x = 2 to 6, the box runs from 0 to 6 and the
// centre is x = 3, not the collider's own 4.
glm::vec3 LocationBuilder::LocationCenter() const {
    glm::vec3 low = GetTransform().WorldPosition();
    glm::vec3 high = low;
    for (const engine::Ref<engine::Collider>& collider : locationGroundColliders) {
        if (const engine::Collider* c = collider.Get()) {
            engine::Bounds bounds = c->Bounds();
            low = glm::min(low, bounds.Min());
            high = glm::max(high, bounds.Max());
        }
    }
    return (low + high) * 0.5f;
}

// The names are separate string literals, so renaming a C++ class does not change the name it is
// registered under.
void RegisterLocationBuildTypes() {
    engine::RegisterNavigationTypes();
    engine::RegisterContentAsset<AnimationBuilderQueueData>("AnimationBuilderQueueData");
    engine::RegisterContentComponent<LocationBuilder>("LocationBuilder");
    engine::RegisterContentComponent<GroundAnimationBuilderManager>(
        "GroundAnimationBuilderManager");
    engine::RegisterContentComponent<DecorationAnimationBuilderManager>(
        "DecorationAnimationBuilderManager");
    engine::RegisterContentComponent<HouseAnimationBuilderManager>("HouseAnimationBuilderManager");
    engine::RegisterContentComponent<InteractableAnimationBuilderManager>(
        "InteractableAnimationBuilderManager");
    engine::RegisterContentComponent<CharactersAnimationBuilderManager>(
        "CharactersAnimationBuilderManager");
    engine::RegisterContentComponent<AnimationBuilderPart>("AnimationBuilderPart");
    engine::RegisterContentComponent<AnimationBulderPartBase>("AnimationBulderPartBase");
    engine::RegisterContentComponent<HouseAnimationBulderPart>("HouseAnimationBulderPart");
    engine::RegisterContentComponent<GroundAnimationBulderPart>("GroundAnimationBulderPart");
    engine::RegisterContentComponent<DecorationAnimationBulderPart>(
        "DecorationAnimationBulderPart");
    engine::RegisterContentComponent<CharacterAnimationBuilderPart>(
        "CharacterAnimationBuilderPart");
}
