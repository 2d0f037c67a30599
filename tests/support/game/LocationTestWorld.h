#pragma once
// A small world of locations for the scene controller's tests: the game test world (engine, SDK
// stand-in, real store) with a content folder of a main scene holding the registry and the scene
// controller, two build locations and one location delivered as remote content, each with tiles.
//
// Location 2 is "Loc_A" (tiles 201 open at start, 202 closed, 203 closed without a spawn point),
// location 3 is "Loc_B" (tile 301 open at start), location 4 is "Loc_Remote" (remote; tile 401
// open at start). Tile spawn points stand 10 units apart along x, on the top of their tile's
// ground (a 10 x 10 box whose top is at y = 0). The services the locations take
// from the registry (gang table, region-attack controller over the region records) are registered
// by code.

#include "engine/content/ContentFolder.h"
#include "engine/content/RemoteContent.h"
#include "engine/content/RemoteContentCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/haptics/Haptics.h"
#include "game/characters/BandData.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/LocationController.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/hero/PlayerController.h"
#include "game/regions/attacks/RegionAttackController.h"
#include "game/shop_ads/InterPopupData.h"
#include "tests/support/game/GameTestWorld.h"
#include "tests/support/game/RealServices.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace location_tests {

struct TileSpec {
    int key = 0;
    bool openInStart = false;
    bool hasSpawnPoint = true;
    float x = 0.0f;
};

// The JSON objects of one tile: the tile with its builder and ground collider, an interactable
// manager holding one part of two pieces, and its spawn point.
std::string TileObjects(const std::string& location, const TileSpec& tile);
// A location scene: its controller (with the given attack and teleport tiles) and its tiles.
std::string LocationScene(int locationKey, const std::string& name,
                          const std::vector<TileSpec>& tiles, int attackTile, int teleportTile);

// How the build list begins: with the main scene as build scene 0, or with a separate loading scene
// "Loading" (an empty scene) as build scene 0 and "Main" as build scene 1, the locations after it.
enum class BuildStart { Main, LoadingScene };

class LocationTestWorld : public game_tests::GameTestWorld {
public:
    explicit LocationTestWorld(BuildStart start = BuildStart::Main);
    ~LocationTestWorld();

    // Loads the main scene (the registry wakes and registers the scene controller) and the
    // fixture's services (the gang table, the region-attack controller with the region records,
    // an interstitial table whose places show no count-down pop-up); the controller starts its
    // start-up at the first step.
    void LoadMain();
    SceneController& Controller();
    // A real analytics reporter with the services it reads (tile names are the tile keys), for
    // tests that check the reports; call it after LoadMain, so that it lives in the main scene.
    void StartAnalytics();
    // Steps until the controller is no longer loading (and has started), at most `frames` frames.
    bool StepUntilLoaded(int frames = 600);
    // The stored text of a key; "" when absent.
    std::string Stored(const std::string& key);
    // Stores the controller's record with this last location, as an earlier run would have.
    void SaveLastLocation(int key);

    // The real region-attack controller that the spawn choice reads and the attack timer asks.
    RegionAttackController& Attack() { return *attack; }
    // Available: the player owns a region in location 9 (never loaded) and every test location
    // is an attack location. Not available: no location is an attack location.
    void SetAttackAvailable(bool available);
    // Attacks started (the hub's OnAttackRegion raised) since the main scene loaded.
    int attacksStarted = 0;
    BandData& Bands() { return *bands; }
    engine::LogCapture log;

    // Puts `text` on the server as Loc_Remote's scene file, with a catalogue entry that matches
    // it (size and digest), so that its download succeeds whatever the text holds. Read by the
    // controller's catalogue routine: call it before LoadMain.
    void PublishRemoteScene(const std::string& text);

    // Remote settings the tests change before a download.
    engine::RemoteContentSettings remote;
    void ApplyRemoteSettings();

private:
    void WriteContent(BuildStart start);

    std::shared_ptr<engine::ContentFolder> content;
    std::shared_ptr<BandData> bands;
    std::shared_ptr<InterPopupData> popups;
    game_tests::TestReporter analytics;
    engine::SceneObject* attackHolder = nullptr;
    RegionAttackController* attack = nullptr;
    engine::ScopedSubscription attackStarted;
};

// Every event of a load as text, in order: "start 2", "progress 0.5", "tile 201", "enter 2",
// "changed 2", "end 2", "inited", "screen-hide 2", "opened 202".
class EventTrail {
public:
    explicit EventTrail(SceneController& controller);
    std::vector<std::string> lines;

private:
    std::vector<engine::ScopedSubscription> subscriptions;
};

} // namespace location_tests
