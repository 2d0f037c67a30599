// The drivers' state swap with a running state that ends later than it is asked to: its end
// callback is kept, as a state waiting for its clip's last event keeps it, and called after the
// driver went on, was destroyed or rebuilt its chain. Both drivers share the swap; each case runs
// on both.

#include "tests/game/foundation/sensing/StateChainTestSupport.h"

#include "engine/core/Engine.h"

#include <functional>
#include <string>
#include <vector>

namespace chain_tests {
namespace {

// StateEnd keeps the callback instead of calling it; the test calls it when it likes.
class LateEndingState final : public StateBase {
public:
    std::function<void()> kept;
    int ends = 0;
    std::vector<std::type_index> GetStateNeedInDataTypes() const override { return {}; }
    void StateEnd(const std::function<void()>& callback) override {
        ++ends;
        kept = callback;
    }
};

// States the swap may be asked for; a class each, since the swap never restarts the class that
// runs.
template <int Tag>
class CountingState final : public StateBase {
public:
    int starts = 0;
    std::vector<std::type_index> GetStateNeedInDataTypes() const override { return {}; }
    void StartState() override { ++starts; }
};
using ChosenState = CountingState<1>;
using NewerState = CountingState<2>;

// What the cases need of a driver, for the hero's and an enemy's alike.
struct Driver {
    std::string name;
    std::function<void(StateBase*)> setState;
    std::function<void()> calculate;
    std::function<void()> rebuild; // builds the chain (again) from the editor list
    std::function<StateBase*()> current;
    std::function<StateBase*()> head; // the chain's first state
    std::function<engine::SceneObject&()> object;
};

class StateSwapTest : public ChainTest {
protected:
    std::vector<Driver> Drivers() {
        hero->possibleStates = {{StatesEnum::Idle, true}};
        enemy->possibleStates = {{StatesEnum::Idle, true}};
        PlayerStateController* h = hero;
        AIEnemyStateController* e = enemy;
        return {
            {"hero", [h](StateBase* s) { h->SetState(s); }, [h] { h->CalculateState(); },
             [this, h] {
                 h->Initialization(nullptr, nullptr, nullptr, nullptr, heroItems, heroMellee,
                                   heroRange);
             },
             [h] { return h->CurState(); }, [h] { return h->States().front().get(); },
             [h]() -> engine::SceneObject& {
                 return h->Object();
             }},
            {"enemy", [e](StateBase* s) { e->SetState(s); }, [e] { e->CalculateState(); },
             [e] { e->Initialization(3); }, [e] { return e->CurState(); },
             [e] { return e->States().front().get(); },
             [e]() -> engine::SceneObject& {
                 return e->Object();
             }},
        };
    }

    void Remake() {
        hero = &engine::SceneObject::Create("hero").Add<PlayerStateController>();
        enemy = &engine::SceneObject::Create("enemy").Add<AIEnemyStateController>();
    }

    MarkerList heroItems, heroMellee, heroRange;
};

TEST_F(StateSwapTest, TheChosenStateStartsOnceWhenTheEndingStateCallsBackLater) {
    for (const Driver& d : Drivers()) {
        SCOPED_TRACE(d.name);
        d.rebuild();
        LateEndingState ending;
        ChosenState chosen;
        NewerState newer;
        d.setState(&ending);
        ASSERT_EQ(d.current(), &ending);

        d.setState(&chosen);
        EXPECT_EQ(ending.ends, 1);
        EXPECT_EQ(d.current(), &ending) << "running until it has ended";
        EXPECT_EQ(chosen.starts, 0);

        // Asked again while the state is ending: the newest choice waits, nothing ends twice.
        d.setState(&newer);
        EXPECT_EQ(ending.ends, 1);

        ASSERT_TRUE(ending.kept);
        ending.kept();
        EXPECT_EQ(d.current(), &newer);
        EXPECT_EQ(newer.starts, 1);
        EXPECT_EQ(chosen.starts, 0);
        ending.kept(); // a second call of the same callback
        EXPECT_EQ(newer.starts, 1);
        EXPECT_EQ(d.current(), &newer);

        // The driver goes before the states it runs.
        engine::Destroy(d.object());
        world.StepFrames(1);
    }
}

TEST_F(StateSwapTest, ALateCallbackAfterTheDriverWasDestroyedOrRebuiltStartsNothing) {
    enum class Then { Destroyed, Rebuilt };
    struct Case {
        const char* name;
        Then then;
        bool toChainState; // the swap's target is a state of the chain the rebuild frees
    };
    const Case cases[] = {
        {"destroyed, target outside the chain", Then::Destroyed, false},
        {"destroyed, target in the chain", Then::Destroyed, true},
        {"rebuilt, target outside the chain", Then::Rebuilt, false},
        {"rebuilt, target in the chain", Then::Rebuilt, true},
    };
    for (const Case& c : cases) {
        Remake();
        for (const Driver& d : Drivers()) {
            SCOPED_TRACE(std::string(c.name) + ", " + d.name);
            d.rebuild();
            LateEndingState ending;
            ChosenState outside;
            d.setState(&ending);
            if (c.toChainState) {
                d.calculate(); // swaps to the chain's head
            } else {
                d.setState(&outside);
            }
            ASSERT_TRUE(ending.kept);
            std::function<void()> late = ending.kept;

            if (c.then == Then::Destroyed) {
                engine::Destroy(d.object());
                world.StepFrames(1); // the driver and its chain are freed
                late();
                EXPECT_EQ(outside.starts, 0);
                continue;
            }
            d.rebuild();
            // The enemy's chain is asked at once when built; the hero's waits for its timer.
            StateBase* rebuilt = d.current();
            EXPECT_TRUE(rebuilt == nullptr || rebuilt == d.head())
                << "a rebuilt chain runs nothing but its own answer";
            late();
            EXPECT_EQ(d.current(), rebuilt);
            EXPECT_EQ(outside.starts, 0);
            // The rebuilt chain swaps as usual.
            d.calculate();
            EXPECT_EQ(d.current(), d.head());
        }
    }
}

} // namespace
} // namespace chain_tests
