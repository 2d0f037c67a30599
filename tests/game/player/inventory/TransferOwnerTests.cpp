// Transfers bound to an owner: once the owner component is destroyed, or its object is on its way
// out, the transfer stops before its next step, so the payer keeps what was not yet removed and no
// callback reaches the gone owner; a transfer without an owner runs on. The case that matters in
// play: a payee inside a location that unloads while it is being paid. A destroyed holder ends
// its transfer either way.

#include "tests/game/player/inventory/TransferRig.h"

#include "engine/content/ContentFolder.h"
#include "engine/content/RegisterContent.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "game/foundation/startup/Coroutines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A payee of a location: when it starts it pays itself from the hero, bound to itself, counting
// what it was paid and flying one model to itself per step, as a blocker does.
class TestPayee final : public engine::Component {
public:
    static inline engine::Ref<InventoryDataHolder> payer;
    static inline std::vector<game_tests::TransferStep>* journal = nullptr;

    int paid = 0;
    engine::RoutineHandle transfer;

    void OnStart() override {
        auto& service = Singleton::GetSingleton<MoveResourceController>();
        transfer = service.MoveSomeResourceFromInventory(
            game_tests::Of({{1, 60}}), *payer,
            [this, &service](int type, int count) {
                paid += count;
                journal->push_back({engine::Engine::Get().GetClock().Time(), type, count});
                service.MoveOneResourceAnimation(type, payer->GetTransform(), GetTransform(), {},
                                                 {}, {0.0f, 2.0f, 0.0f}, true);
            },
            this);
    }
};
RECORD_NO_FIELDS(TestPayee);

namespace game_tests {
namespace {

using engine::RoutineHandle;

enum class Kind { FromInventory, ToInventory, Endless };

TEST(TransferOwner, AnOwnerThatGoesStopsItsTransferBeforeTheNextStep) {
    struct Case {
        const char* name;
        Kind kind;
        int ending; // 0: the owner's object is destroyed, 1: the owner component alone, 2: no owner
    };
    const Case cases[] = {
        {"from, object destroyed", Kind::FromInventory, 0},
        {"from, component destroyed", Kind::FromInventory, 1},
        {"from, no owner", Kind::FromInventory, 2},
        {"into, object destroyed", Kind::ToInventory, 0},
        {"into, no owner", Kind::ToInventory, 2},
        {"endless, object destroyed", Kind::Endless, 0},
        {"endless, component destroyed", Kind::Endless, 1},
    };
    TransferRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TransferStep> steps;
        InventoryDataHolder& hero = rig.MakeHolder("Hero", Of({{1, 100}}));
        engine::SceneObject& blocker = engine::SceneObject::Create("Blocker");
        RoutineHolder& owner = blocker.Add<RoutineHolder>();
        engine::Component* bound = c.ending == 2 ? nullptr : &owner;
        MoveResourceController& service = rig.Service();
        const RoutineHandle transfer =
            c.kind == Kind::FromInventory ? service.MoveSomeResourceFromInventory(
                                                Of({{1, 50}}), hero, rig.Recorder(steps), bound)
            : c.kind == Kind::ToInventory
                ? service.MoveSomeResourceToInventory(Of({{1, 50}}), hero, rig.Recorder(steps),
                                                      bound)
                : service.MoveResourceInfinity(1, 3, rig.Recorder(steps), bound);
        while (steps.size() < 2) {
            rig.world.StepFrames(1);
        }
        // Gone at the end of the next frame, well before the next step is due.
        if (c.ending == 1) {
            engine::Destroy(owner);
        } else {
            engine::Destroy(blocker);
        }
        rig.world.StepSeconds(2.0);
        if (c.ending == 2) {
            EXPECT_GT(steps.size(), 2u) << "a fire-and-forget transfer keeps working";
            continue;
        }
        EXPECT_EQ(steps.size(), 2u);
        EXPECT_FALSE(transfer.IsRunning());
        const int expected = c.kind == Kind::FromInventory ? 98
                             : c.kind == Kind::ToInventory ? 102
                                                           : 100;
        EXPECT_EQ(hero.GetResource(1), expected);
    }
}

TEST(TransferOwner, AHolderThatIsDestroyedEndsItsTransfer) {
    TransferRig rig;
    for (const bool fromInventory : {true, false}) {
        SCOPED_TRACE(fromInventory ? "from the inventory" : "into the inventory");
        std::vector<TransferStep> steps;
        InventoryDataHolder& bag = rig.MakeHolder("Bag", Of({{1, 100}}));
        MoveResourceController& service = rig.Service();
        const RoutineHandle transfer =
            fromInventory
                ? service.MoveSomeResourceFromInventory(Of({{1, 50}}), bag, rig.Recorder(steps))
                : service.MoveSomeResourceToInventory(Of({{1, 50}}), bag, rig.Recorder(steps));
        engine::Destroy(bag.Object());
        rig.world.StepSeconds(1.0);
        EXPECT_EQ(steps.size(), 1u);
        EXPECT_FALSE(transfer.IsRunning());
    }
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error), 0u);
}

