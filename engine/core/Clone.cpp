/*
 * Cloning runs in two passes. CopyTree first builds a detached copy of the whole hierarchy and
 * records which copy stands for which source; CloneImpl then copies the component fields, when
 * every possible reference target already exists. Placement and activation come last, so a
 * component that wakes finds its fields filled and its position set. The public entry points
 * differ in the arguments they hand to CloneImpl.
 */
#include "engine/core/Clone.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <utility>

namespace engine {

namespace {

struct CopyJob {
    RefRemap remap;
    // Source and copy of each component made, in creation order; CloneImpl walks it once the tree
    // is complete.
    std::vector<std::pair<Component*, Component*>> components;
};

SceneObject& CopyTree(const SceneObject& source, Transform* parentCopy, CopyJob& job) {
    World& world = World::Current();
    SceneObject& copy = world.CreateDetached(source.Name(), parentCopy);
    copy.SetLayer(source.Layer());
    copy.SetTag(source.Tag());
    // The copy is detached, so this changes only its flag and runs no callbacks.
    copy.SetActive(source.IsActiveSelf());
    Transform& from = source.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    job.remap.map[&source] = &copy;
    // The component loop below skips the transform, so it is entered here by hand. Without this
    // entry, references to a copied transform would not be remapped.
    job.remap.map[&from] = &to;

    for (const auto& component : source.Components()) {
        if (component.get() == &from) {
            continue;
        }
        const ComponentType& type = component->Type();
        // The rest of the object is still cloned. The skipped component gets no remap entry.
        if (type.create == nullptr) {
            Log::Error("component {} on '{}' cannot be cloned: it has no default constructor",
                       type.name, source.Name());
            continue;
        }
        Component& made = copy.AddOfType(type);
        made.SetEnabled(component->IsEnabled());
        job.remap.map[component.get()] = &made;
        job.components.emplace_back(component.get(), &made);
    }
    for (Transform* child : from.Children()) {
        CopyTree(child->Object(), &to, job);
    }
    return copy;
}

SceneObject& CloneImpl(const SceneObject& source, Transform* parent, const glm::vec3* position,
                       const glm::quat* rotation, RefRemap* remapOut) {
    CopyJob job;
    SceneObject& copy = CopyTree(source, nullptr, job);
    for (auto& [from, to] : job.components) {
        from->Type().copyFields(*from, *to, job.remap);
    }
    World& world = World::Current();
    // Clearing the parent on failure sends the clone down the root branch below.
    if (parent != nullptr && !world.Reparent(copy.GetTransform(), parent)) {
        Log::Error("the clone of '{}' could not be placed under its parent; it is made a root",
                   source.Name());
        parent = nullptr;
    }
    // This must follow the reparenting, because a world placement depends on the parent. Callers
    // pass position and rotation together or neither, so testing one pointer is enough.
    if (position != nullptr) {
        copy.GetTransform().SetWorldPositionAndRotation(*position, *rotation);
    }
    if (parent != nullptr) {
        world.RefreshActivation(copy);
    } else if (Scene* scene = Engine::Get().Scenes().ActiveScene()) {
        world.AddToScene({&copy}, *scene);
    }
    if (remapOut != nullptr) {
        *remapOut = std::move(job.remap);
    }
    return copy;
}

} // namespace

SceneObject& Clone(const SceneObject& source, Transform* parent) {
    return CloneImpl(source, parent, nullptr, nullptr, nullptr);
}

SceneObject& Clone(const SceneObject& source, glm::vec3 position, glm::quat rotation,
                   Transform* parent) {
    return CloneImpl(source, parent, &position, &rotation, nullptr);
}

namespace detail {

Identity& CloneAndFind(const SceneObject& source, Transform* parent, const Identity& wanted) {
    RefRemap remap;
    SceneObject& copy = CloneImpl(source, parent, nullptr, nullptr, &remap);
    if (Identity* found = remap.Find(&wanted)) {
        return *found;
    }
    // Reached when the wanted component could not be copied. The dynamic_cast in the component
    // form of Clone then throws std::bad_cast.
    return copy;
}

} // namespace detail

} // namespace engine
