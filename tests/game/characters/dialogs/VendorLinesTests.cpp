// The offer vendor's lines: each of its four events clears the bubble and adds a line of its list,
// from the vendor's start on.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "game/characters/dialogs/DialogBable.h"
#include "game/characters/dialogs/TaxiTradeDialogEnablers.h"
#include "game/shop_ads/IAPVendor.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace game_tests {
namespace {

// Raises a vendor's four events in turn and checks that the bubble's queue then holds just the one
// matching line. The vendor, the enabler and the bubble are tied only by sitting on one object and
// its child, and no purchase is made. Keys and fallback texts are both filled in, and the fallback
// texts are the ones expected.
TEST(VendorLines, EachEventClearsAndAddsItsLine) {
    GameTestWorld world;
    engine::SceneObject& root = engine::SceneObject::Create("Vendor");
    // Held inactive until the lists are filled; activation and one frame then start the enabler
    // before the first event.
    root.SetActive(false);
    DialogBable& bubble =
        engine::SceneObject::Create("Bubble", &root.GetTransform()).Add<DialogBable>();
    IAPVendor& vendor = root.Add<IAPVendor>();
    auto& lines = root.Add<VendorDialogEnabler>();
    lines.onPlayerEnterInLookAreaDialogs = {"v_in"};
    lines.onPlayerEnterInLookAreaDialogs_Default = {"Special offer!"};
    lines.onPlayerExitFromLookAreaDialogs = {"v_out"};
    lines.onPlayerExitFromLookAreaDialogs_Default = {"See you!"};
    lines.onPlayerMadePurchaseDialogs = {"v_buy"};
    lines.onPlayerMadePurchaseDialogs_Default = {"Great choice!"};
    lines.onPlayerDiscardPurchaseDialogs = {"v_no"};
    lines.onPlayerDiscardPurchaseDialogs_Default = {"Maybe next time."};
    root.SetActive(true);
    world.StepFrames(1);
    struct Case {
        engine::Event<>* event;
        std::string line;
    };
    const Case cases[] = {{&vendor.OnPlayerEnterArea, "Special offer!"},
                          {&vendor.OnPlayerExitArea, "See you!"},
                          {&vendor.OnPlayerMadePurchase, "Great choice!"},
                          {&vendor.OnPlayerDiscardPurchase, "Maybe next time."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Without a line already queued, an event that merely added its own would pass as well. No
        // frame runs in between, so the bubble cannot use up the queue before the check.
        bubble.AddDialog("earlier line");
        c.event->Raise();
        EXPECT_EQ(bubble.DialogsList(), (std::deque<std::string>{c.line}));
    }
}

} // namespace
} // namespace game_tests
