/*
 * Builds the perk service and its windows once per rig, then lets a test play the part of the
 * level bar, the player's finger and the hero's animation. The usual path is ConfigureSdk and
 * Saved for the starting state, LevelUp to open the window, a click on one of the exposed buttons,
 * Step for ads and fades, and EndAnimation to let the service carry on to the next choice or the
 * completion. What happens is gathered in three places shared by the listeners: the journal for
 * the order of events, completions for finished level-ups, and animations for continuations still
 * waiting. Settings on the two assets may be changed after construction, as long as it is done
 * before the level-up that depends on them.
 */
#pragma once
// The perk windows as the main scene holds them, built in code over the ads world (the global
// save data with its tickets and offer indices in the real store, the analytics reporter, the ads
// gateway): the perk service with its two assets, the perk window with three regular buttons and
// one rewarded button, its reroll, the extra perk window and the re-choice window with its row
// template. The offers are the editor lists set here (no remote text).
//
// The hero's upgrade animation is a stand-in that keeps each continuation it is handed until the
// test ends the animation (EndAnimation); without it (NoAnimation) the perk service runs the
// continuation at once.

#include "tests/support/game/AdsTestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/hubs/UIController.h"
#include "game/progression/perks/ModifierButtons.h"
#include "game/progression/perks/Modifiers.h"
#include "game/progression/perks/ModifiersExtraUI.h"
#include "game/progression/perks/ModifiersUI.h"
#include "game/progression/perks/ModifiersVerticalUI.h"
#include "game/progression/perks/PlayerLevelSource.h"
#include "sdk/SdkSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game_tests {

// The hero's level as the re-choice window reads it.
class TestLevelSource final : public engine::Component,
                              public ISingletonObject,
                              public PlayerLevelSource {
public:
    // Written directly by a test and read anew on each PlayerLevel call, so a change needs no
    // notification.
    int level = 0;
    void OnSingletonCreate() override {}
    int PlayerLevel() const override { return level; }
};
RECORD_NO_FIELDS(TestLevelSource);

// Keeps plain pointers to components that belong to their scene objects; the rig never deletes
// them. Its event handlers capture this, so a rig has to stay where it was built: a copy or a move
// would leave them writing into the old one.
class PerkScreenRig {
public:
    // The order inside matters: assets are filled before the service is registered, listeners
    // subscribe before any window can raise an event, and the frame at the end runs with
    // everything in place. Passing an empty list of regular offers is allowed and gives a level-up
    // without a choice.
    explicit PerkScreenRig(std::vector<ModifierUpgradeData> regular = RegularOffers(),
                           bool withAnimation = true) {
        // {0} is where the shown amount goes: 0.03 melee becomes "+3% melee". A perk used in an
        // offer needs its row here for its text and icons.
        const std::pair<ModifierKey, const char*> texts[] = {
            {ModifierKey::Speed, "+{0}% speed"},
            {ModifierKey::MaxHp, "+{0} HP"},
            {ModifierKey::AttackDamageMelee, "+{0}% melee"},
            {ModifierKey::CriticalChance, "+{0}% crit"},
            {ModifierKey::CriticalDamage, "+{0}% crit damage"},
            {ModifierKey::RvExtraDrop, "+{0}% ad bonus"}};
        for (const auto& [key, text] : texts) {
            ModifierData row;
            row.key = key;
            // The texts bring their own plus, and the tests expect a single one, as in "+3 HP".
            row.prefix = "+";
            row.defaultText = text;
            help->data.push_back(row);
        }
        // Sprite names are derived from the key, so icon and underlay differ from each other and
        // from those of other perks.
        for (ModifierData& row : help->data) {
            row.iconSprite = "icon/" + EnumName(row.key);
            row.underlaySprite = "under/" + EnumName(row.key);
        }
        upgrades->upgrades = std::move(regular);
        // Two entries, so that a reroll has a second one to move to. Rewarded texts show 1.5 times
        // the amount: 0.02 reads as "+3% crit" and 9 as "+13.5 HP".
        upgrades->rvUpgrades = {{0, {{ModifierKey::CriticalChance, 0.02f}}},
                                {1, {{ModifierKey::MaxHp, 9.0f}}}};
        upgrades->extraUpgrades = {{0, {{ModifierKey::RvExtraDrop, 0.06f}}}};
        // Compared with the level number, which is one more than the index given to LevelUp: index
        // 4 has the rewarded offers, index 3 does not. Tests that want none raise it to 10 after
        // construction.
        upgrades->requireLevelForRv = 5;
        perks = &engine::SceneObject::Create("Modifiers").Add<Modifiers>();
        // Both assets must be in place before AddSingleton, because registering the service makes
        // it read its offers.
        perks->help = help;
        perks->upgrades = upgrades;
        Singleton::AddSingleton(*perks);
        if (withAnimation) {
            engine::SceneObject& hero = engine::SceneObject::Create("Hero Animation");
            perks->OnModifierUpgraded.Subscribe(
                hero, [this](ModifierKey, float, const Modifiers::UpgradeCallback& next) {
                    // Stores a copy: the reference is only good during the event, while the
                    // continuation is run much later from EndAnimation.
                    animations.push_back(next);
                });
        }
        engine::SceneObject& hub = engine::SceneObject::Create("Hub Listener");
        UIController::OnModifiersUIShow.Subscribe(hub, [this] { journal.push_back("show"); });
        UIController::OnModifiersUIHide.Subscribe(hub, [this] { journal.push_back("hide"); });
        UIController::OnShowNoAdsUIPopUp.Subscribe(
            hub, [this](glm::vec3) { journal.push_back("no ads"); });
        UIController::OnShowNoInternetPopUp.Subscribe(
            hub, [this](glm::vec3) { journal.push_back("no internet"); });
        // Must come before BuildExtraWindow, which links the extra window into the main one
        // through the window pointer.
        BuildWindow();
        BuildExtraWindow();
        BuildReChoiceWindow();
        levelSource = &engine::SceneObject::Create("Level").Add<TestLevelSource>();
        // The interface is named explicitly so that the source is registered as PlayerLevelSource;
        // left to deduction, it would go in under the test's own type.
        Singleton::AddSingleton<PlayerLevelSource>(*levelSource);
        ads.world.StepFrames(1);
    }

