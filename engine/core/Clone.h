#pragma once
// Cloning: a deep copy of an object and its children, with every component's serialized fields.
//
// - References inside the copied hierarchy point to the copies; references outside stay.
// - Fields that are not in a component's field list start at their defaults in the copy: a clone
//   is made from what a template says, not from what the original did at run time.
// - Names, active flags, layers, tags and local placements are copied.
// - Without a parent the clone is a root of the active scene; with a parent it goes last among the
//   parent's children. With a position and rotation, those are its world placement; otherwise it
//   keeps the source's local placement (relative to its new parent, or the world).
// - If the clone is active in a loaded scene, all its components wake, then all are enabled, all
//   inside this call; they start at the start of the next frame.

#include "engine/core/FieldCopy.h"
#include "engine/core/SceneObject.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

SceneObject& Clone(const SceneObject& source, Transform* parent = nullptr);
SceneObject& Clone(const SceneObject& source, glm::vec3 position, glm::quat rotation,
                   Transform* parent = nullptr);

template <class T>
T& Clone(const T& sourceComponent, Transform* parent = nullptr);

namespace detail {
Identity& CloneAndFind(const SceneObject& source, Transform* parent, const Identity& wanted);
}

// Clones the component's object and returns the copy's matching component.
template <class T>
T& Clone(const T& sourceComponent, Transform* parent) {
    return dynamic_cast<T&>(
        detail::CloneAndFind(sourceComponent.Object(), parent, sourceComponent));
}

} // namespace engine
