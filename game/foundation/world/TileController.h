#pragma once
// One map tile of a location: its saved opened flag, its builder and its player spawn point.
//
// A tile's opened flag, once set, is never cleared by the game. Every open tile saves its record
// and forces a flush (made at that frame's end) on every load of its location (OpenImmediatly
// saves), which keeps the flag durable even when an earlier run quit before its flush.
//
// When the builder or the spawn point is not set in the content, the first such component among
// the tile's children is taken when the tile wakes. A tile without a builder is logged and
// restored without one; a tile without a spawn point never serves as a spawn point.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/foundation/save/SaveInterfaces.h"

#include <glm/vec3.hpp>

#include <string>

class InteractableAnimationBuilderManager;
class LocationBuilder;
class PlayerSpawnPointMarker;
class SceneController;

class TileController final : public engine::Component, public IGetUniqueId {
public:
    struct SaveData {
        bool isOpenedLocation = false;
    };

    std::string uniqueIdentificator;
    int sceneKey = 0;
    engine::Ref<PlayerSpawnPointMarker> playerSpawnPoint;
    bool openInStart = false;
    engine::Ref<InteractableAnimationBuilderManager> interactableBuilderManager;
    engine::Ref<LocationBuilder> locationBuilder;

    void OnWake() override;

    int SceneKey() const { return sceneKey; }
    PlayerSpawnPointMarker* PlayerSpawnPoint() const { return playerSpawnPoint.Get(); }
    LocationBuilder* Builder() const { return locationBuilder.Get(); }
    bool isOpenedLocation() const { return data.isOpenedLocation; }
    // The builder's location centre; the tile's position without a builder.
    glm::vec3 LocationCenter() const;

    // Restores the tile at a location load: builder initialised with the interactable manager,
    // record loaded, then shown or hidden.
    void Init();
    void Load();
    void TryToOpenTile();
    // Opened in play: colliders on, the builder's opening, a success haptic, flag saved and
    // flushed.
    void Open();
    // Colliders on, shown at once, flag saved and flushed, then the scene controller's
    // immediate-open event.
    void OpenImmediatly();
    // Colliders off, hidden at once; the saved flag is untouched.
    void HideImmediatly();
    // Saves the record and forces a flush (made at the frame's end, with the blocker or whatever
    // opened the tile in the same frame).
    void Save();

    engine::Component& ThisObject() override { return *this; }
    void SetUniqueIdentificator(std::string identificator) override {
        uniqueIdentificator = std::move(identificator);
    }
    const std::string& UniqueIdentificator() const override { return uniqueIdentificator; }

private:
    engine::Ref<SceneController> sceneController;
    SaveData data;
};
RECORD_FIELDS(TileController, uniqueIdentificator, sceneKey, playerSpawnPoint, openInStart,
              interactableBuilderManager, locationBuilder);
RECORD_FIELDS(TileController::SaveData, isOpenedLocation);
