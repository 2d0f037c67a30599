// The user-interface hub: its events reach their listeners in order with their arguments (the
// ranged workbench's raise reorders its levels), the plain events never call a destroyed listener,
// the map overlay fades against the head-up display on game time, and closing the map offers the
// close-map interstitial only when the game is passed and no count-down runs.

#include "tests/support/game/GameTestWorld.h"
#include "tests/support/game/RealServices.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/hubs/StaticEventBus.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/OwnedEvent.h"
#include "game/foundation/world/SceneController.h"
#include "game/progression/workbenches/WeaponUpgradeData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game_tests {
namespace {

using Journal = std::vector<std::string>;
using WeaponLevel = WeaponUpgradeData::WeaponUpgradeDataPart;

// A plain event cannot be subscribed without an owner: a listener that never leaves must be bound
// to its own life.
template <class E>
concept TakesUnownedHandlers = requires(E& event) {
    // Only the validity of this call is tested; it is not run. An event satisfies the concept if
    // Subscribe accepts a bare handler with no owner before it.
    event.Subscribe(std::function<void()>{});
};
static_assert(!TakesUnownedHandlers<OwnedEvent<>>);
// The counter-check: a plain engine event does accept such a handler, so the assertion above holds
// because of OwnedEvent and not because the expression could not compile for any type.
static_assert(TakesUnownedHandlers<engine::Event<>>);

class UIControllerTest : public ::testing::Test {
protected:
    // Builds the closed-map state: the display keeps its full alpha and the map starts at 0. The
    // hub gets its two groups only after Add, so it has to wake without them.
    UIControllerTest() {
        engine::SceneObject& object = engine::SceneObject::Create("UIController");
        main = &engine::SceneObject::Create("HUD").Add<engine::CanvasGroup>();
        map = &engine::SceneObject::Create("Map").Add<engine::CanvasGroup>();
        map->SetAlpha(0.0f);
        hub = &object.Add<UIController>();
        hub->uiMainContent = main;
        hub->uiMapContent = map;
    }
    // The count-down flag is static and the interstitial test leaves it on after its last row, so
    // it is reset here before the next test can see it.
    ~UIControllerTest() override { ADSController::ResetRunState(); }

    // A listener object; destroying it must silence its handlers.
    engine::SceneObject& Listener(const std::string& name) {
        return engine::SceneObject::Create(name);
    }

