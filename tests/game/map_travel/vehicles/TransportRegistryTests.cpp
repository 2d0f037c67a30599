// The transport registry: boats registered by type (switched off on every registration, the
// later boat of a type replacing the earlier one), the position lookup (the farthest live, shown
// boat by squared distance, ties in registration order; destroyed and hidden boats passed over;
// none at all said once), destroyed boats dropped at the next registration, and the pallet items
// announced on every registration.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/map_travel/travel/PalletTrackItem.h"
#include "game/map_travel/vehicles/BoatController.h"
#include "game/map_travel/vehicles/TransportDataController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_tests {
namespace {

using engine::SceneObject;
using BoatType = TransportDataController::BoatType;

// Fixture for the registry tests. gtest builds a new one for each test, so the boats and items of
// one test are not in the registry of the next. The helpers make scene objects in a known state,
// and the tests then drive the registry directly.
class TransportRegistry : public ::testing::Test {
protected:
    TransportRegistry() {
        // Clears the run-once memory before the registry exists. Without this, something already
        // done once by an earlier test in the same process could be missing here, and the test
        // that counts exactly one warning needs a clean start.
        RunOnce::ForgetAll();
        registry = &SceneObject::Create("Transport").Add<TransportDataController>();
        // The registry is past its first frame before a test body registers anything.
        world.StepFrames(1);
    }

    // Makes a boat that is placed and active but not registered, for tests that check what the
    // registration itself changes.
    BoatController& Boat(const std::string& name, glm::vec3 at) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetWorldPosition(at);
        return object.Add<BoatController>();
    }
    // A registered boat, shown again as its dock shows it.
    BoatController& Moored(const std::string& name, glm::vec3 at, int type) {
        BoatController& boat = Boat(name, at);
        registry->RegisterBoat(static_cast<BoatType>(type), boat);
        // This must follow the registration, which switches the object off. In the other order the
        // boat would stay hidden and the position lookup would pass it over.
        boat.Object().SetActive(true);
        return boat;
    }
    PalletTrackItem& Item(const std::string& name, HeavyResourceType type) {
        SceneObject& object = SceneObject::Create(name);
        // The object is off before the component is added, so the item cannot start before its
        // kind is set. It stays off, and a test registers it by hand or switches it on to let it
        // register itself.
        object.SetActive(false);
        auto& item = object.Add<PalletTrackItem>();
        item.heavyResourceType = type;
        return item;
    }

    // Declared first, so the world exists before the constructor body creates objects in it, and
    // it is destroyed last.
    GameTestWorld world;
    engine::LogCapture log;
    // Not owned here: the component belongs to the "Transport" object.
    TransportDataController* registry = nullptr;
};

TEST_F(TransportRegistry, RegisteringSwitchesTheBoatOffEveryTimeAndALaterBoatReplacesTheFirst) {
    BoatController& first = Boat("First", {0, 0, 0});
    registry->RegisterBoat(BoatType::ChinaTown_1, first);
    EXPECT_FALSE(first.Object().IsActiveSelf());
    // Shown again, because otherwise the next check would pass on the state left by the first
    // registration.
    first.Object().SetActive(true);
    registry->RegisterBoat(BoatType::ChinaTown_1, first);
    EXPECT_FALSE(first.Object().IsActiveSelf()) << "the same boat registering again";
    EXPECT_EQ(registry->GetBoat(BoatType::ChinaTown_1), &first);

    // Shown once more, so that a replacement which also switched off the old boat would be
    // noticed.
    first.Object().SetActive(true);
    BoatController& second = Boat("Second", {5, 0, 0});
    registry->RegisterBoat(BoatType::ChinaTown_1, second);
    EXPECT_EQ(registry->GetBoat(BoatType::ChinaTown_1), &second);
    EXPECT_TRUE(first.Object().IsActiveSelf()) << "nothing else is done to the first";
    // Entries are counted by type: two boats registered under one type leave one entry.
    EXPECT_EQ(registry->BoatEntries(), 1u);
    EXPECT_EQ(registry->GetBoat(BoatType::None), nullptr) << "a type never registered";
}

struct FarthestCase {
    const char* name;
    std::vector<glm::vec3> boats; // registered in this order under types 1, 2, 3, ...
    glm::vec3 from;
    int expected; // index into boats
};

class Farthest : public TransportRegistry, public ::testing::WithParamInterface<FarthestCase> {};

TEST_P(Farthest, ThePositionLookupGivesTheFarthestBoat) {
    const FarthestCase& c = GetParam();
    std::vector<BoatController*> boats;
    for (std::size_t i = 0; i < c.boats.size(); ++i) {
        // Each boat gets a type of its own. Under a shared type the later boat would replace the
        // earlier one, and the index in the case would no longer match.
        boats.push_back(&Moored("Boat " + std::to_string(i), c.boats[i], static_cast<int>(i) + 1));
    }
    EXPECT_EQ(registry->GetBoat(c.from), boats[static_cast<std::size_t>(c.expected)]) << c.name;
}

