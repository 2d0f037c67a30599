/*
 * Builds a small game on disk as JSON scenes and runs the real scene controller on it. The text
 * builders at the top feed WriteContent, which the constructor calls once; it also fills the
 * remote settings and makes the tables that LoadMain later registers. Stored records and published
 * remote scenes therefore belong between construction and LoadMain, while the attack controller
 * exists only after LoadMain. EventTrail stands apart: it listens to a controller and turns its
 * events into lines of text.
 */
#include "tests/support/game/LocationTestWorld.h"

#include "engine/physics/Physics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderTypes.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/regions/records/RegionDataController.h"
#include "game/shop_ads/ADSController.h"

#include <nlohmann/json.hpp>

namespace location_tests {

namespace {

// The main scene gives this text to the controller as its uniqueIdentificator, and
// SaveLastLocation uses it as the store key, so both places must keep using the one constant.
constexpr const char* controllerId = "SceneController_test";

// Formats a JSON array for a position field. The inputs must be finite, since an infinity or NaN
// would print as a word that JSON does not accept.
std::string Vec(float x, float y, float z) {
    return fmt::format("[{}, {}, {}]", x, y, z);
}

} // namespace

std::string TileObjects(const std::string& location, const TileSpec& tile) {
    // Location "Loc_A" with key 201 gives "Loc_A-201", and the children add suffixes such as
    // "-ground". LocationScene builds its references in the same form, so a change here must be
    // made there too.
    std::string id = fmt::format("{}-{}", location, tile.key);
    // Doubled braces come out as single JSON braces. The tile itself has no position; x goes to
    // the ground and the spawn point. The ground box is 1 high with its centre at -0.5, which puts
    // its top at 0, level with the spawn point.
    std::string objects =
        fmt::format(R"(
    {{ "id": "{0}", "name": "Tile {1}", "components": [
        {{ "type": "TileController", "fields": {{ "uniqueIdentificator": "{0}", "sceneKey": {1},
            "openInStart": {2}, "interactableBuilderManager":
              {{ "ref": "{0}-manager", "component": "InteractableAnimationBuilderManager" }} }} }},
        {{ "type": "LocationBuilder", "fields": {{ "locationGroundColliders": [
            {{ "ref": "{0}-ground", "component": "Collider" }} ] }} }} ] }},
    {{ "id": "{0}-ground", "name": "Ground", "parent": "{0}", "position": {3}, "components": [
        {{ "type": "Collider", "fields": {{ "shape": "box", "size": [10, 1, 10] }} }} ] }},
    {{ "id": "{0}-manager", "name": "Interactables", "parent": "{0}", "components": [
        {{ "type": "InteractableAnimationBuilderManager" }} ] }},
    {{ "id": "{0}-part", "name": "House", "parent": "{0}-manager", "components": [
        {{ "type": "AnimationBulderPartBase", "fields": {{ "moveRenderers": [
            {{ "ref": "{0}-piece-a", "component": "AnimationBuilderPart" }},
            {{ "ref": "{0}-piece-b", "component": "AnimationBuilderPart" }} ] }} }} ] }},
    {{ "id": "{0}-piece-a", "name": "Wall", "parent": "{0}-part", "scale": [2, 2, 2],
      "components": [ {{ "type": "AnimationBuilderPart" }} ] }},
    {{ "id": "{0}-piece-b", "name": "Roof", "parent": "{0}-part",
      "components": [ {{ "type": "AnimationBuilderPart" }} ] }})",
                    id, tile.key, tile.openInStart ? "true" : "false", Vec(tile.x, -0.5f, 0));
    // The optional object brings its own leading comma, so a tile without a spawn point leaves no
    // trailing comma, which JSON forbids.
    if (tile.hasSpawnPoint) {
        objects += fmt::format(R"(,
    {{ "id": "{0}-spawn", "name": "Spawn", "parent": "{0}", "position": {1},
      "components": [ {{ "type": "PlayerSpawnPointMarker" }} ] }})",
                               id, Vec(tile.x, 0, 0));
    }
    // The result is a comma-separated run of objects without brackets; the caller has to place it
    // inside an array.
    return objects;
}

std::string LocationScene(int locationKey, const std::string& name,
                          const std::vector<TileSpec>& tiles, int attackTile, int teleportTile) {
    // The attack and teleport tiles must be keys from `tiles`: with name "Loc_A" and attackTile
    // 202 the reference is "Loc_A-202", which resolves only if that tile is written below.
    std::string objects = fmt::format(
        R"({{ "id": "controller", "name": "{0} Controller", "components": [
        {{ "type": "LocationController", "fields": {{ "locationKey": {1}, "regionAttackSpawnTile":
            {{ "ref": "{0}-{2}", "component": "TileController" }}, "mapTeleportTile":
            {{ "ref": "{0}-{3}", "component": "TileController" }} }} }} ] }})",
        name, locationKey, attackTile, teleportTile);
    // The controller object always comes first, so a comma before each tile is right, and an empty
    // tile list still gives valid JSON.
    for (const TileSpec& tile : tiles) {
        objects += "," + TileObjects(name, tile);
    }
    return R"({ "objects": [)" + objects + "] }";
}

