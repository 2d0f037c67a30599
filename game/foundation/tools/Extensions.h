#pragma once
// The game's small static helpers on objects, transforms, vectors, colours, random picks and
// collections, colliders (ContainsPoint) and navigation agents (IsOnNavMesh, IsInDestanation).
// Each is a pure function or a thin wrapper over the engine and keeps no state (the component
// cache of GetComponentsInChindlerOrAdd is the caller's).

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class Collider;
class NavMeshAgent;
} // namespace engine

class Extensions {
public:
    // The point lies inside or on the collider: its closest point to the point is the point
    // itself (their squared distance is not above the square of the smallest positive float,
    // which is zero in single precision).
    static bool ContainsPoint(const engine::Collider& collider, glm::vec3 point);

    // The agent exists, is enabled on an active object and stands on a navigation mesh.
    static bool IsOnNavMesh(const engine::NavMeshAgent* agent);
    // On the mesh, no path being computed, the remaining distance not above the stopping
    // distance, and either no path or a velocity of exactly zero: the agent has arrived (an agent
    // stopped off the mesh has not).
    static bool IsInDestanation(const engine::NavMeshAgent* agent);

    // Activate or deactivate the component's object; nothing happens when the component or its
    // object is missing or destroyed.
    template <class C>
    static void SetActive(const engine::Ref<C>& component) {
        if (C* c = component.Get()) {
            c->Object().SetActive(true);
        }
    }
    template <class C>
    static void SetInactive(const engine::Ref<C>& component) {
        if (C* c = component.Get()) {
            c->Object().SetActive(false);
        }
    }
    static void SetActive(engine::Component* component) {
        SetActive(engine::Ref<engine::Component>(component));
    }
    static void SetInactive(engine::Component* component) {
        SetInactive(engine::Ref<engine::Component>(component));
    }
    // On an object that must exist.
    static void SetActive(engine::SceneObject& object) { object.SetActive(true); }
    static void SetInactive(engine::SceneObject& object) { object.SetActive(false); }

    // The rectangle transform of the component's object; null when the object has none.
    static engine::RectTransform* GetRectTransform(const engine::Component& component) {
        return component.Object().Find<engine::RectTransform>();
    }

    // Parents `t` under `parent`, then zeroes its local position and rotation (scale unchanged).
    static void SetToParent(engine::Transform& t, engine::Transform& parent);
    // Destroys the object of every child of `t` at the end of the frame.
    static void DestroyAllChild(engine::Transform& t);

    static glm::vec3 WithX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
    static glm::vec3 WithY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
    static glm::vec3 WithZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
    static glm::vec2 WithY(glm::vec2 v, float y) { return {v.x, y}; }
    static engine::Color WithAlpha(engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

    // Between v.x and v.y, both included.
    static float GetRandom(glm::vec2 v) { return engine::GameRandom().Range(v.x, v.y); }
    // From v.x included to v.y excluded.
    static int GetRandom(glm::ivec2 v) { return engine::GameRandom().Range(v.x, v.y); }
    // An element at a uniform index; T's default for an empty list.
    template <class T>
    static T GetRandom(const std::vector<T>& list) {
        if (list.empty()) {
            return T{};
        }
        return list[static_cast<std::size_t>(
            engine::GameRandom().Range(0, static_cast<int>(list.size())))];
    }

    // Adds every item; true only when every item was new (true for no items).
    template <class Set, class Items>
    static bool AddRange(Set& set, const Items& items) {
        bool allNew = true;
        for (const auto& item : items) {
            allNew = set.insert(item).second && allNew;
        }
        return allNew;
    }
    template <class Set, class Predicate>
    static void RemoveAll(Set& set, Predicate predicate) {
        for (auto it = set.begin(); it != set.end();) {
            it = predicate(*it) ? set.erase(it) : std::next(it);
        }
    }

    // The components of type V on `key`'s object and its children, cached under `key`: on a hit the
    // cached list as it is; on a miss the engine's child search (the object first, then its
    // descendants depth first, skipping inactive ones) is stored under `key` and returned.
    // `key` is a component (the camera's see-through effect uses transforms) or a scene object.
    // The cache keys on addresses: the caller erases the entry of a key it destroys. Entries are
    // weak references, null once their component is destroyed.
    template <class T, class V>
    static std::vector<engine::Ref<V>>&
    GetComponentsInChindlerOrAdd(std::unordered_map<const T*, std::vector<engine::Ref<V>>>& cache,
                                 const std::type_identity_t<T>& key) {
        auto found = cache.find(&key);
        if (found != cache.end()) {
            return found->second;
        }
        const engine::SceneObject* object = nullptr;
        if constexpr (std::is_base_of_v<engine::SceneObject, T>) {
            object = &key;
        } else {
            object = &key.Object();
        }
        std::vector<engine::Ref<V>> components;
        for (V* component : object->template FindAllInChildren<V>()) {
            components.emplace_back(component);
        }
        return cache.emplace(&key, std::move(components)).first->second;
    }

    // "[ a, b, c ]", for log lines.
    template <class T>
    static std::string Print(const std::vector<T>& list) {
        std::ostringstream text;
        text << "[ ";
        for (std::size_t i = 0; i < list.size(); ++i) {
            text << (i == 0 ? "" : ", ") << list[i];
        }
        text << " ]";
        return text.str();
    }
};
