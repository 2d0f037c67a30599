/*
 * Turns the trigger contacts of many colliders into one entry and one exit per visiting collider,
 * and answers point queries over the same area. The enter and exit callbacks share a count per
 * collider id, while the queries read only regionColliders and never the counts. OnStart must have
 * prepared the body and triggers before contacts are counted.
 */
#include "game/foundation/sensing/CompositeInteractableArea.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/tools/Extensions.h"

namespace {

// The single-precision value just above 0.01, compared in single precision.
constexpr float kNearSquared = 0.010000001f;

} // namespace

void CompositeInteractableArea::OnStart() {
    Initialization();
}

void CompositeInteractableArea::Initialization() {
    // The gathered list only sets the trigger flags here; the stored list stays the area.
    area_detail::PrepareArea(*this);
}

void CompositeInteractableArea::OnTriggerEntered(engine::Collider& other) {
    InteractableObjectMarkerBase* marker = area_detail::MarkerOf(other);
    if (marker == nullptr) {
        return;
    }
    // A collider crossing two overlapping parts goes 1 (entry raised), 2 (silent), 1 (silent),
    // then 0 (exit raised).
    auto [slot, added] = colliders.try_emplace(other.InstanceId(), 1);
    if (!added) {
        ++slot->second;
        return;
    }
    if (isWork) {
        OnObjectAdd.Raise(*marker);
    }
}

void CompositeInteractableArea::OnTriggerExited(engine::Collider& other) {
    InteractableObjectMarkerBase* marker = area_detail::MarkerOf(other);
    if (marker == nullptr) {
        return;
    }
    auto slot = colliders.find(other.InstanceId());
    if (slot == colliders.end()) {
        return;
    }
    if (--slot->second > 0) {
        return;
    }
    // Erased before the event, so a handler already sees a ContactCount of 0 and may call
    // ClearArea; slot is not used again.
    colliders.erase(slot);
    if (isWork) {
        OnObjectRemove.Raise(*marker);
    }
}

int CompositeInteractableArea::ContactCount(const engine::Collider& collider) const {
    auto slot = colliders.find(collider.InstanceId());
    return slot == colliders.end() ? 0 : slot->second;
}

bool CompositeInteractableArea::IsPointInArea(glm::vec3 point) const {
    for (const auto& ref : regionColliders) {
        const engine::Collider* collider = ref.Get();
        if (collider == nullptr || !collider->Object().IsActiveInScene()) {
            continue;
        }
        // The second test accepts points just outside: 0.09 away gives 0.0081 and passes, 0.11
        // gives 0.0121 and fails.
        if (Extensions::ContainsPoint(*collider, point) ||
            area_detail::SquaredDistanceTo(*collider, point) < kNearSquared) {
            return true;
        }
    }
    return false;
}

bool CompositeInteractableArea::IsPointInArea(const engine::Transform& target) const {
    return IsPointInArea(target.WorldPosition());
}

bool CompositeInteractableArea::IsPointInArea(const InteractableObjectMarkerBase& marker) const {
    // One check point inside is enough; a marker with no live check points is never in the area.
    for (const auto& point : marker.objectCheckPoints) {
        if (const engine::Transform* t = point.Get(); t != nullptr && IsPointInArea(*t)) {
            return true;
        }
    }
    return false;
}

glm::vec3 CompositeInteractableArea::GetPointInArea() const {
    // With no live collider to draw from, the result is this object's own position.
    return area_detail::RandomPointIn(regionColliders, GetTransform().WorldPosition());
}

glm::vec3 CompositeInteractableArea::GetClosestPointInArea(glm::vec3 position) const {
    glm::vec3 best = position;
    float bestSquared = 0.0f;
    bool found = false;
    for (const auto& ref : regionColliders) {
        const engine::Collider* collider = ref.Get();
        // Only dead references are skipped, so unlike IsPointInArea a switched-off collider can
        // still supply the answer.
        if (collider == nullptr) {
            continue;
        }
        glm::vec3 candidate = collider->ClosestPoint(position);
        glm::vec3 d = candidate - position;
        float squared = d.x * d.x + d.y * d.y + d.z * d.z;
        // Strictly nearer only, so the first in list order wins a tie.
        if (!found || squared < bestSquared) {
            best = candidate;
            bestSquared = squared;
            found = true;
        }
    }
    return best;
}