LocationTestWorld::LocationTestWorld(BuildStart start) {
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    RegisterGameTypes();
    // Haptics and the ads run state are shared by the whole process, so they are cleared here and
    // again in the destructor to keep one test's state out of the next.
    engine::Haptics::Clear();
    ADSController::ResetRunState();
    // Has to come before ApplyRemoteSettings, which passes on the `content` pointer that is set in
    // here.
    WriteContent(start);
    remote.catalogueFile = Folder().Path() / "content/remote/catalog.json";
    remote.serverFolder = Folder().Path() / "content/remote/server";
    remote.cacheFolder = Folder().Path() / "cache";
    ApplyRemoteSettings();
    bands = std::make_shared<BandData>();
    bands->bandEnemesEditor = {{BandData::PlayerBand, {2, 3}}};
    popups = std::make_shared<InterPopupData>();
    for (const char* place : {"ad_interstitial_tile_open", "ad_interstitial_change_location",
                              "ad_interstitial_resource_remove", "ad_interstitial_close_map"}) {
        popups->PlaceStructs.push_back({place, false});
    }
}

// The body runs before the members are destroyed, so the current-folder pointer, which is a raw
// one, is cleared while `content` still holds the folder.
LocationTestWorld::~LocationTestWorld() {
    engine::RemoteContent::Reset();
    engine::ContentFolder::SetCurrent(nullptr);
    ADSController::ResetRunState();
    engine::Haptics::Clear();
}

// Refills only buildSource. A test that replaces `remote` as a whole must set the catalogue,
// server and cache paths again itself.
void LocationTestWorld::ApplyRemoteSettings() {
    remote.buildSource = content;
    engine::RemoteContent::Configure(remote);
}

void LocationTestWorld::WriteContent(BuildStart start) {
    const test_support::TempFolder& folder = Folder();
    // The position in this list becomes the build index: Main 0, Loc_A 1, Loc_B 2, or one higher
    // each when "Loading" is put in front. Loc_Remote is left out because it is published as
    // remote content instead.
    std::vector<std::string> scenes = {"Main", "Loc_A", "Loc_B"};
    if (start == BuildStart::LoadingScene) {
        scenes.insert(scenes.begin(), "Loading");
        folder.Write("content/scenes/Loading.scene.json", R"({ "objects": [] })");
    }
    std::string list;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        list += fmt::format(R"({}{{ "index": {}, "name": "{}", "path": "scenes/{}.scene.json" }})",
                            i == 0 ? "" : ", ", i, scenes[i], scenes[i]);
    }
    folder.Write("content/build.json",
                 R"({ "layers": [ { "index": 9, "name": "NoIncludeInNavMesh" } ], "scenes": [ )" +
                     list + " ] }");
    // Location 3 spells its scene "loc_b" while the build list has "Loc_B", so the two match only
    // when case is ignored. Key 10000 names the same scene a second time.
    folder.Write("content/scenes/Main.scene.json", fmt::format(R"({{ "objects": [
        {{ "id": "registry", "name": "[Registry]", "components": [
            {{ "type": "Singleton", "fields": {{ "initializationQueue": [
                {{ "ref": "scene", "component": "SceneController" }} ] }} }} ] }},
        {{ "id": "scene", "name": "SceneController", "components": [
            {{ "type": "SceneController", "fields": {{ "uniqueIdentificator": "{}",
                "locationScenesData": [
                  {{ "key": 2, "value": {{ "sceneName": "Loc_A" }} }},
                  {{ "key": 3, "value": {{ "sceneName": "loc_b" }} }},
                  {{ "key": 4, "value": {{ "sceneName": "Loc_Remote" }} }},
                  {{ "key": 10000, "value": {{ "sceneName": "Loc_B" }} }} ] }} }} ] }} ] }})",
                                                               controllerId));
    // The attack tile (202, closed) and the teleport tile (201, open) differ, so a test can tell
    // which was chosen. With grounds 10 wide at x 0, 10 and 20, neighbouring tiles meet edge to
    // edge at 5 and 15.
    folder.Write("content/scenes/Loc_A.scene.json", LocationScene(2, "Loc_A",
                                                                  {{201, true, true, 0.0f},
                                                                   {202, false, true, 10.0f},
                                                                   {203, false, false, 20.0f}},
                                                                  202, 201));
    folder.Write("content/scenes/Loc_B.scene.json",
                 LocationScene(3, "Loc_B", {{301, true, true, 0.0f}}, 301, 301));
    PublishRemoteScene(LocationScene(4, "Loc_Remote", {{401, true, true, 0.0f}}, 401, 401));
    content = std::make_shared<engine::ContentFolder>(folder.Path() / "content");
    engine::ContentFolder::SetCurrent(content.get());
    Engine().Scenes().SetSource(content);
    // Loads take a few frames, so that their progress shows.
    Engine().Scenes().SetSimulatedLoadSeconds(0.05);
}

