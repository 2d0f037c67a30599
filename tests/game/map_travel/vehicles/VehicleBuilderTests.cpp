// The staged builders, both twins, with the real hero, the real transfer service and the real
// store: records read at start (in range and out of it), paying less and more than a stage
// needs, leaving mid-payment, a stage completed while the hero stays, the boat's dock kept off
// until its last stage is paid, where the parts start their flight, and every frame of a payment
// holding each resource either with the hero or in the record.

#include "tests/game/interaction/blockers/BubbleRig.h"
#include "tests/game/map_travel/vehicles/VehicleWorld.h"

#include "engine/core/Log.h"
#include "engine/serial/JsonCore.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/map_travel/builders/VehicleBuilders.h"
#include "game/map_travel/vehicles/DockController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

using Resources = ResourcesHelpData::SavedResourceData;

// Builds a stage's cost from pairs of resource type and count: Cost({{1, 4}}) asks for 4 of
// resource 1.
Resources Cost(std::initializer_list<std::pair<int, int>> rows) {
    Resources cost;
    for (const auto& [type, count] : rows) {
        cost.AddResource(type, count);
    }
    return cost;
}

// A vehicle world with what a payment needs besides: a catalogue of two resource types, the
// transfer service, and helpers that wire a whole boat yard or truck bay. Tests give the hero
// resources, report him to a builder's area, step time, and compare his inventory with the record
// stored under the builder's id.
class BuilderWorld : public VehicleWorld {
public:
    BuilderWorld() {
        // Runs for each world and not just each test, since the records test builds two worlds in
        // one body.
        RunOnce::ForgetAll();
        // Types 1 and 2 are the two the tests hand out. Each gets both a data row and an entry in
        // the key list.
        for (int type : {1, 2}) {
            engine::SceneObject& model =
                engine::SceneObject::Create("Model " + std::to_string(type));
            // The model is set as the row's prefab, so the object itself stays hidden.
            model.SetActive(false);
            ResourcesHelpData::ResourceDataRow row;
            row.key = type;
            row.value.resourceModelPrefab = engine::Ref<engine::Transform>(model.GetTransform());
            catalogue->data.push_back(row);
            catalogue->resourcesKeys.push_back({"Resource " + std::to_string(type), type});
        }
        // The catalogue is registered before the transfer service is created, so it can already be
        // found when the service goes through its first frames.
        Singleton::AddSingleton(*catalogue);
        transfers = &engine::SceneObject::Create("Transfers").Add<MoveResourceController>();
        Singleton::AddSingleton(*transfers);
        Step(2);
    }