    // Two entries of three offers; speed is written as a full step (halved when taken).
    static std::vector<ModifierUpgradeData> RegularOffers() {
        // Entries are used in turn and start over after the last: index 0 takes the first, 1 the
        // second, 2 the first again. Within an entry the order is that of regularButtons. Speed
        // reads "+4% speed" but adds 0.02. The function is static because the constructor uses it
        // as a default argument, where no object exists yet.
        return {{0,
                 {{ModifierKey::AttackDamageMelee, 0.03f},
                  {ModifierKey::MaxHp, 3.0f},
                  {ModifierKey::Speed, 0.04f}}},
                {1,
                 {{ModifierKey::CriticalChance, 0.01f},
                  {ModifierKey::AttackDamageMelee, 0.06f},
                  {ModifierKey::MaxHp, 6.0f}}}};
    }

    // The SDK's ads per place, and whether the network can be reached.
    void ConfigureSdk(std::map<std::string, sdk::AdOutcome> outcomes, bool online = true) {
        // Starts from default settings on each call, so outcomes given in an earlier call are not
        // kept; pass all the places a test needs at once.
        sdk::SdkSettings settings;
        settings.ads = std::move(outcomes);
        settings.network = online ? ZellKitNetwork::Local : ZellKitNetwork::None;
        sdk::Configure(settings);
    }

    // The level-up show ended: (new level index, levels gained), the completion counted.
    void LevelUp(int levelIndex, int gained) {
        // levelIndex counts from 0 and is the last level reached. With (4, 3) the window offers
        // three choices, labelled 3, 4 and 5. The completion runs after the last of them, or
        // straight away when there is no offer, and it may run together with that of another
        // level-up that came in meanwhile.
        UIController::InvokeOnLevelUpAnimationEnd(levelIndex, gained, [this] {
            journal.push_back("level-up complete");
            ++completions;
        });
    }

    // The oldest waiting upgrade animation ends.
    void EndAnimation() {
        // A fatal assertion leaves only this function: the failure is recorded, but the calling
        // test goes on with its next line.
        ASSERT_FALSE(animations.empty()) << "no upgrade animation is playing";
        // Copied out and removed before it runs, because the continuation opens the next window or
        // completes the level-up, and anything it sets off may add to the list. Erasing
        // afterwards, or running it through a reference into the vector, would break if the vector
        // had grown.
        Modifiers::UpgradeCallback next = animations.front();
        animations.erase(animations.begin());
        next();
    }

