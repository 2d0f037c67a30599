/*
 * Derives world placement from local position, rotation and scale by walking up the parents. The
 * world matrix, its inverse, the world rotation and the world scale are each kept with the stamp
 * they were computed at, and computed again only when ChangeStamp gives a different value. Setters
 * for world values convert them through the parent and store local ones. SetParent leaves the
 * relinking to the World, then restores the world placement if asked and refreshes activation
 * last.
 */
#include "engine/core/Transform.h"

#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float DegPerRad = 57.29578f;

float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input: 450 gives 90, while -90 stays -90 and becomes 270 below.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // A tiny negative angle plus 360 can round to exactly 360, which must read as 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
} // namespace

glm::quat EulerToQuat(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: a vector turns about z, then x, then y. QuatToEuler relies
    // on this order, so the two must change together.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 QuatToEuler(glm::quat rotation) {
    // Inverse of EulerToQuat: R = Ry * Rx * Rz. glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // In Ry * Rx * Rz this element is -sin(x). Rounding can push it slightly past 1, where asin
    // would give NaN, hence the clamp.
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    // Close to 90 degrees up or down, y and z turn about the same axis and cannot be told apart; z
    // then stays 0 and y takes the whole turn. The limit is reached at about 89.2 degrees.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
    }
    // asin yields x within -90 to 90, so -30 reads as 330. Setting (120, 0, 0) reads back as about
    // (60, 180, 180), which is the same rotation.
    return {WrapDegrees(x * DegPerRad), WrapDegrees(y * DegPerRad), WrapDegrees(z * DegPerRad)};
}

glm::vec3 Transform::LocalEuler() const {
    return QuatToEuler(localRotation);
}
void Transform::SetLocalEuler(glm::vec3 degrees) {
    Write(localRotation, EulerToQuat(degrees));
}

glm::mat4 Transform::LocalToWorld() const {
    const std::uint64_t stamp = ChangeStamp();
    // Only the stamp is compared, so it has to differ after a change to any ancestor too, or an
    // old matrix would be returned.
    if (stamp != matrixStamp) {
        // Read from right to left: scale, then rotate, then move.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) *
                          glm::mat4_cast(localRotation) * glm::scale(glm::mat4(1.0f), localScale);
        keptMatrix = parent != nullptr ? parent->LocalToWorld() * local : local;
        matrixStamp = stamp;
    }
    return keptMatrix;
}

glm::mat4 Transform::WorldToLocal() const {
    const std::uint64_t stamp = ChangeStamp();
    if (stamp != inverseStamp) {
        keptInverse = glm::inverse(LocalToWorld());
        inverseStamp = stamp;
    }
    return keptInverse;
}

glm::vec3 Transform::WorldPosition() const {
    // The parent's matrix is enough, because an object's own rotation and scale do not move its
    // origin.
    return parent != nullptr ? glm::vec3(parent->LocalToWorld() * glm::vec4(localPosition, 1.0f))
                             : localPosition;
}

glm::quat Transform::WorldRotation() const {
    if (parent == nullptr) {
        return localRotation;
    }
    const std::uint64_t stamp = ChangeStamp();
    if (stamp != rotationStamp) {
        // Normalised at each level so that rounding errors do not build up down a deep chain.
        keptRotation = glm::normalize(parent->WorldRotation() * localRotation);
        rotationStamp = stamp;
    }
    return keptRotation;
}

glm::vec3 Transform::WorldEuler() const {
    return QuatToEuler(WorldRotation());
}

glm::vec3 Transform::WorldScale() const {
    if (parent == nullptr) {
        return localScale;
    }
    const std::uint64_t stamp = ChangeStamp();
    if (stamp != scaleStamp) {
        // Multiplied axis by axis, without regard to rotation. For a turned child under an
        // unevenly scaled parent this is an approximation; LocalToWorld carries the full result.
        keptScale = parent->WorldScale() * localScale;
        scaleStamp = stamp;
    }
    return keptScale;
}

void Transform::SetWorldPosition(glm::vec3 value) {
    Write(localPosition,
          parent != nullptr ? glm::vec3(parent->WorldToLocal() * glm::vec4(value, 1.0f)) : value);
}

void Transform::SetWorldRotation(glm::quat value) {
    // Solves world = parent * local for the local part: under a parent turned 90 degrees about y,
    // a wanted 120 is stored as 30.
    Write(localRotation, parent != nullptr
                             ? glm::normalize(glm::inverse(parent->WorldRotation()) * value)
                             : glm::normalize(value));
}

void Transform::SetWorldEuler(glm::vec3 degrees) {
    SetWorldRotation(EulerToQuat(degrees));
}

void Transform::SetWorldPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    // The order of the two calls is free, since each converts through the parent and not through
    // the other value.
    SetWorldPosition(position);
    SetWorldRotation(rotation);
}

