#include "engine/pool/ObjectPool.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/Waits.h"

#include <algorithm>

namespace engine {

namespace {

// The shared pool of the running engine; reads null once that engine has gone.
Ref<ObjectPool>& SharedRef() {
    static Ref<ObjectPool> shared;
    return shared;
}

} // namespace

ObjectPool& ObjectPool::Shared() {
    if (ObjectPool* pool = SharedRef().Get()) {
        return *pool;
    }
    SceneObject& holder = SceneObject::Create("[OBJECT POOL]");
    KeepAcrossLoads(holder);
    ObjectPool& pool = holder.Add<ObjectPool>();
    SharedRef() = &pool;
    return pool;
}

SceneObject& ObjectPool::Take(const SceneObject& prefab, Transform* parent, glm::vec3 position,
                              glm::quat rotation) {
    std::vector<std::int64_t>& free = freeByPrefab[prefab.InstanceId()];
    while (!free.empty()) {
        std::int64_t id = free.back();
        free.pop_back();
        auto found = instances.find(id);
        if (found == instances.end()) {
            continue;
        }
        SceneObject* object = found->second.object.Get();
        if (object == nullptr || object->IsBeingDestroyed()) {
            // Destroyed while it waited (its scene unloaded): never hand it out.
            instances.erase(found);
            continue;
        }
        found->second.spawned = true;
        ++found->second.use;
        // Placed while still inactive, so that its enable callbacks see where it stands.
        object->GetTransform().SetParent(parent, ParentMode::KeepWorld);
        object->GetTransform().SetWorldPositionAndRotation(position, rotation);
        return *object;
    }
    // A new copy wakes and is enabled inside Clone, already in place.
    SceneObject& copy = Clone(prefab, position, rotation, parent);
    Record(copy, prefab.InstanceId(), true);
    return copy;
}

void ObjectPool::Record(SceneObject& copy, std::int64_t prefabId, bool spawned) {
    if (instances.size() + 1 >= sweepAt) {
        Sweep();
        sweepAt = std::max(MinSweepRecords, 2 * (instances.size() + 1));
    }
    Instance& record = instances[copy.InstanceId()];
    record.object = &copy;
    record.prefabId = prefabId;
    record.spawned = spawned;
    record.use = spawned ? 1 : 0;
}

void ObjectPool::Sweep() {
    // Only instances the engine has actually destroyed: one still waiting for its destroy at the
    // end of the frame keeps its record, so a despawn of it in that frame is still recognised.
    std::erase_if(instances, [](const auto& entry) { return entry.second.object.IsNull(); });
    for (auto& [prefabId, free] : freeByPrefab) {
        std::erase_if(free, [this](std::int64_t id) { return !instances.contains(id); });
    }
}

SceneObject& ObjectPool::Spawn(const SceneObject& prefab, glm::vec3 position, glm::quat rotation,
                               Transform* parent) {
    SceneObject& instance = Take(prefab, parent, position, rotation);
    instance.SetActive(true);
    return instance;
}

SceneObject& ObjectPool::SpawnLocal(const SceneObject& prefab, Transform& owner,
                                    glm::vec3 localPosition, glm::quat localRotation) {
    SceneObject& instance = Take(prefab, &owner, owner.PointToWorld(localPosition),
                                 owner.WorldRotation() * localRotation);
    // Set again in local terms, so that the placement is exact whatever the owner's scale.
    instance.GetTransform().SetLocalPosition(localPosition);
    instance.GetTransform().SetLocalRotation(localRotation);
    instance.SetActive(true);
    return instance;
}

void ObjectPool::Despawn(SceneObject& instance) {
    auto found = instances.find(instance.InstanceId());
    if (found == instances.end()) {
        Log::Warning("'{}' did not come from the pool: destroyed instead of despawned",
                     instance.Name());
        engine::Destroy(instance);
        return;
    }
    Instance& record = found->second;
    if (!record.spawned) {
        Log::Warning("'{}' is already back in the pool", instance.Name());
        return;
    }
    if (instance.IsBeingDestroyed()) {
        instances.erase(found);
        return;
    }
    record.spawned = false;
    // Deactivated before it is detached, so that its disable callbacks still see the parent
    // they were spawned under.
    instance.SetActive(false);
    instance.GetTransform().SetParent(nullptr, ParentMode::KeepWorld);
    freeByPrefab[record.prefabId].push_back(instance.InstanceId());
}

void ObjectPool::Despawn(SceneObject& instance, float delay) {
    if (delay <= 0.0f) {
        Despawn(instance);
        return;
    }
    auto found = instances.find(instance.InstanceId());
    if (found == instances.end() || !found->second.spawned) {
        // Let the immediate form report it now rather than after the delay.
        Despawn(instance);
        return;
    }
    DespawnLater(instance.InstanceId(), found->second.use, delay);
}

void ObjectPool::DespawnLater(std::int64_t instanceId, std::uint64_t use, float delay) {
    auto later = [](ObjectPool* pool, std::int64_t id, std::uint64_t wanted,
                    float seconds) -> Routine {
        co_await WaitSeconds{seconds};
        auto found = pool->instances.find(id);
        if (found == pool->instances.end()) {
            co_return;
        }
        SceneObject* object = found->second.object.Get();
        if (object == nullptr) {
            pool->Forget(id);
            co_return;
        }
        // Despawned (and maybe spawned again) since: the delay belonged to an earlier use.
        if (!found->second.spawned || found->second.use != wanted) {
            co_return;
        }
        pool->Despawn(*object);
    };
    StartRoutine(later(this, instanceId, use, delay));
}

void ObjectPool::Prefill(const SceneObject& prefab, int count) {
    // Counted once: each copy made below is free, so the shortfall is known up front.
    for (int missing = count - FreeCount(prefab); missing > 0; --missing) {
        SceneObject& copy = Clone(prefab);
        Record(copy, prefab.InstanceId(), false);
        copy.SetActive(false);
        freeByPrefab[prefab.InstanceId()].push_back(copy.InstanceId());
    }
}

void ObjectPool::Forget(std::int64_t instanceId) {
    auto found = instances.find(instanceId);
    if (found == instances.end()) {
        return;
    }
    std::vector<std::int64_t>& free = freeByPrefab[found->second.prefabId];
    std::erase(free, instanceId);
    instances.erase(found);
}

int ObjectPool::FreeCount(const SceneObject& prefab) const {
    auto list = freeByPrefab.find(prefab.InstanceId());
    if (list == freeByPrefab.end()) {
        return 0;
    }
    int count = 0;
    for (std::int64_t id : list->second) {
        auto found = instances.find(id);
        if (found == instances.end() || found->second.spawned) {
            continue;
        }
        const SceneObject* object = found->second.object.Get();
        if (object != nullptr && !object->IsBeingDestroyed()) {
            ++count;
        }
    }
    return count;
}

int ObjectPool::SpawnedCount(const SceneObject& prefab) const {
    int count = 0;
    for (const auto& [id, record] : instances) {
        const SceneObject* object = record.object.Get();
        if (record.prefabId == prefab.InstanceId() && record.spawned && object != nullptr &&
            !object->IsBeingDestroyed()) {
            ++count;
        }
    }
    return count;
}

bool ObjectPool::IsSpawned(const SceneObject& instance) const {
    auto found = instances.find(instance.InstanceId());
    return found != instances.end() && found->second.spawned && !instance.IsBeingDestroyed();
}

} // namespace engine
