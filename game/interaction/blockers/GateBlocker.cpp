/*
 * Moves a gate's doors between an open and a closed pose and switches its lamp, on top of the
 * base's payment and record. Start notes the closed poses, which CloseGate returns to; the open
 * poses come from the editor's list and are applied by OpenDoors. Payment, a scene mechanism and a
 * loaded record each lead to the open state by their own route. The lamp's delayed switch back to
 * red is shared state, so the code that sets a lasting lamp colour cancels it first.
 */
#include "game/interaction/blockers/GateBlocker.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/save/SaveLoadSystem.h"

void GateBlocker::Start() {
    BlockerBase::Start();
    // The doors' present pose becomes the closed one, so it has to be read before an opening moves
    // them. A target without a door still gets an entry, which CloseGate passes over.
    startOpenDoorRotaion.clear();
    for (const OpenDoorTarget& target : openDoorTargetRotation) {
        OpenDoorTarget closed;
        closed.door = target.door;
        if (engine::Transform* door = target.door.Get()) {
            closed.targetPosition = door->LocalPosition();
            closed.targetRotation = door->LocalRotation();
        }
        startOpenDoorRotaion.push_back(closed);
    }
}

void GateBlocker::AddResource(int type, int count) {
    BlockerBase::AddResource(type, count);
    engine::Transform& transform = GetTransform();
    // The running punch is completed first, so that the next one starts from the gate's resting
    // scale and quick payments do not add up to a lasting change of size.
    engine::Tweens::KillTarget(transform, true);
    engine::PunchScale(transform, punchForce, punchSeconds, punchVibrato, punchElasticity);
    // An earlier batch's timer would otherwise turn the lamp red before this batch's 0.1 seconds
    // are over.
    CancelLampSwitch();
    ShowLamp(true);
    // The timer can outlive the gate, so it holds a reference and looks the gate up when it fires.
    engine::Ref<GateBlocker> self = this;
    lampChangeTween = engine::Tweens::After(lampBlinkSeconds, [self] {
        if (GateBlocker* gate = self.Get()) {
            gate->ShowLamp(false);
        }
    });
    lampChangeTween.SetTarget(*this);
}

void GateBlocker::FirstOpenAnimation() {
    BlockerBase::FirstOpenAnimation();
    if (isOpeningFromGate) {
        OpenNewLocation();
    }
    OpenDoors(true);
    // The last payment may have left a switch to red waiting, which would otherwise hit the lamp
    // of an open gate.
    CancelLampSwitch();
    ShowLamp(true);
}

void GateBlocker::OpenGate() {
    // A lever's replay may come before the gate's own delayed load: a gate stored open must not
    // open its tile again, nor lose its stored payments.
    EnsureLoaded();
    if (isUnlocked || data.isOpen || isOpening) {
        // Open already: the doors and the lamp only.
        engine::Log::Info("gate '{}': OpenGate, open already: the doors swing open",
                          Object().Name());
        OpenDoors(true);
        CancelLampSwitch();
        ShowLamp(true);
    } else {
        engine::Log::Info("gate '{}': OpenGate, it opens without payment", Object().Name());
        // While this is set, an OpenGate call made from within the opening steps takes the branch
        // above and does not start a second opening.
        isOpening = true;
        isOpeningFromGate = true;
        FirstOpenAnimation();
        // Cleared at once, because FirstOpenAnimation reads it to decide whether to open the
        // tiles.
        isOpeningFromGate = false;
        isUnlocked = true;
        // The record has to say open before Save, and Save has to come before the forced flush, or
        // the flush would miss this opening.
        data.isOpen = true;
        isOpening = false;
        Save();
        SaveLoadSystem::ForseSave();
    }
    AudioService::PlaySound(gateOpenSound);
}

void GateBlocker::CloseGate() {
    engine::Log::Info("gate '{}': CloseGate, the doors swing shut (it stays open)",
                      Object().Name());
    // The stored pose is used as it is: a zero position here means the local origin, unlike in
    // OpenDoors.
    for (const OpenDoorTarget& closed : startOpenDoorRotaion) {
        engine::Transform* door = closed.door.Get();
        if (door == nullptr) {
            continue;
        }
        engine::RotateTo(*door, closed.targetRotation, doorSeconds, engine::Space::Local)
            .SetEase(engine::Ease::OutBounce);
        engine::MoveTo(*door, closed.targetPosition, doorSeconds, engine::Space::Local)
            .SetEase(engine::Ease::OutBack);
    }
    CancelLampSwitch();
    ShowLamp(false);
}

void GateBlocker::SetupOpenDoorTargets() {
    // The old list is thrown away, hand-made entries included. Empty references in animatedObject
    // get no target.
    openDoorTargetRotation.clear();
    for (const engine::Ref<engine::Transform>& object : animatedObject) {
        if (engine::Transform* door = object.Get()) {
            openDoorTargetRotation.push_back(
                {object, door->LocalRotation(), door->LocalPosition()});
        }
    }
}

void GateBlocker::SetupLoadedData() {
    if (data.isOpen) {
        engine::Log::Info("gate '{}': loaded open, its doors stand open", Object().Name());
        OnOpended.Raise();
        CancelLampSwitch();
        ShowLamp(true);
        OpenDoors(false);
        HideBubble(bubbleHideSeconds);
        HideArea(0.0f);
    }
    isUnlocked = data.isOpen;
    ApplySavedRows();
    // Raised last, when the unlocked state and the saved rows are in place: a listener such as
    // GoldTicketsAutoChecker asks at once whether the gate is unlocked and what was paid.
    OnLoadingEnd.Raise();
}

void GateBlocker::OpenDoors(bool animated) {
    for (OpenDoorTarget& target : openDoorTargetRotation) {
        engine::Transform* door = target.door.Get();
        if (door == nullptr) {
            continue;
        }
        // The position is written back into the target, hence the non-const loop. A door at (2, 0,
        // 0) with a zero target gets (2, 0, 0) for good, so a later opening that catches it in
        // mid-move still ends there.
        if (target.targetPosition == glm::vec3(0.0f)) {
            target.targetPosition = door->LocalPosition();
        }
        if (!animated) {
            // A tween still running would move the door off the pose set next.
            engine::Tweens::KillTarget(*door);
            door->SetLocalRotation(target.targetRotation);
            door->SetLocalPosition(target.targetPosition);
            continue;
        }
        engine::RotateTo(*door, target.targetRotation, doorSeconds, engine::Space::Local)
            .SetEase(engine::Ease::OutBounce);
        engine::MoveTo(*door, target.targetPosition, doorSeconds, engine::Space::Local)
            .SetEase(engine::Ease::OutBack);
    }
}

// The lamps are opposites: showing one hides the other. Either may be unset, and the other still
// switches.
void GateBlocker::ShowLamp(bool green) {
    if (engine::Transform* lamp = greenLamp.Get()) {
        lamp->Object().SetActive(green);
    }
    if (engine::Transform* lamp = redLamp.Get()) {
        lamp->Object().SetActive(!green);
    }
}

bool GateBlocker::IsGreenLampOn() const {
    const engine::Transform* lamp = greenLamp.Get();
    return lamp != nullptr && lamp->Object().IsActiveSelf();
}

void GateBlocker::CancelLampSwitch() {
    if (lampChangeTween) {
        lampChangeTween.Kill();
    }
    lampChangeTween = {};
}
