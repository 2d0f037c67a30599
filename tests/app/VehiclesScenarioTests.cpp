// The vehicles of the docks on the bundled content, over one fresh data folder: boat-build.json
// loots tile 201's can (10 of resource 1), walks onto the pier and stands in the Boat Yard's
// area: stage 1 takes 4 and its parts fly in, stage 2 takes the 6 left of its 8, each batch
// saved; the hero walks back to tile 201. boat-ride.json loots the can again and pays the last 2:
// the dock's areas switch on, the parts fly in and the boat appears; on the pier the hero
// summons it, boards (the boat camera), rides out over the water and back, and steps off; then
// mounts the hand cart (the cart camera), pushes it off the pier and lets go of it; then pays
// the Truck Bay's 2, mounts the truck that appears, drives it and steps down.

#include "tests/app/ScriptRun.h"

#include "engine/core/Engine.h"
#include "game/map_travel/vehicles/BoatController.h"
#include "game/map_travel/vehicles/CartController.h"
#include "game/map_travel/vehicles/PalletTrackController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr double BuildSeconds = 24.0;
constexpr double RideSeconds = 36.0;

// One reading of a vehicle's place on the engine clock. Readings are appended as the run goes, so
// their times ascend, and At() relies on that order.
struct Sample {
    double time;
    glm::vec3 position;
};

// Gives the first report of that kind, or null when the run has none, so callers assert on the
// pointer before they read it. It points into the run's own summary and lives only as long as the
// run does.
const drifters::VehicleReport* Vehicle(const ScriptRun& run, const std::string& kind) {
    for (const drifters::VehicleReport& v : run.summary.vehicles) {
        if (v.kind == kind) {
            return &v;
        }
    }
    return nullptr;
}

// Looks a builder up by its id, because the summary can hold several: the ride is asked for both
// the yard and the truck bay. Null and lifetime work as in Vehicle().
const drifters::BuilderReport* Builder(const ScriptRun& run, const std::string& id) {
    for (const drifters::BuilderReport& b : run.summary.builders) {
        if (b.id == id) {
            return &b;
        }
    }
    return nullptr;
}

// Plays both scripts once for the whole suite; the tests then only read the shared results, so
// they can run in any order or alone. The ride depends on what the build left in the data folder:
// without stage 1 and the 6 saved for stage 2, its script could not finish the yard with 2 more.
class VehiclesScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        build = new ScriptRun(temp->Path() / "data", "boat-build.json", BuildSeconds);
        // Read between the two runs, because the ride writes to the same folder and takes the yard
        // on to stage 2; read later, the record would no longer show the build's end.
        buildRecord = StoredRecord(temp->Path() / "data", "slums_boat_yard");
        ride = new ScriptRun(temp->Path() / "data", "boat-ride.json", RideSeconds, [] {
            const double now = engine::Engine::Get().GetClock().Time();
            if (auto* boat = engine::FindFirstOfType<BoatController>(true)) {
                boatAt.push_back({now, boat->GetTransform().WorldPosition()});
                // Latched over the run: the hero has stepped off by the end, so the final state
                // alone could not show that the boat was ever ridden.
                boatRidden = boatRidden || boat->IsMounted();
            }
            if (auto* cart = engine::FindFirstOfType<CartController>(true)) {
                cartAt.push_back({now, cart->GetTransform().WorldPosition()});
            }
            if (auto* truck = engine::FindFirstOfType<PalletTrackController>(true)) {
                truckAt.push_back({now, truck->GetTransform().WorldPosition()});
            }
        });
    }
    // Reverse order of creation: the folder goes last, after the runs that worked in it.
    static void TearDownTestSuite() {
        delete ride;
        delete build;
        delete temp;
    }
    // The position at the first sample at or after the given time. The small tolerance absorbs
    // rounding in the clock: a sample stamped a hair under 17.25 still counts as 17.25, where a
    // strict comparison would skip to the next one.
    static glm::vec3 At(const std::vector<Sample>& samples, double time) {
        for (const Sample& s : samples) {
            if (s.time >= time - 1e-9) {
                return s.position;
            }
        }
        // A time past the end gives the last position. With no samples the origin comes back, so a
        // vehicle that was never found fails the distance checks instead of crashing the test.
        return samples.empty() ? glm::vec3(0.0f) : samples.back().position;
    }

    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* build = nullptr;
    static inline ScriptRun* ride = nullptr;
    static inline std::optional<nlohmann::json> buildRecord;
    static inline std::vector<Sample> boatAt;
    static inline std::vector<Sample> cartAt;
    static inline std::vector<Sample> truckAt;
    static inline bool boatRidden = false;
};

