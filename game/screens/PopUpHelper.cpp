/*
 * Holds one subscription to the UI hub's event from OnStart to OnDestroyed and passes each
 * requested position on to the bubble, if there is one.
 */
#include "game/screens/PopUpHelper.h"

#include "engine/core/Log.h"
#include "game/foundation/clock/ConnectionChecker.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/loading/NoInternetPopUp.h"

bool PopUpHelper::IsNoInternetConnection() {
    return !ConnectionChecker::CheckInternetConnection();
}

void PopUpHelper::OnStart() {
    // A missing bubble does not stop the subscription; each request tests the reference again.
    if (noInternetPopUp.Get() == nullptr) {
        engine::Log::Warning("pop-up router '{}': no no-internet bubble; its requests show nothing",
                             Name());
    }
    noInternetToken = UIController::OnShowNoInternetPopUp.Subscribe(
        *this, [this](glm::vec3 position) { OnShowNoInternetPopUp(position); });
    subscribed = true;
}

void PopUpHelper::OnDestroyed() {
    // The handler captures this and the static event outlives the object, so it has to be removed
    // here; the flag skips that if OnStart never ran.
    if (subscribed) {
        subscribed = false;
        UIController::OnShowNoInternetPopUp.Unsubscribe(noInternetToken);
    }
}

void PopUpHelper::OnShowNoInternetPopUp(glm::vec3 position) {
    if (NoInternetPopUp* bubble = noInternetPopUp.Get()) {
        bubble->Show(position);
    }
}