// In the last case the squared distances are 1, 25 and 25: the second boat beats the first, and
// the third, being equal, does not take its place, so index 1 is expected. In the tie of three all
// are 16 and index 0 stays.
INSTANTIATE_TEST_SUITE_P(
    Boats, Farthest,
    ::testing::Values(
        FarthestCase{"one boat", {{3, 0, 0}}, {0, 0, 0}, 0},
        FarthestCase{
            "the farthest, not the nearest", {{1, 0, 0}, {9, 0, 0}, {4, 0, 0}}, {0, 0, 0}, 1},
        // Squared distance in all three axes: (0, 6, 0) is 36 away, (5, 0, 0) 25.
        FarthestCase{"height counts", {{5, 0, 0}, {0, 6, 0}}, {0, 0, 0}, 1},
        FarthestCase{
            "a tie keeps the registration order", {{0, 0, 4}, {4, 0, 0}, {0, 0, -4}}, {0, 0, 0}, 0},
        FarthestCase{
            "a tie behind a nearer first", {{1, 0, 0}, {-5, 0, 0}, {5, 0, 0}}, {0, 0, 0}, 1}));

// The boats stand 20, 15 and 2 away, so a lookup that forgot either check would return the
// destroyed or the hidden boat instead of the near one.
TEST_F(TransportRegistry, DestroyedAndHiddenBoatsAreNeverHandedOut) {
    BoatController& far = Moored("Far", {20, 0, 0}, 1);
    BoatController& hidden = Moored("Hidden", {15, 0, 0}, 2);
    BoatController& near = Moored("Near", {2, 0, 0}, 3);
    hidden.Object().SetActive(false); // its builder still hides it
    engine::Destroy(far.Object());
    world.StepFrames(1);
    EXPECT_EQ(registry->GetBoat(glm::vec3(0.0f)), &near)
        << "the destroyed boat is passed over before any registration drops it";
    EXPECT_EQ(registry->BoatEntries(), 3u);

    // Three entries, less the destroyed boat, plus this one, make three again. The new boat is 1
    // away and the near one 2, so the farthest shown boat does not change.
    BoatController& next = Moored("Next", {1, 0, 0}, 4);
    EXPECT_EQ(registry->BoatEntries(), 3u) << "the registration dropped the destroyed boat";
    EXPECT_EQ(registry->GetBoat(static_cast<BoatType>(1)), nullptr);
    EXPECT_EQ(registry->GetBoat(glm::vec3(0.0f)), &near);
    EXPECT_NE(&next, &near);
}

// Covers two ways to have nothing to give: an empty registry, then one whose single boat is
// hidden. The two lookups together leave one warning.
TEST_F(TransportRegistry, WithoutAShownBoatTheLookupGivesNoneAndSaysSoOnce) {
    EXPECT_EQ(registry->GetBoat(glm::vec3(0.0f)), nullptr);
    BoatController& boat = Boat("Hidden", {3, 0, 0});
    registry->RegisterBoat(BoatType::ChinaTown_1, boat); // switched off, not shown again
    EXPECT_EQ(registry->GetBoat(glm::vec3(0.0f)), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "nothing to summon"), 1u);
}

TEST_F(TransportRegistry, EveryItemRegistrationIsAnnouncedReplacementsIncluded) {
    PalletTrackItem& quiet = Item("Quiet", HeavyResourceType::Item_3);
    registry->RegisterPalletTrackItem(quiet); // nobody listens: nothing to raise
    std::vector<std::string> heard;
    // Declared after the vector its callback writes to, so the subscription ends before the vector
    // is destroyed.
    auto subscription = registry->OnRegisteredPalletTrackItem.SubscribeScoped(
        [&](PalletTrackItem& item) { heard.push_back(item.Object().Name()); });
    PalletTrackItem& first = Item("First", HeavyResourceType::Item_1);
    PalletTrackItem& second = Item("Second", HeavyResourceType::Item_1);
    PalletTrackItem& other = Item("Other", HeavyResourceType::Item_9);
    registry->RegisterPalletTrackItem(first);
    registry->RegisterPalletTrackItem(second);
    registry->RegisterPalletTrackItem(other);
    EXPECT_EQ(heard, (std::vector<std::string>{"First", "Second", "Other"}));
    EXPECT_EQ(registry->GetPalletTrackItem(HeavyResourceType::Item_1), &second);
    EXPECT_EQ(registry->GetPalletTrackItem(HeavyResourceType::Item_0), nullptr);
    // First is gone, since Second now holds Item_1. The list follows the order of registration and
    // not the kinds, which run 3, 1, 9 here.
    EXPECT_EQ(registry->GetAllPalletTrackItem(),
              (std::vector<PalletTrackItem*>{&quiet, &second, &other}));
}

TEST_F(TransportRegistry, APalletItemJoinsTheRegistryUnderItsKindWhenItStarts) {
    PalletTrackItem& item = Item("Crate", HeavyResourceType::Item_4);
    // Switching the object on lets the item start. The test makes no registration call, so finding
    // the item afterwards shows that it registered itself.
    item.Object().SetActive(true);
    world.StepFrames(1);
    EXPECT_EQ(registry->GetPalletTrackItem(HeavyResourceType::Item_4), &item);
}

} // namespace
} // namespace game_tests