glm::vec3 Transform::PointToWorld(glm::vec3 localPoint) const {
    return glm::vec3(LocalToWorld() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::PointToLocal(glm::vec3 worldPoint) const {
    return glm::vec3(WorldToLocal() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::DirectionToWorld(glm::vec3 localDirection) const {
    // Uses the rotation alone, so a direction keeps its length whatever the scale, unlike a point.
    return WorldRotation() * localDirection;
}

glm::vec3 Transform::DirectionToLocal(glm::vec3 worldDirection) const {
    return glm::inverse(WorldRotation()) * worldDirection;
}

glm::vec3 Transform::Forward() const {
    return WorldRotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Up() const {
    return WorldRotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::Right() const {
    return WorldRotation() * glm::vec3(1, 0, 0);
}

glm::quat LookRotation(glm::vec3 direction, glm::vec3 up) {
    // The direction must not be zero, as it has no unit length form; FaceTowards filters that case
    // out before calling.
    direction = glm::normalize(direction);
    // quatLookAt points -Z at the direction; our forward is +Z, so look along the opposite way.
    if (std::abs(glm::dot(direction, glm::normalize(up))) > 0.9999f) {
        // An up vector parallel to the direction leaves the sideways axis undefined. Looking along
        // y takes z as up instead, and looking along z takes x.
        up = std::abs(direction.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    }
    return glm::quatLookAt(-direction, up);
}

void Transform::FaceTowards(glm::vec3 worldPoint, glm::vec3 up) {
    glm::vec3 direction = worldPoint - WorldPosition();
    // This is a squared length, so points nearer than 1e-6 leave the rotation as it is.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    SetWorldRotation(LookRotation(direction, up));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent != nullptr) {
        t = t->parent;
    }
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at the parent, so a transform is not a child of itself.
    for (const Transform* t = parent; t != nullptr; t = t->parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

bool Transform::SetParent(Transform* newParent, ParentMode mode) {
    // Read before relinking, because afterwards the same calls would answer for the new parent.
    glm::vec3 position = WorldPosition();
    glm::quat rotation = WorldRotation();
    glm::vec3 scale = WorldScale();
    World& world = World::Current();
    if (newParent != nullptr && Object().IsTemplate() != newParent->Object().IsTemplate()) {
        Log::Error("cannot parent '{}' under '{}': a template and a scene object do not mix",
                   Object().Name(), newParent->Object().Name());
        return false;
    }
    if (!world.Reparent(*this, newParent)) {
        return false;
    }
    // World values kept under the old parent no longer hold. Without KeepWorld the local values
    // stay as they are, and the object takes its place relative to the new parent.
    MarkChanged();
    if (mode == ParentMode::KeepWorld) {
        glm::vec3 parentScale = parent != nullptr ? parent->WorldScale() : glm::vec3(1.0f);
        SetWorldPosition(position);
        SetWorldRotation(rotation);
        // A world scale of 2 under a parent scale of 4 becomes a local 0.5. Where the parent's
        // axis is 0, the world value is stored undivided.
        localScale = glm::vec3(parentScale.x != 0.0f ? scale.x / parentScale.x : scale.x,
                               parentScale.y != 0.0f ? scale.y / parentScale.y : scale.y,
                               parentScale.z != 0.0f ? scale.z / parentScale.z : scale.z);
        MarkChanged();
    }
    // Left until the placement is final, so code run by a change of activation sees the object
    // where it belongs.
    world.RefreshActivation(Object());
    return true;
}

Transform* Transform::ChildAt(std::size_t index) const {
    return index < children.size() ? children[index] : nullptr;
}

Transform* Transform::FindChild(std::string_view name) const {
    // Looks at direct children only; the first one with the name wins.
    for (Transform* child : children) {
        if (child->Object().Name() == name) {
            return child;
        }
    }
    return nullptr;
}

namespace {
template <class T>
void MoveWithin(std::vector<T*>& list, T* item, std::size_t index) {
    auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) {
        return;
    }
    list.erase(found);
    // Limited after the erase, so the index refers to the list without the item: in A B C, moving
    // A to 2 gives B C A, and so does any larger index.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), item);
}
} // namespace

std::size_t Transform::IndexInParent() const {
    if (parent != nullptr) {
        auto& siblings = parent->children;
        return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                        siblings.begin());
    }
    // Without a parent, the order is that of the World's list for this object; if there is none,
    // the index is 0.
    if (auto* roots = World::Current().SiblingList(Object())) {
        return static_cast<std::size_t>(std::find(roots->begin(), roots->end(), &Object()) -
                                        roots->begin());
    }
    return 0;
}

void Transform::MoveToIndex(std::size_t index) {
    if (parent != nullptr) {
        MoveWithin(parent->children, this, index);
    } else if (auto* roots = World::Current().SiblingList(Object())) {
        MoveWithin(*roots, &Object(), index);
    }
}

void Transform::MoveToLast() {
    // -1 turns into the largest size_t, which MoveWithin cuts down to the end of the list.
    MoveToIndex(static_cast<std::size_t>(-1));
}

} // namespace engine
