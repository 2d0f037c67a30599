// The weapon switch on the hero of the hero world: hidden while the hero's ranged weapon is of
// level 0, shown (and the ranged weapon selected at once) as soon as a usable one is equipped; a
// press swaps melee and ranged; the ammunition count follows the inventory inside its format; and
// every later weapon change selects the ranged weapon again.

#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/HeroWorld.h"

#include "engine/audio/AudioLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/screens/hud/WeaponChangeUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game_tests {
namespace {

// The resource type the pistol's ammunition is counted in. The catalogue row made in the fixture
// uses the same key, which is how the icon is found.
constexpr int Ammo = 310;

struct SwitchParts {
    engine::CanvasGroup* group = nullptr;
    engine::Button* button = nullptr;
    engine::Image* weapon = nullptr;
    engine::Image* other = nullptr;
    engine::Image* ammoBackground = nullptr;
    engine::Image* ammoIcon = nullptr;
    engine::TextLabel* count = nullptr;
    WeaponChangeUI* ui = nullptr;
};

// The switch as the main scene holds it: the component on its object, the content group under
// it with the button, the two weapon pictures and the ammunition background with its icon and
// count.
SwitchParts MakeSwitch(const std::string& format = "x{0}") {
    SwitchParts parts;
    engine::SceneObject& root = engine::SceneObject::Create("Weapon Switch");
    // The root stays inactive while the component is added and its references are filled in, and
    // is switched on at the end, so the component first becomes active with everything set.
    root.SetActive(false);
    auto child = [](engine::SceneObject& parent, const char* name) -> engine::SceneObject& {
        engine::SceneObject& made = engine::SceneObject::Create(name);
        made.GetTransform().SetParent(&parent.GetTransform(), engine::ParentMode::KeepLocal);
        return made;
    };
    engine::SceneObject& content = child(root, "Content");
    parts.group = &content.Add<engine::CanvasGroup>();
    parts.button = &child(content, "Weapon Change").Add<engine::Button>();
    parts.weapon = &child(content, "Weapon").Add<engine::Image>();
    parts.other = &child(content, "Other Weapon").Add<engine::Image>();
    engine::SceneObject& background = child(content, "Ammo");
    parts.ammoBackground = &background.Add<engine::Image>();
    parts.ammoIcon = &child(background, "Ammo Icon").Add<engine::Image>();
    parts.count = &child(background, "Ammo Count").Add<engine::TextLabel>();
    parts.ui = &root.Add<WeaponChangeUI>();
    parts.ui->content = parts.group;
    parts.ui->changeWeaponButton = parts.button;
    parts.ui->weaponImage = parts.weapon;
    parts.ui->otherWeaponImage = parts.other;
    parts.ui->bulletImageBG = parts.ammoBackground;
    parts.ui->bulletImage = parts.ammoIcon;
    parts.ui->bulletCountText = parts.count;
    parts.ui->bulletCountTextFormat = format;
    root.SetActive(true);
    return parts;
}

class WeaponSwitch : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60.0;

    WeaponSwitch() {
        RunOnce::ForgetAll();
        w.Start();
        audio.Add(AudioKey::Interactions_Weapon_Change, 0.2f, false, 1.0f);
        audio.Start();
        ResourcesHelpData::ResourceDataRow row;
        row.key = Ammo;
        row.value.resourceSprite = ammoSprite;
        catalogue->data.push_back(row);
        Singleton::AddSingleton(*catalogue);
        knife = w.demo->LoadAssetOf<MelleeWeaponStats>("data/weapons/Knife.asset.json");
        pipe = w.demo->LoadAssetOf<MelleeWeaponStats>("data/weapons/Pipe.asset.json");
        pistol = w.demo->LoadAssetOf<RangeWeaponStats>("data/weapons/Pistol.asset.json");
        // A copy is changed, not the loaded pistol, which the tests later equip as the usable
        // weapon. The copy's own identifier keeps it apart from 'pistol_1' in the log texts.
        locked = std::make_shared<RangeWeaponStats>(*pistol);
        locked->weaponLevel = 0.0f;
        locked->weaponUniqueIdentificator = "pistol_0";
        // The hero's default is replaced before a test steps its first frame, so each test begins
        // with a level-0 ranged weapon and the knife in hand.
        Weapons().defaulPlayerRangeWeapon = locked;
    }
    // Every test of this fixture also checks that no error was logged. The body runs before the
    // members are destroyed, so the log is still there to be read.
    ~WeaponSwitch() override { EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u); }

    // The switch made now; it starts at the next step, as the hero does when both are new.
    void Start(const std::string& format = "x{0}") {
        parts = MakeSwitch(format);
        // After these steps the switch has started; the audio log is then emptied, so that
        // SwitchSounds counts from zero whatever was played during the setup.
        Step(2);
        engine::AudioLog::Clear();
    }
    void Step(int frames = 1) { w.world.StepFrames(frames, Frame); }
    void StepSeconds(double seconds) { w.world.StepSeconds(seconds, Frame); }
    CharactersWeaponController& Weapons() { return *w.rig->body.weapons; }
    InventoryDataHolder& Inventory() { return *w.rig->inventory; }
    const WeaponStatsBase* Selected() { return Weapons().CurSelectedWeaponStats(); }
    bool TakesTouches() const {
        return parts.group->Interactable() && parts.group->BlocksTouches();
    }
    static int SwitchSounds() {
        return static_cast<int>(engine::AudioLog::Count("Interactions_Weapon_Change"));
    }

    // Declared first, the capture is already running while the hero world and the audio are built,
    // and it is destroyed after them.
    engine::LogCapture log;
    HeroWorld w;
    audio_tests::AudioTestRig audio;
    std::shared_ptr<ResourcesHelpData> catalogue = std::make_shared<ResourcesHelpData>();
    std::shared_ptr<engine::Texture> ammoSprite = std::make_shared<engine::Texture>();
    engine::AssetRef<MelleeWeaponStats> knife;
    engine::AssetRef<MelleeWeaponStats> pipe;
    engine::AssetRef<RangeWeaponStats> pistol;
    std::shared_ptr<RangeWeaponStats> locked;
    SwitchParts parts;
};