    // Declared first, so the world exists before the constructor body creates objects in it. The
    // pointers below own nothing and are valid only while their objects live in this world.
    GameTestWorld world;
    UIController* hub = nullptr;
    engine::CanvasGroup* main = nullptr;
    engine::CanvasGroup* map = nullptr;
};

TEST_F(UIControllerTest, IsTheInstanceOnceAwake) {
    EXPECT_EQ(UIController::Instance(), hub);
    engine::Destroy(hub->Object());
    // The destruction takes effect by the end of this frame, and the hub must then have cleared
    // the static pointer so that nobody reaches a dead object through it.
    world.StepFrames(1);
    EXPECT_EQ(UIController::Instance(), nullptr);
}

TEST_F(UIControllerTest, EventsReachTheirListenersInOrderWithTheirArguments) {
    Journal journal;
    engine::SceneObject& first = Listener("First");
    engine::SceneObject& second = Listener("Second");
    UIController::OnEnemyRegionEnter.Subscribe(first, [&](int bosses, int killed) {
        journal.push_back("first " + std::to_string(bosses) + "/" + std::to_string(killed));
    });
    UIController::OnEnemyRegionEnter.Subscribe(second, [&](int bosses, int killed) {
        journal.push_back("second " + std::to_string(bosses) + "/" + std::to_string(killed));
    });
    // The other event takes the same two integers, so the compiler would not notice a raise wired
    // to the wrong one. This counter does.
    int noAnswer = 0;
    auto other =
        UIController::OnEnemyRegionKillDefenceBoss.SubscribeScoped([&](int, int) { ++noAnswer; });

    UIController::InvokeOnEnemyRegionEnter(4, 1);
    EXPECT_EQ(journal, (Journal{"first 4/1", "second 4/1"}));
    EXPECT_EQ(noAnswer, 0) << "a raise reaches its own event only";

    // A callback handed through the hub is the raiser's: the screen runs it.
    int bought = 0;
    int seenKey = 0;
    // The events are static and outlive the test, while the handlers capture locals. The scoped
    // subscription is declared after those locals, so it leaves the event before they go out of
    // scope.
    auto attack = UIController::OnAttackRegion.SubscribeScoped(
        [&](int key, const UIController::Callback& callback) {
            seenKey = key;
            callback();
        });
    // The hub only hands the callback on. If it ran it as well, the count would be 2.
    UIController::InvokeOnAttackRegion(3, [&] { ++bought; });
    EXPECT_EQ(seenKey, 3);
    EXPECT_EQ(bought, 1);
}

TEST_F(UIControllerTest, BothWorkbenchEnterEventsDeliverTheNextLevelFirst) {
    // The hub only passes the rows along; their weapons' levels show which one arrives where.
    auto row = [](float level) {
        WeaponLevel part;
        // Both benches get melee stats here, since the handlers read nothing but the weapon's
        // level.
        part.weapon = std::make_shared<MelleeWeaponStats>();
        part.weapon->weaponLevel = level;
        return part;
    };
    const WeaponLevel current = row(2.0f);
    const WeaponLevel next = row(3.0f);
    engine::Transform& anchor = Listener("Workbench").GetTransform();
    struct Seen {
        int first = 0;
        int second = 0;
        engine::Transform* anchor = nullptr;
        int bought = 0;
    };
    Seen melee;
    Seen ranged;
    auto record = [](Seen& seen) {
        return [&seen](const WeaponLevel& a, const WeaponLevel& b, engine::Transform& at,
                       const UIController::Callback& buy) {
            // The old bought count is carried into the new value, so a handler that ran twice
            // would show 2 instead of starting over at 1.
            seen = {static_cast<int>(a.Weapon()->weaponLevel),
                    static_cast<int>(b.Weapon()->weaponLevel), &at, seen.bought};
            buy();
        };
    };
    auto m = UIController::OnWeaponUpgradeAreaEnter.SubscribeScoped(record(melee));
    auto r = UIController::OnRangeWeaponUpgradeEnter.SubscribeScoped(record(ranged));

    // The two raises take their rows in opposite order: the melee one next then current, the
    // ranged one current then next. Only the ranged raise swaps them, so giving both calls the
    // same argument order would hand one bench its levels reversed.
    UIController::InvokeOnWeaponUpgradeAreaEnter(next, current, anchor, [&] { ++melee.bought; });
    UIController::InvokeOnRangeWeaponUpgradeAreaEnter(current, next, anchor,
                                                      [&] { ++ranged.bought; });

    for (const Seen* seen : {&melee, &ranged}) {
        EXPECT_EQ(seen->first, 3) << "next level first";
        EXPECT_EQ(seen->second, 2);
        EXPECT_EQ(seen->anchor, &anchor);
        EXPECT_EQ(seen->bought, 1);
    }
}

TEST_F(UIControllerTest, PlainEventsSkipAndDropListenersThatWereDestroyed) {
    Journal journal;
    engine::SceneObject& gone = Listener("Gone");
    engine::SceneObject& stays = Listener("Stays");
    for (engine::SceneObject* listener : {&gone, &stays}) {
        // The name is copied into the handlers, so they do not reach back into a listener that may
        // be destroyed by then.
        const std::string name = listener->Name();
        UIController::OnShowCountDown.Subscribe(*listener, [&journal, name](const auto& onEnd) {
            journal.push_back(name + " count-down");
            // Every listener runs the callback, so with two of them a single raise ends the
            // count-down twice. Whoever raises it has to allow for more than one call.
            onEnd();
        });
        UIController::OnLargeEnemyKilled.Subscribe(*listener, [&journal, name](int killed) {
            journal.push_back(name + " killed " + std::to_string(killed));
        });
    }
    int ended = 0;
    UIController::InvokeOnShowCountDown([&] { ++ended; });
    EXPECT_EQ(journal, (Journal{"Gone count-down", "Stays count-down"}));
    EXPECT_EQ(ended, 2);

    engine::Destroy(gone);
    world.StepFrames(1);
    journal.clear();
    // Both events are raised before their handlers are counted, because a dead handler leaves an
    // event's list when that event is raised. The callback count goes from 2 to 3, as only one
    // listener is left to run it.
    UIController::InvokeOnShowCountDown([&] { ++ended; });
    UIController::InvokeOnLargeEnemyKilled(7);
    EXPECT_EQ(journal, (Journal{"Stays count-down", "Stays killed 7"}));
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(UIController::OnShowCountDown.HandlerCount(), 1u) << "the dead handler is dropped";
    EXPECT_EQ(UIController::OnLargeEnemyKilled.HandlerCount(), 1u);
    EXPECT_TRUE(UIController::OnShowCountDown.HasLiveHandlers());

    engine::Destroy(stays);
    world.StepFrames(1);
    EXPECT_FALSE(UIController::OnShowCountDown.HasLiveHandlers())
        << "a destroyed listener does not count as listening, even before a raise drops it";
}

TEST_F(UIControllerTest,
       OpeningTheMapHidesTheDisplayAfterAQuarterSecondOfGameTimeAndFadesTheMapIn) {
    world.Engine().GetClock().SetTimeScale(0.5f);
    // This call queues the hiding of the display, as the test of quick opening and closing shows
    // by using it alone. After both calls the map takes touches at once, although it is still
    // transparent.
    hub->ShowMapUIPrepare();
    hub->ShowMapUI();
    EXPECT_TRUE(map->BlocksTouches());
    EXPECT_TRUE(map->Interactable());

    world.Engine().StepFrames(20, 1.0 / 60.0); // a third of a real second: 1/6 s of game time
    EXPECT_EQ(main->Alpha(), 1.0f) << "the delay runs on game time";
    // At 1/6 s of game time the map is already part of the way in, so its fade does not wait for
    // the quarter second that holds back the display.
    const float halfway = map->Alpha();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);