TEST_F(VehiclesScenario, BothRunsPlayCleanly) {
    for (const ScriptRun* run : {build, ride}) {
        ASSERT_EQ(run->code, drifters::ExitOk) << run->problems;
        EXPECT_EQ(run->summary.errors, 0u);
        EXPECT_EQ(run->summary.warnings, 0u);
    }
    // These counts are tied to the scripts: adding or removing a step there means changing the
    // number here.
    EXPECT_EQ(build->Containing("input step").size(), 15u);
    EXPECT_EQ(ride->Containing("input step").size(), 35u);
    EXPECT_TRUE(build->Containing("died").empty());
    EXPECT_TRUE(ride->Containing("died").empty());
}

TEST_F(VehiclesScenario, TheYardTakesStageOneThenSixOfStageTwoEachBatchSaved) {
    EXPECT_EQ(build->Containing("dock 'Slums Dock': areas off").size(), 1u);
    EXPECT_EQ(build->Containing("boat yard 'Boat Yard': stage 0 of 2, building").size(), 1u);
    // The brackets hold the stage's running total, so this line marks the payment that fills the
    // stage. After it 10 - 4 = 6 are left, which is where stage 2 stops, 2 short of its 8.
    EXPECT_EQ(build->Containing("for stage 1 (4 of 4)").size(), 1u);
    EXPECT_EQ(build->Containing("boat yard 'Boat Yard': stage 1 of 2 complete").size(), 1u);
    EXPECT_EQ(build->Containing("for stage 2 (6 of 8)").size(), 1u);
    EXPECT_TRUE(build->Containing("for stage 2 (7 of 8)").empty()) << "the hero held 6 more";
    EXPECT_TRUE(build->Containing("dock 'Slums Dock': areas on").empty());
    EXPECT_LT(FirstLine(*build, "stage 1 of 2 complete"), FirstLine(*build, "for stage 2"));

    const drifters::BuilderReport* yard = Builder(*build, "slums_boat_yard");
    ASSERT_NE(yard, nullptr);
    // The stage number counts completed stages, while the paid list covers only the one in
    // progress: the first 4 show up as stage 1, and the list holds 6, not 10.
    EXPECT_EQ(yard->stage, 1);
    EXPECT_EQ(yard->stages, 2);
    EXPECT_EQ(yard->paid, (std::vector<std::pair<int, int>>{{1, 6}}));
    EXPECT_FALSE(yard->built);
    const drifters::VehicleReport* boat = Vehicle(*build, "boat");
    ASSERT_NE(boat, nullptr);
    EXPECT_FALSE(boat->shown) << "hidden until built";
    ASSERT_TRUE(buildRecord.has_value());
    EXPECT_EQ(buildRecord->at("curUpgradeLevel"), 1);
    EXPECT_EQ(buildRecord->at("isBuilded"), false);
    EXPECT_EQ(buildRecord->at("addedResource").at("savedData").at(0).at("resourceCount"), 6);
    // Passes both when the resource has no entry and when its entry has dropped to zero.
    for (const auto& [type, count] : build->summary.inventory) {
        EXPECT_FALSE(type == 1 && count != 0) << "all 10 paid";
    }
    // Back on tile 201, so the next run starts there, far from the docks' gang.
    ASSERT_TRUE(build->summary.hero);
    EXPECT_GT(build->summary.hero->position.x, -6.0f);
}

