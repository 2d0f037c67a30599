#pragma once
// DogIKController: where the dog's head and spine look. Two look-at solvers (engine LookAtIk,
// set up on the pet to look at the two targets) follow two target transforms, children of the
// pet; this component only moves the targets.
//
// Positions are kept in the pet root's local space (the component sits on the pet's root and the
// two targets are its direct children, so a target's local position is in that space). On wake the
// targets' local positions are the defaults, spineTargetPosOffset is (0, the spine target's local
// height, 0), and both targets rest where they are. SetHeadTargetPos(p): head goal = p in local
// space. SetSpineTargetPos(p): spine goal = p + offset in local space (the spine target keeps its
// height above the point). ResetSpineTarget: the default; ResetHeadTarget: the default minus the
// offset (the states never call it). Every frame the head target moves towards its goal by min(1,
// frame time) of the way left, the spine target by min(1, 3 x frame time).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ik/LookAtIk.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

class DogIKController final : public engine::Component {
public:
    engine::Ref<engine::LookAtIk> headLookAtIK;
    engine::Ref<engine::LookAtIk> spineLookAtIK;
    engine::Ref<engine::Transform> headLookTarget;
    engine::Ref<engine::Transform> spineLookTarget;

    void OnWake() override;
    void OnUpdate() override;

    void SetHeadTargetPos(glm::vec3 position);
    void SetHeadTargetPos(const engine::Transform& target) {
        SetHeadTargetPos(target.WorldPosition());
    }
    void SetSpineTargetPos(glm::vec3 position);
    void SetSpineTargetPos(const engine::Transform& target) {
        SetSpineTargetPos(target.WorldPosition());
    }
    void ResetHeadTarget();
    void ResetSpineTarget();

    glm::vec3 HeadTargetPos() const { return headTargetPos; }
    glm::vec3 SpineTargetPos() const { return spineTargetPos; }
    glm::vec3 DefaultSpineTargetPos() const { return defaultSpineTargetPos; }

    FIELDS_FRIEND(DogIKController);

private:
    glm::vec3 ToLocal(glm::vec3 world) const;

    glm::vec3 defaultHeadTargetPos{0.0f};
    glm::vec3 defaultSpineTargetPos{0.0f};
    glm::vec3 headTargetPos{0.0f};
    glm::vec3 spineTargetPos{0.0f};
    glm::vec3 spineTargetPosOffset{0.0f};
};
RECORD_FIELDS(DogIKController, headLookAtIK, spineLookAtIK, headLookTarget, spineLookTarget);