TEST_F(WeaponSwitch, HiddenWhileTheRangedWeaponIsOfLevelZero) {
    Start();
    StepSeconds(0.2);
    EXPECT_EQ(Selected(), knife.get());
    EXPECT_FALSE(parts.ui->IsShown());
    EXPECT_EQ(parts.group->Alpha(), 0.0f);
    EXPECT_FALSE(TakesTouches());
    EXPECT_FALSE(parts.button->Click()) << "a tap on the hidden switch is refused";
    EXPECT_EQ(Selected(), knife.get());

    // Equipping the pipe doesn't put it in hand by itself, so the selection still gives the knife.
    // With a usable ranged weapon the same call would make the switch select that one.
    Weapons().ChangeMeleeWeaponStats(pipe);
    Step();
    EXPECT_EQ(Selected(), knife.get()) << "a level-0 ranged weapon is never selected";
    EXPECT_FALSE(parts.ui->IsShown());
    EXPECT_EQ(SwitchSounds(), 0);
}

TEST_F(WeaponSwitch, AUsableRangedWeaponIsSelectedAtOnceAndTheSwitchFadesIn) {
    Start();
    // The ammunition comes before the weapon, so the first text has to be read from the inventory
    // at the moment of selection; no later add event could supply the 7.
    Inventory().AddResource(Ammo, 7);
    Weapons().ChangeRangeWeaponStats(pistol);
    EXPECT_EQ(Selected(), pistol.get()) << "in the same call";
    EXPECT_TRUE(parts.ui->IsShown());
    EXPECT_FALSE(TakesTouches()) << "not while it fades in";
    EXPECT_EQ(parts.weapon->Sprite().get(), pistol->WeaponSprite().get());
    EXPECT_EQ(parts.other->Sprite().get(), knife->WeaponSprite().get());
    EXPECT_TRUE(parts.ammoBackground->Object().IsActiveSelf());
    EXPECT_EQ(parts.ammoIcon->Sprite().get(), ammoSprite.get());
    EXPECT_EQ(parts.count->Text(), "x7");
    // Two waits straddle the end of the fade: at 0.5 s the touches are still refused, and at 0.5 +
    // 0.55 = 1.05 s, some three frames past the 1 s, they are taken.
    StepSeconds(0.5);
    EXPECT_FALSE(TakesTouches());
    StepSeconds(0.55);
    EXPECT_EQ(parts.group->Alpha(), 1.0f);
    EXPECT_TRUE(TakesTouches()) << "once the 1 s fade has ended";
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "shown, 'pistol_1' selected"), 1u);
}

TEST_F(WeaponSwitch, APressSwapsMeleeAndRangedAndPlaysItsSound) {
    Start();
    Weapons().ChangeRangeWeaponStats(pistol);
    // Waits out the 1 s fade in, since the switch takes touches only after it. The presses below
    // are asserted, because what follows means nothing if one is refused.
    StepSeconds(1.1);

    ASSERT_TRUE(parts.button->Click());
    EXPECT_EQ(Selected(), knife.get());
    EXPECT_EQ(parts.weapon->Sprite().get(), knife->WeaponSprite().get());
    EXPECT_EQ(parts.other->Sprite().get(), pistol->WeaponSprite().get());
    EXPECT_FALSE(parts.ammoBackground->Object().IsActiveSelf());
    EXPECT_EQ(parts.count->Text(), "") << "no count while the knife is in hand";
    EXPECT_EQ(SwitchSounds(), 1);

    ASSERT_TRUE(parts.button->Click());
    EXPECT_EQ(Selected(), pistol.get());
    EXPECT_TRUE(parts.ammoBackground->Object().IsActiveSelf());
    // No ammunition was given in this test, so the count reads "x0": a zero is written out, unlike
    // the empty text shown for the knife.
    EXPECT_EQ(parts.count->Text(), "x0");
    EXPECT_EQ(SwitchSounds(), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "the hero takes 'knife_1'"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "the hero takes 'pistol_1'"), 1u);
}

