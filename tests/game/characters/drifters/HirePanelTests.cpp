// The hire panel: its price cells and affordability, its fades and the map-teleport hold-off.

#include "tests/game/characters/drifters/DrifterWorld.h"

#include <gtest/gtest.h>

namespace {

using drifter_tests::DrifterWorld;
using drifter_tests::Spot;
using drifter_tests::Table;

// Drives the hire panel through a DrifterWorld. Each test seats a drifter with a price table,
// allows the hire, lets the hero enter and steps frames before it reads the cells, the button, the
// canvas group or the panel's place. The verdict on the price belongs to one opening, so a changed
// wallet or a finished hold-off shows only after the hero leaves and enters again.
TEST(HirePanel, TheCellsShowThePriceInWhiteOnlyWhenTheHeroCanPayAllOfIt) {
    struct Case {
        const char* name;
        int money;
        int wood;
        bool affordable;
    };
    const Case cases[] = {
        {"the whole price", 30, 4, true},
        {"one resource short", 30, 3, false},
        {"nothing", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrifterWorld d;
        Spot s = d.MakeSeated(Table({{0, 30}, {1, 4}}));
        s.spot->SetIsCanHire(true);
        d.Give(0, c.money);
        d.Give(1, c.wood);
        d.Enter(s);
        d.Step();
        const std::vector<ResourceNeedPrefab*> cells = d.panel->Cells();
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_EQ(cells[0]->ResourceType(), 0);
        EXPECT_EQ(cells[0]->Count(), 30);
        EXPECT_EQ(cells[1]->ResourceType(), 1);
        EXPECT_EQ(cells[1]->Count(), 4);
        // One verdict colours the whole price: with 30 and 3 against 30 and 4, the first cell also
        // takes the no-resource colour, though its own 30 is covered.
        const engine::Color expected =
            c.affordable ? HireDrifterCharacterUI::affordableColor : d.noResource;
        for (ResourceNeedPrefab* cell : cells) {
            EXPECT_EQ(cell->resourceText->GetColor(), expected);
            EXPECT_TRUE(cell->Object().IsActiveInScene());
        }
        EXPECT_EQ(cells[0]->resourceText->Text(), "30");
        EXPECT_EQ(d.buy->Interactable(), c.affordable);
    }
}

TEST(HirePanel, AffordabilityIsDecidedWhenThePanelOpens) {
    DrifterWorld d;
    Spot s = d.MakeSeated(Table({{1, 4}}));
    s.spot->SetIsCanHire(true);
    d.Enter(s);
    d.StepSeconds(0.6);
    EXPECT_FALSE(d.buy->IsInteractable());
    // The hero entered with none of type 1. Ten would cover the price of 4, and the five steps
    // give the panel time to react if it watched the wallet.
    d.Give(1, 10); // while the panel is open
    d.Step(5);
    EXPECT_FALSE(d.buy->IsInteractable()) << "not until the hero enters again";
    d.Leave(s);
    d.Enter(s);
    d.StepSeconds(0.6);
    EXPECT_TRUE(d.buy->IsInteractable());
}

TEST(HirePanel, ReopeningRebuildsTheCellsAndKeepsTheTemplate) {
    DrifterWorld d;
    Spot cheap = d.MakeSeated(Table({{0, 1}}));
    Spot dear = d.MakeSeated(Table({{0, 5}, {1, 2}, {2, 1500}}));
    cheap.spot->SetIsCanHire(true);
    dear.spot->SetIsCanHire(true);
    d.Enter(cheap);
    d.Step();
    d.Leave(cheap);
    // The second spot opens with no step after the first one closed, so the old cell must be gone
    // two steps later.
    d.Enter(dear);
    d.Step(2);
    ASSERT_NE(d.panel->resourceNeedPrefab.Get(), nullptr) << "the template lives on";
    const std::vector<ResourceNeedPrefab*> cells = d.panel->Cells();
    // Three price rows give three cells, which with the template make the four children counted
    // below.
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[2]->resourceText->Text(), "1.5k");
    // The parent holds the template and this opening's cells only.
    EXPECT_EQ(d.cells->ChildCount(), 4u);
    d.Leave(dear);
    d.Enter(cheap);
    d.Step(2);
    EXPECT_EQ(d.panel->Cells().size(), 1u);
    EXPECT_EQ(d.cells->ChildCount(), 2u);
}

TEST(HirePanel, AMapTeleportHidesThePanelAtOnceAndHoldsItOffForHalfASecond) {
    DrifterWorld d;
    Spot s = d.MakeSeated(Table({{0, 1}}));
    s.spot->SetIsCanHire(true);
    d.Enter(s);
    d.StepSeconds(0.6);
    ASSERT_TRUE(d.PanelShown());

    UIController::InvokeOnMapTeleportPressed();
    // No step runs between the teleport and these checks, so the hide has to happen inside the
    // call and can't be a fade.
    EXPECT_EQ(d.group->Alpha(), 0.0f);
    EXPECT_FALSE(d.group->Interactable());
    EXPECT_FALSE(d.group->BlocksTouches());
    d.StepSeconds(0.2);
    d.Leave(s);
    d.Enter(s); // within the half second
    // The hero re-enters 0.2 s into the hold-off. By the end 0.8 s have passed and the hold-off is
    // over, yet the panel stays hidden: a refused opening is dropped, not kept for later.
    d.StepSeconds(0.6);
    EXPECT_FALSE(d.PanelShown());
    EXPECT_FALSE(d.panel->IsMapTeleporting());
    d.Leave(s);
    d.Enter(s);
    d.StepSeconds(0.6);
    EXPECT_TRUE(d.PanelShown());
}

TEST(HirePanel, ALocationLoadHidesThePanelAndItFollowsItsAnchor) {
    DrifterWorld d;
    Spot s = d.MakeSeated(Table({{0, 1}}));
    s.spot->SetIsCanHire(true);
    d.Enter(s);
    d.StepSeconds(0.6);
    ASSERT_TRUE(d.PanelShown());
    EXPECT_EQ(d.panel->UiPosition(), s.anchor);
    const glm::vec3 before = d.panel->GetTransform().WorldPosition();
    s.anchor->SetWorldPosition(s.anchor->WorldPosition() + glm::vec3(0.0f, 3.0f, 0.0f));
    d.Step(2);
    EXPECT_NE(d.panel->GetTransform().WorldPosition(), before) << "placed every frame";

    d.w.world.Controller().OnLocationLoadStartEvent.Raise(3);
    // The hero hasn't left the spot, so the fade to zero comes from the load event alone.
    d.StepSeconds(0.6);
    EXPECT_EQ(d.group->Alpha(), 0.0f);
    EXPECT_FALSE(d.group->Interactable());
}

} // namespace
