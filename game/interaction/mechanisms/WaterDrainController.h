#pragma once
// WaterDrainController: water that drains away block by block. A scene event (a lever) calls
// StartDrain; no game code does.
//
// - When it wakes the children of drainObjectsParrent become the blocks, ordered by distance from
//   waterGatewayPoint, nearest first, and waitTime = (animationTime - moveOnePartTime) / blocks.
//   An animationTime not above moveOnePartTime is raised to moveOnePartTime + 0.1 s first (one
//   line logged), as the editor would.
// - StartDrain: block i (0 nearest the gateway) starts after (i + 1) x waitTime: it sinks to its
//   local height plus hideYPosition over moveOnePartTime, then shrinks to nothing over 0.5 s, so
//   the water drains from the gateway outwards and the last block starts at animationTime -
//   moveOnePartTime. animationTime + moveOnePartTime seconds (real time) after the start,
//   colliderParrent is switched off and the water can be walked through.
// - A second StartDrain does nothing. A block destroyed meanwhile is skipped.
//
//   { "type": "WaterDrainController", "fields": { "drainObjectsParrent": { "ref": "blocks" },
//     "colliderParrent": { "ref": "water-colliders" }, "waterGatewayPoint": { "ref": "gate" },
//     "animationTime": 3, "moveOnePartTime": 0.5, "hideYPosition": -1 } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

#include <vector>

class WaterDrainController final : public engine::Component {
public:
    static constexpr float ScaleSeconds = 0.5f;
    static constexpr float MinimumSpan = 0.1f;

    // Editor-set.
    engine::Ref<engine::Transform> drainObjectsParrent;
    engine::Ref<engine::Transform> colliderParrent;
    engine::Ref<engine::Transform> waterGatewayPoint;
    float animationTime = 3.0f;
    float moveOnePartTime = 0.5f;
    float hideYPosition = -1.0f;

    void OnWake() override;

    void StartDrain();

    // The blocks, nearest the gateway first.
    std::vector<engine::Transform*> DrainObjects() const;
    float WaitTime() const { return waitTime; }
    // When block `index` starts sinking, in seconds after StartDrain.
    float StartOf(int index) const { return static_cast<float>(index + 1) * waitTime; }
    bool IsDraining() const { return draining; }

    FIELDS_FRIEND(WaterDrainController);

private:
    struct Block {
        engine::Ref<engine::Transform> block;
        glm::vec3 hiddenPosition{0.0f};
    };

    std::vector<Block> drainObjects;
    engine::Sequence drainAnimation;
    float waitTime = 0.0f;
    bool draining = false;
};
RECORD_FIELDS(WaterDrainController, drainObjectsParrent, colliderParrent, waterGatewayPoint,
              animationTime, moveOnePartTime, hideYPosition);
