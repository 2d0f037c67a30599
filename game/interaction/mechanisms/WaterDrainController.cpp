/*
 * On wake the blocks are sorted by distance and given an even start interval; StartDrain then lays
 * their sink and shrink tweens into one sequence. OnWake has to run first, because it fills the
 * drainObjects and waitTime that StartDrain reads. The colliders are switched off by a separate
 * timer, not by the end of the sequence.
 */
#include "game/interaction/mechanisms/WaterDrainController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <glm/geometric.hpp>

#include <algorithm>

void WaterDrainController::OnWake() {
    // Keeps the span shared out below positive; otherwise waitTime would be zero or negative and
    // the blocks would lose their order. A time of 0.4 with a block time of 0.5 becomes 0.6.
    if (animationTime <= moveOnePartTime) {
        engine::Log::Warning("water drain '{}': animation time {} is not above the block time {}; "
                             "{} is used",
                             Object().Name(), animationTime, moveOnePartTime,
                             moveOnePartTime + MinimumSpan);
        animationTime = moveOnePartTime + MinimumSpan;
    }
    drainObjects.clear();
    engine::Transform* parent = drainObjectsParrent.Get();
    if (parent == nullptr) {
        engine::Log::Error("water drain '{}': no block parent; nothing drains", Object().Name());
        return;
    }
    // Without a gateway point the distances are measured from this object.
    const glm::vec3 gateway = waterGatewayPoint.Get() != nullptr
                                  ? waterGatewayPoint.Get()->WorldPosition()
                                  : GetTransform().WorldPosition();
    std::vector<engine::Transform*> blocks = parent->Children();
    // Stable: blocks at the same distance keep their child order.
    std::stable_sort(blocks.begin(), blocks.end(),
                     [gateway](const engine::Transform* a, const engine::Transform* b) {
                         return glm::distance(a->WorldPosition(), gateway) <
                                glm::distance(b->WorldPosition(), gateway);
                     });
    for (engine::Transform* block : blocks) {
        // The hidden position is in the parent's space, which is why StartDrain moves with
        // Space::Local. A block at local height 2 with hideYPosition -1 ends at 1.
        glm::vec3 hidden = block->LocalPosition();
        hidden.y += hideYPosition;
        drainObjects.push_back({engine::Ref<engine::Transform>(block), hidden});
    }
    // The empty case avoids a division by zero. With 3 s, 0.5 s and five blocks the interval is
    // 0.5 s: starts fall at 0.5, 1.0 and so on to 2.5, and the last block has sunk at 3.0.
    waitTime = drainObjects.empty()
                   ? 0.0f
                   : (animationTime - moveOnePartTime) / static_cast<float>(drainObjects.size());
}

// Destroyed blocks are left out, so after a loss a position in this list can be lower than the
// index StartOf expects.
std::vector<engine::Transform*> WaterDrainController::DrainObjects() const {
    std::vector<engine::Transform*> live;
    for (const Block& block : drainObjects) {
        if (engine::Transform* found = block.block.Get()) {
            live.push_back(found);
        }
    }
    return live;
}

void WaterDrainController::StartDrain() {
    if (draining) {
        return;
    }
    // Nothing in this class clears the flag again, so an instance drains once.
    draining = true;
    engine::Log::Info("water drain '{}': drains {} block(s) over {} s", Object().Name(),
                      drainObjects.size(), animationTime + ScaleSeconds);
    drainAnimation = engine::Tweens::NewSequence();
    for (std::size_t i = 0; i < drainObjects.size(); ++i) {
        engine::Transform* block = drainObjects[i].block.Get();
        // The lost block's time slot stays empty; later blocks keep their start times, since these
        // depend on the index i.
        if (block == nullptr) {
            continue;
        }
        const float start = StartOf(static_cast<int>(i));
        drainAnimation.Insert(start, engine::MoveTo(*block, drainObjects[i].hiddenPosition,
                                                    moveOnePartTime, engine::Space::Local));
        drainAnimation.Insert(start + moveOnePartTime, engine::ScaleTo(*block, 0.0f, ScaleSeconds));
    }
    drainAnimation.SetTarget(*this);
    // The delayed call holds a Ref instead of `this`, so it can tell whether the component still
    // exists when it runs.
    engine::Ref<WaterDrainController> self(this);
    // Counted with moveOnePartTime, not ScaleSeconds. With the default 3 and 0.5 it fires at 3.5
    // s, just as the last block's shrinking ends; another block time shifts the two apart.
    engine::Tweens::After(animationTime + moveOnePartTime, [self] {
        WaterDrainController* drain = self.Get();
        if (drain == nullptr) {
            return;
        }
        if (engine::Transform* colliders = drain->colliderParrent.Get()) {
            colliders->Object().SetActive(false);
        }
        engine::Log::Info("water drain '{}': drained, its water colliders are off",
                          drain->Object().Name());
    }).SetTarget(*this);
}