    // Time passes in frames of 0.05 s, so 0.1 is two frames: enough for an ad that closes on the
    // next one.
    void Step(double seconds) { ads.world.StepSeconds(seconds, 0.05); }

    // Both conditions are needed: during a fade-out or a reroll the content is still active but
    // takes no input, and that counts as not open.
    bool WindowOpen() const {
        return windowContent->Object().IsActiveInScene() && windowContent->Interactable();
    }
    bool ExtraOpen() const {
        return extraContent->Object().IsActiveInScene() && extraContent->Interactable();
    }
    // The total including the base, which differs by perk: melee damage and speed start at 1,
    // critical chance and the ad bonus at 0.
    float Perk(ModifierKey key) { return perks->GetModifierByKey(key).Value(); }
    // The live data the windows themselves use, not a copy. Set tickets before LevelUp if the
    // window is to open with them.
    GlobalSaveData::GlobalData& Saved() { return *ads.save->data; }

    AdsTestWorld ads; // first: the engine, store and services outlive the windows
    // Shared with the service, which is how a change made here by a test reaches it.
    std::shared_ptr<ModifiersHelpData> help = std::make_shared<ModifiersHelpData>();
    std::shared_ptr<ModifiersUpgradesData> upgrades = std::make_shared<ModifiersUpgradesData>();
    Modifiers* perks = nullptr;
    ModifiersUI* window = nullptr;
    engine::CanvasGroup* windowContent = nullptr;
    engine::TextLabel* levelText = nullptr;
    engine::TextLabel* adsText = nullptr;
    engine::TextLabel* ticketsText = nullptr;
    ModifiersRerollButton* reroll = nullptr;
    // The three regular buttons in offer order; the rewarded one is kept apart in rvButton.
    std::vector<ModifierButton*> regularButtons;
    ModifierButton* rvButton = nullptr;
    ModifiersExtraUI* extra = nullptr;
    engine::CanvasGroup* extraContent = nullptr;
    engine::Button* extraIcon = nullptr;
    engine::Button* extraContinue = nullptr;
    ModifiersVerticalUI* reChoice = nullptr;
    engine::ScrollView* reChoiceScroll = nullptr;
    TestLevelSource* levelSource = nullptr;
    // Oldest first. Its size is the number of upgrades whose animation has not ended, so one taken
    // perk shows up here as one element.
    std::vector<Modifiers::UpgradeCallback> animations;
    // Grows from construction on; a test that compares only a later part clears it first.
    std::vector<std::string> journal;
    int completions = 0;

private:
    // Placed under the parent's transform, so switching the parent off makes the child inactive in
    // the scene too. The label and button checks of the tests rest on that.
    static engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
        return engine::SceneObject::Create(name, &parent.GetTransform());
    }
    static engine::TextLabel& Label(engine::SceneObject& parent, const std::string& name) {
        return Child(parent, name).Add<engine::TextLabel>();
    }

    ModifierButton& MakePerkButton(engine::SceneObject& parent, const std::string& name,
                                   bool rewarded) {
        engine::SceneObject& object = Child(parent, name);
        auto& button = object.Add<ModifierButton>();
        button.button = &object.Add<engine::Button>();
        button.canvasGroup = &object.Add<engine::CanvasGroup>();
        button.canvasGroup.Get()->SetEnabled(false);
        button.buttonText = &Label(object, "Text");
        button.icon = &Child(object, "Icon").Add<engine::Image>();
        button.underlay = &Child(object, "Underlay").Add<engine::Image>();
        // Only the two images dissolve. The text is not among them, which is why a reroll leaves
        // the old words standing until the offers are swapped.
        button.dissolveItems = {button.icon, button.underlay};
        button.isRvButton = rewarded;
        return button;
    }

    // The window component sits on the root and what is seen sits on a child, so the content can
    // be switched off between choices while the window itself stays active to hear the next
    // level-up.
    void BuildWindow() {
        engine::SceneObject& root = engine::SceneObject::Create("ModifiersUI");
        engine::SceneObject& content = Child(root, "Content");
        windowContent = &content.Add<engine::CanvasGroup>();
        levelText = &Label(content, "Level");
        adsText = &Label(content, "Ads");
        ticketsText = &Label(content, "Tickets");
        engine::SceneObject& rerollObject = Child(content, "Perk Reroll");
        reroll = &rerollObject.Add<ModifiersRerollButton>();
        reroll->button = &rerollObject.Add<engine::Button>();
        reroll->adsIcon = &Child(rerollObject, "Ad Icon").Add<engine::Image>();
        reroll->ticketIcon = &Child(rerollObject, "Ticket Icon").Add<engine::Image>();
        for (int i = 1; i <= 3; ++i) {
            regularButtons.push_back(
                &MakePerkButton(content, "Perk Choice " + std::to_string(i), false));
        }
        rvButton = &MakePerkButton(content, "Perk Rewarded", true);
        window = &root.Add<ModifiersUI>();
        window->content = windowContent;
        window->levelText = levelText;
        window->adsText = adsText;
        window->ticketsText = ticketsText;
        window->rerollButton = reroll;
        for (ModifierButton* button : regularButtons) {
            window->buttons.emplace_back(button);
        }
        // Added after the regular buttons, so the first three places in the list match the three
        // offers of an entry.
        window->buttons.emplace_back(rvButton);
        // Starts switched off; WindowOpen is false until a level-up brings an offer.
        content.SetActive(false);
    }

    void BuildExtraWindow() {
        engine::SceneObject& root = engine::SceneObject::Create("ModifiersExtraUI");
        engine::SceneObject& content = Child(root, "Content");
        extraContent = &content.Add<engine::CanvasGroup>();
        extra = &root.Add<ModifiersExtraUI>();
        extra->content = extraContent;
        extra->adsText = &Label(content, "Ads");
        extra->ticketsText = &Label(content, "Tickets");
        // A second way to the same perk: the icon and the rewarded button below both ask for the
        // payment, and a refusal appears at whichever was pressed.
        extraIcon = &Child(content, "Extra Perk Icon").Add<engine::Button>();
        extra->modifierButton = extraIcon;
        extra->rvButton = &MakePerkButton(content, "Extra Perk", true);
        extraContinue = &Child(content, "Extra Perk Continue").Add<engine::Button>();
        extra->continueButton = extraContinue;
        // The one link between the two windows: through it the main window can hand over after its
        // last choice.
        window->extraUI = extra;
        content.SetActive(false);
    }

    void BuildReChoiceWindow() {
        engine::SceneObject& root = engine::SceneObject::Create("ModifiersVerticalUI");
        reChoice = &root.Add<ModifiersVerticalUI>();
        reChoice->canvasGroup = &root.Add<engine::CanvasGroup>();
        // Hidden by its alpha and closed to input, with the object left active, unlike the other
        // two windows, whose content is switched off.
        reChoice->canvasGroup.Get()->SetAlpha(0.0f);
        reChoice->canvasGroup.Get()->SetInteractable(false);
        engine::SceneObject& scroll = Child(root, "Scroll");
        reChoiceScroll = &scroll.Add<engine::ScrollView>();
        reChoice->scrollRect = reChoiceScroll;
        engine::SceneObject& rows = Child(scroll, "Rows");
        reChoice->content = &rows.GetTransform();
        engine::SceneObject& row = Child(rows, "Row");
        auto& selector = row.Add<ModifiersVerticalSelector>();
        engine::SceneObject& left = Child(row, "Left");
        selector.leftModifier = &left.Add<engine::Button>();
        left.Add<engine::Image>();
        engine::SceneObject& right = Child(row, "Right");
        selector.rightModifier = &right.Add<engine::Button>();
        right.Add<engine::Image>();
        selector.leftText = &Label(row, "Left Text");
        selector.rightText = &Label(row, "Right Text");
        // The row serves as a pattern for others, so it is itself switched off and does not appear
        // in the list.
        row.SetActive(false);
        reChoice->selectorTemplate = &selector;
        reChoice->exchangeButton = &Child(root, "Perk Exchange").Add<engine::Button>();
        reChoice->cancelButton = &Child(root, "Perk Cancel").Add<engine::Button>();
    }
};

} // namespace game_tests
