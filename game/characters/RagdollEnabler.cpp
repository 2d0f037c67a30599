#include "game/characters/RagdollEnabler.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void RagdollEnabler::OnWake() {
    animator = engine::Ref<engine::Animator>(Object().Find<engine::Animator>());
    allColliders.clear();
    for (engine::Collider* collider : Object().FindAllInChildren<engine::Collider>(true)) {
        // A character controller is the character's mover, not a limb: switching it with the
        // limbs would take the character out of the world while it is animated.
        if (dynamic_cast<engine::CharacterController*>(collider) == nullptr) {
            allColliders.emplace_back(collider);
        }
    }
    allRigidbodies.clear();
    restPoses.clear();
    for (engine::Rigidbody* body : Object().FindAllInChildren<engine::Rigidbody>(true)) {
        allRigidbodies.emplace_back(body);
        const engine::Transform& bone = body->GetTransform();
        restPoses.push_back({bone.LocalPosition(), bone.LocalRotation()});
    }
    DisableRagdoll();
}

void RagdollEnabler::EnableRagdoll() {
    Switch(true);
}

void RagdollEnabler::DisableRagdoll() {
    Switch(false);
}

void RagdollEnabler::Switch(bool ragdoll) {
    isRagdollOn = ragdoll;
    if (engine::Animator* a = animator.Get()) {
        a->SetEnabled(!ragdoll);
    }
    for (const engine::Ref<engine::Collider>& collider : allColliders) {
        if (engine::Collider* c = collider.Get()) {
            c->SetEnabled(ragdoll);
        }
    }
    for (std::size_t i = 0; i < allRigidbodies.size(); ++i) {
        engine::Rigidbody* b = allRigidbodies[i].Get();
        if (b == nullptr) {
            continue;
        }
        b->SetKinematic(!ragdoll);
        b->SetUseGravity(ragdoll);
        if (!ragdoll) {
            // Kinematic now, so the body follows its transform from the next step.
            engine::Transform& bone = b->GetTransform();
            bone.SetLocalPosition(restPoses[i].position);
            bone.SetLocalRotation(restPoses[i].rotation);
        }
    }
}
