// The relays whose only effect is a content-wired event: the older clip relay's nine moments and
// the became-visible checker. Each raises its code event and then the calls content wired beside
// it, here a signal's Activate; with nothing wired it raises only the code event, silently.

#include "tests/support/game/GameTestWorld.h"

#include "engine/animation/Animator.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/interaction/blockers/ButtonActivateGate.h"
#include "game/player/animation/AnimCatcher.h"
#include "game/player/parts/CharacterShadow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One relay on a switched-off object: `events` gives its code event and its wired calls, `fire`
// raises the moment (a clip event, or the object coming into view).
struct Case {
    std::string name;
    // Adds the relay together with the component it depends on, an Animator or a MeshView, and
    // returns the relay. The other functions expect exactly that component back.
    std::function<engine::Component&(engine::SceneObject&)> add;
    std::function<engine::Event<>&(engine::Component&)> codeEvent;
    std::function<engine::SceneEvent&(engine::Component&)> calls;
    // Takes the object rather than the relay, because the moment starts outside it: in the
    // animator, or in the object's activation.
    std::function<void(engine::SceneObject&)> fire;
    // Part of the info line the relay writes when it has wired calls to make; unwired it writes
    // none, and the tests count on that difference.
    const char* logLine;
};

// The same nine names are passed to CatherCase() in Cases(), so a moment added in one place
// belongs in the other too.
const char* const CatherMoments[] = {
    "OnLeftFootDown",    "OnRightFootDown", "OnMelleeAttack",     "OnRangeAttack",   "OnDig",
    "OnCollectInGround", "OnPanchAttack",   "OnTrailAttackStart", "OnTrailAttackEnd"};

// Builds a case from a clip event's name and two member pointers, so nine near-identical relays
// share one set of lambdas. The name is captured as a bare pointer and must outlive the case, as a
// string literal does.
Case CatherCase(const char* moment, engine::Event<> AnimCather::*event,
                engine::SceneEvent AnimCather::*wired) {
    return {std::string("AnimCather.") + moment,
            [](engine::SceneObject& o) -> engine::Component& {
                // The animator has to be on the same object, since the firing lambda looks it up
                // there and uses the result unchecked.
                o.Add<engine::Animator>();
                return o.Add<AnimCather>();
            },
            [event](engine::Component& c) -> engine::Event<>& {
                // The downcast holds because the component passed in is the one the adding lambda
                // returned.
                return static_cast<AnimCather&>(c).*event;
            },
            [wired](engine::Component& c) -> engine::SceneEvent& {
                return static_cast<AnimCather&>(c).*wired;
            },
            [moment](engine::SceneObject& o) {
                // Activation comes first, so the relay is awake, with its wiring and listener
                // already in place, when the clip event fires.
                o.SetActive(true);
                o.Find<engine::Animator>()->FireEvent(moment);
            },
            "anim cather"};
}

std::vector<Case> Cases() {
    std::vector<Case> cases = {
        CatherCase("OnLeftFootDown", &AnimCather::OnLeftFootDownEvent,
                   &AnimCather::OnLeftFootDownEventCalls),
        CatherCase("OnRightFootDown", &AnimCather::OnRightFootDownEvent,
                   &AnimCather::OnRightFootDownEventCalls),
        CatherCase("OnMelleeAttack", &AnimCather::OnMelleeAttackEvent,
                   &AnimCather::OnMelleeAttackEventCalls),
        CatherCase("OnRangeAttack", &AnimCather::OnRangeAttackEvent,
                   &AnimCather::OnRangeAttackEventCalls),
        CatherCase("OnDig", &AnimCather::OnDigEvent, &AnimCather::OnDigEventCalls),
        CatherCase("OnCollectInGround", &AnimCather::OnCollectInGroundEvent,
                   &AnimCather::OnCollectInGroundEventCalls),
        CatherCase("OnPanchAttack", &AnimCather::OnPanchAttackEvent,
                   &AnimCather::OnPanchAttackEventCalls),
        CatherCase("OnTrailAttackStart", &AnimCather::OnTrailAttackStartEvent,
                   &AnimCather::OnTrailAttackStartEventCalls),
        CatherCase("OnTrailAttackEnd", &AnimCather::OnTrailAttackEndEvent,
                   &AnimCather::OnTrailAttackEndEventCalls),
    };
    // No clip event is involved here: the mesh comes into view as the object is switched on, and
    // that alone is the moment.
    cases.push_back({"BecomeVisibleChecker",
                     [](engine::SceneObject& o) -> engine::Component& {
                         // The mesh goes on before the checker, which warns if it finds no
                         // renderer on its object.
                         o.Add<engine::MeshView>().SetMesh("badge");
                         return o.Add<BecomeVisibleChecker>();
                     },
                     [](engine::Component& c) -> engine::Event<>& {
                         return static_cast<BecomeVisibleChecker&>(c).OnBecomeVisible;
                     },
                     [](engine::Component& c) -> engine::SceneEvent& {
                         return static_cast<BecomeVisibleChecker&>(c).OnBecomeVisibleCalls;
                     },
                     [](engine::SceneObject& o) { o.SetActive(true); }, "visible checker"});
    return cases;
}

