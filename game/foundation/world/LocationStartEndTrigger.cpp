/*
 * Turns the hero's pass through a volume into analytics calls: OnTriggerEntered ignores colliders
 * without a PlayerController, stops when no reporter is registered, and otherwise sends the
 * completion before the start. It keeps no state of its own, so each entry sends its reports
 * again.
 */
#include "game/foundation/world/LocationStartEndTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/hero/PlayerController.h"
#include "game/shop_ads/AnalyticsController.h"

void LocationStartEndTrigger::OnTriggerEntered(engine::Collider& other) {
    if (other.Object().Find<PlayerController>() == nullptr) {
        return;
    }
    AnalyticsController* analytics = AnalyticsController::Find();
    if (analytics == nullptr) {
        // Find has said once that no reporter is registered.
        return;
    }
    // A dash marks a report that is switched off: "end 2, start -" means only the completion of 2
    // is sent.
    engine::Log::Info("location trigger '{}': the hero passes (end {}, start {})", Name(),
                      isSendEndLocation ? std::to_string(endLocation) : "-",
                      isSendStartLocation ? std::to_string(startLocation) : "-");
    if (isSendEndLocation) {
        analytics->SendLocationComplete(endLocation);
    }
    if (isSendStartLocation) {
        analytics->SendLocationStart(startLocation);
    }
}

const NamedKeyList& LocationStartEndTrigger::GetLocationKeys() {
    return SceneControllerData::GetLocationoKeys();
}
