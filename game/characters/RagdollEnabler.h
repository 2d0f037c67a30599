#pragma once
// RagdollEnabler: switches a character model between animation and ragdoll physics.
//
// When it wakes it collects every collider and rigid body on its own object and its children
// (inactive ones included; character controllers are movers, not limbs, and are left out) and the
// animator of its own object, then switches the ragdoll off.
// Parts added to the model later are not collected.
//
// - EnableRagdoll: the animator is disabled; the collected colliders are enabled; the collected
//   bodies stop being kinematic and use gravity.
// - DisableRagdoll: the colliders are disabled; the bodies become kinematic without gravity; the
//   animator is enabled, and each bone is put back in the local pose it had at wake. Our animator
//   does not drive bone transforms, so without that a character that gets up (a respawn) would
//   keep its limbs where they fell.
// Parts destroyed since they were collected are skipped.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Animator;
class Collider;
class Rigidbody;
} // namespace engine

class RagdollEnabler final : public engine::Component {
public:
    void OnWake() override;

    void EnableRagdoll();
    void DisableRagdoll();

    bool IsRagdollOn() const { return isRagdollOn; }
    std::size_t ColliderCount() const { return allColliders.size(); }
    std::size_t RigidbodyCount() const { return allRigidbodies.size(); }

private:
    void Switch(bool ragdoll);

    struct BonePose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::Collider>> allColliders;
    std::vector<engine::Ref<engine::Rigidbody>> allRigidbodies;
    // The local pose of each body's object at wake, in the order of allRigidbodies.
    std::vector<BonePose> restPoses;
    bool isRagdollOn = false;
};
RECORD_NO_FIELDS(RagdollEnabler);
