/*
 * Finds the look point nearest to a target, and sets up the state that areas and attackers read
 * from markers: check points, the two switches behind "can be interacted with", band, hit points
 * and knock-back handler. The damagable initialisers funnel into the three-argument one, which
 * hands the values to the damagable beside the marker.
 */
#include "game/foundation/sensing/InteractableMarkers.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <glm/geometric.hpp>

#include <limits>
#include <utility>

void LookPointController::OnWake() {
    // Children go behind points already set through the fields, so on equal distances a field-set
    // point wins over a child.
    for (engine::Transform* child : GetTransform().Children()) {
        allPoints.emplace_back(child);
    }
}

engine::Transform* LookPointController::GetClossestPoint(const engine::Transform& target) {
    const glm::vec3 from = target.WorldPosition();
    engine::Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const engine::Ref<engine::Transform>& point : allPoints) {
        engine::Transform* candidate = point.Get();
        // A point destroyed since waking stays in the list as an empty reference and is passed
        // over.
        if (candidate == nullptr) {
            continue;
        }
        glm::vec3 offset = candidate->WorldPosition() - from;
        float distance = glm::dot(offset, offset);
        // Strictly nearer only: the first of equally distant points stays.
        if (best == nullptr || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    if (best == nullptr && !loggedNoPoints) {
        loggedNoPoints = true;
        engine::Log::Warning("LookPointController on '{}' has no look points; no point to aim at",
                             Object().Name());
    }
    return best;
}

void InteractableObjectMarkerBase::OnStart() {
    objectCheckPoints.emplace_back(GetTransform());
}

// Two independent switches: turning isWork off and on again keeps what SetInteractabe last stored.
bool InteractableObjectMarkerBase::IsCanInteractable() const {
    return isWork && isInteractable_Setted;
}

void InteractableObjectMarkerBase::SetInteractabe(bool value) {
    isInteractable_Setted = value;
}

void DamagableInteractableObjectMarker::Initialization(int band, float hitPoints, float maxDamage) {
    if (::Damagable* hp = damagable.Get()) {
        hp->Initialization(this, band, hitPoints, hitPoints, maxDamage, nullptr);
    }
    bandType = band;
    InteractableObjectMarkerBase::Initialization();
}

void DamagableInteractableObjectMarker::Initialization(int band) {
    Initialization(band, DefaultHitPoints, std::numeric_limits<float>::infinity());
}

void DamagableInteractableObjectMarker::Initialization(int band, AddForceAction callback) {
    // Only this form touches the handler, so initialising again with a band alone keeps the
    // earlier one.
    Initialization(band);
    OnAddForceAction = std::move(callback);
}

void DamagableInteractableObjectMarker::AddForce(glm::vec3 direction, float force) const {
    if (OnAddForceAction) {
        OnAddForceAction(direction, force);
    }
}
