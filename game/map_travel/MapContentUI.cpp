#include "game/map_travel/MapContentUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/hubs/UIController.h"

#include <utility>

void MapContentUI::OnEnabled() {
    subscription = UIController::OnAddDeathDropCallback.SubscribeScoped(
        [this](const ui_events::Callback& callback) { AddDeathDrop(callback); });
}

void MapContentUI::OnDisabled() {
    subscription = engine::ScopedSubscription();
}

void MapContentUI::AddDeathDrop(const ui_events::Callback& callback) {
    if (callback) {
        heldDrops.push_back(callback);
    }
}

void MapContentUI::OnDestroyed() {
    if (heldDrops.empty()) {
        return;
    }
    if (engine::Engine::Get().IsShuttingDown()) {
        // No items can be thrown into a world that is going away.
        engine::Log::Warning("world map: the game quits with {} held death drop(s); they are lost",
                             heldDrops.size());
        heldDrops.clear();
        return;
    }
    // Gone before its close button was pressed: the close will never come, so drop now.
    RunHeldDrops();
}

void MapContentUI::CloseButtonPressed() {
    if (UIController* hub = UIController::Instance()) {
        hub->HideMapUI();
    }
    RunHeldDrops();
}

void MapContentUI::RunHeldDrops() {
    // Taken out first: a step that hands over a new one adds it for the next close, and none of
    // these can run twice.
    std::vector<ui_events::Callback> due = std::move(heldDrops);
    heldDrops.clear();
    for (const ui_events::Callback& step : due) {
        step();
    }
}
