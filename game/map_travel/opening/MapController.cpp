/*
 * Passes the opening and closing of the map on to the hero, the hub and the camera, looking each
 * one up at the moment of the call and keeping no state.
 */
#include "game/map_travel/opening/MapController.h"

#include "game/foundation/hubs/UIController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/hero/PlayerController.h"

void MapController::OnWake() {
    Singleton::AddSingleton(*this);
}

void MapController::OnStart() {
    if (UIController* hub = UIController::Instance()) {
        hub->HideMapUI();
    }
}

void MapController::ShowMap() {
    if (auto* hero = Singleton::TryGetSingleton<PlayerController>()) {
        hero->PlayerAIControll(false);
    }
    if (UIController* hub = UIController::Instance()) {
        hub->ShowMapUIPrepare();
    }
}

// OpenMapButton calls this when it closes the map. The camera's switch to the map is made by that
// button's Open routine, not by ShowMap.
void MapController::HideMap() {
    if (auto* hero = Singleton::TryGetSingleton<PlayerController>()) {
        hero->PlayerAIControll(true);
    }
    if (UIController* hub = UIController::Instance()) {
        hub->HideMapUI();
    }
    if (auto* camera = Singleton::TryGetSingleton<CameraController>()) {
        camera->OpenMap(false, 300);
    }
}
