#pragma once
// The gang frame benchmark's world: the bundled game started as a run starts it (PrepareGame and
// StartGame of app/Runner.h, a fresh data folder, seed 1), stepped at 60 fps until the scene
// controller has put the demo location (Location_Slums) in place: the main scene with the hero,
// the camera, the head-up display and the services, and the location with tiles 201 and 204 open.
// The location's own characters (the docks' gang with its spawners, the guard and its rival) are
// removed once it is in place, so that the empty frame has no characters but the hero. Every
// fighting ground has two patrol areas, over its west and east halves, away from the hero.
//
// OpenAllTiles opens tiles 202 (the yard) and 203 (the market) as a tile opened at a load opens,
// and removes their characters too: room for a spread gang, at the price of a dearer empty frame
// (more colliders, the yard's and the market's own objects). It cannot be undone, so the frames
// measured with the tiles open are compared with an empty frame measured with them open.
//
// The gang: a given number of gang members (10 to 100) cloned from prefabs/GangMember.prefab.json
// and built at once, as their open tile builds them, in one of two layouts:
//   Packed: all of them on one ground, tile 204 (the docks, 18 x 18 m), so that the density
//           grows with the number: a gang of 100 packs ten times the members of 10 on it.
//   Spread: in groups of ten, each on a ground of its own of 8.5 x 8.5 m (the quarters of the
//           docks, the yard and the market, away from the hero), so that the density stays the
//           same from 10 to 100: the measure of a cost per member that stays flat.
// On each ground half are of band 2 (the slums gang), starting in the west half and patrolling
// it, half of band 3 (the rival gang) in the east half. The same seed places every gang, so a
// larger one starts with the places of the smaller ones. The
// chain of a gang member fights any character of another band, so the two halves fight each other;
// band 2's table row lists band 3 as an enemy and band 3's does not, which only matters to bullets.
// Members keep the prefab's hit points (8, and a knife); each member's spawner brings it back
// RespawnSeconds after its death (instead of the prefab's 30, once neither its spawn point nor
// its body is in the camera's view), so the fight goes on for as long as the benchmark steps.

#include "engine/content/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"

#include <glm/vec3.hpp>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

class AICharacterController;
class InteractableAreaHelper;

namespace bench {

// Members of the gang in each state, counted at one moment. Stunned and idle members and the
// members without a state are in none.
struct GangCensus {
    int patrolling = 0;
    int chasing = 0;
    int attacking = 0;
    int dead = 0;
};

enum class GangLayout { Packed, Spread };

class GangLocation {
public:
    // The gang AddGang places when it is not told.
    static constexpr int DefaultMembers = 50;
    static constexpr float RespawnSeconds = 3.0f;
    // Ten seconds of play before the clock starts: the bands meet within about five.
    static constexpr int WarmUpFrames = 600;

    // Starts the game; a failure is kept as Problem().
    GangLocation();
    GangLocation(const GangLocation&) = delete;
    GangLocation& operator=(const GangLocation&) = delete;

    // False, with Problem() saying why, when the location or the gang cannot be had.
    bool Ready() const { return problem.empty(); }
    const std::string& Problem() const { return problem; }
    const std::filesystem::path& DataFolder() const { return dataFolder; }

    // One frame as the runner steps it.
    void Step();
    // Places a gang of `members` and plays WarmUpFrames with it; nothing while a gang of that
    // size and layout is there (another gang is taken away first). A spread gang has at most
    // ten members per ground (MaxSpreadMembers in all).
    void AddGang(int members = DefaultMembers, GangLayout layout = GangLayout::Packed);
    static constexpr int SpreadGroup = 10;
    static constexpr int MaxSpreadMembers = 120;
    // Opens the yard and the market (see above); the first spread gang does it too. Nothing once
    // done.
    void OpenAllTiles();
    bool AllTilesOpen() const { return !spread.empty(); }
    // Members of the gang in place (0 without one).
    int Members() const { return static_cast<int>(gang.size()); }
    // Takes the gang away and plays WarmUpFrames without it; nothing while it is not there.
    void RemoveGang();
    // Destroys the drops that have landed, as the hero collecting them would.
    void PickUpDrops();
    GangCensus Census() const;
    // Deaths since the gang was placed.
    int Deaths() const { return deaths; }

private:
    void WarmUp();
    bool StepUntilLocation();
    void RemoveLocationCharacters();
    bool LocationLoaded() const;
    // A fighting ground: x and z bounds, and the patrol areas of its west and east halves.
    struct Ground {
        float minX, maxX, minZ, maxZ;
        InteractableAreaHelper* patrol[2] = {nullptr, nullptr};
    };
    void MakePatrolAreas(Ground& ground);
    glm::vec3 SpotIn(float minX, float maxX, float minZ, float maxZ);

    std::filesystem::path dataFolder;
    std::shared_ptr<engine::ContentFolder> content;
    // The store outlives the engine, as in a run.
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<engine::Engine> engine;
    std::string problem;
    Ground docks;               // the packed gang's
    std::vector<Ground> spread; // one per group of a spread gang
    GangLayout placed = GangLayout::Packed;
    std::vector<engine::SceneObject*> roots;
    std::vector<AICharacterController*> gang;
    int deaths = 0;
    std::mt19937 random{2112};
};

// Never freed: destroying an engine during static teardown could reach statics already gone.
GangLocation& SharedGangLocation();

} // namespace bench