TEST_F(WeaponSwitch, TheCountFollowsTheInventoryInsideItsFormat) {
    struct Case {
        std::string format;
        std::string none, seven, four;
    };
    // An empty format gives an empty text whatever the count. A format without "{0}", here "{1}",
    // falls back to the bare number and drops the rest.
    for (const Case& c :
         {Case{"x{0}", "x0", "x7", "x4"}, Case{"{0} left", "0 left", "7 left", "4 left"},
          Case{"", "", "", ""}, Case{"{1}", "0", "7", "4"}}) {
        SCOPED_TRACE("format '" + c.format + "'");
        // The first round has no switch yet. Later ones destroy the former switch and step a
        // frame, so that just one is listening to the hero when the next is made. The pointers in
        // parts are stale until Start fills them again.
        if (parts.ui != nullptr) {
            engine::Destroy(parts.ui->Object());
            Step();
        }
        // The inventory lives through all rounds and a round ends with 7 - 3 = 4 left, so it is
        // emptied for the first expectation to be 0.
        Inventory().RemoveResource(Ammo, Inventory().GetResource(Ammo));
        Start(c.format);
        Weapons().ChangeRangeWeaponStats(pistol);
        EXPECT_EQ(parts.count->Text(), c.none) << "no ammunition of its type: 0";
        Inventory().AddResource(Ammo, 7);
        EXPECT_EQ(parts.count->Text(), c.seven);
        Inventory().RemoveResource(Ammo, 3);
        EXPECT_EQ(parts.count->Text(), c.four);
        Inventory().AddResource(1, 5);
        EXPECT_EQ(parts.count->Text(), c.four) << "other resources leave the count alone";
    }
}

TEST_F(WeaponSwitch, EveryLaterWeaponChangeSelectsTheRangedWeaponAgain) {
    Start();
    Weapons().ChangeRangeWeaponStats(pistol);
    StepSeconds(1.1);
    // The knife has to be in hand before the pipe is equipped; otherwise the pistol would be
    // selected already and the check after the change would prove nothing.
    ASSERT_TRUE(parts.button->Click());
    ASSERT_EQ(Selected(), knife.get());
    Weapons().ChangeMeleeWeaponStats(pipe);
    EXPECT_EQ(Selected(), pistol.get()) << "the pipe bought, the pistol is back in hand";
    ASSERT_TRUE(parts.button->Click());
    EXPECT_EQ(Selected(), pipe.get()) << "and a press takes the new melee weapon";
}

TEST_F(WeaponSwitch, AHeroThatHoldsAUsablePistolWhenTheSwitchStartsHasItSelected) {
    // The hero starts here without a switch, and the pistol is equipped with nobody listening. The
    // knife is then taken on purpose, so that the pistol found in hand at the end can only come
    // from the switch's own start.
    Step(2);
    Weapons().ChangeRangeWeaponStats(pistol);
    Weapons().TakeMelleeWeapon();
    ASSERT_EQ(Selected(), knife.get());
    Start();
    EXPECT_EQ(Selected(), pistol.get());
    EXPECT_TRUE(parts.ui->IsShown());
}

TEST_F(WeaponSwitch, ADestroyedSwitchLeavesTheHerosEventsAlone) {
    Start();
    // The counts are taken while the switch is listening and compared as a difference of one,
    // since other parts of the hero world may have handlers on the same events.
    const std::size_t statsHandlers = Weapons().OnWeaponStatsChange.HandlerCount();
    const std::size_t addHandlers = Inventory().OnResourceAdd.HandlerCount();
    engine::Destroy(parts.ui->Object());
    Step();
    EXPECT_EQ(Weapons().OnWeaponStatsChange.HandlerCount(), statsHandlers - 1);
    EXPECT_EQ(Inventory().OnResourceAdd.HandlerCount(), addHandlers - 1);
    // Both events are raised again after the destruction: a handler left behind would run on a
    // dead switch or select the pistol.
    Weapons().ChangeRangeWeaponStats(pistol);
    Inventory().AddResource(Ammo, 2);
    EXPECT_EQ(Selected(), knife.get()) << "nobody selects the pistol any more";
}

// Stands outside the fixture, whose constructor would put a hero with weapons into the world.
TEST(WeaponSwitchAlone, WithoutAHeroItStaysHiddenAndAPressDoesNothing) {
    GameTestWorld world;
    engine::LogCapture log;
    SwitchParts parts = MakeSwitch();
    // Ten frames pass and the warning is still expected once, so the search for a hero must not
    // report again in each frame.
    world.StepFrames(10);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no hero with weapons; it stays hidden"), 1u);
    EXPECT_FALSE(parts.ui->IsShown());
    EXPECT_EQ(parts.group->Alpha(), 0.0f);
    // The handler is called directly, because a click on the hidden button would be refused before
    // reaching it.
    parts.ui->OnChangeWeaponButtonClick();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace game_tests
