// How a gang character chooses what to do: the chain built from its rows, the answers for what
// is in its areas, the same-class rule, when the chain is asked again, and the role switches.

#include "tests/game/characters/gangs/GangWorld.h"

#include "engine/core/Random.h"

#include <algorithm>

namespace gang_tests {
namespace {

using Check = StateDataCheckType;

// Each case fills the melee list of a bare controller by hand, so no gang body or area takes part.
// In the second case the band 5 hostile is in the list, yet the inactive melee row is skipped and
// Idle answers. In the last case one row is both first and last, so being inactive does not
// silence it.
TEST_F(GangWorld, InactiveRowsNeverAnswerButTheLastAnswersEvenWhenInactive) {
    struct Case {
        const char* name;
        Rows rows;
        bool hostileInMelee;
        StatesEnum answer;
    };
    const Case cases[] = {
        {"active melee row answers",
         {{StatesEnum::AttackMeelee, true}, {StatesEnum::Idle, true}},
         true,
         StatesEnum::AttackMeelee},
        {"inactive melee row passes on",
         {{StatesEnum::AttackMeelee, false}, {StatesEnum::Idle, true}},
         true,
         StatesEnum::Idle},
        {"inactive last row still answers",
         {{StatesEnum::AttackMeelee, true}, {StatesEnum::Idle, false}},
         false,
         StatesEnum::Idle},
        {"a single inactive row answers", {{StatesEnum::Patrol, false}}, false, StatesEnum::Patrol},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& chain = engine::SceneObject::Create(c.name).Add<AIEnemyStateController>();
        chain.possibleStates = c.rows;
        if (c.hostileInMelee) {
            // The list has to be filled before Initialization, because the chain is built and
            // asked inside that call. A hostile added later would not count for the answer checked
            // below.
            chain.MelleeAreaObjects().emplace_back(&Other("hostile", 5, {0.0f, 0.0f, 30.0f}));
        }
        chain.Initialization(2);
        // Rows and states match one to one, inactive rows included, so an index into the rows is
        // also an index into States().
        ASSERT_EQ(chain.States().size(), c.rows.size());
        // This holds even where the last row was given as inactive, and it is why asking the chain
        // always finds an answer.
        EXPECT_TRUE(chain.States().back()->IsStateAvailable());
        ASSERT_NE(chain.CurState(), nullptr) << "asked at once when built";
        EXPECT_EQ(chain.CurState()->StateType(), c.answer);
    }
}

// ChooseState is called directly on a controller that was never initialized, and the list it
// reports is compared by address. A state therefore reads the chain's own live list, and a copy
// with equal contents would fail here.
TEST_F(GangWorld, TheStateTableGivesEachRowItsClassListAndCheck) {
    auto& chain = engine::SceneObject::Create("table").Add<AIEnemyStateController>();
    struct Row {
        StatesEnum kind;
        const MarkerList* list;
        Check check;
    };
    const Row rows[] = {
        {StatesEnum::Idle, &chain.LookAreaObjects(), Check::Character},
        {StatesEnum::Patrol, &chain.LookAreaObjects(), Check::Character},
        {StatesEnum::AttackMeelee, &chain.MelleeAreaObjects(), Check::Character},
        {StatesEnum::AttackRange, &chain.RangeAreaObjects(), Check::Character},
        {StatesEnum::LootTrash, &chain.ItemsAreaObjects(), Check::Item},
        {StatesEnum::RunToTrash, &chain.LookAreaObjects(), Check::Item},
        {StatesEnum::RunToCharacter, &chain.LookAreaObjects(), Check::Character},
        {StatesEnum::RunToLootBase, &chain.LookAreaObjects(), Check::LootBase},
        {StatesEnum::DropItemsToLootBase, &chain.ItemsAreaObjects(), Check::LootBase},
        {StatesEnum::Stan, &chain.ItemsAreaObjects(), Check::Character},
        {StatesEnum::RunToTrader, &chain.LookAreaObjects(), Check::Trader},
        {StatesEnum::Rest, &chain.ItemsAreaObjects(), Check::Character},
        {StatesEnum::LvlUp, &chain.ItemsAreaObjects(), Check::Character},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        const MarkerList* list = nullptr;
        // No row expects Cloth or a null list, so a ChooseState branch that forgets to fill in
        // either output fails instead of passing by luck.
        Check check = Check::Cloth;
        std::unique_ptr<StateBase> state = chain.ChooseState(row.kind, list, check);
        EXPECT_EQ(list, row.list);
        EXPECT_EQ(check, row.check);
        // Rest and LvlUp are kinds without a class of their own here: both are answered by the
        // idle state. The same-class rule therefore treats them and Idle as one state.
        if (row.kind == StatesEnum::Rest || row.kind == StatesEnum::LvlUp) {
            EXPECT_TRUE(IsA<EnemyIdleState>(state.get()));
        }
    }
}

// The rows the gang work uses most: attack in reach, chase in sight, patrol otherwise.
TEST_F(GangWorld, AttacksInMeleeChasesInSightAndPatrolsWithoutAHostile) {
    // LookOnly means inside the look area but out of melee reach. A character in melee reach is in
    // both lists, so for Melee the attack row has to win over the chase row.
    enum class Where { Melee, LookOnly, Away };
    struct Case {
        const char* name;
        int band;
        Where where;
        StatesEnum answer;
    };
    // The gang itself is band 2. Bands 3 and 5 are targets, while its own band and band 1, the
    // hired drifters, are ignored even in melee reach.
    const Case cases[] = {
        {"hero band in melee", 5, Where::Melee, StatesEnum::AttackMeelee},
        {"hero band in sight", 5, Where::LookOnly, StatesEnum::RunToCharacter},
        {"hero band away", 5, Where::Away, StatesEnum::Patrol},
        {"another gang in melee", 3, Where::Melee, StatesEnum::AttackMeelee},
        {"another gang in sight", 3, Where::LookOnly, StatesEnum::RunToCharacter},
        {"own gang in melee", 2, Where::Melee, StatesEnum::Patrol},
        {"hired drifter in melee", 1, Where::Melee, StatesEnum::Patrol},
        {"hired drifter in sight", 1, Where::LookOnly, StatesEnum::Patrol},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own place, from x = -60 for the first to x = 80 for the eighth. The
        // 20 units between them are more than twice the largest offset of 9.
        const glm::vec3 home(20.0f * static_cast<float>(n++) - 60.0f, 0.0f, 40.0f);
        Gang g = MakeGang(std::string("gang ") + c.name, {.at = home});
        ASSERT_EQ(g.states->CurState()->StateType(), StatesEnum::Patrol) << "nobody around";
        const float offset = c.where == Where::Melee      ? 0.5f
                             : c.where == Where::LookOnly ? 4.0f
                                                          : 9.0f;
        auto& other = Other(c.name, c.band, home + glm::vec3(offset, 0.5f, 0.0f));
        // Three frames are about 0.05 s, far less than the loop's shortest pause of 0.3 s, so the
        // answer has to come from the area event.
        world.StepFrames(3);
        // List membership is checked before the answer, so that a failure shows whether the area
        // missed the character or the chain chose wrongly.
        EXPECT_EQ(Contains(g.character->melleeAreaObjects, other), c.where == Where::Melee);
        EXPECT_EQ(Contains(g.character->lookAreaObjects, other), c.where != Where::Away);
        EXPECT_EQ(g.states->CurState()->StateType(), c.answer)
            << "asked again on the area event, not only by the loop";
        // The step after the two Destroy calls lets the removal take effect before the next case
        // builds its own pair.
        engine::Destroy(other.Object());
        engine::Destroy(*g.root);
        world.StepFrames(1);
    }
}

// A probe that counts how often it is started and ended.
template <int Tag>
class CountingState final : public StateBase {
public:
    int starts = 0;
    int ends = 0;
    std::vector<std::type_index> GetStateNeedInDataTypes() const override { return {}; }
    void StartState() override { ++starts; }
    void StateEnd(const std::function<void()>& callback) override {
        ++ends;
        // The base class is handed the callback at once, so a switch away from this probe
        // completes within the same call.
        StateBase::StateEnd(callback);
    }
};

// The probes are locals passed by address and the chain does not own them, so they have to outlive
// it. No frame is stepped before the final cleanup, which keeps the loop from asking the chain in
// between.
TEST_F(GangWorld, AStateOfTheCurrentClassIsNeverRestartedAlsoWhenItEndedItself) {
    auto& chain = engine::SceneObject::Create("same class").Add<AIEnemyStateController>();
    chain.possibleStates = {{StatesEnum::Idle, true}};
    chain.Initialization(2);
    CountingState<1> first;
    CountingState<1> sameClass;
    // Idle is current since Initialization and is another class, so it ends and the probe starts
    // within this call.
    chain.SetState(&first);
    ASSERT_EQ(chain.CurState(), &first);
    EXPECT_EQ(first.starts, 1);
    // A different object of the current class is ignored altogether: the current one is not ended
    // and the new one is not started.
    chain.SetState(&sameClass);
    EXPECT_EQ(chain.CurState(), &first);
    EXPECT_EQ(first.ends, 0);
    EXPECT_EQ(sameClass.starts, 0);

    // A state's end asks the chain at once; its idle state is another class and takes over.
    const std::uint64_t asked = chain.CalculationCount();
    first.SetIsStateEnd(true);
    // Exactly one more is a fair demand because no frame has passed in which the loop could have
    // added a pass of its own.
    EXPECT_EQ(chain.CalculationCount(), asked + 1);
    EXPECT_TRUE(IsA<EnemyIdleState>(chain.CurState()));
    EXPECT_EQ(first.ends, 1);

    // An ended state answered again by its class stays current, ended, and is not restarted.
    CountingState<2> ended;
    CountingState<2> answer;
    chain.SetState(&ended);
    chain.SetIsCanChangeStates(false); // so that its end does not switch to idle first
    ended.SetIsStateEnd(true);
    // Allowing changes again does not ask the chain by itself. If it did, idle would replace the
    // ended probe before the next line.
    chain.SetIsCanChangeStates(true);
    chain.SetState(&answer);
    EXPECT_EQ(chain.CurState(), &ended);
    EXPECT_EQ(ended.starts, 1);
    // Being marked as ended and being told to end are separate things. SetIsStateEnd only sets the
    // mark and asks the chain, while StateEnd runs when a state of another class takes over.
    EXPECT_EQ(ended.ends, 0);
    EXPECT_EQ(answer.starts, 0);
    // The driver goes before the states it runs.
    engine::Destroy(chain.Object());
    // The frame has to be stepped while the probes are still in scope, since the chain's current
    // state is one of these locals.
    world.StepFrames(1);
}

// A probe that ends only when told to, as a state waiting for its clip's last event does.
template <int Tag>
class SlowEndingState final : public StateBase {
public:
    int starts = 0;
    int ends = 0;
    std::function<void()> finishEnd;
    std::vector<std::type_index> GetStateNeedInDataTypes() const override { return {}; }
    void StartState() override { ++starts; }
    void StateEnd(const std::function<void()>& callback) override {
        ++ends;
        finishEnd = callback;
    }
};

// Two rules are traced here: an answer of the ending state's class neither cancels nor repeats the
// end, and of several answers of other classes the last one wins.
TEST_F(GangWorld, WhileAStateIsEndingAnAnswerOfItsClassChangesNothing) {
    auto& chain = engine::SceneObject::Create("ending").Add<AIEnemyStateController>();
    chain.possibleStates = {{StatesEnum::Idle, true}};
    chain.Initialization(2);
    SlowEndingState<1> slow;
    SlowEndingState<1> slowAgain;
    CountingState<3> next;
    CountingState<4> newest;
    SlowEndingState<5> slower;
    // The driver goes before the states it runs, also when a check fails early.
    struct DestroyFirst {
        engine::SceneObject& object;
        ~DestroyFirst() { engine::Engine::Get().GetWorld().DestroyNow(object); }
    } destroyFirst{chain.Object()};
    chain.SetState(&slow);
    // The new answer is of another class, so slow is told to end. Its callback is only stored,
    // which leaves slow current and next waiting.
    chain.SetState(&next);
    ASSERT_EQ(slow.ends, 1);
    ASSERT_EQ(chain.CurState(), &slow) << "current until it has ended";

    chain.SetState(&slowAgain); // the ending state's class: nothing happens
    chain.SetState(&slow);
    EXPECT_EQ(slow.ends, 1) << "not asked to end twice";
    // The two same-class answers above did not replace the waiting choice, so finishing the end
    // still starts next.
    slow.finishEnd();
    EXPECT_EQ(chain.CurState(), &next);
    EXPECT_EQ(next.starts, 1);
    EXPECT_EQ(slow.starts, 1) << "not restarted";
    EXPECT_EQ(slowAgain.starts, 0);

    // Another class while the current one ends: the newest choice starts.
    chain.SetState(&slower);
    // A CountingState ends at once, so slower has already replaced next as the current state. This
    // call makes slower end with next waiting, and the following one puts newest in its place.
    chain.SetState(&next);
    chain.SetState(&newest);
    slower.finishEnd();
    EXPECT_EQ(chain.CurState(), &newest);
    EXPECT_EQ(newest.starts, 1);
}

// Both hostiles stand 0.3 from the attacker, one of band 5 and one of band 3, so losing one target
// still leaves the melee row with an answer.
TEST_F(GangWorld, AnEndedAttackStaysWhileAnotherHostileIsStillInReach) {
    Gang g = MakeGang("attacker", {.at = {0.0f, 0.0f, 60.0f}});
    auto& first = Other("first", 5, {0.3f, 0.5f, 60.0f});
    Other("second", 3, {-0.3f, 0.5f, 60.0f});
    world.StepFrames(3);
    StateBase* attack = g.states->CurState();
    ASSERT_TRUE(IsA<EnemyMelleeAttackState>(attack));
    // The marker stays where it is but no longer counts as a target, so only the second hostile
    // keeps the attack row answering.
    first.SetInteractabe(false); // its target died
    const std::uint64_t asked = g.states->CalculationCount();
    attack->SetIsStateEnd(true);
    EXPECT_GT(g.states->CalculationCount(), asked);
    // The pointers are compared, not just the types: a fresh attack state would also be an
    // EnemyMelleeAttackState, but it would mean the attack had been restarted.
    EXPECT_EQ(g.states->CurState(), attack) << "the same class answered: not restarted";
    EXPECT_TRUE(attack->IsStateEnd()) << "it stays ended";
}

// The loop draws a new pause after each pass. Time is stepped in 1 ms frames, so that the measured
// gaps stay close to the drawn pauses.
TEST_F(GangWorld, TheChainIsAskedAgainEveryWholePauseOf300To599Milliseconds) {
    engine::GameRandom().SetSeed(11);
    auto& chain = engine::SceneObject::Create("loop").Add<AIEnemyStateController>();
    chain.possibleStates = {{StatesEnum::Idle, true}};
    chain.Initialization(2);
    EXPECT_EQ(chain.CalculationCount(), 1u) << "at once";
    std::vector<double> times;
    std::uint64_t seen = chain.CalculationCount();
    const double start = world.Engine().GetClock().RealTimeSinceStartup();
    const double frame = 0.001;
    while (world.Engine().GetClock().RealTimeSinceStartup() - start < 10.0) {
        world.StepFrames(1, frame);
        // CalculationCount is polled after each frame, so a pass is noted at the end of the frame
        // it ran in.
        if (chain.CalculationCount() != seen) {
            seen = chain.CalculationCount();
            times.push_back(world.Engine().GetClock().RealTimeSinceStartup());
        }
    }
    // Ten seconds hold at least 16 passes at the longest pause (10 / 0.599 is about 16.7) and at
    // most 33 at the shortest (10 / 0.3 is about 33.3). The upper limit of 34 leaves one to spare.
    ASSERT_GE(times.size(), 16u);
    EXPECT_LE(times.size(), 34u);
    double shortest = 1.0;
    double longest = 0.0;
    // Only gaps between two noted passes are measured. The stretch from the start of the
    // measurement to the first pass is left out.
    for (std::size_t i = 1; i < times.size(); ++i) {
        shortest = std::min(shortest, times[i] - times[i - 1]);
        longest = std::max(longest, times[i] - times[i - 1]);
    }
    EXPECT_GE(shortest, 0.300 - 1e-6);
    // A pass can run only on a frame, so a gap may exceed its drawn pause a little. Two frames of
    // 1 ms allow up to 0.601 s. The lower limit needs no such room, because a pause is not cut
    // short.
    EXPECT_LE(longest, 0.599 + 2 * frame);
    EXPECT_GT(longest - shortest, 0.05) << "the pauses are drawn, not fixed";

    // Forbidden changes: the loop runs on, each pass does nothing.
    chain.SetIsCanChangeStates(false);
    const std::uint64_t frozen = chain.CalculationCount();
    // Two seconds span at least three pauses, so a pass that still calculated would show in the
    // count.
    world.StepSeconds(2.0, 0.01);
    EXPECT_EQ(chain.CalculationCount(), frozen);
    chain.SetIsCanChangeStates(true);
    // 0.7 s is more than the longest pause, so at least one pass falls into it. The count can rise
    // again only if the loop kept running while changes were forbidden.
    world.StepSeconds(0.7, 0.01);
    EXPECT_GT(chain.CalculationCount(), frozen);

    // Destroyed: the loop ends with it (the sanitizer would catch a late call).
    engine::Destroy(chain.Object());
    // 1.5 s is longer than two of the longest pauses, enough for a loop that outlived its
    // controller to wake up.
    world.StepSeconds(1.5, 0.01);
}

// No frame is stepped between a hit and its checks, so the damage itself must make the stun
// available and ask the chain, without waiting for the loop.
TEST_F(GangWorld, AHitAsksForTheStunAndWithoutAStunRowChangesNothing) {
    Gang stunned = MakeGang("stunned", {.rows = {{StatesEnum::AttackMeelee, true},
                                                 {StatesEnum::Stan, false},
                                                 {StatesEnum::Patrol, true}},
                                        .at = {-20.0f, 0.0f, 20.0f}});
    Gang plain = MakeGang("plain", {.at = {20.0f, 0.0f, 20.0f}});
    StateBase* stun = stunned.states->FindState(StatesEnum::Stan);
    ASSERT_NE(stun, nullptr);
    // The stun row is inactive and not the last one, so it cannot answer until a hit makes its
    // state available.
    EXPECT_FALSE(stun->IsStateAvailable());

    stunned.hp->Damage(1.0f, false);
    EXPECT_TRUE(IsA<EnemyStanState>(stunned.states->CurState()));
    EXPECT_TRUE(stun->IsStateAvailable()) << "until the stun has run its time";

    StateBase* before = plain.states->CurState();
    plain.hp->Damage(1.0f, false);
    EXPECT_EQ(plain.states->CurState(), before);
}

TEST_F(GangWorld, HiringLeavesOnlyTheLootingRowsAndBandOne) {
    Gang g = MakeGang("drifter", {.rows = {{StatesEnum::RunToCharacter, true},
                                           {StatesEnum::AttackMeelee, false},
                                           {StatesEnum::RunToTrash, false},
                                           {StatesEnum::LootTrash, false},
                                           {StatesEnum::Idle, true}},
                                  .at = {0.0f, 0.0f, 20.0f}});
    auto& can = engine::SceneObject::Create("can").Add<ItemInteractableObjectMarker>();
    // The can is given no collider and lies 30 units away, so the list passed to Hire is the way
    // it reaches the states.
    can.GetTransform().SetWorldPosition({30.0f, 0.0f, 20.0f});
    MarkerList region{engine::Ref<InteractableObjectMarkerBase>(&can)};
    // The handle is kept from before the hire so that two things can be told apart below: the old
    // rescan timer has stopped, and a new one is running.
    const engine::RoutineHandle oldTimer = g.character->ReloadAreasRoutine();

    g.character->Hire(region);
    // The look area stops working, so that what it notices no longer mixes with the region's list.
    EXPECT_FALSE(g.character->LookArea()->isWork);
    EXPECT_EQ(g.character->bandType, 1);
    EXPECT_EQ(g.hp->BandType(), 1);
    EXPECT_EQ(g.marker->BandType(), 1);
    EXPECT_EQ(g.states->MyBandType(), 1);
    EXPECT_FALSE(oldTimer.IsRunning());
    EXPECT_TRUE(g.character->ReloadAreasRoutine().IsRunning());
    // Against the rows given above, the chase goes from available to unavailable, the two looting
    // rows go the other way, melee stays off, and Idle stays on as the last row.
    const std::vector<bool> available = {false, false, true, true, true};
    for (std::size_t i = 0; i < available.size(); ++i) {
        EXPECT_EQ(g.states->States()[i]->IsStateAvailable(), available[i]) << "row " << i;
    }
    EXPECT_TRUE(Contains(g.states->LookAreaObjects(), can));
    EXPECT_FALSE(Contains(g.character->lookAreaObjects, can)) << "the region's list, a copy";
    // The chase row reads the region list now, and band 5 is no longer its own: still unavailable.
    g.states->CalculateState();
    // The chase and melee rows are unavailable, so RunToTrash is the first that can answer, and it
    // finds the can in the region's list.
    EXPECT_TRUE(IsA<EnemyRunStateToTrash>(g.states->CurState()));
}

// A working drifter that waits inactive until it is shown is hired before its first start.
TEST_F(GangWorld, AHireBeforeTheFirstStartSurvivesTheStart) {
    auto& can = engine::SceneObject::Create("can").Add<ItemInteractableObjectMarker>();
    MarkerList region{engine::Ref<InteractableObjectMarkerBase>(&can)};
    Gang g = MakeGang("drifter", {.rows = {{StatesEnum::RunToCharacter, true},
                                           {StatesEnum::AttackMeelee, false},
                                           {StatesEnum::RunToTrash, false},
                                           {StatesEnum::LootTrash, false},
                                           {StatesEnum::Idle, true}},
                                  .at = {0.0f, 0.0f, 20.0f},
                                  .beforeStart = [&](Gang& h) {
                                      h.character->Hire(region);
                                  }});
    const std::vector<bool> available = {false, false, true, true, true};
    for (std::size_t i = 0; i < available.size(); ++i) {
        EXPECT_EQ(g.states->States()[i]->IsStateAvailable(), available[i]) << "row " << i;
    }
    EXPECT_TRUE(Contains(g.states->LookAreaObjects(), can));
    EXPECT_EQ(g.states->MyBandType(), 1);
}

// A hire spot shows its worker (switched on, its AI components on) before the worker's first
// start has run: that start must leave it working, or a hired drifter stands idle for good.
TEST_F(GangWorld, AWorkerSwitchedOnBeforeItsFirstStartKeepsWorking) {
    auto& can = engine::SceneObject::Create("can").Add<ItemInteractableObjectMarker>();
    MarkerList region{engine::Ref<InteractableObjectMarkerBase>(&can)};
    Gang g = MakeGang("worker", {.rows = {{StatesEnum::RunToTrash, false},
                                          {StatesEnum::LootTrash, false},
                                          {StatesEnum::Idle, true}},
                                 .at = {0.0f, 0.0f, 20.0f},
                                 .build = false,
                                 .beforeStart = [&](Gang& h) {
                                     h.character->Hire(region);
                                     // The worker is hired first and switched on second, both
                                     // before its first start, so the start finds a character that
                                     // is already working.
                                     h.character->EnemyComponentsControll(true);
                                 }});
    world.StepFrames(3);
    EXPECT_TRUE(g.states->IsCanChangeStates());
    EXPECT_TRUE(g.body->IsEnabled());
    EXPECT_TRUE(g.move->IsEnabled());
    EXPECT_TRUE(g.marker->IsEnabled());
}

// The first melee row becomes available, or the range row if there is no melee row, and so does
// the chase row. A range row next to a melee row stays off, as does a second melee row.
TEST_F(GangWorld, ARegionFightMakesTheAttackAndChaseRowsAvailable) {
    struct Case {
        const char* name;
        Rows rows;
        std::vector<bool> available;
    };
    const Case cases[] = {
        {"melee row",
         {{StatesEnum::AttackMeelee, false},
          {StatesEnum::AttackRange, false},
          {StatesEnum::RunToCharacter, false},
          {StatesEnum::Patrol, true}},
         {true, false, true, true}},
        {"only the first of two melee rows",
         {{StatesEnum::AttackMeelee, false},
          {StatesEnum::AttackMeelee, false},
          {StatesEnum::RunToCharacter, false},
          {StatesEnum::Patrol, true}},
         {true, false, true, true}},
        {"range row when there is no melee row",
         {{StatesEnum::AttackRange, false},
          {StatesEnum::RunToCharacter, false},
          {StatesEnum::Patrol, true}},
         {true, true, true}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gang g = MakeGang(c.name, {.rows = c.rows, .at = {40.0f * n++ - 20.0f, 0.0f, 70.0f}});
        // The watcher stands in the look area so that the list has something in it beforehand.
        // Otherwise its being empty after the preparation would prove nothing.
        auto& watcher = Other("watcher", 5,
                              g.root->GetTransform().WorldPosition() + glm::vec3(4.0f, 0.5f, 0.0f));
        world.StepFrames(3);
        ASSERT_TRUE(Contains(g.character->lookAreaObjects, watcher));

        g.character->PrepareAllyAttackingRegion();
        EXPECT_TRUE(g.states->LookAreaObjects().empty());

        // The homes lie at z = 70, so the enemy is about 73 units from the first one and no area
        // can notice it. It reaches the chain only through the list handed over in the next line.
        auto& enemy = Other("enemy", 3, {0.0f, 0.5f, 0.0f}); // far away
        g.character->StartAttackRegion({engine::Ref<InteractableObjectMarkerBase>(&enemy)});
        // One entry means that the given list is all the states see: the watcher, still standing
        // nearby, has not come back into it.
        ASSERT_EQ(g.states->LookAreaObjects().size(), 1u);
        for (std::size_t i = 0; i < c.available.size(); ++i) {
            EXPECT_EQ(g.states->States()[i]->IsStateAvailable(), c.available[i]) << "row " << i;
        }
        g.states->CalculateState();
        // The attack row is available but has nobody in reach, so it passes on, and the chase row
        // finds the enemy in the handed list.
        EXPECT_EQ(g.states->CurState()->StateType(), StatesEnum::RunToCharacter)
            << "it runs to the given enemy wherever it is";

        g.character->StopAttackRegion();
        EXPECT_TRUE(g.character->LookArea()->isWork);
        // The area starts again with no remembered colliders, so whatever stands inside can be
        // noticed as new.
        EXPECT_TRUE(g.character->LookArea()->AreaColliders().empty());
        engine::Destroy(*g.root);
        engine::Destroy(watcher.Object());
        engine::Destroy(enemy.Object());
        world.StepFrames(1);
    }
}

TEST_F(GangWorld, AMarkerDestroyedInsideAnAreaLeavesTheListWithinOneRescanWithoutAnExit) {
    Gang g = MakeGang("watcher", {.at = {0.0f, 0.0f, 30.0f}});
    auto& passer = Other("passer", 5, {4.0f, 0.5f, 30.0f});
    world.StepFrames(3);
    ASSERT_TRUE(Contains(g.character->lookAreaObjects, passer));
    int exits = 0;
    // The handler takes the marker by reference, and a destroyed marker has nothing left to refer
    // to, so its removal has to stay silent.
    g.character->OnExitInLookArea.Subscribe([&](InteractableObjectMarkerBase&) { ++exits; });
    engine::Destroy(passer.Object());
    world.StepFrames(1);
    // 1.6 s is the longest pause between rescans, and the three extra frames give the rescan time
    // to finish its steps.
    StepSeconds(1.6 + 3 * Frame);
    // Null entries are looked for separately from the empty check below, so a failure shows
    // whether a dead entry or a live one was left behind.
    EXPECT_TRUE(std::none_of(
        g.character->lookAreaObjects.begin(), g.character->lookAreaObjects.end(),
        [](const engine::Ref<InteractableObjectMarkerBase>& e) { return e.Get() == nullptr; }));
    EXPECT_TRUE(g.character->lookAreaObjects.empty());
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(g.states->CurState()->StateType(), StatesEnum::Patrol);
}

} // namespace
} // namespace gang_tests
