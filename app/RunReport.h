#pragma once
// The end-of-run report: the game state a scenario checks after a run (the current location and
// its open tiles, the hero, its inventory), gathered while the engine still runs, and the report
// file written from a RunSummary.

#include "app/Runner.h"
#include "engine/serial/JsonCore.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class PlayerController;

namespace drifters {

// Fills the summary's game state from the running engine: the registered scene controller and
// hero. What is not there (no location loaded yet, no hero) stays null or empty.
void CollectGameState(RunSummary& summary);

// What the run reached (RunReportWorld.cpp): the woken instances of every content component
// type, the interactive objects of the loaded scenes, the live buttons; and the hero's level, XP
// and perks. Their report members are written by AddReachJson and AddHeroProgressJson.
void CollectReach(RunSummary& summary);
void CollectHeroProgress(const PlayerController& player, HeroReport& hero);
void AddReachJson(const RunSummary& summary, engine::Json& report);
void AddHeroProgressJson(const HeroReport& hero, engine::Json& out);

// The world map as it stands now (RunReportMap.cpp): null when no map button has placed a map.
// Scenario tests read it while a run goes on, the report at its end.
std::optional<MapReport> CollectMap();
engine::Json MapJson(const std::optional<MapReport>& map);

// Every region boss of the loaded scenes (RunReportBosses.cpp), by name: its name, its attack
// pattern's type, band, hit points, whether it is immune (god mode) and dead.
std::vector<BossReport> CollectBosses();
engine::Json BossesJson(const std::vector<BossReport>& bosses);

// Every vehicle and staged vehicle builder of the loaded scenes (RunReportVehicles.cpp), in
// name order: the report's "vehicles" member ({"vehicles": [...], "builders": [...]}).
void CollectVehicles(RunSummary& summary);
engine::Json VehiclesJson(const RunSummary& summary);
// The head-up display (RunReportHud.cpp): null without a resource strip in the loaded scenes.
std::optional<HudReport> CollectHud();
engine::Json HudJson(const std::optional<HudReport>& hud);

// Writes the text to a new file of a unique name beside the file (made exclusively, never through
// a link: F.partial-XXXXXX) and renames it over the file, so a reader never sees a half-written
// report and a link at either name is replaced, not written through. False with `problem` set
// (one line naming the file) on failure, the temporary file removed.
bool WriteReport(const std::filesystem::path& file, const std::string& text, std::string& problem);

} // namespace drifters
