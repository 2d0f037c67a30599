#pragma once
// The runner behind `drifters run`: loads build scene 0 of a content folder and steps the engine at
// a fixed frame rate of game time, as fast as the machine allows. Tests drive it through this API.
//
// A run, in order: every check before anything is written (FramesOf, the content folder, the
// report's folder, the input script, build.json, the --sdk file, the store opening); the header
// line (content, data, whether the saved game continues, seed, fps, frames); the run id for
// analytics; PrepareGame and StartGame; the frames, each after the input script's due steps; the
// end-of-run line before the engine goes down; the final flush; --strict (exit 1 when an error was
// logged); the report. Every refusal is one line ending RunHelpHint. Main (in
// CommandLine.cpp) installs the log sink that prints FormatLogLine and holds the lines logged
// before the header until it is out, and checks the text of --frames, --seconds, --fps and --seed
// (the whole text, finite, in range, not negative).
//
// Randomness and time: every random draw of a run comes from the engine's seeded source
// (engine::GameRandom()); nothing in engine/, sdk/, game/ or app/ uses another. The wall clock is
// read only by DeviceClock (the game's offline stamps), the run id and the navigation build's
// time on its debug line.

#include "engine/core/Log.h"
#include "sdk/SdkSettings.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class ContentFolder;
class Engine;
class PreferenceStore;
} // namespace engine

namespace drifters {

struct RunOptions {
    std::filesystem::path content;
    std::filesystem::path data;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    double fps = 60.0;
    std::uint64_t seed = 1;
    std::string appVersion;            // empty: the build's version
    std::filesystem::path sdkSettings; // empty: the stand-in's defaults
    std::filesystem::path report;      // empty: no report file
    // Empty: no input script (the joystick rests). Steps the run ends before playing are named
    // in one warning after the last frame ("input script: 2 steps not played ...").
    std::filesystem::path input;
    // A run that logged an error exits ExitLoggedError instead of ExitOk.
    bool strict = false;
    // Receives the header line once every refusal is behind and before anything runs.
    std::function<void(const std::string& line)> header;
    // Called after each frame with the number of frames stepped so far; scenarios act through it.
    std::function<void(std::int64_t frame)> afterFrame;
};

// What the end of a run shows of the hero; the members beyond the position are there once the
// hero has the part that holds them.
struct HeroReport {
    glm::vec3 position{0.0f};
    std::optional<float> hp; // with hit points (a Damagable on the hero)
    // With a state driver on the hero: the running state's class, "" while none runs.
    std::optional<std::string> state;
    // The hero's level and perks: the level as the player sees it (1 at the start), the XP
    // collected, and each perk value by its key's name (with the perk service).
    std::optional<int> level;
    std::optional<float> xp;
    std::vector<std::pair<std::string, float>> perks;

    // The ranged fight. With a weapon holder on the hero: the unique ids of its current melee and
    // ranged weapons (none while it holds none of the kind).
    struct Weapons {
        std::optional<std::string> melee;
        std::optional<std::string> ranged;
    };
    std::optional<Weapons> weapons;
    // With a ranged weapon and an inventory: the hero's count of the weapon's ammunition.
    std::optional<int> ammo;
    // With a weapon holder: the unique id of the weapon in hand (empty: none selected).
    std::optional<std::string> weapon;
};

// The head-up display: the resource strip's rows in their order (the type, the count shown and
// whether the row is shown: switched on and scaled in), its buttons and list, and the weapon
// switch. Members stay empty without the widget.
struct HudReport {
    struct Row {
        int type = 0;
        int count = 0;
        bool shown = false;
    };
    std::vector<Row> rows;
    bool stripShown = false;
    bool openButton = false;
    bool closeButton = false;
    bool fullListOpen = false;
    std::optional<bool> switchShown;
    std::optional<std::string> switchCount;
    std::optional<bool> inventoryOpen;
};

// One interactive object of the loaded scenes at the end of a run (see RunReportWorld.cpp for
// which kinds count): its object's name, its game type, where it stands, and what its kind adds.
struct WorldObjectReport {
    std::string name;
    std::string type;
    glm::vec3 position{0.0f};
    bool active = false;                   // active in its scene
    std::optional<bool> interactable;      // markers: may be interacted with now
    std::optional<bool> open;              // blockers: opened for good
    std::vector<std::pair<int, int>> cost; // blockers: (resource type, count) to pay
    std::vector<std::pair<int, int>> paid; // blockers: (resource type, count) paid so far
};

// A button live in a loaded scene (the name an input script taps) and whether a tap would count.
struct ButtonReport {
    std::string name;
    bool interactable = false;
};

// What the end of a run shows of the main camera: its placement, the virtual camera it shows and
// the camera service's state (names, null when there is none).
struct CameraReport {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f}; // Euler degrees
    std::optional<std::string> virtualCamera;
    bool blending = false;
    std::optional<std::string> state;
};

