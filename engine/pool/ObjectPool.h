#pragma once
// ObjectPool: instances of templates kept for reuse, so that bullets, counters, effects and sound
// players are not cloned and destroyed over and over.
//
//     SceneObject& puff = ObjectPool::Shared().Spawn(puffTemplate, at, glm::quat(1, 0, 0, 0));
//     ObjectPool::Shared().Despawn(puff, 3.0f); // back in the pool 3 s of game time later
//
// - Spawn hands out a free instance of the template, or clones a new one when none is free, places
//   it (world position and rotation; under a parent, or in an owner's local space), then
//   activates it: its components' enable callbacks run on every spawn, the wake only on the first.
// - Despawn deactivates the instance (disable callbacks run, every routine on it and its children
//   stops), detaches it to a root of its scene and keeps it for the next spawn of its template.
//   With a delay it happens after that much scaled game time, unless the instance was despawned
//   and spawned again meanwhile: a delay belongs to the use that asked for it.
// - Instances may be destroyed behind the pool's back (with a parent that dies, or with their
//   scene). The pool holds them by Ref: a destroyed instance is never handed out again and never
//   despawned; it is simply forgotten. Nothing tells the pool of the destroy, so its records are
//   dropped in sweeps: whenever a new instance would bring the records to twice the live ones
//   counted at the last sweep (at least MinSweepRecords), the dead ones go first. A pool thus
//   never keeps more than about twice the instances alive at once, and each sweep is paid for by
//   the records made since the last one.
// - Despawning an instance that is already free does nothing (logged once per call). Despawning an
//   object the pool never made destroys it (logged): it has no template to go back to.
// - A spawned instance keeps its components and their field values from its last use; code that
//   needs a fresh start does it in its enable callback.
//
// The shared pool lives on a hidden object kept across scene loads, made on first use and gone
// with its engine. Pools on other objects work the same; their delayed despawns stop with them.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class ObjectPool final : public Component {
public:
    // Below this many records no sweep runs.
    static constexpr std::size_t MinSweepRecords = 64;

    // The pool on "[OBJECT POOL]", made when first asked for in the running engine.
    static ObjectPool& Shared();

    // A root of the scene the instance was made in (the active scene for a new one), or the last
    // child of `parent`, at this world position and rotation.
    SceneObject& Spawn(const SceneObject& prefab, glm::vec3 position, glm::quat rotation,
                       Transform* parent = nullptr);
    // The last child of `owner`, at this position and rotation in the owner's local space.
    SceneObject& SpawnLocal(const SceneObject& prefab, Transform& owner, glm::vec3 localPosition,
                            glm::quat localRotation);

    // The spawned copy's component matching the template's.
    template <class T>
    T& Spawn(const T& prefab, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr) {
        return Matching(prefab, Spawn(prefab.Object(), position, rotation, parent));
    }
    template <class T>
    T& SpawnLocal(const T& prefab, Transform& owner, glm::vec3 localPosition,
                  glm::quat localRotation) {
        return Matching(prefab, SpawnLocal(prefab.Object(), owner, localPosition, localRotation));
    }

    void Despawn(SceneObject& instance);
    // After `delay` seconds of scaled game time; zero or less despawns at once.
    void Despawn(SceneObject& instance, float delay);

    // Makes free instances until `count` of the template are free; linear in the instances made
    // and the template's free ones.
    void Prefill(const SceneObject& prefab, int count);

    // Live instances of the template waiting for a spawn (linear in its free ones) / out in the
    // world (linear in all records).
    int FreeCount(const SceneObject& prefab) const;
    int SpawnedCount(const SceneObject& prefab) const;
    // True for an instance of this pool that is out in the world.
    bool IsSpawned(const SceneObject& instance) const;
    // Records the pool keeps, of every template: live instances and destroyed ones that no sweep
    // has dropped yet.
    int RecordCount() const { return static_cast<int>(instances.size()); }

private:
    struct Instance {
        Ref<SceneObject> object;
        std::int64_t prefabId = 0;
        bool spawned = false;
        // Counts the uses, so that a delayed despawn knows whether its use is still running.
        std::uint64_t use = 0;
    };

    // A free instance placed under `parent` at a world placement, or a new copy made there.
    SceneObject& Take(const SceneObject& prefab, Transform* parent, glm::vec3 position,
                      glm::quat rotation);
    // Drops the record of one destroyed instance (and its free-list entry).
    void Forget(std::int64_t instanceId);
    // Records a new copy of the template; sweeps first when the records have grown enough.
    void Record(SceneObject& copy, std::int64_t prefabId, bool spawned);
    // Drops every record of a destroyed instance and its free-list entries.
    void Sweep();
    template <class T>
    static T& Matching(const T& prefab, SceneObject& copy);
    void DespawnLater(std::int64_t instanceId, std::uint64_t use, float delay);

    std::unordered_map<std::int64_t, Instance> instances;
    std::unordered_map<std::int64_t, std::vector<std::int64_t>> freeByPrefab;
    std::size_t sweepAt = MinSweepRecords;
};

template <class T>
T& ObjectPool::Matching(const T& prefab, SceneObject& copy) {
    // The template's components of type T, in order, match the copy's one to one.
    std::vector<T*> mine = prefab.Object().template FindAll<T>();
    std::vector<T*> theirs = copy.FindAll<T>();
    for (std::size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
        if (mine[i] == &prefab) {
            return *theirs[i];
        }
    }
    return *theirs.at(0);
}

} // namespace engine
