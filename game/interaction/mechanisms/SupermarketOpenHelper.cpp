/*
 * Cable calls from the scene pass through Power, which lights the lamps, records the colour, lets
 * CheckToOpen decide about the doors and then refreshes the counter text. The two colour flags
 * alone gate the opening; activateCount feeds only the text and the log line. Scene references are
 * tested before use, so an unset one drops its own part of the effect and the rest still runs.
 */
#include "game/interaction/mechanisms/SupermarketOpenHelper.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/world/LocationLoadTrigger.h"

#include <fmt/format.h>

namespace {

// fmt's "{}" writes a float with the fewest digits that read back as the same value, so 2.0f gives
// "2" and 2.5f gives "2.5".
std::string Shortest(float value) {
    return fmt::format("{}", value);
}

} // namespace

void SupermarketOpenHelperUI::UpdateText(float minValue, float maxValue) {
    std::string shown;
    try {
        // The pattern is editor data, so its errors surface here as exceptions. Both arguments are
        // already strings: a numeric spec such as {0:.1f} throws too and ends in the fallback.
        shown = fmt::format(fmt::runtime(format), Shortest(minValue), Shortest(maxValue));
    } catch (const fmt::format_error&) {
        engine::Log::Warning("supermarket counter '{}': broken format '{}'", Object().Name(),
                             format);
        shown = Shortest(minValue) + "/" + Shortest(maxValue);
    }
    if (engine::TextLabel* text = countText.Get()) {
        text->SetText(shown);
    }
}

void SupermarketOpenHelper::OnWake() {
    if (LocationLoadTrigger* trigger = locationLoadTrigger.Get()) {
        trigger->GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
    if (SupermarketOpenHelperUI* counter = electroUI.Get()) {
        counter->UpdateText(0.0f, static_cast<float>(CablesToOpen));
    }
}

void SupermarketOpenHelper::ActivateBlueCabel() {
    Power(blueLamps, blueCableActive, "blue");
}

void SupermarketOpenHelper::ActivateRedCabel() {
    Power(redLamps, redCableActive, "red");
}

void SupermarketOpenHelper::Power(const std::vector<LampData>& lamps, bool& flag,
                                  const char* colour) {
    PowerLamps(lamps);
    // `flag` refers to the member for this colour and must be set before CheckToOpen, which reads
    // both members.
    flag = true;
    CheckToOpen();
    ++activateCount;
    engine::Log::Info("supermarket '{}': the {} cable is powered, {}/{}", Object().Name(), colour,
                      activateCount, CablesToOpen);
    if (SupermarketOpenHelperUI* counter = electroUI.Get()) {
        counter->UpdateText(static_cast<float>(activateCount), static_cast<float>(CablesToOpen));
    }
}

void SupermarketOpenHelper::CheckToOpen() {
    if (!redCableActive || !blueCableActive) {
        return;
    }
    // Holds back only the log line. A cable call after the opening passes the check above again
    // and starts the tweens anew towards the same end values.
    if (!opened) {
        engine::Log::Info("supermarket '{}': both cables powered, the doors open", Object().Name());
    }
    opened = true;
    const auto moveDoor = [](engine::Transform* door, engine::Transform* target) {
        // A door needs both its own reference and its target; the other door moves regardless.
        if (door != nullptr && target != nullptr) {
            engine::MoveTo(*door, target->WorldPosition(), OpenSeconds)
                .SetEase(engine::Ease::OutBounce);
        }
    };
    moveDoor(leftDoor.Get(), leftDoorOpentarget.Get());
    moveDoor(rightDoor.Get(), rightDoorOpentarget.Get());
    if (InteractableAreaHelper* area = noActivateArea.Get()) {
        // Takes effect at once, while the shrinking below runs on for OpenSeconds.
        area->isWork = false;
        engine::ScaleTo(area->GetTransform(), 0.0f, OpenSeconds).SetEase(engine::Ease::InBack);
    }
    if (LocationLoadTrigger* trigger = locationLoadTrigger.Get()) {
        engine::ScaleTo(trigger->GetTransform(), 1.0f, OpenSeconds)
            .SetEase(engine::Ease::OutBounce);
    }
    if (SupermarketOpenHelperUI* counter = electroUI.Get()) {
        engine::ScaleTo(counter->GetTransform(), 0.0f, OpenSeconds).SetEase(engine::Ease::InBack);
    }
}