    // Parts of each stage: two per stage, far from the hero.
    template <class Builder>
    void Common(Builder& builder, engine::SceneObject& root, const std::string& id,
                std::vector<Resources> stages, int visualStages) {
        // The id is also the store key: a test that puts a record under it before the builder is
        // made decides the stage the builder starts from. All fields are filled while the root is
        // still off.
        builder.uniqueIdentificator = id;
        builder.openCost = std::move(stages);
        // The area sits at the root's own position, so where the root is placed decides whether
        // the hero stands in it.
        auto& area = VehicleWorld::Area(root, "Area", glm::vec3(0.0f), glm::vec3(2.0f));
        builder.interactableAreaHelper = &area;
        builder.blockerInfoUI = &MakeBubbleRig(&root.GetTransform());
        builder.moveResourcePoint = &VehicleWorld::Child(root, "Drop", {0, 1, 0});
        // With fewer visual entries than paid stages, the later stages have no parts entry, which
        // one test relies on.
        for (int s = 0; s < visualStages; ++s) {
            auto& visual = builder.levelsVisual.emplace_back();
            // Part p of stage s stands at (p, 0.5 + s, 3) from the root, so the second part of the
            // second stage is at (1, 1.5, 3).
            for (int p = 0; p < 2; ++p) {
                engine::Transform& part = VehicleWorld::Child(
                    root, "Part", {static_cast<float>(p), 0.5f + static_cast<float>(s), 3.0f});
                // A turn other than the identity, so that a part losing its own rotation in flight
                // can be told from one that keeps it.
                part.SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0, 1, 0)));
                visual.levelParts.emplace_back(&part);
            }
        }
    }

    // At `at`: far from the hero by default, so that only the tests' own reports reach it.
    BoatBuilder& MakeYard(const std::string& id, std::vector<Resources> stages,
                          int visualStages = -1, glm::vec3 at = {40.0f, 0.0f, 0.0f}) {
        engine::SceneObject& root = engine::SceneObject::Create("Yard " + id);
        // Off while it is being wired. The builder would otherwise start with its area, boat and
        // dock unset.
        root.SetActive(false);
        root.GetTransform().SetWorldPosition(at);
        auto& yard = root.Add<BoatBuilder>();
        // A negative visualStages means one parts entry per stage. The stages are copied into the
        // call and not moved, because the same call reads their size and the order in which
        // arguments are evaluated is not fixed.
        Common(yard, root, id, stages,
               visualStages < 0 ? static_cast<int>(stages.size()) : visualStages);
        // The boat's place does not depend on `at`, so a yard put around the hero still has its
        // boat far from him.
        BoatController& boat = MakeBoat({40.0f, 0.5f, 8.0f});
        engine::SceneObject& dockObject = engine::SceneObject::Create("Dock " + id);
        auto& dock = dockObject.Add<DockController>();
        dock.spawnBoatArea = &VehicleWorld::Area(dockObject, "Mooring", {45, 0, 0}, glm::vec3(2));
        dock.sitToBoatArea = &VehicleWorld::Area(dockObject, "Pier", {45, 0, 3}, glm::vec3(2));
        yard.boatController = &boat;
        yard.dockController = &dock;
        // Last step: the builder starts from here, with every reference above in place.
        root.SetActive(true);
        return yard;
    }

    // The truck's counterpart of the yard. It has no dock, carries an icon instead, and stands far
    // from the hero, so a payment begins when a test reports him to the area.
    PalletTrackBuilder& MakeBay(const std::string& id, std::vector<Resources> stages) {
        engine::SceneObject& root = engine::SceneObject::Create("Bay " + id);
        root.SetActive(false);
        root.GetTransform().SetWorldPosition({-40.0f, 0.0f, 0.0f});
        auto& bay = root.Add<PalletTrackBuilder>();
        Common(bay, root, id, stages, static_cast<int>(stages.size()));
        bay.trackController = &MakeTruck({-40.0f, 0.4f, 8.0f});
        bay.palletIcon = &VehicleWorld::Child(root, "Icon", {0, 2.5f, 0});
        root.SetActive(true);
        return bay;
    }

    InventoryDataHolder& Inventory() { return *w.rig->inventory; }
    void Give(int type, int count) { Inventory().AddResource(type, count); }
    // Writes a raw record as an earlier run would have left it. Call it before making the builder,
    // which reads its record at start.
    void Store(const std::string& key, const std::string& json) {
        w.world.Store().SetString(key, json);
    }
    std::string Stored(const std::string& key) { return w.world.Stored(key); }
    // Adds up what the record holds of one type towards the stage in progress. Finished stages are
    // not in it: with stage 1 (4) done and 3 paid into stage 2, this gives 3. No record counts as
    // 0.
    static int Paid(const std::string& record, int type) {
        if (record.empty()) {
            return 0;
        }
        const engine::Json json = engine::Json::parse(record);
        int paid = 0;
        for (const auto& row : json.at("addedResource").at("savedData")) {
            paid += row.at("resourceType") == type ? row.at("resourceCount").get<int>() : 0;
        }
        return paid;
    }
    // The number of finished stages in the record; a missing record or key reads as 0.
    static int Level(const std::string& record) {
        return record.empty() ? 0 : engine::Json::parse(record).value("curUpgradeLevel", 0);
    }
    template <class Builder>
    static int PartsShown(const Builder& builder) {
        // Counts the parts' own active flags over all stages, whatever the state of their parents.
        int shown = 0;
        for (const auto& visual : builder.levelsVisual) {
            for (const auto& part : visual.levelParts) {
                shown += part.Get()->Object().IsActiveSelf() ? 1 : 0;
            }
        }
        return shown;
    }
    // Reports the hero's entry straight to the area without moving him. The first batch is taken
    // inside this call, and the rest follows as frames are stepped.
    void PayAll(VehicleBuilderBase& builder) {
        VehicleWorld::Enter(*builder.interactableAreaHelper.Get(), HeroMarker());
    }

    std::shared_ptr<ResourcesHelpData> catalogue = std::make_shared<ResourcesHelpData>();
    MoveResourceController* transfers = nullptr;
    engine::LogCapture log;
};

// A record as stored and what the builder must make of it. No parts are shown at either end:
// nothing is paid yet, or the finished vehicle has taken their place.
struct RecordCase {
    const char* name;
    const char* stored; // "" for no record
    int stage;          // read as
    bool built;
    int partsShown; // of 2 stages with 2 parts each
};

class BuilderRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(BuilderRecords, TheRecordIsReadIntoTheStageThePartsAndTheVehicle) {
    const RecordCase& c = GetParam();
    // The same record is read by both twins, each in a world of its own, so the store and objects
    // of the first cannot affect the second.
    for (bool boat : {true, false}) {
        BuilderWorld world;
        const std::string id = boat ? "yard" : "bay";
        // An empty string stores nothing at all, which differs from storing an empty record.
        if (*c.stored != '\0') {
            world.Store(id, c.stored);
        }
        const std::vector<Resources> stages{Cost({{1, 4}}), Cost({{1, 8}})};
        VehicleBuilderBase* builder = nullptr;
        int parts = 0;
        engine::SceneObject* vehicle = nullptr;
        BoatBuilder* yard = nullptr;
        // The concrete pointers are kept beside the base one because the parts, the dock and the
        // icon are reached through the concrete builders.
        PalletTrackBuilder* bay = nullptr;
        if (boat) {
            yard = &world.MakeYard(id, stages);
            builder = yard;
        } else {
            bay = &world.MakeBay(id, stages);
            builder = bay;
        }
        world.Step(2);
        parts = yard != nullptr ? BuilderWorld::PartsShown(*yard) : BuilderWorld::PartsShown(*bay);
        vehicle = builder->VehicleObject();
        const std::string which = std::string(c.name) + (boat ? " (boat)" : " (truck)");
        EXPECT_EQ(builder->Data().curUpgradeLevel, c.stage) << which;
        EXPECT_EQ(builder->Data().isBuilded, c.built) << which;
        EXPECT_EQ(parts, c.partsShown) << which;
        EXPECT_EQ(vehicle->IsActiveSelf(), c.built) << which;
        // A built vehicle has nothing left to pay for, so its payment area goes off.
        EXPECT_EQ(builder->interactableAreaHelper.Get()->Object().IsActiveSelf(), !c.built)
            << which;
        if (yard != nullptr) {
            EXPECT_EQ(yard->dockController.Get()->spawnBoatArea.Get()->Object().IsActiveSelf(),
                      c.built)
                << which << ": the dock's areas are on only once built";
        } else {
            EXPECT_EQ(bay->palletIcon.Get()->Object().IsActiveSelf(), !c.built) << which;
        }
    }
}

