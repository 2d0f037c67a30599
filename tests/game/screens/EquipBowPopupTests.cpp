// The bow hint on the hero of the hero world: shown with the ranged weapon's picture only while
// another weapon is in hand, one hint per play and cool-down (3.1 s, then 1 to 3 s), the
// content's scale through the play, Done removing the hint; and the weapon bar's pictures.

#include "tests/support/game/HeroWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/progression/weapons/AllWeaponData.h"
#include "game/screens/hud/EquipBowPopup.h"
#include "game/screens/hud/WeaponBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_tests {
namespace {

// Plays the hint and the weapon bar against a started hero world, whose weapon controller decides
// what is in hand. The fixture loads a knife and a pistol, builds the hint's small hierarchy and
// gives the hero the pistol, so a test only has to choose the hand weapon and call
// ShowNoBowParticle. Results are read from the shown count, the picture's sprite, the content's
// scale and the log. Time moves in steps of 1/60 s through Step and StepSeconds.
class BowHint : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60.0;

    BowHint() {
        // Cleared before the world starts, so that what was done or logged once in an earlier test
        // is not held back here.
        RunOnce::ForgetAll();
        w.Start();
        knife = w.demo->LoadAssetOf<MelleeWeaponStats>("data/weapons/Knife.asset.json");
        pistol = w.demo->LoadAssetOf<RangeWeaponStats>("data/weapons/Pistol.asset.json");
        engine::SceneObject& root = engine::SceneObject::Create("Bow Hint");
        root.SetActive(false);
        engine::SceneObject& contentObject = engine::SceneObject::Create("Content");
        contentObject.GetTransform().SetParent(&root.GetTransform(), engine::ParentMode::KeepLocal);
        picture = &contentObject.Add<engine::Image>();
        hint = &root.Add<EquipBowPopup>();
        hint->content = &contentObject.GetTransform();
        hint->bowSprite = picture;
        root.SetActive(true);
        Step(2);
        Weapons().ChangeRangeWeaponStats(pistol);
    }
    // Runs before the members are destroyed, so log is still there; errors during the world's own
    // teardown are not counted.
    ~BowHint() override { EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u); }

    void Step(int frames = 1) { w.world.StepFrames(frames, Frame); }
    void StepSeconds(double seconds) { w.world.StepSeconds(seconds, Frame); }
    CharactersWeaponController& Weapons() { return *w.rig->body.weapons; }
    float Scale() const { return hint->content.Get()->LocalScale().x; }

    // Declared before w, so it is already capturing while the hero world is built.
    engine::LogCapture log;
    HeroWorld w;
    engine::AssetRef<MelleeWeaponStats> knife;
    engine::AssetRef<RangeWeaponStats> pistol;
    EquipBowPopup* hint = nullptr;
    engine::Image* picture = nullptr;
};

TEST_F(BowHint, ShowsTheRangedWeaponOnlyWhileAnotherWeaponIsInHand) {
    EXPECT_EQ(Scale(), 0.0f) << "the content starts at scale zero";
    Weapons().TakeRangeWeapon();
    hint->ShowNoBowParticle();
    EXPECT_EQ(hint->ShownCount(), 0) << "the pistol is in hand: no hint";
    EXPECT_TRUE(hint->IsHideNoArrows());

    Weapons().TakeMelleeWeapon();
    hint->ShowNoBowParticle();
    EXPECT_EQ(hint->ShownCount(), 1);
    EXPECT_EQ(picture->Sprite().get(), pistol->WeaponSprite().get());
    EXPECT_FALSE(hint->IsHideNoArrows());
    // The steps add up to 0.35, 0.8, 2.6 and 3.2 s after the call; the play is 0.7 in, 2 held and
    // 0.4 out, so it holds until 2.7 and ends at 3.1.
    StepSeconds(0.35);
    EXPECT_GT(Scale(), 0.0f);
    StepSeconds(0.45);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f) << "in over 0.7 s";
    StepSeconds(1.8);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f) << "held 2 s";
    StepSeconds(0.6);
    EXPECT_NEAR(Scale(), 0.0f, 1e-4f) << "out over 0.4 s";
    // One line for the one hint: the call refused with the pistol in hand logged none.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "shows 'pistol_1'"), 1u);
}

TEST_F(BowHint, CallsDuringThePlayOrTheCoolDownShowNothing) {
    Weapons().TakeMelleeWeapon();
    struct Case {
        double after; // seconds after the first hint
        int shown;    // hints shown after the call
    };
    // Playing until 3.1 s, then a cool-down of 1 to 3 s: free again by 6.1 s at the latest.
    const std::vector<Case> table = {{0.0, 1}, {1.0, 1}, {3.2, 1}, {6.3, 2}};
    // This is the first hint counted; the row at 0.0 is already a second call, made while it
    // plays. The row at 3.2 falls after the play but before the shortest cool-down ends at 4.1.
    hint->ShowNoBowParticle();
    double elapsed = 0.0;
    for (const Case& c : table) {
        SCOPED_TRACE(c.after);
        // Rows hold times since the first hint, so only the difference is stepped: 6.3 - 3.2 = 3.1
        // s for the last.
        StepSeconds(c.after - elapsed);
        elapsed = c.after;
        hint->ShowNoBowParticle();
        EXPECT_EQ(hint->ShownCount(), c.shown);
    }
}

TEST_F(BowHint, DoneRemovesTheHint) {
    // The Ref turns null with the component, while hint itself must not be used after the step.
    engine::Ref<EquipBowPopup> ref(*hint);
    hint->Done();
    Step();
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(BowHint, TheWeaponBarShowsTheWeaponOfAKeyOrLevel) {
    auto catalogue = w.demo->LoadAssetOf<AllWeaponData>("data/AllWeaponData.asset.json");
    ASSERT_NE(catalogue, nullptr);
    // A catalogue may already be registered; the expected sprites are then taken from that one,
    // not from the asset loaded here.
    if (Singleton::TryGetSingleton<AllWeaponData>() == nullptr) {
        Singleton::AddSingleton(*std::const_pointer_cast<AllWeaponData>(catalogue));
    }
    const AllWeaponData& weapons = *Singleton::TryGetSingleton<AllWeaponData>();
    engine::SceneObject& object = engine::SceneObject::Create("Bar");
    engine::Image& icon = object.Add<engine::Image>();
    WeaponBar& bar = object.Add<WeaponBar>();
    bar.weaponIcon = &icon;
    const WeaponStatsBase* levelOne = weapons.GetWeaponByLevel(1, true);
    ASSERT_NE(levelOne, nullptr);
    bar.InitByLevel(1, true);
    EXPECT_EQ(icon.Sprite().get(), levelOne->WeaponSprite().get());
    const WeaponStatsBase* byKey = weapons.GetWeaponByKey(knife->WeaponKey());
    ASSERT_NE(byKey, nullptr);
    bar.Init(knife->WeaponKey());
    EXPECT_EQ(icon.Sprite().get(), byKey->WeaponSprite().get());
    // An unknown key leaves the picture, said once.
    bar.Init(987654);
    bar.Init(987654);
    EXPECT_EQ(icon.Sprite().get(), byKey->WeaponSprite().get());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no weapon of key 987654"), 1u);
    bar.Hide();
    EXPECT_FALSE(object.IsActiveSelf());
    bar.Show();
    EXPECT_TRUE(object.IsActiveSelf());
}

} // namespace
} // namespace game_tests