class LocationPayment : public ::testing::Test {
protected:
    LocationPayment() {
        engine::RegisterContentComponent<TestPayee>("TestPayee");
        const test_support::TempFolder& folder = rig.world.Folder();
        folder.Write("content/build.json", R"({ "layers": [], "scenes": [
            { "index": 0, "name": "Location", "path": "scenes/Location.scene.json" } ] })");
        folder.Write("content/scenes/Location.scene.json", R"({ "objects": [
            { "id": "tile", "name": "Tile", "components": [] },
            { "id": "payee", "name": "Payee", "parent": "tile", "position": [6, 0, 0],
              "components": [ { "type": "TestPayee" } ] } ] })");
        rig.world.Engine().Scenes().SetSource(
            std::make_shared<engine::ContentFolder>(folder.Path() / "content"));
        TestPayee::payer = engine::Ref<InventoryDataHolder>(hero);
        TestPayee::journal = &journal;
    }
    ~LocationPayment() override {
        TestPayee::payer = nullptr;
        TestPayee::journal = nullptr;
    }

    TransferRig rig;
    InventoryDataHolder& hero = rig.MakeHolder("Hero", Of({{1, 100}}));
    std::vector<TransferStep> journal;
};

TEST_F(LocationPayment, APayeeWhoseLocationUnloadsMidPaymentTakesNothingMore) {
    engine::SceneLoader& scenes = rig.world.Engine().Scenes();
    scenes.Load("Location", engine::LoadMode::Additive);
    rig.world.StepSeconds(0.5); // the payee starts and is paid a few steps
    const TestPayee* payee = engine::FindFirstOfType<TestPayee>();
    ASSERT_NE(payee, nullptr);
    ASSERT_GE(journal.size(), 3u);
    ASSERT_TRUE(payee->transfer.IsRunning());
    const RoutineHandle transfer = payee->transfer;
    EXPECT_EQ(payee->paid, 100 - hero.GetResource(1));

    const std::size_t stepsBeforeUnload = journal.size();
    scenes.UnloadAsync("Location"); // done at the start of the next frame, before its routines
    rig.world.StepFrames(1);
    ASSERT_EQ(scenes.SceneByName("Location"), nullptr);
    rig.world.StepSeconds(3.0);

    EXPECT_EQ(journal.size(), stepsBeforeUnload) << "no callback after the unload";
    EXPECT_FALSE(transfer.IsRunning());
    int paid = 0;
    for (const TransferStep& s : journal) {
        paid += s.count;
    }
    EXPECT_EQ(hero.GetResource(1), 100 - paid) << "the hero keeps what was not yet removed";
    EXPECT_EQ(rig.Service().CurAnimatedObjects(), 0) << "the flights to the payee ended";
    EXPECT_EQ(rig.Flying(), 0);
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace game_tests