TEST_F(VehiclesScenario, TheLastTwoBuildTheBoatAndOpenTheDockBeforeThePartsLand) {
    EXPECT_EQ(ride->Containing("boat yard 'Boat Yard': stage 1 of 2, building").size(), 1u);
    // The total goes on from the saved 6. Had the payment been lost between the runs, the 2 paid
    // here would read as 2 of 8.
    EXPECT_EQ(ride->Containing("for stage 2 (8 of 8)").size(), 1u);
    const std::size_t complete = FirstLine(*ride, "stage 2 of 2 complete");
    const std::size_t docksOn = FirstLine(*ride, "dock 'Slums Dock': areas on");
    const std::size_t shown =
        FirstLine(*ride, "boat yard 'Boat Yard': built; the vehicle is shown");
    // Only the last event is checked for presence. The chain of comparisons below covers the
    // others, since a line that was not found has no index below a later event's.
    ASSERT_LT(shown, ride->lines.size());
    EXPECT_LT(complete, docksOn);
    EXPECT_LT(docksOn, shown) << "the dock is on before the parts' flight ends";
    const drifters::BuilderReport* yard = Builder(*ride, "slums_boat_yard");
    ASSERT_NE(yard, nullptr);
    EXPECT_EQ(yard->stage, 2);
    EXPECT_TRUE(yard->built);
    // Completing a stage clears its payments, so a finished yard lists none.
    EXPECT_TRUE(yard->paid.empty());
}

TEST_F(VehiclesScenario, TheHeroSummonsBoardsRidesOutAndBackAndStepsOffOntoThePier) {
    const std::size_t summonShown = FirstLine(*ride, "dock panel: summon shown");
    const std::size_t summoned = FirstLine(*ride, "boat 'ChinaTown Boat': summoned to");
    const std::size_t boardShown = FirstLine(*ride, "boat panel: mount shown");
    const std::size_t boards = FirstLine(*ride, "boat 'ChinaTown Boat': the hero boards");
    const std::size_t boatCamera = FirstLine(*ride, "camera: blend to 'Boat Camera'");
    const std::size_t left = FirstLine(*ride, "boat 'ChinaTown Boat' left");
    const std::size_t moored = FirstLine(*ride, "boat 'ChinaTown Boat' moored");
    const std::size_t off = FirstLine(*ride, "boat 'ChinaTown Boat': the hero steps off");
    const std::size_t ashore = FirstLine(*ride, "the hero is ashore at (-20.50, 0.00, -12.50)");
    // As with the yard, finding the last event and comparing neighbours proves the whole sequence.
    ASSERT_LT(ashore, ride->lines.size());
    EXPECT_LT(summonShown, summoned);
    EXPECT_LT(summoned, boardShown);
    EXPECT_LT(boardShown, boards);
    EXPECT_LT(boards, boatCamera);
    EXPECT_LT(boatCamera, left) << "out over the water, out of the mooring area";
    EXPECT_LT(left, moored) << "and back";
    EXPECT_LT(moored, off);
    EXPECT_LT(off, ashore);
    // The search returns the first match, so a blend to the follow camera logged before the hero
    // is ashore would fail this too.
    EXPECT_LT(ashore, FirstLine(*ride, "camera: blend to 'Player Follow Camera'"));
    EXPECT_TRUE(boatRidden);
    // Summoned from the yard's water to the dock, and 4 m or more out over the water.
    const glm::vec3 spawn{-20.5f, -0.3f, -15.7f};
    ExpectNear(At(boatAt, 17.25), spawn, 0.05f, "the boat at the dock after the summon");
    float farthest = 0.0f;
    for (const Sample& s : boatAt) {
        // Out means falling z: a boat at z -20.2 is -15.7 + 20.2 = 4.5 m out. Starting from zero
        // ignores samples on the landward side of the mooring.
        farthest = std::max(farthest, spawn.z - s.position.z);
        EXPECT_GT(s.position.y, -0.35f) << "the boat floats at " << s.time;
    }
    EXPECT_GT(farthest, 4.0f);
}

