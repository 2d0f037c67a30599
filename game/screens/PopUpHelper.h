#pragma once
// PopUpHelper: the router of the pop-ups that any feature can ask for through the UI hub. A
// no-internet request (UIController::OnShowNoInternetPopUp) shows the no-internet bubble at the
// position it carries.
//
// Partial: the one-time community invitation, which opens after one of the configured tiles and
// grants its reward tickets on the join button, comes with the invitation pop-up and its remote
// record. The router works without it.
//
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include "game/foundation/loading/NoInternetPopUp.h"

class PopUpHelper final : public engine::Component {
public:
    // Editor data.
    engine::Ref<NoInternetPopUp> noInternetPopUp;

    void OnStart() override;
    void OnDestroyed() override;

    // True when the platform reports the network as not reachable.
    static bool IsNoInternetConnection();

    void OnShowNoInternetPopUp(glm::vec3 position);

    FIELDS_FRIEND(PopUpHelper);

private:
    engine::EventToken noInternetToken = 0;
    bool subscribed = false;
};
RECORD_FIELDS(PopUpHelper, noInternetPopUp);
