#pragma once
// The scene and location controller and its configuration asset.
//
// SceneController is so far only the registered service that names the loaded location: its
// location loading, records, tiles, queries and events come with the location loading work.
// Until a location load has ended, curLocationKey is 0, as the controller's own state before
// its first load.
//
// SceneControllerData is the registered asset with the editor's lists of location keys and tile
// keys and their display names (the names analytics reports); its registration does nothing.

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/serial/Fields.h"
#include "game/foundation/NamedKeys.h"
#include "game/foundation/Singleton.h"

class SceneControllerData final : public engine::DataAsset, public ISingletonObject {
public:
    NamedKeyList locationKeys;
    NamedKeyList tileKeys;

    void OnSingletonCreate() override {}

    // The registered asset (the registry's error when none is registered).
    static SceneControllerData& Instance();
    static const NamedKeyList& GetLocationoKeys();
    static const NamedKeyList& GetTileKeys();
};
RECORD_FIELDS(SceneControllerData, locationKeys, tileKeys);

class SceneController final : public engine::Component, public ISingletonObject {
public:
    // Key of the loaded location; 0 until the first location load ends.
    int curLocationKey = 0;

    void OnSingletonCreate() override {}
};
RECORD_NO_FIELDS(SceneController);
