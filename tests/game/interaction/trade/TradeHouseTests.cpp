// The trade house's exchange while the hero stands in it, its trader's relays and the trader's
// lines: entering short, one exchange's worth, leaving half-way, only the hero counting, and the
// look-area lines before and after EnableDialogs.

#include "tests/game/interaction/blockers/BlockerWorld.h"

#include "game/characters/dialogs/DialogBable.h"
#include "game/characters/dialogs/TaxiTradeDialogEnablers.h"
#include "game/characters/traders/TraiderController.h"
#include "game/mechanics/TraideHouse.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

namespace blocker_tests {
namespace {

// Checks a trade house that swaps 2 bottles for 5 money while the hero stands in its area. The
// tests raise the area's enter and leave events by hand, then move the world's clock on and
// compare the hero's stock, the house's state and the counters fed by the trader's relays. The
// same relays bring the trader's lines into a speech bubble, whose list shows which line was
// played. What happens on entry is checked before the clock moves, and the exchange itself after
// it.
constexpr int Bottles = 1;
constexpr int Money = 0;

// Far from the hero: a house trading 2 bottles for 5 money, its area, its trader (no animation
// controller) with a look area, a bubble without content and the trader's lines.
class TradeWorld : public BlockerWorld {
public:
    TradeWorld() {
        table->craftData = {Bottles, 2, Money, 5};
        engine::SceneObject& root = engine::SceneObject::Create("Trade House");
        // The root stays inactive until the table, area, counter and trader are all assigned, so
        // nothing below it runs half wired.
        root.SetActive(false);
        root.GetTransform().SetWorldPosition({farAway, 0, 50});
        auto make = [&](const char* name, engine::Transform& parent) -> engine::SceneObject& {
            return engine::SceneObject::Create(name, &parent);
        };
        area = &make("Area", root.GetTransform()).Add<InteractableAreaHelper>();
        engine::SceneObject& counter = make("Counter", root.GetTransform());
        engine::SceneObject& traderObject = make("Trader", root.GetTransform());
        look = &make("Look", traderObject.GetTransform()).Add<InteractableAreaHelper>();
        bubble = &make("Bubble", traderObject.GetTransform()).Add<DialogBable>();
        trader = &traderObject.Add<TraiderController>();
        trader->lookArea = look;
        lines = &traderObject.Add<TraiderDialogEnabler>();
        // Each occasion gets a keyed list and a _Default list with different texts. The bubble
        // checks below expect the _Default text, so "Deal!" and not "trader_deal".
        lines->onPlayerEnterInLookAreaDialogs_Default = {"Got bottles?"};
        lines->onPlayerEnterInLookAreaDialogs = {"trader_hello"};
        lines->onPlayerExitFromLookAreaDialogs = {"trader_bye"};
        lines->onPlayerExitFromLookAreaDialogs_Default = {"Come back!"};
        lines->onTradeStartDialogs = {"trader_deal"};
        lines->onTradeStartDialogs_Default = {"Deal!"};
        lines->onNoEnoughMoneyDialogs = {"trader_empty"};
        lines->onNoEnoughMoneyDialogs_Default = {"Empty pockets?"};
        house = &root.Add<TraideHouse>();
        house->tradeTable = table;
        house->traderArea = area;
        house->resourceMovePoint = &counter.GetTransform();
        house->traider = trader;
        root.SetActive(true);
        // The house settles for two steps before the counters subscribe, so they count only what a
        // test itself causes.
        Step(2);
        tokens.push_back(trader->OnTradeStart.SubscribeScoped([this] { ++starts; }));
        tokens.push_back(trader->OnNoEnoughMoney.SubscribeScoped([this] { ++short_; }));
        tokens.push_back(trader->OnPlayerEnterInLookArea.SubscribeScoped([this] { ++lookIn; }));
        tokens.push_back(trader->OnPlayerExitFromLookArea.SubscribeScoped([this] { ++lookOut; }));
    }
    // Raising the event directly stands for walking in, so the hero's real position, far from the
    // house, does not matter.
    void EnterHouse(InteractableObjectMarkerBase& marker) { area->OnObjectAdd.Raise(marker); }
    void LeaveHouse(InteractableObjectMarkerBase& marker) { area->OnObjectRemove.Raise(marker); }
    int Held(int type) { return Inventory().GetResource(type); }

