/*
 * Eases the head and spine look targets towards stored goals. The setters take world positions and
 * convert them to this object's local space, and OnUpdate closes part of the gap each frame. The
 * goals are compared with the targets' LocalPosition, so the targets' parent space has to match
 * this object's.
 */
#include "game/characters/pet/DogIKController.h"

#include "engine/core/Engine.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <algorithm>

void DogIKController::OnWake() {
    if (engine::Transform* head = headLookTarget.Get()) {
        defaultHeadTargetPos = head->LocalPosition();
    }
    if (engine::Transform* spine = spineLookTarget.Get()) {
        defaultSpineTargetPos = spine->LocalPosition();
        // Keeps the height alone, so callers can pass a spine position at ground level.
        spineTargetPosOffset = {0.0f, spine->LocalPosition().y, 0.0f};
    }
    if (engine::Transform* head = headLookTarget.Get()) {
        SetHeadTargetPos(head->WorldPosition());
    }
    if (engine::Transform* spine = spineLookTarget.Get()) {
        // The setter adds the offset back, so it is subtracted here and the goal starts at the
        // spine target's current position.
        SetSpineTargetPos(spine->WorldPosition() - spineTargetPosOffset);
    }
}

glm::vec3 DogIKController::ToLocal(glm::vec3 world) const {
    return glm::vec3(GetTransform().WorldToLocal() * glm::vec4(world, 1.0f));
}

void DogIKController::SetHeadTargetPos(glm::vec3 position) {
    headTargetPos = ToLocal(position);
}

void DogIKController::SetSpineTargetPos(glm::vec3 position) {
    spineTargetPos = ToLocal(position + spineTargetPosOffset);
}

void DogIKController::ResetHeadTarget() {
    headTargetPos = defaultHeadTargetPos - spineTargetPosOffset;
}

void DogIKController::ResetSpineTarget() {
    spineTargetPos = defaultSpineTargetPos;
}

void DogIKController::OnUpdate() {
    const float dt = engine::Engine::Get().GetClock().DeltaTime();
    if (engine::Transform* head = headLookTarget.Get()) {
        const glm::vec3 from = head->LocalPosition();
        // A frame of 0.02 s closes 2 percent of the gap, and the spine below 6 percent. The cap at
        // 1 keeps a long frame from overshooting the goal.
        head->SetLocalPosition(from + (headTargetPos - from) * std::min(1.0f, dt));
    }
    if (engine::Transform* spine = spineLookTarget.Get()) {
        const glm::vec3 from = spine->LocalPosition();
        spine->SetLocalPosition(from + (spineTargetPos - from) * std::min(1.0f, 3.0f * dt));
    }
}
