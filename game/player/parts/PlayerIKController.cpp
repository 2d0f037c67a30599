/*
 * Drives a full-body solver: Init finds it and sets its weight to zero, the target setters aim the
 * hands, and SetIKWeight eases the weight. Without a solver, the setters and the fade do nothing,
 * so Init has to come first when none is wired.
 */
#include "game/player/parts/PlayerIKController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ik/FullBodyIk.h"
#include "engine/tween/Tweens.h"

void PlayerIKController::Init() {
    // A solver wired in content wins; the children are searched only when there is none.
    if (!fullBodyBipedIK) {
        fullBodyBipedIK =
            engine::Ref<engine::FullBodyIk>(Object().FindInChildren<engine::FullBodyIk>(true));
    }
    if (engine::FullBodyIk* solver = fullBodyBipedIK.Get()) {
        solver->SetPositionWeight(0.0f);
    } else {
        engine::Log::Warning("PlayerIKController on '{0}' has no full-body solver; the hands "
                             "never reach",
                             Object().Name());
    }
}

void PlayerIKController::SetLeftHandTarget(engine::Transform* target) {
    if (engine::FullBodyIk* solver = fullBodyBipedIK.Get()) {
        solver->Effector(engine::IkHand::Left).target = engine::Ref<engine::Transform>(target);
    }
}

void PlayerIKController::SetRightHandTarget(engine::Transform* target) {
    if (engine::FullBodyIk* solver = fullBodyBipedIK.Get()) {
        solver->Effector(engine::IkHand::Right).target = engine::Ref<engine::Transform>(target);
    }
}

void PlayerIKController::SetIKWeight(float targetWeight, float changeTime) {
    // Killed first, since two running fades would both write the same weight.
    weightTween.Kill();
    engine::Ref<engine::FullBodyIk> solver = fullBodyBipedIK;
    if (!solver) {
        return;
    }
    // The start value is read from the solver, so a fade cut off at 0.4 continues from 0.4. The
    // lambdas look the solver up on every call and tolerate its loss.
    weightTween = engine::Tweens::Value<float>(
                      [solver] { return solver ? solver.Get()->PositionWeight() : 0.0f; },
                      [solver](const float& weight) {
                          if (engine::FullBodyIk* s = solver.Get()) {
                              s->SetPositionWeight(weight);
                          }
                      },
                      targetWeight, changeTime > 0.0f ? changeTime : MinChangeTime)
                      .SetTarget(*solver.Get());
}
