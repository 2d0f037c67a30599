// The save repair beside blockers paid with gold tickets and dungeon keys: the gold tickets
// checker hands back tickets of killed target bosses that are neither held nor paid in, the keys
// checker hands back keys that were picked up and lost, and the collected-keys table keeps each
// key once through the real store.

#include "tests/game/interaction/blockers/BlockerWorld.h"

#include "engine/core/Log.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/interaction/blockers/BlockerVariants.h"
#include "game/interaction/keys/GoldTicketsAutoChecker.h"
#include "game/interaction/keys/KeysAutoChecker.h"
#include "game/interaction/keys/RequiredCollectedItemsData.h"
#include "game/regions/records/RegionDataController.h"
#include "game/regions/records/RegionDefenceBossHelper.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace blocker_tests {
namespace {

constexpr int Tickets = GoldTicketsAutoChecker::GoldTicketResource;
constexpr int KeyType = 400;
constexpr int OtherKeyType = 401;

// The blocker world with tickets and two key types in the catalogue, the region registry with
// region type 0, and the collected-keys table.
class KeyRepairWorld : public BlockerWorld {
public:
    KeyRepairWorld() {
        for (int type : {Tickets, KeyType, OtherKeyType}) {
            engine::SceneObject& model =
                engine::SceneObject::Create("Model " + std::to_string(type));
            model.SetActive(false);
            ResourcesHelpData::ResourceDataRow row;
            row.key = type;
            row.value.resourceModelPrefab = engine::Ref<engine::Transform>(model.GetTransform());
            catalogue->data.push_back(row);
            catalogue->resourcesKeys.push_back({"Resource " + std::to_string(type), type});
        }
        regionData->regionTypeKeys = {{"Slums", 0}};
        Singleton::AddSingleton(*regionData);
        engine::SceneObject& registry = engine::SceneObject::Create("RegionDataController");
        regions = &registry.Add<RegionDataController>();
        Singleton::AddSingleton(*regions);
        keys->dangeonKeysList = {"yard_key", "cave_key"};
        Singleton::AddSingleton(*keys);
    }

    // A defence boss helper of (region 0, bossType); killed: disabled as its region does with
    // the bosses it has recorded dead.
    RegionDefenceBossHelper& Boss(int bossType, bool killed) {
        engine::SceneObject& object =
            engine::SceneObject::Create("Boss " + std::to_string(bossType));
        object.SetActive(false);
        auto& helper = object.Add<RegionDefenceBossHelper>();
        helper.regionType = 0;
        helper.drifterType = bossType;
        object.SetActive(true);
        if (killed) {
            helper.DisableBoss();
        }
        return helper;
    }

    // A blocker of the cost whose record already holds `paid`, with the checker made by
    // `attach` on its object before the blocker's delayed load; loaded.
    template <class Attach>
    EmptyBlocker& Gate(const std::string& id, CostTable cost, std::vector<std::pair<int, int>> paid,
                       Attach attach) {
        BlockerBase::SavedBlockerData record;
        for (const auto& [type, count] : paid) {
            record.addedResource.push_back({type, count});
        }
        SaveLoadSystem::Save(id + BlockerBase::SaveKeySuffix, record);
        EmptyBlocker& blocker = Make<EmptyBlocker>({id, std::move(cost)});
        attach(blocker);
        StepSeconds(0.2);
        return blocker;
    }

