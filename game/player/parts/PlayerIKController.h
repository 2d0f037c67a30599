#pragma once
// PlayerIKController: the hero's hand inverse kinematics over the full-body solver on its model.
// Pushable crates set the hand targets and fade the solver's weight in and out; the hero's setup
// starts it at weight 0 (no pull on the hands).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"

namespace engine {
class FullBodyIk;
class Transform;
} // namespace engine

class PlayerIKController final : public engine::Component {
public:
    static constexpr float MinChangeTime = 0.001f;

    engine::Ref<engine::FullBodyIk> fullBodyBipedIK;

    // Weight 0.
    void Init();
    void SetLeftHandTarget(engine::Transform* target);
    void SetRightHandTarget(engine::Transform* target);
    // Stops the running weight change and moves the weight to `targetWeight` over `changeTime`
    // seconds (MinChangeTime for 0 or less).
    void SetIKWeight(float targetWeight, float changeTime);

    FIELDS_FRIEND(PlayerIKController);

private:
    engine::Tween weightTween;
};
RECORD_FIELDS(PlayerIKController, fullBodyBipedIK);
