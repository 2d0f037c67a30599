// The static event hub: each raise reaches its own event only, a raise works on the handler list
// as it was when it began, and listeners stay across scene loads until they leave.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneLoader.h"
#include "game/foundation/hubs/StaticEventBus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game_tests {
namespace {

struct Row {
    const char* name;
    engine::Event<>& event;
    std::function<void()> raise;
};

std::vector<Row> Rows() {
    using B = StaticEventBus;
    return {
        {"region catch start", B::OnRegionCatchAnimationStartEvent,
         B::InvokeOnRegionCatchAnimationStartEvent},
        {"region catch end", B::OnRegionCatchAnimationEndEvent,
         B::InvokeOnRegionCatchAnimationEndEvent},
        {"map show", B::OnMapShow, B::InvokeOnMapShow},
        {"map hide", B::OnMapHide, B::InvokeOnMapHide},
        {"level-up start", B::OnLevelUpAnimationStart, B::InvokeOnLevelUpAnimationStart},
        {"level-up end", B::OnLevelUpAnimationEnd, B::InvokeOOnLevelUpAnimationEnd},
        {"dog uncaged", B::OnDogUncaged, B::InvokeOnDogUncaged},
    };
}

TEST(StaticEventBus, EachRaiseReachesItsOwnEventOnly) {
    const std::vector<Row> rows = Rows();
    std::vector<std::string> heard;
    std::vector<engine::ScopedSubscription> subscriptions;
    for (const Row& row : rows) {
        subscriptions.push_back(
            row.event.SubscribeScoped([&heard, name = row.name] { heard.push_back(name); }));
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        heard.clear();
        row.raise();
        EXPECT_EQ(heard, std::vector<std::string>{row.name});
    }
}

TEST(StaticEventBus, AHandlerRemovedDuringARaiseIsStillCalledByItAndGoneAfter) {
    std::vector<std::string> heard;
    engine::EventToken cage = 0;
    // As the dog's cage does: on the next map close it leaves and plays the release.
    engine::EventToken first = StaticEventBus::OnMapHide.Subscribe([&] {
        heard.push_back("first");
        StaticEventBus::OnMapHide.Unsubscribe(cage);
    });
    cage = StaticEventBus::OnMapHide.Subscribe([&] { heard.push_back("cage"); });

    StaticEventBus::InvokeOnMapHide();
    StaticEventBus::InvokeOnMapHide();
    StaticEventBus::OnMapHide.Unsubscribe(first);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "cage", "first"}));
    EXPECT_FALSE(StaticEventBus::OnMapHide.HasHandlers());
}

TEST(StaticEventBus, ListenersOutliveTheEngineThatWasRunningWhenTheySubscribed) {
    int heard = 0;
    auto subscription = StaticEventBus::OnLevelUpAnimationStart.SubscribeScoped([&] { ++heard; });
    {
        GameTestWorld world;
        StaticEventBus::InvokeOnLevelUpAnimationStart();
    }
    GameTestWorld next;
    StaticEventBus::InvokeOnLevelUpAnimationStart();
    EXPECT_EQ(heard, 2);
}

} // namespace
} // namespace game_tests
