// The paid parts of the perk windows: the rewarded perk and the reroll for an ad or a reward
// ticket, their refusals (no network, no ad and no ticket, an ad closed early), and the extra
// perk window that follows the last choice.

#include "tests/game/progression/perks/PerkScreenRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_tests {
namespace {

using Journal = std::vector<std::string>;
// The shop-side name under which an ad outcome for this window is handed to ConfigureSdk. The
// extra window has its own place, ModifiersExtraUI::RvPlace, so an outcome set for one does not
// stand for the other.
constexpr const char* ChangePerks = ModifiersUI::RvPlace;

// Each case gets a fresh rig, since offer indices and tickets live in the save data. Two rows fix
// the order of the checks: with 3 tickets and an ad both at hand the ticket pays (3 to 2), and
// without a network the press is refused even though 3 tickets are held, so the network is asked
// about before the tickets.
TEST(PerkRewarded, TheRewardedPerkIsPaidByATicketFirstThenByAnAd) {
    struct Case {
        const char* name;
        int tickets;
        // The first flag says that an ad is there to show, the second that it is watched to its
        // end. Only both together earn the perk.
        sdk::AdOutcome ad;
        bool online;
        bool taken;
        int ticketsAfter;
        Journal popups;
    };
    const Case cases[] = {
        {"a ticket, at once", 3, {true, true}, true, true, 2, {}},
        {"an ad watched to the end", 0, {true, true}, true, true, 0, {}},
        {"an ad closed early", 0, {true, false}, true, false, 0, {}},
        {"no ad and no ticket", 0, {false, false}, true, false, 0, {"no ads"}},
        {"no network", 3, {true, true}, false, false, 3, {"no internet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PerkScreenRig rig;
        rig.ConfigureSdk({{ChangePerks, c.ad}}, c.online);
        rig.Saved().rewardTickets.SetValue(c.tickets);
        rig.LevelUp(4, 1); // level number 5: the rewarded offers are on
        ASSERT_TRUE(rig.rvButton->Object().IsActiveInScene());
        // 0.02 critical chance reads as 3 (0.02 x 100 x 1.5) but adds 0.02.
        EXPECT_EQ(rig.rvButton->buttonText.Get()->Text(), "+3% crit");
        // The two labels exclude each other: the saved ticket count alone decides which one stands
        // in the window.
        EXPECT_EQ(rig.ticketsText->Object().IsActiveInScene(), c.tickets > 0);
        EXPECT_EQ(rig.adsText->Object().IsActiveInScene(), c.tickets == 0);
        // Drops the "show" that opening the window wrote, so the comparison below sees nothing but
        // pop-ups.
        rig.journal.clear();

        ASSERT_TRUE(rig.rvButton->Button()->Click());
        rig.Step(0.1); // the SDK closes its ad at the next frame
        EXPECT_EQ(rig.journal, c.popups);
        EXPECT_FLOAT_EQ(rig.Perk(ModifierKey::CriticalChance), c.taken ? 0.02f : 0.0f);
        // The rewarded index moves only when the perk is really given. After a refusal it stays at
        // 0, so the same perk is still on offer.
        EXPECT_EQ(rig.Saved().rvModifierIndex.Value(), c.taken ? 1 : 0);
        EXPECT_EQ(rig.Saved().modifierIndex.Value(), 0) << "the regular offer stays";
        EXPECT_EQ(rig.Saved().rewardTickets.Value(), c.ticketsAfter);
        EXPECT_EQ(rig.animations.size(), c.taken ? 1u : 0u);
        // True on both paths, for different reasons: after a paid perk the window waits for the
        // hero's animation, after a refusal the choice itself is still unspent.
        EXPECT_EQ(rig.window->IsChoosing(), true);
        if (!c.taken) {
            EXPECT_TRUE(rig.WindowOpen()) << "the offer can be tried again";
            ASSERT_TRUE(rig.regularButtons[0]->Button()->Click()) << "or a regular one taken";
            // A refusal must not use up the level's one choice. Melee damage starts at 1, so the
            // first regular offer of 0.03 gives 1.03.
            EXPECT_FLOAT_EQ(rig.Perk(ModifierKey::AttackDamageMelee), 1.03f);
        }
    }
}

TEST(PerkRewarded, ARegularPickWhileTheAdIsComingIsRefused) {
    // The ad covers the screen a moment after the press; a tap on a regular perk in between
    // would take two perks for one level and leave the count of choices below zero.
    PerkScreenRig rig;
    rig.ConfigureSdk({{ChangePerks, {true, true}}});
    rig.LevelUp(4, 1);
    ASSERT_TRUE(rig.rvButton->Button()->Click());
    // The result of this click is not asserted; the perk values, the index and the single
    // animation below tell whether the tap counted.
    rig.regularButtons[0]->Button()->Click();
    rig.Step(0.1);
    EXPECT_FLOAT_EQ(rig.Perk(ModifierKey::CriticalChance), 0.02f) << "the paid perk";
    EXPECT_FLOAT_EQ(rig.Perk(ModifierKey::AttackDamageMelee), 1.0f);
    EXPECT_EQ(rig.Saved().modifierIndex.Value(), 0);
    EXPECT_EQ(rig.animations.size(), 1u);
    // One level gained is one choice: 1 - 1 = 0. If the tap had counted as well, this would be -1.
    EXPECT_EQ(rig.window->LevelUpgradesCount(), 0);
}

TEST(PerkRewarded, TheLastTicketSwitchesLabelAndRerollIconToTheAd) {
    PerkScreenRig rig;
    rig.Saved().rewardTickets.SetValue(1);
    rig.LevelUp(5, 1);
    EXPECT_TRUE(rig.reroll->ticketIcon.Get()->Object().IsActiveInScene());
    EXPECT_FALSE(rig.reroll->adsIcon.Get()->Object().IsActiveInScene());
    ASSERT_TRUE(rig.rvButton->Button()->Click());
    // Checked without a step in between: a ticket pays within the click. The window's content is
    // also still switched on here; once the hide has switched it off, the icons and labels under
    // it would all read as inactive.
    EXPECT_EQ(rig.Saved().rewardTickets.Value(), 0);
    EXPECT_FALSE(rig.reroll->ticketIcon.Get()->Object().IsActiveInScene());
    EXPECT_TRUE(rig.reroll->adsIcon.Get()->Object().IsActiveInScene());
    EXPECT_TRUE(rig.adsText->Object().IsActiveInScene());
    EXPECT_FALSE(rig.ticketsText->Object().IsActiveInScene());
}

// Two offers move with one payment: the regular and the rewarded index both go from 0 to 1, for a
// single ticket. The timing has three stages: the old icons dissolve, the offers are swapped at
// the end of the pause with the window locked until then, and the new icons come back in.
TEST(PerkReroll, ARerollMovesBothOffersOnOncePerChoice) {
    PerkScreenRig rig;
    rig.Saved().rewardTickets.SetValue(2);
    // Two levels are gained so that a second choice exists on which the reroll can come back. The
    // rewarded parts go by the level reached (index 4, number 5): the first of the two choices
    // belongs to level 4 and has the reroll all the same.
    rig.LevelUp(4, 2);
    ASSERT_TRUE(rig.reroll->IsShown());
    ASSERT_TRUE(rig.reroll->button.Get()->Click());
    EXPECT_EQ(rig.Saved().rewardTickets.Value(), 1);
    EXPECT_EQ(rig.Saved().modifierIndex.Value(), 1);
    EXPECT_EQ(rig.Saved().rvModifierIndex.Value(), 1);
    EXPECT_FALSE(rig.reroll->IsShown()) << "once per choice";
    EXPECT_FALSE(rig.windowContent->Interactable()) << "while the old offers dissolve";
    rig.Step(0.4);
    // A dissolve of 1 is an icon fully gone, 0 one fully drawn. The text must stay the old one
    // until the swap, so icon and text are checked at the same moment.
    EXPECT_FLOAT_EQ(rig.regularButtons[0]->icon.Get()->Dissolve(), 1.0f);
    EXPECT_EQ(rig.regularButtons[0]->buttonText.Get()->Text(), "+3% melee") << "not yet";
    rig.Step(0.4); // past the 0.65 s pause
    EXPECT_TRUE(rig.windowContent->Interactable());
    // Entry 1 of the regular offers: 0.01 x 100 = 1, without the 1.5 that applies to rewarded
    // texts.
    EXPECT_EQ(rig.regularButtons[0]->buttonText.Get()->Text(), "+1% crit");
    EXPECT_EQ(rig.rvButton->buttonText.Get()->Text(), "+13.5 HP") << "9 x 1.5";
    rig.Step(0.5);
    EXPECT_FLOAT_EQ(rig.regularButtons[0]->icon.Get()->Dissolve(), 0.0f) << "dissolved back in";

    ASSERT_TRUE(rig.regularButtons[1]->Button()->Click());
    EXPECT_FLOAT_EQ(rig.Perk(ModifierKey::AttackDamageMelee), 1.06f);
    rig.EndAnimation();
    EXPECT_TRUE(rig.reroll->IsShown()) << "back for the next choice";
    // One step for the reroll and one for the pick: 0 to 1 to 2.
    EXPECT_EQ(rig.Saved().modifierIndex.Value(), 2);
}

// The level-up's completion is held back through the extra window. Declining releases it within
// the click; taking the perk releases it when the second animation ends. Both paths then leave the
// same journal, in which completion comes before the first hide.
TEST(PerkExtra, TheExtraWindowFollowsTheLastChoiceAndHidesTwice) {
    struct Case {
        const char* name;
        int tickets;
        bool viaIcon; // the perk's big icon instead of its rewarded button
        bool take;
    };
    for (const Case& c :
         {Case{"continue without it", 0, false, false}, Case{"taken for a ticket", 2, false, true},
          Case{"taken through its icon, for an ad", 0, true, true}}) {
        SCOPED_TRACE(c.name);
        PerkScreenRig rig;
        rig.Saved().rewardTickets.SetValue(c.tickets);
        rig.LevelUp(4, 1);
        ASSERT_TRUE(rig.regularButtons[0]->Button()->Click());
        rig.EndAnimation();
        ASSERT_TRUE(rig.ExtraOpen());
        // The text shows the rewarded factor, 0.06 x 100 x 1.5 = 9, while the perk itself grows by
        // the plain 0.06.
        EXPECT_EQ(rig.extra->rvButton.Get()->buttonText.Get()->Text(), "+9% ad bonus");
        EXPECT_EQ(rig.extra->ticketsText.Get()->Object().IsActiveInScene(), c.tickets > 0);
        EXPECT_EQ(rig.completions, 0);
        rig.journal.clear();

        if (!c.take) {
            ASSERT_TRUE(rig.extraContinue->Click());
            EXPECT_EQ(rig.completions, 1) << "at once";
        } else {
            engine::Button* pressed =
                c.viaIcon ? rig.extraIcon : rig.extra->rvButton.Get()->Button();
            ASSERT_TRUE(pressed->Click());
            // Needed for the ad, which closes on a later frame; the ticket case has paid already.
            // The upgrade animation must be waiting before EndAnimation is called.
            rig.Step(0.1);
            EXPECT_FLOAT_EQ(rig.Perk(ModifierKey::RvExtraDrop), 0.06f);
            EXPECT_EQ(rig.Saved().extraModifierIndex.Value(), 1);
            EXPECT_EQ(rig.Saved().rewardTickets.Value(), c.tickets > 0 ? c.tickets - 1 : 0);
            EXPECT_EQ(rig.completions, 0) << "waits for the hero's animation";
            rig.EndAnimation();
            EXPECT_EQ(rig.completions, 1);
        }
        EXPECT_EQ(rig.journal, (Journal{"level-up complete", "hide"}));
        rig.Step(1.6); // the fade-out, then 1 s
        // The second hide comes from the extra window's own delayed close, so a listener of the
        // hide event has to cope with two calls for one level-up.
        EXPECT_EQ(rig.journal, (Journal{"level-up complete", "hide", "hide"}));
        EXPECT_FALSE(rig.extraContent->Object().IsActiveInScene());
    }
}

// The first level-up's completion is still pending when the second arrives. Neither may be lost or
// run early: both stay held until the second level-up's windows are done, so the count goes from 0
// straight to 2.
TEST(PerkExtra, ALevelUpWhileTheExtraWindowIsOpenStillGetsItsChoice) {
    for (bool take : {false, true}) {
        SCOPED_TRACE(take ? "extra perk taken" : "continue");
        PerkScreenRig rig;
        // One ticket lets the extra perk be paid within the click, so EndAnimation can follow with
        // no step for an ad.
        rig.Saved().rewardTickets.SetValue(1);
        rig.LevelUp(4, 1);
        ASSERT_TRUE(rig.regularButtons[0]->Button()->Click());
        rig.EndAnimation();
        ASSERT_TRUE(rig.ExtraOpen());
        rig.LevelUp(5, 1); // more experience came in meanwhile
        if (take) {
            ASSERT_TRUE(rig.extra->rvButton.Get()->Button()->Click());
            rig.EndAnimation();
        } else {
            ASSERT_TRUE(rig.extraContinue->Click());
        }
        ASSERT_TRUE(rig.WindowOpen()) << "the second level-up's choice";
        EXPECT_EQ(rig.levelText->Text(), "6");
        EXPECT_EQ(rig.completions, 0);
        // The first pick moved the regular index to 1, and in that entry melee is the second
        // button. Bonuses add up on the base: 1 + 0.03 + 0.06 = 1.09.
        ASSERT_TRUE(rig.regularButtons[1]->Button()->Click());
        EXPECT_FLOAT_EQ(rig.Perk(ModifierKey::AttackDamageMelee), 1.09f) << "0.03 + 0.06";
        rig.EndAnimation();
        rig.Step(1.6); // the first extra window's fade-out and delay
        // When the extra perk was taken, its index is already 1 while the list holds one entry, so
        // this also needs the extra offers to start over from the first.
        ASSERT_TRUE(rig.ExtraOpen()) << "the second level-up's extra window";
        ASSERT_TRUE(rig.extraContinue->Click());
        EXPECT_EQ(rig.completions, 2);
        EXPECT_FALSE(rig.window->IsChoosing());
    }
}

TEST(PerkExtra, TheRefusalPopUpStandsAtThePressedButton) {
    struct Case {
        const char* name;
        bool online;
        bool viaIcon;
    };
    for (const Case& c : {Case{"no network, icon", false, true}, Case{"no ad, icon", true, true},
                          Case{"no network, rewarded button", false, false},
                          Case{"no ad, rewarded button", true, false}}) {
        SCOPED_TRACE(c.name);
        PerkScreenRig rig;
        // No tickets are set, so a press needs an ad, and none is available. The network flag then
        // decides which of the two pop-ups is raised.
        rig.ConfigureSdk({{ModifiersExtraUI::RvPlace, {false, false}}}, c.online);
        rig.LevelUp(4, 1);
        ASSERT_TRUE(rig.regularButtons[0]->Button()->Click());
        rig.EndAnimation();
        ASSERT_TRUE(rig.ExtraOpen());
        // Two clearly different places, so that a pop-up raised at the wrong button fails the
        // comparison. The parents are never moved, which lets a local position stand for the one
        // the event carries.
        const glm::vec3 icon{-3.0f, 1.0f, 0.0f};
        const glm::vec3 rewarded{2.0f, -1.0f, 0.0f};
        rig.extraIcon->GetTransform().SetLocalPosition(icon);
        rig.extra->rvButton.Get()->GetTransform().SetLocalPosition(rewarded);
        std::vector<glm::vec3> shownAt;
        engine::SceneObject& listener = engine::SceneObject::Create("Pop-up Listener");
        auto& popUp =
            c.online ? UIController::OnShowNoAdsUIPopUp : UIController::OnShowNoInternetPopUp;
        popUp.Subscribe(listener, [&](glm::vec3 at) { shownAt.push_back(at); });

        ASSERT_TRUE((c.viaIcon ? rig.extraIcon : rig.extra->rvButton.Get()->Button())->Click());
        // Stops the case here if no pop-up came, as shownAt[0] would then read past the end.
        ASSERT_EQ(shownAt.size(), 1u);
        EXPECT_EQ(shownAt[0], c.viaIcon ? icon : rewarded);
        EXPECT_TRUE(rig.ExtraOpen()) << "the window does not change";
        EXPECT_EQ(rig.completions, 0);
    }
}

TEST(PerkExtra, NoExtraWindowBelowTheRewardedLevelOrWithoutAnExtraOffer) {
    for (bool emptyExtra : {false, true}) {
        SCOPED_TRACE(emptyExtra ? "no extra offer" : "below the rewarded level");
        PerkScreenRig rig;
        if (emptyExtra) {
            // The perk service shares this asset with the rig, so emptying it before the level-up
            // is enough to take the extra offer away.
            rig.upgrades->extraUpgrades.clear();
        }
        // Index 3 is level number 4, one short of the required 5; index 4 reaches it, which leaves
        // the empty list as the sole reason in that case.
        rig.LevelUp(emptyExtra ? 4 : 3, 1);
        ASSERT_TRUE(rig.regularButtons[0]->Button()->Click());
        rig.EndAnimation();
        EXPECT_FALSE(rig.ExtraOpen());
        EXPECT_EQ(rig.completions, 1);
        // With no extra window there is one hide, straight after the completion.
        EXPECT_EQ(rig.journal, (Journal{"show", "level-up complete", "hide"}));
    }
}

} // namespace
} // namespace game_tests