class WiredRelay : public ::testing::Test {
protected:
    // Wire() looks up Activate by name among the content types, so the game's types have to be
    // registered first.
    WiredRelay() { RegisterGameTypes(); }

    // Each call makes a fresh gate whose count starts at 0, so no case sees the activations of
    // another. Its three lamps are more parts than the single activation a test sends.
    ButtonActivateGate& Signal() {
        engine::SceneObject& object = engine::SceneObject::Create("Signal");
        ButtonActivateGate& signal = object.Add<ButtonActivateGate>();
        for (int i = 0; i < 3; ++i) {
            signal.blockParts.emplace_back(
                &engine::SceneObject::Create("Lamp", &object.GetTransform()).GetTransform());
        }
        return signal;
    }

    static void Wire(engine::SceneEvent& event, ButtonActivateGate& signal) {
        const engine::ContentOperation* activate =
            engine::ContentTypes::FindOperation(engine::TypeOf<ButtonActivateGate>(), "Activate");
        // A fatal assertion returns only from this function, which must be void for it. The
        // calling test would go on, with nothing wired.
        ASSERT_NE(activate, nullptr);
        engine::SceneCallArgument one;
        one.kind = engine::SceneCallArgument::Kind::Int;
        // Activate is called with 1, which takes the gate's count from 0 to 1.
        one.intValue = 1;
        event.Add(signal, *activate, one);
    }

    game_tests::GameTestWorld world;
    engine::LogCapture log;
};

TEST_F(WiredRelay, TheMomentMakesItsWiredCallOnceAfterItsCodeEvent) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // One log spans all the cases and nine of them share the same line, so only the growth
        // counts: the second cather case starts at 1 and must end at 2.
        const std::size_t linesBefore = log.Count(engine::LogLevel::Info, c.logLine);
        engine::SceneObject& object = engine::SceneObject::Create(c.name);
        // Switched off until wired and listened to, because for the visibility checker the
        // activation itself is the moment.
        object.SetActive(false);
        engine::Component& relay = c.add(object);
        ButtonActivateGate& signal = Signal();
        Wire(c.calls(relay), signal);
        int seenByCode = 0;
        // Starts at -1 so that a listener that never ran cannot be mistaken for one that read a
        // count of 0.
        int countWhenCodeRan = -1;
        auto listening = c.codeEvent(relay).SubscribeScoped([&] {
            ++seenByCode;
            // Reads the gate from inside the code event. Had the wired call run first, this would
            // be 1.
            countWhenCodeRan = signal.CurActivateCount();
        });
        c.fire(object);
        EXPECT_EQ(seenByCode, 1);
        EXPECT_EQ(countWhenCodeRan, 0) << "the code event comes first";
        EXPECT_EQ(signal.CurActivateCount(), 1) << "the wired call";
        EXPECT_EQ(log.Count(engine::LogLevel::Info, c.logLine), linesBefore + 1);
    }
}

TEST_F(WiredRelay, UnwiredTheCodeEventStillRaisesAndNothingElseHappens) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::size_t linesBefore = log.Count(engine::LogLevel::Info, c.logLine);
        engine::SceneObject& object = engine::SceneObject::Create(c.name);
        object.SetActive(false);
        engine::Component& relay = c.add(object);
        int seenByCode = 0;
        // Only the code event has a listener; the relay's wired calls stay empty, so no gate is
        // needed.
        auto listening = c.codeEvent(relay).SubscribeScoped([&] { ++seenByCode; });
        c.fire(object);
        EXPECT_EQ(seenByCode, 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Info, c.logLine), linesBefore) << "silent";
    }
    // Checked once after the loop, so it covers every relay: having nothing wired is a normal
    // state and not worth a warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(WiredRelay, AMomentMakesOnlyItsOwnCalls) {
    engine::SceneObject& model = engine::SceneObject::Create("Model");
    engine::Animator& animator = model.Add<engine::Animator>();
    // This model is active from the start, so the relay is awake before its call is wired. The
    // call must still be found when the moment fires.
    AnimCather& cather = model.Add<AnimCather>();
    ButtonActivateGate& signal = Signal();
    Wire(cather.OnDigEventCalls, signal);
    for (const char* moment : CatherMoments) {
        // The comparison goes through std::string because comparing two char pointers would
        // compare addresses, not text.
        if (std::string(moment) != "OnDig") {
            animator.FireEvent(moment);
        }
    }
    EXPECT_EQ(signal.CurActivateCount(), 0);
    // Firing the wired moment last proves that the wire works, so the 0 above means the other
    // eight moments stayed apart and not that the gate was deaf.
    animator.FireEvent("OnDig");
    EXPECT_EQ(signal.CurActivateCount(), 1);
}

} // namespace