    world.Engine().GetClock().SetTimeScale(1.0f);
    // Adds 0.1 s at full speed to the 1/6 s so far, about 0.27 s of game time, which is just past
    // the display's 0.25 s delay.
    world.StepSeconds(0.1);
    EXPECT_EQ(main->Alpha(), 0.0f);
    EXPECT_TRUE(main->Interactable()) << "the hidden display keeps its touches";
    world.StepSeconds(0.7);
    EXPECT_EQ(map->Alpha(), 1.0f);
}

TEST_F(UIControllerTest, ClosingTheMapHidesItAtOnceRaisesBothHideEventsAndShowsTheDisplayLater) {
    hub->ShowMapUIPrepare();
    hub->ShowMapUI();
    // Long enough for both the display's delay and the map's fade to finish, so what follows can
    // only come from the closing.
    world.StepSeconds(1.0);
    ASSERT_EQ(main->Alpha(), 0.0f);

    Journal journal;
    auto own = UIController::OnHideMap.SubscribeScoped([&] { journal.push_back("hub"); });
    auto bus = StaticEventBus::OnMapHide.SubscribeScoped([&] { journal.push_back("bus"); });
    // Both events are raised before this call returns, the hub's own first and the static bus
    // second.
    hub->HideMapUI();
    EXPECT_EQ(journal, (Journal{"hub", "bus"}));
    EXPECT_EQ(map->Alpha(), 0.0f);
    EXPECT_FALSE(map->BlocksTouches());
    EXPECT_FALSE(map->Interactable());
    // 0.2 s is still inside the quarter-second delay, and the next 0.05 s completes it. The map
    // must stay at 0 throughout, since a fade-in left running would bring it back.
    world.StepSeconds(0.2);
    EXPECT_EQ(main->Alpha(), 0.0f);
    EXPECT_EQ(map->Alpha(), 0.0f) << "the fade-in was stopped";
    world.StepSeconds(0.05);
    EXPECT_EQ(main->Alpha(), 1.0f);
}

TEST_F(UIControllerTest, OpenAndCloseWithinTheDelayLandInOrderTheLaterWinning) {
    struct Case {
        const char* name;
        bool openFirst;
        float expected;
    };
    for (const Case& c :
         {Case{"open then close", true, 1.0f}, Case{"close then open", false, 0.0f}}) {
        SCOPED_TRACE(c.name);
        // Starts halfway, so a request that lands at either 0 or 1 can be told from one that has
        // not landed yet.
        main->SetAlpha(0.5f);
        // The two lambdas have different types and meet only by converting to the same function
        // pointer. Giving either a capture would stop this from compiling.
        auto first = c.openFirst ? [](UIController& h) { h.ShowMapUIPrepare(); }
                                 : [](UIController& h) { h.HideMapUI(); };
        auto second = c.openFirst ? [](UIController& h) { h.HideMapUI(); }
                                  : [](UIController& h) { h.ShowMapUIPrepare(); };
        first(*hub);
        world.StepSeconds(0.1);
        second(*hub);
        // The first request was made at 0 s and lands at 0.25 s; the second, made at 0.1 s, lands
        // at 0.35 s. At 0.26 s only the first has landed, and at 0.36 s the second has replaced
        // it, so a later request does not cancel an earlier one.
        world.StepSeconds(0.16);
        EXPECT_EQ(main->Alpha(), 1.0f - c.expected) << "the first request has landed";
        world.StepSeconds(0.1);
        EXPECT_EQ(main->Alpha(), c.expected);
    }
}

