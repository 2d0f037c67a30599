/*
 * Trigger events keep a list of bodies that ForceArea first prunes and then pushes in each physics
 * step. Separately, PalletTrackItemConnector passes a pallet item's loss of interactability on to
 * a pushed item.
 */
#include "game/interaction/pushing/PushHelpers.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/interaction/pushing/PushedItem.h"
#include "game/map_travel/travel/PalletTrackItem.h"

#include <glm/geometric.hpp>

#include <algorithm>

void ForceArea::OnTriggerEntered(engine::Collider& other) {
    engine::Rigidbody* body = other.AttachedRigidbody();
    // Checked on entry only: a body that is kinematic now is not added by merely turning dynamic
    // inside.
    if (body != nullptr && !body->IsKinematic()) {
        objectsInArea.emplace_back(body);
    }
}

void ForceArea::OnTriggerExited(engine::Collider& other) {
    engine::Rigidbody* body = other.AttachedRigidbody();
    auto found = std::find_if(objectsInArea.begin(), objectsInArea.end(),
                              [body](const auto& listed) { return listed.Get() == body; });
    // A destroyed body's entry resolves to null and would match a collider without a body; the
    // null test keeps such an exit from erasing it.
    if (body != nullptr && found != objectsInArea.end()) {
        objectsInArea.erase(found);
    }
}

void ForceArea::OnPhysicsStep() {
    // Must come before the push loop, which uses the listed bodies without a null test.
    std::erase_if(objectsInArea, [](const engine::Ref<engine::Rigidbody>& listed) {
        const engine::Rigidbody* body = listed.Get();
        return body == nullptr || !body->Object().IsActiveInScene() || !body->IsEnabled() ||
               body->IsKinematic();
    });
    const glm::vec3 centre = GetTransform().WorldPosition();
    for (const auto& listed : objectsInArea) {
        engine::Rigidbody* body = listed.Get();
        const glm::vec3 away = body->GetTransform().WorldPosition() - centre;
        const float length = glm::length(away);
        // Guards the division below. Dividing by the length leaves a unit direction, so the force
        // is addForce at any distance.
        if (length > 1e-6f) {
            body->AddForce(away / length * addForce);
        }
    }
}

void PalletTrackItemConnector::OnWake() {
    PalletTrackItem* item = palletTrackItem.Get();
    if (item == nullptr) {
        engine::Log::Warning("pallet connector '{}': no pallet item to follow", Object().Name());
        return;
    }
    subscription = item->OnInteractableChange.SubscribeScoped([this](bool interactable) {
        if (interactable) {
            return;
        }
        // Resolved at each report, so an item destroyed since wake is skipped.
        if (PushedItem* pushed = pushedItem.Get()) {
            pushed->EnabledControll(false);
        }
    });
}