TEST_F(VehiclesScenario, TheCartIsMountedPushedOffThePierAndLeft) {
    const std::size_t shown = FirstLine(*ride, "cart panel: mount shown");
    const std::size_t mounted = FirstLine(*ride, "cart 'Hand Cart': mounted");
    const std::size_t camera = FirstLine(*ride, "camera: blend to 'Cart Camera'");
    const std::size_t dismountShown = FirstLine(*ride, "cart panel: dismount shown");
    const std::size_t dismounted = FirstLine(*ride, "cart 'Hand Cart': dismounted at");
    ASSERT_LT(dismounted, ride->lines.size());
    EXPECT_LT(shown, mounted);
    EXPECT_LT(mounted, camera);
    // The camera blend and the dismount button must both come between mounting and dismounting,
    // but their order relative to each other is left open.
    EXPECT_LT(mounted, dismountShown);
    EXPECT_LT(camera, dismounted);
    EXPECT_LT(dismountShown, dismounted);
    // The dismount button: shown at the mount (the stick resting) and again after the push.
    EXPECT_EQ(ride->Containing("cart panel: dismount shown").size(), 2u);
    // The two times bracket the push in the script; if its steps are retimed, these have to move
    // with them.
    const glm::vec3 start = At(cartAt, 24.0);
    const glm::vec3 end = At(cartAt, 27.0);
    EXPECT_GT(end.z - start.z, 2.0f) << "pushed north, off the pier";
    EXPECT_NEAR(end.y, 0.3f, 0.05f) << "on the ground";
    const drifters::VehicleReport* cart = Vehicle(*ride, "cart");
    ASSERT_NE(cart, nullptr);
    EXPECT_FALSE(cart->ridden);
}

TEST_F(VehiclesScenario, TheTruckBayRaisesTheTruckWhichIsDrivenAndLeftWithItsWalk) {
    const std::size_t paid = FirstLine(*ride, "truck bay 'Truck Bay': stage 1 of 1 complete");
    const std::size_t built =
        FirstLine(*ride, "truck bay 'Truck Bay': built; the vehicle is shown");
    const std::size_t mounted = FirstLine(*ride, "truck 'Pallet Truck': mounted");
    const std::size_t steps = FirstLine(*ride, "truck 'Pallet Truck': the hero steps down");
    const std::size_t dismounted = FirstLine(*ride, "truck 'Pallet Truck': dismounted at");
    ASSERT_LT(dismounted, ride->lines.size());
    EXPECT_LT(paid, built);
    EXPECT_LT(built, mounted);
    EXPECT_LT(mounted, steps);
    EXPECT_LT(steps, dismounted);
    // Same method as for the cart: 1.5 s of the scripted drive, with east as rising x.
    EXPECT_GT(At(truckAt, 33.5).x - At(truckAt, 32.0).x, 1.0f) << "driven east";
    const drifters::VehicleReport* truck = Vehicle(*ride, "truck");
    ASSERT_NE(truck, nullptr);
    EXPECT_TRUE(truck->shown);
    EXPECT_FALSE(truck->ridden);
    const drifters::BuilderReport* bay = Builder(*ride, "slums_truck_bay");
    ASSERT_NE(bay, nullptr);
    EXPECT_TRUE(bay->built);
    // 10 looted, 2 to the yard and 2 to the bay.
    int held = 0;
    // The build run ended with none of this resource, so the count starts from zero: 10 - 2 - 2 =
    // 6.
    for (const auto& [type, count] : ride->summary.inventory) {
        held += type == 1 ? count : 0;
    }
    EXPECT_EQ(held, 6);
    ASSERT_TRUE(ride->summary.hero);
    EXPECT_GT(ride->summary.hero->position.z, -13.3f) << "stepped down onto the pier";
    // The pier is at height 0 and the boat floats near -0.3, so a hero left down at the water's
    // level fails here.
    EXPECT_GT(ride->summary.hero->position.y, -0.1f);
}

} // namespace
} // namespace app_tests
