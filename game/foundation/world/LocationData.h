#pragma once
// Location configuration and small location helpers.
//
// LocationData: the registered asset with each location's picture, name text code, default name
// and main-base flag, by location key. An unknown key gives an empty record (no picture, no code,
// no name, no base), so callers show an empty name.
//
// TilesSaver: the registered service keeping the union of opened tile keys for the world map
// under "allOpenedTiles". The map merges it with the scene controller's opened tiles and writes
// the union back; nothing is saved here on its own.
//
// SceneUtils: whether a scene name belongs to the installed build.

#include "engine/content/ContentFolder.h"
#include "engine/content/RefJson.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/NamedKeys.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LocationData final : public engine::DataAsset, public ISingletonObject {
public:
    class LocationSettings {
    public:
        engine::AssetRef<engine::Texture> locationSprite;
        std::string locationCode;
        std::string defaultLocationName;
        bool isLocationHaveMainBase = false;
    };

    // One editor row of the location dictionary.
    struct LocationSettingsRow {
        int key = 0;
        LocationSettings settings;
    };

    // Editor data, in dictionary order; a later row with the same key replaces an earlier one.
    std::vector<LocationSettingsRow> locationSettings;

    void OnSingletonCreate() override {}

    static LocationData& Instance();
    // The configured record of a key, or an empty record.
    static LocationSettings GetLocationSettings(int key);
    static const NamedKeyList& GetLocationoKeys();
};
RECORD_FIELDS(LocationData::LocationSettings, locationSprite, locationCode, defaultLocationName,
              isLocationHaveMainBase);
RECORD_FIELDS(LocationData::LocationSettingsRow, key, settings);
RECORD_FIELDS(LocationData, locationSettings);

class TilesSaver final : public engine::Component, public ISingletonObject {
public:
    static constexpr const char* saveKey = "allOpenedTiles";

    struct TilesData {
        std::vector<int> tiles;
    };

    void OnSingletonCreate() override {}

    // Writes {tiles: [...]} under "allOpenedTiles".
    void SaveTiles(const std::vector<int>& tiles);
    // The saved list; nothing when no list has been saved.
    std::optional<std::vector<int>> GetOpenedTiles() const;
};
RECORD_NO_FIELDS(TilesSaver);
RECORD_FIELDS(TilesSaver::TilesData, tiles);

class SceneUtils {
public:
    // False for an empty name; otherwise whether some build scene's file name, without its
    // extension (the text after the last "/" up to the last "."; ".scene.json" counts as one),
    // equals `name` in any letter case. Downloaded scenes are not build scenes.
    static bool DoesSceneExist(std::string_view name);
    // The same test against a given list of scene paths.
    static bool DoesSceneExist(std::string_view name, const std::vector<std::string>& paths);
    // The build index of the first build scene that name matches by that test; -1 for none.
    static int BuildIndexOf(std::string_view name);
};
