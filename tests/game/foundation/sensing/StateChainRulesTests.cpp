// The last state's rules, the enemies' bundle by state class, the completeness error, and a
// chain fed by a real trigger area in a loaded location.

#include "tests/game/foundation/sensing/StateChainTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"

namespace chain_tests {
namespace {

using Check = StateDataCheckType;

// Each case evaluates one chain, middle before last, twice. The first pass runs with both states
// available and, when middle has no target, gives last a bundle it can keep. The second runs after
// the case's change, and its answer is the one compared.
TEST_F(ChainTest, TheLastStateAnswersForItself) {
    struct LastCase {
        const char* name;
        bool middleHasTarget;
        bool lastAvailable;
        bool driverAlive;
        bool expectMiddle;
        bool expectBundleRebuilt; // of the chosen state
    };
    const std::vector<LastCase> cases = {
        {"empty middle passes to an available last, which rebuilds from nothing", false, true, true,
         false, true},
        {"unavailable last comes back with its old bundle", false, false, true, false, false},
        {"a middle state with a target wins", true, true, true, true, true},
        {"destroyed driver: the last state, unchanged", true, true, false, false, false},
    };
    for (const LastCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& driver = engine::SceneObject::Create("driver").Add<AIEnemyStateController>();
        // Band 9 is neither the enemy's own band 3 nor the drifters' band 1, so this marker passes
        // the enemy filter. It is placed in each case, but middle sees it only when it is given
        // targets instead of none.
        MarkerList targets = PlaceAll({{"t", Kind::Character, 1.0f, 9}});
        MarkerList none;
        EnemyMelleeAttackState middle;
        EnemyIdleState last;
        middle.Initialization(c.middleHasTarget ? targets : none, 3, Check::Character);
        last.Initialization(none, 3, Check::Character);
        middle.InitEnemyStateController(driver);
        last.InitEnemyStateController(driver);
        middle.SetNextState(&last);
        middle.SetIsStateAvailable(true);
        last.SetIsStateAvailable(true);
        // This pass must come before the change below, otherwise an unavailable last would have no
        // old bundle to come back with. The cast gives both branches of the conditional a common
        // pointer type.
        ASSERT_EQ(middle.CheckStateCanStart(),
                  c.middleHasTarget ? static_cast<StateBase*>(&middle) : &last);
        // The bundle is rebuilt in place, so its address tells nothing: a pair no evaluation adds
        // is gone from a rebuilt bundle and still there in a kept one.
        if (const StateData* before = last.Data()) {
            // The idle state's own parts are CharacterAnimationController and
            // AIEnemyMoveController, so an AIEnemyStateController pair can come only from here.
            // The bundle is reached through a pointer to const, hence the cast.
            const_cast<StateData*>(before)->AddSendData<AIEnemyStateController>(nullptr);
        }
        // Gives false for a kept bundle and also for no bundle at all, so true proves that a
        // bundle was filled anew.
        auto rebuilt = [&last] {
            return last.Data() != nullptr && !last.Data()->Contains<AIEnemyStateController>();
        };
        last.SetIsStateAvailable(c.lastAvailable);
        if (!c.driverAlive) {
            // One frame is stepped so that the driver is gone before the chain is asked again. The
            // two states are locals of the loop body, not parts of the driver's object, and
            // outlive it.
            engine::Destroy(driver.Object());
            world.StepFrames(1);
        }
        StateBase* chosen = middle.CheckStateCanStart();
        EXPECT_EQ(chosen, c.expectMiddle ? static_cast<StateBase*>(&middle) : &last);
        // Only last carries the added pair, so the bundle is judged only when last is the answer.
        if (!c.expectMiddle) {
            EXPECT_EQ(rebuilt(), c.expectBundleRebuilt);
            if (c.expectBundleRebuilt) {
                // Only the owner's components: animation and move controller, no target.
                EXPECT_EQ(last.Data()->SendData().size(), 2u);
            }
        }
    }
}

TEST_F(ChainTest, EnemyBundleHoldsTheOwnersPartsByStateClass) {
    // Adds nothing to EnemyIdleState; its case shows that FillStateData accepts a derived class
    // and not just the exact type.
    struct SubIdle final : EnemyIdleState {};
    struct BundleCase {
        const char* name;
        // The unique_ptr makes a case move-only, so the table is filled with push_back: an
        // initializer list would have to copy its elements.
        std::unique_ptr<StateBase> state;
        std::vector<std::string> types;
    };
    std::vector<BundleCase> cases;
    const std::vector<std::string> runner = {"CharacterAnimationController",
                                             "AIEnemyMoveController"};
    const std::vector<std::string> fighter = {"CharacterAnimationController",
                                              "CharactersWeaponController"};
    cases.push_back({"idle", std::make_unique<EnemyIdleState>(), runner});
    cases.push_back({"a subclass counts as its base", std::make_unique<SubIdle>(), runner});
    cases.push_back({"run to trader", std::make_unique<EnemyRunStateToTrader>(), runner});
    cases.push_back({"collect", std::make_unique<EnemyItemsCollectState>(), fighter});
    cases.push_back({"melee", std::make_unique<EnemyMelleeAttackState>(), fighter});
    cases.push_back(
        {"drop",
         std::make_unique<EnemyItemsDropState>(),
         {"CharactersWeaponController", "InventoryDataHolder", "MoveResourceController"}});
    cases.push_back(
        {"patrol",
         std::make_unique<EnemyPatrullState>(),
         {"CharacterAnimationController", "AIEnemyMoveController", "InteractableAreaHelper"}});
    cases.push_back({"stun", std::make_unique<EnemyStanState>(), {"AICharacterController"}});
    cases.push_back({"ranged carries nothing", std::make_unique<EnemyRangeAttackState>(), {}});
    for (const BundleCase& c : cases) {
        SCOPED_TRACE(c.name);
        StateData data;
        enemy->FillStateData(*c.state, data);
        std::vector<std::string> names;
        // Only the type of a pair is read, not its address, so a pair counts even if its value is
        // null. The name lists are compared whole, which fixes the order of the pairs too.
        for (const auto& entry : data.SendData()) {
            names.push_back(StateData::TypeName(entry.type));
        }
        EXPECT_EQ(names, c.types);
    }
}

// With no next state to pass to, the melee state must answer for itself. The owner supplies
// CharacterAnimationController and CharactersWeaponController; the empty list supplies no target,
// so the marker type is what the error names.
TEST_F(ChainTest, ALastStateThatNeedsATargetFailsOnAnEmptyList) {
    MarkerList none;
    EnemyMelleeAttackState last;
    last.Initialization(none, 3, Check::Character);
    last.InitEnemyStateController(*enemy);
    last.SetIsStateAvailable(true);
    // The text is checked as well as the type, hence the try block; FAIL covers the path where
    // nothing is thrown.
    try {
        last.CheckStateCanStart();
        FAIL() << "no error";
    } catch (const StateDataError& error) {
        EXPECT_STREQ(error.what(), "In EnemyMelleeAttackState //State in data not correct!. No "
                                   "found CharacterInteractableObjectMarker");
    }
    // A type needed twice must be present twice.
    ProbeState twice;
    // Needs are counted per type: with two wanted, one pair throws and two pass. The null values
    // do not matter, as presence is judged by type.
    twice.needs = {StateData::TypeOf<CharacterAnimationController>(),
                   StateData::TypeOf<CharacterAnimationController>()};
    StateData once;
    once.AddSendData<CharacterAnimationController>(nullptr);
    EXPECT_THROW(twice.CheckInDataCorrect(&once), StateDataError);
    once.AddSendData<CharacterAnimationController>(nullptr);
    EXPECT_NO_THROW(twice.CheckInDataCorrect(&once));
    EXPECT_THROW(twice.CheckInDataCorrect(nullptr), StateDataError);
    // The bundle holds two pairs by now, so 5 lies past its end.
    EXPECT_THROW(StateBase::ConvertData<AIEnemyMoveController>(once, 5), std::out_of_range);
}

// A character walks into an enemy's melee area and out again; the driver re-evaluates on every
// report, as the characters' areas make it do.
TEST_F(ChainTest, AnEnemyAttacksWhatWalksIntoItsAreaAndIdlesWhenItLeaves) {
    engine::SceneObject& body = enemy->Object();
    body.Add<engine::Rigidbody>();
    auto& box = body.Add<engine::Collider>();
    box.SetShape(engine::ColliderShape::Box);
    box.SetSize(glm::vec3(2.0f));
    auto& area = body.Add<InteractableAreaHelper>();
    // Set before Initialization, which builds the chain from this list. Attack is asked first;
    // idle is last and answers when attack has no target.
    enemy->possibleStates = {{StatesEnum::AttackMeelee, true}, {StatesEnum::Idle, false}};
    enemy->Initialization(3);
    // The list changes before CalculateState runs, so the evaluation already sees the newcomer.
    // The remove handler keeps the same order, so a marker that has left cannot be chosen again.
    area.OnObjectAdd.Subscribe([this](InteractableObjectMarkerBase& m) {
        enemy->MelleeAreaObjects().emplace_back(&m);
        enemy->CalculateState();
    });
    area.OnObjectRemove.Subscribe([this](InteractableObjectMarkerBase& m) {
        std::erase(enemy->MelleeAreaObjects(), engine::Ref<InteractableObjectMarkerBase>(&m));
        enemy->CalculateState();
    });
    enemy->CalculateState();
    world.StepFrames(2);
    ASSERT_NE(dynamic_cast<EnemyIdleState*>(enemy->CurState()), nullptr);

    struct Walker {
        const char* name;
        int band;
        bool attacked;
    };
    // The enemy's band is 3, so drifter (1) and mate (3) are filtered out and rival (2) is a
    // target.
    for (const Walker& w :
         {Walker{"drifter", 1, false}, Walker{"mate", 3, false}, Walker{"rival", 2, true}}) {
        SCOPED_TRACE(w.name);
        engine::SceneObject& walker = engine::SceneObject::Create(w.name);
        walker.GetTransform().SetWorldPosition(glm::vec3(-10.0f, 0.0f, 0.0f));
        // Kinematic, so physics leaves the walker where the test puts it.
        walker.Add<engine::Rigidbody>().SetKinematic(true);
        auto& sphere = walker.Add<engine::Collider>();
        sphere.SetShape(engine::ColliderShape::Sphere);
        sphere.SetRadius(0.25f);
        walker.Add<CharacterInteractableObjectMarker>().SetBandType(w.band);
        // Frames pass while the walker is still outside, so the next move is an entry. At x = 0.5
        // the sphere spans 0.25 to 0.75, inside the box.
        world.StepFrames(2);
        walker.GetTransform().SetWorldPosition(glm::vec3(0.5f, 0.0f, 0.0f));
        world.StepFrames(2);
        // The area reports a walker whatever its band, so one marker is listed in all three cases.
        // The band is judged later, when the state sifts the list.
        ASSERT_EQ(enemy->MelleeAreaObjects().size(), 1u);
        StateBase* inside = enemy->CurState();
        EXPECT_EQ(dynamic_cast<EnemyMelleeAttackState*>(inside) != nullptr, w.attacked);
        if (w.attacked) {
            EXPECT_EQ(inside->Data()->Find<CharacterInteractableObjectMarker>(),
                      walker.Find<CharacterInteractableObjectMarker>());
        }
        walker.GetTransform().SetWorldPosition(glm::vec3(10.0f, 0.0f, 0.0f));
        world.StepFrames(2);
        EXPECT_TRUE(enemy->MelleeAreaObjects().empty());
        EXPECT_NE(dynamic_cast<EnemyIdleState*>(enemy->CurState()), nullptr);
        // Destroyed only after it left, so the removal checked above comes from the exit and the
        // next walker starts with an empty list.
        engine::Destroy(walker);
        world.StepFrames(1);
    }
}

} // namespace
} // namespace chain_tests
