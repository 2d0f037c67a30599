#pragma once
// Transform: an object's place in the hierarchy and in the world. Every SceneObject owns exactly
// one, as its first component. World values are computed from the parent chain on demand and
// kept with the chain's change stamp (ChangeStamp below): a read while no transform up the chain
// has changed returns the kept value, which is the very value a fresh computation gives, and a
// change anywhere up the chain (its local values or its parent) makes the next read compute it
// afresh. So nothing can go stale when a parent moves, and a step that reads the same world
// placement many times computes it once. The inverse (WorldToLocal, and a parent's in
// SetWorldPosition) is kept the same way: the inverse of the kept matrix.
//
// Children keep their order; a new child goes last. Re-parenting can keep the world placement
// (the default) or keep the local values. Parenting an object under itself or one of its own
// descendants is refused with a log error.

#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

// The rotation that turns +Z toward `direction` (not zero), keeping `up` as close to up as it
// can; a direction along `up` takes another up.
glm::quat LookRotation(glm::vec3 direction, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));

enum class ParentMode { KeepWorld, KeepLocal };

class Transform final : public Component {
public:
    Transform() = default;

    // Local values, relative to the parent (to the world for a root).
    glm::vec3 LocalPosition() const { return localPosition; }
    glm::quat LocalRotation() const { return localRotation; }
    glm::vec3 LocalScale() const { return localScale; }
    glm::vec3 LocalEuler() const;
    void SetLocalPosition(glm::vec3 value) { Write(localPosition, value); }
    void SetLocalRotation(glm::quat value) { Write(localRotation, glm::normalize(value)); }
    void SetLocalScale(glm::vec3 value) { Write(localScale, value); }
    // Euler angles in degrees, applied in the order Z, X, Y (yaw last), as game code expects of a
    // heading: LocalEuler().y is the yaw about world up.
    void SetLocalEuler(glm::vec3 degrees);

    glm::vec3 WorldPosition() const;
    glm::quat WorldRotation() const;
    glm::vec3 WorldEuler() const;
    // The product of the scales up the chain; exact only without rotated non-uniform parents.
    glm::vec3 WorldScale() const;
    void SetWorldPosition(glm::vec3 value);
    void SetWorldRotation(glm::quat value);
    void SetWorldEuler(glm::vec3 degrees);
    void SetWorldPositionAndRotation(glm::vec3 position, glm::quat rotation);

    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 PointToWorld(glm::vec3 localPoint) const;
    glm::vec3 PointToLocal(glm::vec3 worldPoint) const;
    glm::vec3 DirectionToWorld(glm::vec3 localDirection) const;
    glm::vec3 DirectionToLocal(glm::vec3 worldDirection) const;

    // World axes of this object: forward is +Z, up is +Y, right is +X.
    glm::vec3 Forward() const;
    glm::vec3 Up() const;
    glm::vec3 Right() const;
    // Turns +Z toward the point, keeping `up` as close to up as it can.
    void FaceTowards(glm::vec3 worldPoint, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));

    Transform* Parent() const { return parent; }
    Transform& Root();
    // Refused (false, log error) when the new parent is this object or one of its descendants, or
    // when either is a template.
    bool SetParent(Transform* newParent, ParentMode mode = ParentMode::KeepWorld);
    bool IsChildOf(const Transform& ancestor) const;

    const std::vector<Transform*>& Children() const { return children; }
    std::size_t ChildCount() const { return children.size(); }
    Transform* ChildAt(std::size_t index) const;
    // The first direct child with that name, or null.
    Transform* FindChild(std::string_view name) const;
    // Position among the parent's children (or among the scene's roots for a root).
    std::size_t IndexInParent() const;
    void MoveToIndex(std::size_t index);
    void MoveToFirst() { MoveToIndex(0); }
    void MoveToLast();

    // Change stamps, for caches of world placement: each change of this transform's local values
    // or parent takes a fresh value from one process-wide counter. ChangeStamp() is the largest
    // stamp up the parent chain, so it is newer than a cache's copy whenever the world placement
    // may have changed since the cache looked (a change that restores the old values counts too).
    // A write of the very values held (bit for bit) changes nothing and takes no stamp: code that
    // sets a placement every frame (a look that has settled, a body at rest) leaves the caches,
    // the sensed pairs and the bodies below it alone. A value equal but of other bits (-0 for 0)
    // is a change.
    std::uint64_t ChangeStamp() const {
        std::uint64_t stamp = changeStamp;
        for (const Transform* t = parent; t != nullptr; t = t->parent) {
            stamp = t->changeStamp > stamp ? t->changeStamp : stamp;
        }
        return stamp;
    }
    static std::uint64_t LatestChangeStamp() { return changeCounter; }

private:
    friend class World;
    friend class SceneObject;

    glm::vec3 localPosition{0.0f, 0.0f, 0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f, 1.0f, 1.0f};
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    std::uint64_t changeStamp = 0;
    static inline std::uint64_t changeCounter = 0;

    // The world values as last computed, each with the chain's stamp it was computed at (no
    // stamp is ever the all-ones value, so a fresh transform has none kept).
    static constexpr std::uint64_t NoStamp = ~std::uint64_t{0};
    mutable glm::mat4 keptMatrix{1.0f};
    mutable glm::mat4 keptInverse{1.0f};
    mutable glm::quat keptRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 keptScale{1.0f};
    mutable std::uint64_t matrixStamp = NoStamp;
    mutable std::uint64_t inverseStamp = NoStamp;
    mutable std::uint64_t rotationStamp = NoStamp;
    mutable std::uint64_t scaleStamp = NoStamp;

    void MarkChanged() { changeStamp = ++changeCounter; }
    // Stores `value` into `field` and takes a stamp, unless the field holds those bits already.
    template <class Value>
    void Write(Value& field, const Value& value) {
        if (std::memcmp(&field, &value, sizeof(Value)) != 0) {
            field = value;
            MarkChanged();
        }
    }
};

glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat rotation);

} // namespace engine