    std::shared_ptr<ResourcesCraftTable> table = std::make_shared<ResourcesCraftTable>();
    InteractableAreaHelper* area = nullptr;
    InteractableAreaHelper* look = nullptr;
    DialogBable* bubble = nullptr;
    TraiderController* trader = nullptr;
    TraiderDialogEnabler* lines = nullptr;
    TraideHouse* house = nullptr;
    // These go before the BlockerWorld base is torn down, so the callbacks, which capture this,
    // are not called on a counter that no longer exists.
    std::vector<engine::ScopedSubscription> tokens;
    int starts = 0, short_ = 0, lookIn = 0, lookOut = 0;
};

TEST(TradeHouse, EnteringShortRaisesOneNoMoneyAndMovesNothing) {
    TradeWorld w;
    // One bottle against a price of 2, so not even a single exchange can be paid.
    w.Inventory().AddResource(Bottles, 1);
    w.EnterHouse(w.HeroMarker());
    // A whole second passes, so a shortage raised again on later ticks would push the count above
    // 1.
    w.StepSeconds(1.0);
    EXPECT_EQ(w.short_, 1);
    EXPECT_EQ(w.starts, 0);
    EXPECT_EQ(w.Held(Bottles), 1);
    EXPECT_EQ(w.Held(Money), 0);
    EXPECT_FALSE(w.house->IsTrading());
    EXPECT_EQ(w.bubble->DialogsList(), (std::deque<std::string>{"Empty pockets?"}));
}

TEST(TradeHouse, OneExchangesWorthIsPaidDeliveredAndThenBothStreamsStand) {
    TradeWorld w;
    w.Inventory().AddResource(Bottles, 2);
    w.EnterHouse(w.HeroMarker());
    // No step lies between the entry and this check: the start is announced inside the enter event
    // itself.
    EXPECT_EQ(w.starts, 1);
    EXPECT_TRUE(w.house->IsTrading());
    EXPECT_EQ(w.bubble->DialogsList().front(), "Deal!") << "the trade line plays";
    w.StepSeconds(0.1);
    EXPECT_EQ(w.Held(Bottles), 2) << "the first tick comes 0.15 s after the start";
    w.StepSeconds(1.0);
    EXPECT_EQ(w.Held(Bottles), 0);
    EXPECT_EQ(w.Held(Money), 5) << "the short tick still delivers what it was paid for";
    // The 2 bottles cover one exchange. The next attempt finds none left, which raises the
    // shortage once and ends the trade.
    EXPECT_EQ(w.short_, 1);
    EXPECT_FALSE(w.house->IsTrading());
    EXPECT_EQ(w.house->ChangeCounter(), 5);
    w.StepSeconds(1.0);
    EXPECT_EQ(w.Held(Money), 5) << "both streams stand";
    // Entering again counts from 0.
    w.Inventory().AddResource(Bottles, 2);
    w.EnterHouse(w.HeroMarker());
    w.StepSeconds(1.0);
    // A counter that carried on from the first visit would read 10 here, while the money, which
    // does add up, goes from 5 to 10.
    EXPECT_EQ(w.house->ChangeCounter(), 5);
    EXPECT_EQ(w.Held(Money), 10);
}

TEST(TradeHouse, LeavingHalfWayStopsBothStreamsAtOnce) {
    TradeWorld w;
    // 40 bottles are enough for 20 exchanges, so the trade is still going when the hero leaves and
    // does not end by running short.
    w.Inventory().AddResource(Bottles, 40);
    w.EnterHouse(w.HeroMarker());
    w.StepSeconds(0.5);
    w.LeaveHouse(w.HeroMarker());
    EXPECT_FALSE(w.house->IsTrading());
    const int bottles = w.Held(Bottles);
    const int money = w.Held(Money);
    // Without this check the next one would also pass when nothing was traded, as 0 equals 0.
    EXPECT_LT(bottles, 40);
    // The number of ticks in half a second is left open and only the ratio is fixed: with 34
    // bottles left, 6 were paid, which is 3 steps and 15 money.
    EXPECT_EQ((40 - bottles) / 2 * 5, money) << "every paid step delivered";
    w.StepSeconds(1.0);
    EXPECT_EQ(w.Held(Bottles), bottles);
    EXPECT_EQ(w.Held(Money), money);
    // Leaving is not a shortage, so the trader must not complain about one.
    EXPECT_EQ(w.short_, 0);
}

TEST(TradeHouse, OnlyTheHeroTradesAndOnlyTheHeroIsNoticed) {
    TradeWorld w;
    // The hero can afford an exchange, so a stranger taken for him would start a trade and show up
    // in the sum.
    w.Inventory().AddResource(Bottles, 2);
    CharacterInteractableObjectMarker& stranger = w.Stranger();
    w.EnterHouse(stranger);
    w.look->OnObjectAdd.Raise(stranger);
    w.look->OnObjectRemove.Raise(stranger);
    EXPECT_EQ(w.starts + w.short_ + w.lookIn + w.lookOut, 0);
    // The same two events with the hero prove that the silence before came from the marker and not
    // from a missing connection.
    w.look->OnObjectAdd.Raise(w.HeroMarker());
    w.look->OnObjectRemove.Raise(w.HeroMarker());
    EXPECT_EQ(w.lookIn, 1) << "relayed without an animation controller";
    EXPECT_EQ(w.lookOut, 1);
}

TEST(TraderLines, SilentAtTheLookAreaUntilEnableDialogsButTheTradeLinesAlwaysPlay) {
    TradeWorld w;
    w.look->OnObjectAdd.Raise(w.HeroMarker());
    w.look->OnObjectRemove.Raise(w.HeroMarker());
    EXPECT_TRUE(w.bubble->DialogsList().empty()) << "not available yet";
    w.EnterHouse(w.HeroMarker()); // short
    EXPECT_EQ(w.bubble->DialogsList(), (std::deque<std::string>{"Empty pockets?"}));
    // From here on the look area's lines play too. Each one takes the place of the bubble's whole
    // list, so "Empty pockets?" is gone and does not wait in front.
    w.lines->EnableDialogs();
    w.look->OnObjectAdd.Raise(w.HeroMarker());
    EXPECT_EQ(w.bubble->DialogsList(), (std::deque<std::string>{"Got bottles?"})) << "replaced";
    w.look->OnObjectRemove.Raise(w.HeroMarker());
    EXPECT_EQ(w.bubble->DialogsList(), (std::deque<std::string>{"Come back!"}));
}

} // namespace
} // namespace blocker_tests