// One quest the hero holds at the end of a run: its id and, for a collect quest, what was
// brought so far (resource type, amount) in the order first brought.
struct QuestReport {
    std::string id;
    std::vector<std::pair<int, int>> brought;
};

// The spawned pet at the end of a run: its kind, placement, running state (its name, empty when
// none runs) and the kinds the hero owns, in the owned set's order.
struct PetReport {
    int kind = 0;
    glm::vec3 position{0.0f};
    std::string state;
    std::vector<int> owned;
};

// The hero's cloth at the end of a run: the skin worn in each slot (hat, top outfit, pants,
// boots; the worn record's numbers) and the owned pieces (skin, slots) in the collection's order.
struct ClothReport {
    int worn[4] = {0, 0, 0, 0};
    std::vector<std::pair<int, std::vector<int>>> owned;
};

// One stored region record at the end of a run: its location, type, whether it is the player's,
// and its stock (resource type, count) in stored order.
struct RegionReport {
    int location = 0;
    int type = 0;
    bool isPlayerRegion = false;
    std::vector<std::pair<int, int>> stock;
};

// A region boss at the end of the run (the report's "bosses").
struct BossReport {
    std::string name;
    std::string pattern; // the attack pattern's type, "" without one
    int band = 0;
    float hitPoints = 0.0f;
    bool immune = false;
    bool dead = false;
};

// A vehicle of the loaded scenes at the end of a run (the report's "vehicles"): its object's
// name, kind ("boat", "cart", "truck"), world position, whether it is shown and whether the hero
// rides it.
struct VehicleReport {
    std::string name;
    std::string kind;
    std::array<float, 3> position{0.0f, 0.0f, 0.0f};
    bool shown = false;
    bool ridden = false;
};

// A staged vehicle builder at the end of a run: its unique id, kind, completed stages of its
// stage count, what is paid into the current stage (resource type, count) and whether it is built.
struct BuilderReport {
    std::string id;
    std::string kind;
    int stage = 0;
    int stages = 0;
    std::vector<std::pair<int, int>> paid;
    bool built = false;
};

// What the end of a run shows of the world map, once the map button has placed it (see
// RunReportMap.cpp): whether it is open, the location it centred on at its last open, each map
// tile's state with the costs of its bubbles, the regions drawn with their labels, where the
// hero's and the hired drifters' markers stand, the fast-travel buttons shown and the attack
// count-down.
// A bridge of the loaded location at the end of a run: its unique id, the levels paid of its
// level count, and whether it stands open.
struct BridgeReport {
    std::string id;
    int levelsPaid = 0;
    int levels = 0;
    bool open = false;
};

// A generator of the loaded location at the end of a run: its unique id, its saved activation and
// whether its running loop goes.
struct GeneratorReport {
    std::string id;
    bool isActivated = false;
    bool running = false;
};

// A lever: on now, and on in its record (a lever switched off by wiring is on again next load).
struct LeverReport {
    std::string id;
    bool on = false;
    bool saved = false;
};

// A pressure plate: open now, the weight on it against its target, and ever opened in its record.
struct PlateReport {
    std::string id;
    bool open = false;
    float weight = 0.0f;
    float target = 0.0f;
    bool saved = false;
};

// A charge of this run: its unique id and whether it has blown (a blown one's object is gone).
struct ChargeReport {
    std::string id;
    bool exploded = false;
};

// A fishing spot of the loaded location at the end of a run: its object's name, the bar (what it
// holds of the damage it takes before a cast counts), its hit points, whether the hero sees the
// bar, and the casts that counted since the location loaded.
struct FishingSpotReport {
    std::string name;
    float bar = 0.0f;
    int barUseCount = 0;
    float hitPoints = 0.0f;
    bool barShown = false;
    int catches = 0;
};

struct MapTileReport {
    int key = 0;
    std::string state;                                   // "opened", "openable" or "hidden"
    bool captured = false;                               // coloured as a captured boss zone
    std::vector<std::vector<std::pair<int, int>>> costs; // per bubble: (resource type, amount)
};

struct MapRegionReport {
    int location = 0;
    std::string name;
    std::string leader;
    std::optional<std::string> eliminated; // null when the line is hidden
};

struct MapReport {
    bool open = false;
    std::optional<int> centredLocation;
    std::vector<MapTileReport> tiles;
    std::vector<MapRegionReport> regions;
    std::optional<int> heroMarkerTile; // the map tile the hero's marker stands on
    bool heroMarkerShown = false;
    std::vector<int> drifterMarkerTiles;
    std::vector<int> travelButtons;
    std::optional<std::string> countdown; // the count-down's text while one runs
};