void LocationTestWorld::PublishRemoteScene(const std::string& text) {
    Folder().Write("content/remote/server/Loc_Remote/Loc_Remote.scene.json", text);
    // The brace depth matters: a list of string-and-value pairs becomes an object, and the extra
    // level around it makes a one-element array, for both "scenes" and "files". The path is
    // relative to the server folder.
    nlohmann::json catalogue = {{"scenes",
                                 {{{"key", "Loc_Remote"},
                                   {"scene", "Loc_Remote/Loc_Remote.scene.json"},
                                   {"files",
                                    {{{"path", "Loc_Remote/Loc_Remote.scene.json"},
                                      {"size", text.size()},
                                      {"sha256", engine::Sha256OfText(text)}}}}}}}};
    Folder().Write("content/remote/catalog.json", catalogue.dump(2));
}

void LocationTestWorld::LoadMain() {
    Engine().Scenes().Load("Main");
    Singleton::AddSingleton(*bands);
    Singleton::AddSingleton(*popups);
    attackHolder = &engine::SceneObject::Create("Region Attack");
    attack = &attackHolder->Add<RegionAttackController>();
    Singleton::AddSingleton(*attack);
    Singleton::AddSingleton(attackHolder->Add<RegionDataController>());
    attackStarted = UIController::OnAttackRegion.SubscribeScoped(
        [this](int, const ui_events::Callback&) { ++attacksStarted; });
}

// Needs LoadMain first, because `attack` is null until then. The region record is saved in both
// cases; only the list of attack locations depends on the flag.
void LocationTestWorld::SetAttackAvailable(bool available) {
    RegionDataController::RegionPartData region;
    region.type = 1;
    region.location = 9;
    region.isPlayerRegion = true;
    RegionDataController::RegionSaveData all;
    all.regionDataList = {region};
    // Marked as migrated, so that the records' one-shot migration leaves the list alone.
    Store().SetInt(RegionDataController::MigratedKey, 1);
    SaveLoadSystem::Save(RegionDataController::SaveKey, all);
    attack->regionAttackLocations = available ? std::vector<int>{2, 3, 4} : std::vector<int>{};
}

// After LoadMain the scene controller and region records are already registered, so the reporter
// uses those instead of making its own. The list holds every tile of the fixture, so a new tile
// needs its key added here.
void LocationTestWorld::StartAnalytics() {
    analytics = game_tests::StartTestReporter({201, 202, 203, 301, 401});
}

SceneController& LocationTestWorld::Controller() {
    return Singleton::GetSingleton<SceneController>();
}

// The first frame lets the controller begin, since before it a check for loading could pass too
// early. With the frame after the loop, the default of 600 allows up to 602 steps. False means
// that it was still loading at the end.
bool LocationTestWorld::StepUntilLoaded(int frames) {
    StepFrames(1);
    for (int i = 0; i < frames && Controller().IsLoading(); ++i) {
        StepFrames(1);
    }
    // Routines that waited on the load (the start-up's last step) resume in the next frame.
    StepFrames(1);
    return !Controller().IsLoading();
}

// An absent key and a stored empty text look the same to the caller.
std::string LocationTestWorld::Stored(const std::string& key) {
    return Store().HasKey(key) ? Store().GetString(key) : std::string();
}

// Both fields get the same key, so 3 stores {"lastLoadedLocation":3,"outBaseLocation":3}.
void LocationTestWorld::SaveLastLocation(int key) {
    Store().SetString(controllerId,
                      fmt::format(R"({{"lastLoadedLocation":{0},"outBaseLocation":{0}}})", key));
}

// The handlers keep a pointer to this trail, so it must stay where it was built. `subscriptions`
// is declared after `lines` and so is destroyed first, which ends the handlers before their target
// goes.
EventTrail::EventTrail(SceneController& controller) {
    auto add = [this](std::string line) {
        lines.push_back(std::move(line));
    };
    subscriptions.push_back(controller.OnLocationLoadStartEvent.SubscribeScoped(
        [add](int key) { add(fmt::format("start {}", key)); }));
    subscriptions.push_back(controller.OnLocationLoadProggressEvent.SubscribeScoped(
        [add](float p) { add(fmt::format("progress {}", p)); }));
    subscriptions.push_back(controller.OnTileOpenedImmediatlyEvent.SubscribeScoped(
        [add](int key) { add(fmt::format("tile {}", key)); }));
    // This event belongs to the static hub, not to the controller passed in, so it is recorded
    // whoever raises it.
    subscriptions.push_back(UIController::OnEnterLocation.SubscribeScoped(
        [add](int key) { add(fmt::format("enter {}", key)); }));
    // The key is read and turned into text during the event, so the line stays valid after the
    // location is unloaded.
    subscriptions.push_back(
        controller.OnLocationChanged.SubscribeScoped([add](LocationController& location) {
            add(fmt::format("changed {}", location.locationKey));
        }));
    subscriptions.push_back(controller.OnLocationLoadEndEvent.SubscribeScoped(
        [add](int key) { add(fmt::format("end {}", key)); }));
    subscriptions.push_back(controller.OnInited.SubscribeScoped([add] { add("inited"); }));
    subscriptions.push_back(controller.OnTileOpened.SubscribeScoped(
        [add](int key) { add(fmt::format("opened {}", key)); }));
}

} // namespace location_tests