// There are two stages, so level 7 is held to 2 and counts as built, and -3 is raised to 0. The
// built flag without a level also gives stage 2.
INSTANTIATE_TEST_SUITE_P(
    Records, BuilderRecords,
    ::testing::Values(RecordCase{"no record", "", 0, false, 0},
                      RecordCase{"one stage done", R"({"curUpgradeLevel":1})", 1, false, 2},
                      RecordCase{"built", R"({"curUpgradeLevel":2,"isBuilded":true})", 2, true, 0},
                      RecordCase{"past the stages", R"({"curUpgradeLevel":7})", 2, true, 0},
                      RecordCase{"built flag alone", R"({"isBuilded":true})", 2, true, 0},
                      RecordCase{"negative", R"({"curUpgradeLevel":-3})", 0, false, 0}),
    [](const ::testing::TestParamInfo<RecordCase>& info) {
        // gtest accepts only letters, digits and underscores in test names, so "built flag alone"
        // becomes built_flag_alone.
        std::string name = info.param.name;
        for (char& ch : name) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

// The first run pays 3 of the 4 needed. The second hero has 10 and gives just the missing 1, which
// leaves 9. The yard is far away and he is reported once, so stage 2 takes nothing from him.
TEST(Builders, AHeroShortOfTheStagePaysWhatHeHoldsAndTheNextRunContinues) {
    BuilderWorld world;
    world.Give(1, 3);
    world.Give(2, 5); // a type the stage does not need
    BoatBuilder& yard = world.MakeYard("yard_short", {Cost({{1, 4}}), Cost({{1, 8}})});
    world.Step(2);
    world.PayAll(yard);
    world.StepSeconds(2.0);
    EXPECT_EQ(world.Inventory().GetResource(1), 0);
    EXPECT_EQ(world.Inventory().GetResource(2), 5) << "never taken";
    EXPECT_EQ(BuilderWorld::Paid(world.Stored("yard_short"), 1), 3);
    EXPECT_EQ(yard.Data().curUpgradeLevel, 0);

    // A new run: the same id on a new builder, over the store read back from its file.
    engine::Destroy(yard.Object());
    // The destroyed builder gets a frame to go before another one with the same id is made.
    world.Step(1);
    // Reading the store back from its file shows that the 3 were really written out and not just
    // held in memory.
    world.w.world.ReopenStore();
    BoatBuilder& again = world.MakeYard("yard_short", {Cost({{1, 4}}), Cost({{1, 8}})});
    world.Step(2);
    // Find gives null for a type that was never paid, which is read here as 0.
    EXPECT_EQ(again.AddedResources().Find(1) != nullptr ? *again.AddedResources().Find(1) : 0, 3);
    world.Give(1, 10);
    world.PayAll(again);
    world.StepSeconds(1.0);
    EXPECT_EQ(again.Data().curUpgradeLevel, 1) << "1 more completed stage 1";
    EXPECT_EQ(world.Inventory().GetResource(1), 9);
}

TEST(Builders, LeavingStopsThePaymentAndKeepsEveryBatchTaken) {
    BuilderWorld world;
    world.Give(1, 30);
    PalletTrackBuilder& bay = world.MakeBay("bay_leave", {Cost({{1, 25}})});
    world.Step(2);
    world.PayAll(bay);
    // Long enough for a first batch and too short for all 25. The two strict bounds below fail if
    // the batches' pace changes so much that the hero no longer leaves in the middle.
    world.StepSeconds(0.5);
    VehicleWorld::Leave(*bay.interactableAreaHelper.Get(), world.HeroMarker());
    const int held = world.Inventory().GetResource(1);
    const int paid = BuilderWorld::Paid(world.Stored("bay_leave"), 1);
    EXPECT_GT(paid, 0);
    EXPECT_LT(paid, 25);
    // Whatever has left the hero must be in the record, even though the stage is unfinished.
    EXPECT_EQ(held + paid, 30);
    world.StepSeconds(1.0);
    EXPECT_EQ(world.Inventory().GetResource(1), held) << "nothing more is taken";
}

// Every frame of a payment: each resource is either still with the hero or in the builder's
// record (both written in the batch's frame), never both or neither.
TEST(Builders, EveryFrameOfAPaymentHoldsEachResourceOnceInTheStore) {
    BuilderWorld world;
    world.Give(1, 14);
    // Around the hero: its area hears him, and hears him anew after stage 1's parts.
    BoatBuilder& yard = world.MakeYard("yard_frames", {Cost({{1, 4}}), Cost({{1, 8}})}, -1,
                                       world.Hero().GetPosition());
    int stagesSeen = 0;
    // 240 frames leave room for both payments and for the pause between them while the first
    // stage's parts fly.
    for (int frame = 0; frame < 240; ++frame) {
        world.Step(1);
        const std::string record = world.Stored("yard_frames");
        const int level = BuilderWorld::Level(record);
        // The record's level stands for stages already spent, 4 and then 8. With 5 paid into stage
        // 2 the hero holds 5, and 5 + 4 + 5 gives the 14 he started with.
        const int done = (level >= 1 ? 4 : 0) + (level >= 2 ? 8 : 0);
        const int storedHeld = world.Inventory().GetResource(1);
        ASSERT_EQ(storedHeld + done + BuilderWorld::Paid(record, 1), 14) << "frame " << frame;
        stagesSeen = std::max(stagesSeen, level);
    }
    // Without this the loop could pass with no payment at all, since 14 + 0 + 0 also holds on
    // every frame.
    EXPECT_EQ(stagesSeen, 2) << "both stages were paid";
    EXPECT_TRUE(yard.Data().isBuilded);
    // 14 less 4 and 8.
    EXPECT_EQ(world.Inventory().GetResource(1), 2);
}

TEST(Builders, AStageCompletedWhileTheHeroStaysStartsTheNextStageByItself) {
    BuilderWorld world;
    world.Give(1, 6);
    // Around the hero: its area hears him through its trigger contact, as in the game.
    BoatBuilder& yard = world.MakeYard("yard_stay", {Cost({{1, 2}}), Cost({{1, 3}})}, -1,
                                       world.Hero().GetPosition());
    DockController& dock = *yard.dockController.Get();
    // Enough for the 2 of stage 1 to be paid, and short of the end of its parts' flight.
    world.StepSeconds(0.3);
    EXPECT_EQ(yard.Data().curUpgradeLevel, 1);
    EXPECT_TRUE(yard.IsAnimating());
    // While the area does not work, the hero standing in it cannot start paying for stage 2.
    EXPECT_FALSE(yard.interactableAreaHelper.Get()->isWork) << "silent while the parts fly";
    // The area comes back 0.1 s after the parts' end, reports the hero anew, and stage 2 is
    // paid without the hero moving.
    world.StepSeconds(1.4);
    // About 1.7 s after the yard was made, stage 2 is paid and its parts are still flying: the
    // record says built, the dock is on, and the boat waits for the parts to land.
    EXPECT_TRUE(yard.Data().isBuilded);
    EXPECT_TRUE(dock.spawnBoatArea.Get()->Object().IsActiveSelf())
        << "the dock is on from the last payment, before the parts end";
    EXPECT_FALSE(yard.boatController.Get()->Object().IsActiveSelf()) << "not shown yet";
    // Lets the last parts land, after which the boat replaces them and they are all hidden.
    world.StepSeconds(1.3);
    EXPECT_TRUE(yard.boatController.Get()->Object().IsActiveSelf());
    EXPECT_EQ(BuilderWorld::PartsShown(yard), 0);
    // 6 less 2 and 3.
    EXPECT_EQ(world.Inventory().GetResource(1), 1);
}

struct StartCase {
    const char* name;
    bool boat;
};

class PartStart : public ::testing::TestWithParam<StartCase> {};

// The twins share the payment and differ in how a part sets off. A boat part starts within 2 units
// of its place with a random turn, and a truck part starts exactly 2 above it with its own turn.
// Both grow from nothing and land on their place.
TEST_P(PartStart, APartStartsFromItsTwinsPlaceAndLandsOnItsOwn) {
    BuilderWorld world;
    world.Give(1, 1);
    VehicleBuilderBase* builder = nullptr;
    std::vector<engine::Transform*> parts;
    if (GetParam().boat) {
        BoatBuilder& yard = world.MakeYard("yard_parts", {Cost({{1, 1}})});
        builder = &yard;
        for (auto& part : yard.levelsVisual[0].levelParts) {
            parts.push_back(part.Get());
        }
    } else {
        PalletTrackBuilder& bay = world.MakeBay("bay_parts", {Cost({{1, 1}})});
        builder = &bay;
        for (auto& part : bay.levelsVisual[0].levelParts) {
            parts.push_back(part.Get());
        }
    }
    world.Step(2);
    // Taken before paying, while the hidden part still rests where it must land.
    const glm::vec3 place = parts[0]->WorldPosition();
    const glm::quat turn = parts[0]->WorldRotation();
    world.PayAll(*builder);
    // The one batch completes the stage, and the first part starts inside its call.
    ASSERT_TRUE(parts[0]->Object().IsActiveSelf());
    const glm::vec3 start = parts[0]->WorldPosition();
    if (GetParam().boat) {
        EXPECT_LE(glm::distance(start, place), 2.0f + 1e-4f);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared: near 1 means the same turn, less means another.
        EXPECT_LT(std::abs(glm::dot(parts[0]->WorldRotation(), turn)), 0.9999f)
            << "turned at random";
    } else {
        EXPECT_NEAR(glm::distance(start, place + glm::vec3(0, 2, 0)), 0.0f, 1e-4f);
        EXPECT_GT(std::abs(glm::dot(parts[0]->WorldRotation(), turn)), 0.9999f);
    }
    EXPECT_EQ(parts[0]->LocalScale(), glm::vec3(0.0f));
    // Covers the whole flight of the first part, the one checked here.
    world.StepSeconds(1.1);
    EXPECT_NEAR(glm::distance(parts[0]->WorldPosition(), place), 0.0f, 1e-3f);
    EXPECT_NEAR(parts[0]->LocalScale().x, 1.0f, 1e-3f);
}

// These names are already plain words, so they need no replacing of characters.
INSTANTIATE_TEST_SUITE_P(Twins, PartStart,
                         ::testing::Values(StartCase{"boat", true}, StartCase{"truck", false}),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Builders, AStageWithoutItsPartsEntryShowsNoneAndSaysSoOnce) {
    BuilderWorld world;
    // Stage 1 counts as done, so the payment below goes to stage 2, the one with no parts entry.
    world.Store("yard_bare", R"({"curUpgradeLevel":1})");
    world.Give(1, 8);
    BoatBuilder& yard = world.MakeYard("yard_bare", {Cost({{1, 2}}), Cost({{1, 3}})}, 1);
    world.Step(2);
    EXPECT_EQ(BuilderWorld::PartsShown(yard), 2) << "stage 1's parts";
    world.PayAll(yard);
    // The missing entry must not hold up the build: the boat still appears after the payment.
    world.StepSeconds(3.0);
    EXPECT_TRUE(yard.Data().isBuilded);
    EXPECT_TRUE(yard.boatController.Get()->Object().IsActiveSelf());
    EXPECT_EQ(world.log.Count(engine::LogLevel::Warning, "has no parts entry"), 1u);
}

} // namespace
} // namespace game_tests