    std::shared_ptr<RegionData> regionData = std::make_shared<RegionData>();
    std::shared_ptr<RequiredCollectedItemsData> keys =
        std::make_shared<RequiredCollectedItemsData>();
    RegionDataController* regions = nullptr;
};

GoldTicketsAutoChecker& AttachTickets(BlockerBase& blocker, std::vector<int> targets) {
    engine::SceneObject& object =
        engine::SceneObject::Create("Tickets Checker", &blocker.GetTransform());
    object.SetActive(false);
    auto& checker = object.Add<GoldTicketsAutoChecker>();
    checker.blockerBase = &blocker;
    checker.targetBosses = std::move(targets);
    object.SetActive(true);
    return checker;
}

KeysAutoChecker& AttachKeys(BlockerBase& blocker, std::vector<KeysAutoChecker::SpentKeyPart> keys) {
    engine::SceneObject& object =
        engine::SceneObject::Create("Keys Checker", &blocker.GetTransform());
    object.SetActive(false);
    auto& checker = object.Add<KeysAutoChecker>();
    checker.blockerBase = &blocker;
    checker.spentKeyIdentificators = std::move(keys);
    object.SetActive(true);
    return checker;
}

struct TicketCase {
    const char* name;
    std::vector<int> killedBefore; // boss types killed (disabled) before the set-up
    std::vector<int> aliveBefore;  // boss types registered alive before the set-up
    int paid;                      // tickets already paid into the blocker
    int held;                      // tickets the hero holds
    int grantedAtSetUp;            // tickets handed over when the blocker is set up
    std::size_t targets;           // bosses the checker counts as its targets
};

class TicketChecks : public ::testing::TestWithParam<TicketCase> {};

TEST_P(TicketChecks, HandOverWhatWasEarnedButIsNeitherHeldNorPaid) {
    const TicketCase& c = GetParam();
    KeyRepairWorld world;
    for (int type : c.killedBefore) {
        world.Boss(type, true);
    }
    for (int type : c.aliveBefore) {
        world.Boss(type, false);
    }
    world.Inventory().AddResource(Tickets, c.held);
    GoldTicketsAutoChecker* checker = nullptr;
    EmptyBlocker& gate = world.Gate("ticket_gate", Cost({{Tickets, 5}}), {{Tickets, c.paid}},
                                    [&](BlockerBase& blocker) {
                                        checker = &AttachTickets(blocker, {1, 2, 3});
                                    });
    EXPECT_EQ(world.Inventory().GetResource(Tickets), c.held + c.grantedAtSetUp) << c.name;
    // Entering hands nothing more (what was handed is held now); the gate starts taking it.
    world.Enter(gate);
    world.Step(2);
    world.Leave(gate);
    EXPECT_EQ(world.Inventory().GetResource(Tickets) + gate.Paid(Tickets),
              c.held + c.grantedAtSetUp + c.paid)
        << c.name;
    EXPECT_EQ(checker->TargetBossCount(), c.targets) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TicketChecks,
    ::testing::Values(TicketCase{"three killed, one paid, one held", {1, 2, 3}, {}, 1, 1, 1, 3},
                      TicketCase{"nothing killed", {}, {1, 2}, 0, 0, 0, 2},
                      TicketCase{"two killed, none held or paid", {1, 2}, {3}, 0, 0, 2, 3},
                      TicketCase{"all paid in already", {1, 2}, {}, 2, 0, 0, 2},
                      TicketCase{"more held than missing", {1}, {}, 0, 3, 0, 1},
                      // Boss type 4 is not a target: it never counts.
                      TicketCase{"a killed boss of another type", {1, 2, 3, 4}, {}, 0, 0, 3, 3}),
    [](const ::testing::TestParamInfo<TicketCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST(TicketCheck, ABossRegisteredAfterTheSetUpCountsFromTheNextEntry) {
    KeyRepairWorld world;
    world.Boss(1, true);
    EmptyBlocker& gate =
        world.Gate("late_gate", Cost({{Tickets, 5}}), {}, [](BlockerBase& blocker) {
            AttachTickets(blocker, {1, 2});
        });
    ASSERT_EQ(world.Inventory().GetResource(Tickets), 1);
    // A location part loads later with a boss its region had recorded dead.
    engine::SceneObject& object = engine::SceneObject::Create("Late Boss");
    object.SetActive(false);
    auto& late = object.Add<RegionDefenceBossHelper>();
    late.drifterType = 2;
    late.DisableBoss();
    object.SetActive(true);
    world.Step();
    EXPECT_EQ(world.Inventory().GetResource(Tickets), 1) << "nothing until the hero enters";
    world.Enter(gate);
    world.Step(2);
    world.Leave(gate);
    EXPECT_EQ(world.Inventory().GetResource(Tickets) + gate.Paid(Tickets), 2);
}

TEST(TicketCheck, AnOpenBlockerHandsNothingAndTheCheckWritesItsNumbers) {
    KeyRepairWorld world;
    world.Boss(1, true);
    world.Boss(2, true);
    engine::LogCapture log;
    GoldTicketsAutoChecker* checker = nullptr;
    EmptyBlocker& gate =
        world.Gate("logged_gate", Cost({{Tickets, 5}}), {{Tickets, 1}}, [&](BlockerBase& blocker) {
            checker = &AttachTickets(blocker, {1, 2});
        });
    ASSERT_EQ(world.Inventory().GetResource(Tickets), 1);
    const std::vector<std::string> texts = {"Check",
                                            "All target boss  [1, 2]",
                                            "All killed boss  [1, 2]",
                                            "Locked",
                                            "All pass 2",
                                            "Minus pass in blocker 1",
                                            "Minus not kiled boss   all boss 2  kill count 2",
                                            "Minus player resourse in inve 1"};
    const std::vector<std::string> warnings = log.Messages(engine::LogLevel::Debug);
    std::size_t at = 0;
    for (const std::string& text : texts) {
        while (at < warnings.size() && warnings[at].find(text) == std::string::npos) {
            ++at;
        }
        EXPECT_LT(at, warnings.size()) << "the line '" << text << "' in its order";
    }

    // Paid in full and open: the check stops at the open state.
    world.Inventory().AddResource(Tickets, 10);
    world.Enter(gate);
    world.StepSeconds(3.0);
    world.Leave(gate);
    ASSERT_TRUE(gate.IsUnlocked());
    const int held = world.Inventory().GetResource(Tickets);
    world.Inventory().RemoveResource(Tickets, held);
    EXPECT_EQ(checker->Check(), 0);
    EXPECT_EQ(world.Inventory().GetResource(Tickets), 0);
}

struct KeyCase {
    const char* name;
    std::vector<std::string> collected; // keys recorded as picked up
    int held;                           // keys of KeyType the hero holds
    int paid;                           // keys of KeyType paid into the blocker
    int costCount;                      // keys of KeyType the blocker costs
    int granted;                        // keys of KeyType handed over at the set-up
};

class KeyChecks : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyChecks, HandOverAPickedUpKeyThatIsNeitherHeldNorPaid) {
    const KeyCase& c = GetParam();
    KeyRepairWorld world;
    for (const std::string& key : c.collected) {
        RequiredCollectedItemsData::KeyCollected(key);
    }
    world.Inventory().AddResource(KeyType, c.held);
    std::vector<std::pair<int, int>> paid;
    if (c.paid > 0) {
        paid.emplace_back(KeyType, c.paid);
    }
    EmptyBlocker& gate =
        world.Gate("key_gate", Cost({{KeyType, c.costCount}, {OtherKeyType, 1}}), paid,
                   [](BlockerBase& blocker) {
                       AttachKeys(blocker, {{"yard_key", KeyType}, {"cave_key", OtherKeyType}});
                   });
    EXPECT_EQ(world.Inventory().GetResource(KeyType), c.held + c.granted) << c.name;
    EXPECT_EQ(world.Inventory().GetResource(OtherKeyType), 0) << "the cave key was never found";
    world.Enter(gate);
    world.Step(2);
    world.Leave(gate);
    EXPECT_EQ(world.Inventory().GetResource(KeyType) + gate.Paid(KeyType),
              c.held + c.granted + c.paid)
        << c.name << ": entering again hands nothing more";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyChecks,
    ::testing::Values(KeyCase{"picked up and lost", {"yard_key"}, 0, 0, 1, 1},
                      KeyCase{"never picked up", {}, 0, 0, 1, 0},
                      KeyCase{"picked up and still held", {"yard_key"}, 1, 0, 1, 0},
                      // Any paid amount rules the key out, even when the cost needs two.
                      KeyCase{"partly paid", {"yard_key"}, 0, 1, 2, 0},
                      KeyCase{"recorded twice", {"yard_key", "yard_key"}, 0, 0, 1, 1}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST(CollectedKeys, EachKeyIsKeptOnceThroughTheRealStore) {
    KeyRepairWorld world;
    RequiredCollectedItemsData::KeyCollected("yard_key");
    RequiredCollectedItemsData::KeyCollected("cave_key");
    RequiredCollectedItemsData::KeyCollected("yard_key");
    EXPECT_TRUE(SaveLoadSystem::Instance().FlushDue()) << "a new key forces a flush";
    world.w.world.ReopenStore();
    EXPECT_EQ(world.Stored(RequiredCollectedItemsData::SAVE_KEY),
              R"({"collectedKeys":["yard_key","cave_key"]})");

    RequiredCollectedItemsData reloaded;
    reloaded.OnSingletonCreate();
    EXPECT_EQ(reloaded.saveData.collectedKeys, (std::vector<std::string>{"yard_key", "cave_key"}));
    EXPECT_TRUE(RequiredCollectedItemsData::IsCollectedKey("cave_key"));
    EXPECT_FALSE(RequiredCollectedItemsData::IsCollectedKey("attic_key"));
    EXPECT_EQ(RequiredCollectedItemsData::GetDangeonKeysList(),
              (std::vector<std::string>{"yard_key", "cave_key"}));
}

TEST(CollectedKeys, AMissingOrUnreadableRecordIsAnEmptyList) {
    KeyRepairWorld world;
    RequiredCollectedItemsData fresh;
    fresh.OnSingletonCreate();
    EXPECT_TRUE(fresh.saveData.collectedKeys.empty());
    world.w.world.Store().SetString(RequiredCollectedItemsData::SAVE_KEY, "{\"collectedKeys\":7}");
    RequiredCollectedItemsData broken;
    broken.OnSingletonCreate();
    EXPECT_TRUE(broken.saveData.collectedKeys.empty());
    EXPECT_EQ(world.Stored(std::string(RequiredCollectedItemsData::SAVE_KEY) +
                           SaveLoadSystem::UnreadableSuffix),
              "{\"collectedKeys\":7}")
        << "the unreadable text is kept aside";
}

} // namespace
} // namespace blocker_tests
