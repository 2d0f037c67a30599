/*
 * Restores a map tile when its location loads and opens it during play. Init stores the scene
 * controller, prepares the builder and reads the saved record, then shows or hides the tile
 * according to openInStart and the opened flag. Both ways of opening set that flag and save it
 * under the tile's identifier. OnWake has to run before Init when the content leaves the builder
 * unset, because Init only reports a missing builder and does not search for one.
 */
#include "game/foundation/world/TileController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/haptics/Haptics.h"
#include "game/foundation/build/LocationBuilder.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/hero/PlayerSpawnPointMarker.h"
#include "game/shop_ads/AnalyticsController.h"

void TileController::OnWake() {
    if (locationBuilder.Get() == nullptr) {
        locationBuilder = Object().FindInChildren<LocationBuilder>(true);
    }
    if (playerSpawnPoint.Get() == nullptr) {
        playerSpawnPoint = Object().FindInChildren<PlayerSpawnPointMarker>(true);
    }
}

glm::vec3 TileController::LocationCenter() const {
    if (const LocationBuilder* builder = locationBuilder.Get()) {
        return builder->LocationCenter();
    }
    return GetTransform().WorldPosition();
}

void TileController::Init() {
    // Stored before TryToOpenTile runs, because OpenImmediatly reports the opened tile through
    // this reference.
    sceneController = &Singleton::GetSingleton<SceneController>();
    if (uniqueIdentificator.empty()) {
        engine::Log::Error("tile {} ('{}') has no unique identifier: its opened state is kept "
                           "under an empty key",
                           sceneKey, Object().Name());
    }
    if (LocationBuilder* builder = locationBuilder.Get()) {
        builder->Initialization();
        if (InteractableAnimationBuilderManager* manager = interactableBuilderManager.Get()) {
            builder->AddBuilderManager(*manager);
        }
    } else {
        engine::Log::Error("tile {} ('{}') has no location builder: its content is not shown or "
                           "hidden",
                           sceneKey, Object().Name());
    }
    // The record must be read before the decision. With the default record, a tile opened in an
    // earlier run would be hidden and a start tile would count as a first visit again.
    Load();
    TryToOpenTile();
}

void TileController::Load() {
    data = SaveLoadSystem::Load<SaveData>(uniqueIdentificator);
}

void TileController::TryToOpenTile() {
    if (openInStart) {
        // The first visit reports the start tile's opening once; later visits find it open. The
        // report comes last, so that a report that fails leaves the tile saved and shown.
        const bool firstVisit = !data.isOpenedLocation;
        if (firstVisit) {
            data.isOpenedLocation = true;
            Save();
        }
        OpenImmediatly();
        if (firstVisit) {
            if (AnalyticsController* analytics = AnalyticsController::Find()) {
                analytics->SendOpenTile(sceneKey);
            }
        }
        return;
    }
    if (data.isOpenedLocation) {
        OpenImmediatly();
    } else {
        HideImmediatly();
    }
}

// Unlike OpenImmediatly, this does not notify the scene controller. Without a builder nothing is
// shown, but the haptic still plays and the flag is still saved.
void TileController::Open() {
    if (LocationBuilder* builder = locationBuilder.Get()) {
        builder->LocationColliderControll(true);
        builder->Open();
    }
    engine::Haptics::Play(engine::HapticImpulse::Success);
    data.isOpenedLocation = true;
    Save();
}

void TileController::OpenImmediatly() {
    if (LocationBuilder* builder = locationBuilder.Get()) {
        builder->LocationColliderControll(true);
        builder->OpenImmediatly();
    }
    data.isOpenedLocation = true;
    Save();
    if (SceneController* controller = sceneController.Get()) {
        controller->OnTileOpenedImmediatly(sceneKey);
    }
}

void TileController::HideImmediatly() {
    if (LocationBuilder* builder = locationBuilder.Get()) {
        builder->LocationColliderControll(false);
        builder->HideImmediatly();
    }
}

void TileController::Save() {
    SaveLoadSystem::Save(uniqueIdentificator, data);
    SaveLoadSystem::ForseSave();
}