TEST_F(UIControllerTest, TimedCloseGivesTheDisplayItsTouchesBackWhenItsFadeCompletes) {
    // The open state is set by hand with the display's touches off. A plain open leaves them on,
    // so it could not show that the timed close turns them back on.
    main->SetAlpha(0.0f);
    main->SetBlocksTouches(false);
    main->SetInteractable(false);
    map->SetAlpha(1.0f);
    hub->HideMapUI(0.5f);
    EXPECT_FALSE(map->BlocksTouches()) << "the fading map never catches a touch";
    EXPECT_FALSE(map->Interactable());

    // Half of the 0.5 s fade: the display is partly visible but must not take touches yet. They
    // come back only on completion, checked after 0.55 s in all.
    world.StepSeconds(0.25);
    EXPECT_GT(main->Alpha(), 0.0f);
    EXPECT_LT(map->Alpha(), 1.0f);
    EXPECT_FALSE(main->BlocksTouches());
    EXPECT_FALSE(main->Interactable());

    world.StepSeconds(0.3);
    EXPECT_EQ(main->Alpha(), 1.0f);
    EXPECT_EQ(map->Alpha(), 0.0f);
    EXPECT_TRUE(main->BlocksTouches());
    EXPECT_TRUE(main->Interactable());
}

TEST_F(UIControllerTest, ClosingTheMapOffersItsInterstitialOnlyOncePassedWithNoCountdown) {
    struct Case {
        const char* name;
        bool available;
        bool countdownRunning;
        bool gamePassed;
        bool offered;
    };
    // In this order: the game-passed flag only ever turns on.
    const Case cases[] = {
        {"game not passed", true, false, false, false},
        {"all conditions met", true, false, true, true},
        {"not available", false, false, true, false},
        {"count-down running", true, true, true, false},
    };
    // A scene controller that never starts (inactive): only its game-passed flag is read.
    engine::SceneObject& holder = engine::SceneObject::Create("SceneController");
    // Switched off before the component is added, so the controller does not get to wake or start
    // on the way in.
    holder.SetActive(false);
    SceneController& scene = holder.Add<SceneController>();
    Singleton::AddSingleton(scene);

    auto places = RegisterInterstitialPlaces({"ad_interstitial_close_map"});
    // Held outside the loop, so the data behind the passed game lives through the later rows and
    // not only the row that created it.
    std::shared_ptr<RegionData> regions;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs once, on the second row. After that the flag stays on, and passing the game again
        // is skipped.
        if (c.gamePassed && !scene.IsGamePassed()) {
            regions = PassTheGame(scene);
        }
        ASSERT_EQ(scene.IsGamePassed(), c.gamePassed);
        sdk::SdkSettings settings;
        settings.ads = {{"ad_interstitial_close_map", {c.available, false}}};
        sdk::Configure(settings);
        // The call log carries over from row to row, so it is cleared just before the close to
        // leave only this row's calls.
        sdk::ClearAdCalls();
        ADSController::CountdownProcess = c.countdownRunning;

        hub->HideMapUI();
        // Availability is asked on every close, even when the game is not passed or a count-down
        // runs. Those conditions hold back the showing, not the question.
        Journal expected{"isInterstitialAvailable ad_interstitial_close_map 0"};
        if (c.offered) {
            expected.push_back("showInterstitial ad_interstitial_close_map 0");
        }
        Journal calls;
        for (const sdk::AdCall& call : sdk::AdCalls()) {
            calls.push_back(call.operation + " " + call.place + " " +
                            std::to_string(call.cooldown));
        }
        EXPECT_EQ(calls, expected);
        world.StepFrames(1); // the shown ad closes
    }
}

} // namespace
} // namespace game_tests
