/*
 * Adds up the weights in an area and turns the sum into open and close transitions. Area reports
 * and the sweep in OnUpdate both change the list of weights and then call CalculateWeight, which
 * ends in Enable or Disable. Those two test isEnabled, so repeated weighings on the same side of
 * the target raise no second action. A saved opening takes another path: ReplayOpened sets the
 * open state directly and makes the plate deaf to its area.
 */
#include "game/interaction/switches/PressurePlateController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/interaction/switches/PressurePlateUI.h"
#include "game/interaction/switches/SwitchHelpers.h"

#include <algorithm>

namespace {

// Present in the world: not destroyed, its object active.
bool Present(const engine::Ref<ObjectWeightHelper>& weight) {
    const ObjectWeightHelper* helper = weight.Get();
    return helper != nullptr && helper->Object().IsActiveInScene();
}

} // namespace

void PressurePlateController::OnStart() {
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        subscriptions.push_back(area->OnObjectAdd.SubscribeScoped(
            [this](InteractableObjectMarkerBase& marker) { OnObjectAdd(marker); }));
        subscriptions.push_back(area->OnObjectRemove.SubscribeScoped(
            [this](InteractableObjectMarkerBase& marker) { OnObjectRemove(marker); }));
    } else {
        engine::Log::Warning("pressure plate '{}': no area, nothing can press it", Object().Name());
    }
    if (PressurePlateUI* panel = pressurePlateUI.Get()) {
        panel->HideUI();
    }
    EnsureLoaded();
    // The delayed call holds a Ref instead of the bare pointer, so it finds null if the plate is
    // destroyed before the delay is over.
    engine::Ref<PressurePlateController> self = this;
    replayCall = engine::Tweens::After(ReplayDelay, [self] {
        if (PressurePlateController* plate = self.Get();
            plate != nullptr && plate->record.Value().isOpened) {
            plate->ReplayOpened();
        }
    });
    replayCall.SetTarget(*this);
}

void PressurePlateController::EnsureLoaded() {
    record.Load(uniqueIdentificator, Object().Name());
}

// Sets isEnabled itself instead of calling Enable, which would save again. Emptying the list also
// matters for OnUpdate: with nothing listed it does no sweep, so no weight that vanishes later can
// cause a weighing that closes the plate.
void PressurePlateController::ReplayOpened() {
    CrossFade(enableAnimationKey);
    onEnableAction.Raise();
    isEnabled = true;
    isInsensitive = true;
    weightObjectInArea.clear();
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        area->isWork = false;
    }
    engine::Log::Info("pressure plate '{}': loaded open, it stays open", Object().Name());
}

void PressurePlateController::OnObjectAdd(InteractableObjectMarkerBase& marker) {
    if (isInsensitive) {
        return;
    }
    ObjectWeightHelper* weight = marker.Object().Find<ObjectWeightHelper>();
    if (weight == nullptr) {
        return;
    }
    // Two markers on one object lead to the same weight component. Without this test a weight of 2
    // reported twice would count as 4.
    const bool listed = std::any_of(weightObjectInArea.begin(), weightObjectInArea.end(),
                                    [weight](const auto& w) { return w.Get() == weight; });
    if (!listed) {
        weightObjectInArea.emplace_back(weight);
    }
    CalculateWeight();
    CheckToShowUI();
}

void PressurePlateController::OnObjectRemove(InteractableObjectMarkerBase& marker) {
    if (isInsensitive) {
        return;
    }
    ObjectWeightHelper* weight = marker.Object().Find<ObjectWeightHelper>();
    if (weight == nullptr) {
        return;
    }
    // A weight that DropAbsent already took out is simply not found here; the plate weighs again
    // and gets the same sum.
    std::erase_if(weightObjectInArea, [weight](const auto& w) { return w.Get() == weight; });
    CalculateWeight();
    CheckToShowUI();
}

bool PressurePlateController::DropAbsent() {
    const std::size_t before = weightObjectInArea.size();
    std::erase_if(weightObjectInArea, [](const auto& w) { return !Present(w); });
    return weightObjectInArea.size() != before;
}

void PressurePlateController::OnUpdate() {
    // DropAbsent erases as well as reports, so this condition changes the list. Weighing only
    // after a real loss keeps the log and the panel quiet in ordinary frames.
    if (!weightObjectInArea.empty() && DropAbsent()) {
        engine::Log::Info("pressure plate '{}': a weight left the world on it", Object().Name());
        CalculateWeight();
        CheckToShowUI();
    }
}

// The sweep comes first because the loop uses Get() without a null test. A sum equal to the target
// opens: with a target of 3, weights 2 and 1.5 give 3.5 and open, and losing the 1.5 leaves 2 and
// closes. A target of 0 opens at the first weighing, even with an empty list.
void PressurePlateController::CalculateWeight() {
    DropAbsent();
    float sum = 0.0f;
    for (const auto& weight : weightObjectInArea) {
        sum += weight.Get()->weight;
    }
    currentWeight = sum;
    if (PressurePlateUI* panel = pressurePlateUI.Get()) {
        panel->UpdateWeight(sum, targetWeight);
    }
    engine::Log::Info("pressure plate '{}': weighs {} of {}", Object().Name(),
                      PressurePlateUI::ShortestWeight(sum),
                      PressurePlateUI::ShortestWeight(targetWeight));
    if (sum < targetWeight) {
        Disable();
    } else {
        Enable();
    }
}

void PressurePlateController::CheckToShowUI() {
    if (PressurePlateUI* panel = pressurePlateUI.Get()) {
        // Goes by the number of weights, not their sum, so an object weighing 0 still brings up
        // the panel.
        panel->FadeContent(weightObjectInArea.empty() ? 0.0f : 1.0f);
    }
}

// The record is loaded before isOpened is written, since a first load afterwards would replace the
// new value. isEnabled is set before the action is raised, so a wired action that calls Enable
// again returns at the guard.
void PressurePlateController::Enable() {
    if (isEnabled) {
        return;
    }
    EnsureLoaded();
    isEnabled = true;
    CrossFade(enableAnimationKey);
    engine::Log::Info("pressure plate '{}': opens", Object().Name());
    onEnableAction.Raise();
    record.Value().isOpened = true;
    Save();
}

// The guard keeps a closed plate silent: a first weight of 1 against a target of 3 leads here and
// raises nothing.
void PressurePlateController::Disable() {
    if (!isEnabled) {
        return;
    }
    isEnabled = false;
    CrossFade(disableAnimationKey);
    engine::Log::Info("pressure plate '{}': closes", Object().Name());
    onDisableAction.Raise();
}

void PressurePlateController::Save() {
    record.Save(uniqueIdentificator, Object().Name());
}

void PressurePlateController::CrossFade(const std::string& key) {
    if (engine::Animator* plateAnimator = animator.Get()) {
        plateAnimator->CrossFadeInFixedTime(key, CrossFadeSeconds);
    }
}