struct RunSummary {
    std::int64_t frames = 0;
    double gameSeconds = 0.0;
    std::vector<std::string> loadedScenes;
    std::size_t objects = 0;
    std::size_t warnings = 0;
    std::size_t errors = 0;
    // The end state, for the report (see ReportJson).
    std::string runId;
    int exitCode = 0;
    std::optional<int> location;
    std::vector<int> openTiles;
    std::optional<HeroReport> hero;
    std::optional<CameraReport> camera;
    std::optional<PetReport> pet;               // none when no pet is spawned
    std::optional<ClothReport> cloth;           // none without the hero's cloth controller
    std::optional<HudReport> hud;               // none without the resource strip
    std::vector<std::pair<int, int>> inventory; // (resource type, count) in the holder's order
    // The quest registry's held copies, in its order.
    std::vector<QuestReport> quests;
    // The stored region records; the announced or running counter-attack (location, type).
    std::vector<RegionReport> regions;
    std::optional<std::pair<int, int>> regionAttack;
    std::vector<BossReport> bosses;
    std::vector<VehicleReport> vehicles;
    std::vector<BuilderReport> builders;
    std::vector<std::string> storeKeysWritten;
    // What the run reached: every registered content component type by its content name with
    // the number of instances that woke in a loaded scene; the interactive objects and live
    // buttons at the end.
    std::vector<std::pair<std::string, std::size_t>> components;
    std::vector<WorldObjectReport> world;
    std::vector<ButtonReport> buttons;
    // The ranged fight: bullets launched during the run, by anyone.
    int shots = 0;
    // The world map; null until the map button placed it.
    std::optional<MapReport> map;
    // The location puzzles of the loaded scenes: the bridges, in scene order.
    std::vector<BridgeReport> bridges;
    // The generators, in scene order.
    std::vector<GeneratorReport> generators;
    std::vector<LeverReport> levers;
    std::vector<PlateReport> plates;
    // The charges started during the run, in the order they started.
    std::vector<ChargeReport> charges;
    // The fishing spots, in scene order.
    std::vector<FishingSpotReport> fishingSpots;
};

// Exit codes of the executable.
constexpr int ExitOk = 0;
constexpr int ExitLoggedError = 1; // --strict, and the run logged an error
constexpr int ExitUsage = 2;

// The default frame count when neither frames nor seconds is given: ten seconds of game time.
constexpr double DefaultSeconds = 10.0;

// Where every refusal of `drifters run` points a person.
constexpr const char* RunHelpHint = " (see drifters run --help)";

// The data folder when none is given: $XDG_DATA_HOME/drifters, else ~/.local/share/drifters.
std::filesystem::path DefaultDataFolder();
// The bundled content folder: next to the executable's source tree, or ./content.
std::filesystem::path DefaultContentFolder();

// The number of frames the options ask for, or nullopt with `problem` saying why they give none
// (zero frames, an fps or length that is not a finite positive number, more frames than a run
// can count).
std::optional<std::int64_t> FramesOf(const RunOptions& options, std::string& problem);

// Runs the game. Returns ExitOk; ExitLoggedError for a strict run that logged an error, and for a
// run in which a save did not reach the disk (it stops after that frame, with one line to
// `errors`); or ExitUsage after writing one line to `errors`: before anything is written or made
// when the options, the content folder, the report's folder, the input script, the --sdk file or
// the data folder are refused (another process holds the data folder's lock, the store cannot be
// written), and after the header when a content file the game needs is refused. The data folder
// is locked (engine::DataFolderLock) from before the store opens until Run returns. Once the
// header is out, the report (when asked for) is written whatever the outcome.
int Run(const RunOptions& options, RunSummary& summary, std::ostream& errors);

// The two halves of a run's start-up, for callers that step the frames themselves (the
// benchmarks); Run calls both. PrepareGame sets up what lives outside the engine, before the
// engine is made: every content type, the run's once-only keys and play log forgotten, the app
// version, the SDK stand-in (remote settings from options.content unless `sdkSettings` brings its
// own, texts, options.data as its data folder, `runId`), remote content cached in options.data,
// and `store` as the current preference store (which must outlive the engine). StartGame makes
// `content` the running game's folder, runs the load hooks and loads build scene 0; a refused
// content file throws engine::SceneLoadError or is in content->Refusals().
void PrepareGame(const RunOptions& options, sdk::SdkSettings sdkSettings, const std::string& runId,
                 engine::PreferenceStore& store);
void StartGame(engine::Engine& game, const std::shared_ptr<engine::ContentFolder>& content);

// The report file's text: one JSON object (the README lists its members).
std::string ReportJson(const RunSummary& summary);

// A log line as the runner prints it: "[f 12 t 0.200] [info] text" with the frame number and the
// game time of the running engine, "[f - t -]" while no engine runs.
std::string FormatLogLine(const engine::LogEntry& entry);

// Parses the command line and runs; the whole of main(). Help goes to `out`.
int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& errors);

void RegisterDemoTypes();
// Every content type of the engine, the game and the demo (idempotent).
void RegisterAllTypes();

} // namespace drifters
