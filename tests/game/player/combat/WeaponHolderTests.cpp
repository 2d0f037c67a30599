// The weapon holder: the never-lower equipping rule, the areas sized to the weapons' reach, the
// selections (which keep the weapon they name alive), the models in hand and their clips, the
// show-off announcement with its sound, and the weapon record saved with its flush and read back
// on a restart through the real store.

#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/CharacterRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/audio/AudioLog.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/foundation/startup/Singleton.h"
#include "game/progression/weapons/AllWeaponData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// These tests put a character rig built on the demo content through equipping, selecting, showing
// models, announcing and saving weapons, then read the holder's state back. The fixture loads the
// knife, pipe and pistol and leaves its rig uninitialised, so a test can act before the defaults
// are in place. Most checks rest on how levels compare: the knife and pistol are level 1, the pipe
// level 2, and variants fill in the rest. Removed objects are checked after a stepped frame,
// because destruction takes effect only then.
class WeaponHolderTest : public ::testing::Test {
protected:
    // The order matters: types are registered before any asset is loaded, and the catalogue is in
    // the Singleton before the rig is built and initialised.
    WeaponHolderTest() {
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
        RegisterGameTypes();
        content = std::make_unique<engine::ContentFolder>(DemoContentPath());
        catalogue = content->LoadAssetOf<AllWeaponData>("data/AllWeaponData.asset.json");
        Singleton::AddSingleton(*catalogue);
        knife = content->LoadAssetOf<MelleeWeaponStats>("data/weapons/Knife.asset.json");
        pipe = content->LoadAssetOf<MelleeWeaponStats>("data/weapons/Pipe.asset.json");
        pistol = content->LoadAssetOf<RangeWeaponStats>("data/weapons/Pistol.asset.json");
        rig = std::make_unique<CharacterRig>(*content);
    }
    // The holder writes a weapon's reach into x and z and leaves y at 1, so the knife's 1.5 reads
    // as (1.5, 1, 1.5) and a closed area as (0, 1, 0).
    static glm::vec3 Scale(const InteractableAreaHelper* area) {
        return area->GetTransform().LocalScale();
    }
    // A copy of `weapon` at another level, reach and identificator.
    template <class Stats>
    static std::shared_ptr<Stats> Variant(const Stats& weapon, const char* id, float level,
                                          float range) {
        // Copying the stats leaves the loaded asset untouched for the other checks; everything
        // except the three fields set below keeps the source's value.
        auto made = std::make_shared<Stats>(weapon);
        made->weaponUniqueIdentificator = id;
        made->weaponLevel = level;
        made->weaponAttackRange = range;
        return made;
    }

    // Members are destroyed in reverse order, so the rig goes first, then the weapons, catalogue
    // and content, and the world outlives them all. Keep the world at the top.
    GameTestWorld world;
    std::unique_ptr<engine::ContentFolder> content;
    std::shared_ptr<AllWeaponData> catalogue;
    std::shared_ptr<MelleeWeaponStats> knife, pipe;
    std::shared_ptr<RangeWeaponStats> pistol;
    std::unique_ptr<CharacterRig> rig;
};

TEST_F(WeaponHolderTest, BeforeInitialisationSelectionsDoNothingAndRaiseNothing) {
    int taken = 0;
    auto listening = rig->weapons->OnTakeWeapon.SubscribeScoped([&] { ++taken; });
    rig->weapons->TakeMelleeWeapon();
    rig->weapons->TakeRangeWeapon();
    rig->weapons->TakeAllWeapon();
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(rig->weapons->CurSelectedWeaponStats(), nullptr);

    rig->Initialize();
    // The three early calls added nothing, so a count of 1 also shows that initialisation raises
    // the event just once.
    EXPECT_EQ(taken, 1) << "initialisation selects melee";
    EXPECT_EQ(rig->weapons->CurMelleeWeapon(), knife.get()) << "the defaults";
    EXPECT_EQ(rig->weapons->CurRangeWeapon(), pistol.get());
    EXPECT_EQ(rig->weapons->CurSelectedWeaponStats(), knife.get());
    EXPECT_EQ(Scale(rig->melee), glm::vec3(1.5f, 1.0f, 1.5f));
    EXPECT_EQ(Scale(rig->range), glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST_F(WeaponHolderTest, AWeaponIsNeverReplacedByOneOfALowerLevel) {
    rig->Initialize();
    int changes = 0;
    auto listening = rig->weapons->OnWeaponStatsChange.SubscribeScoped([&] { ++changes; });
    rig->weapons->ChangeMeleeWeaponStats(pipe);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(rig->weapons->CurMelleeWeapon(), pipe.get());
    EXPECT_EQ(Scale(rig->melee), glm::vec3(2.0f, 1.0f, 2.0f));

    rig->weapons->ChangeMeleeWeaponStats(knife);   // level 1 over level 2
    // Null does not unequip: it stands for the default, which then has to pass the same level rule
    // and loses at 1 against 2.
    rig->weapons->ChangeMeleeWeaponStats(nullptr); // the default is the knife too
    EXPECT_EQ(changes, 1) << "refused without an event";
    EXPECT_EQ(rig->weapons->CurMelleeWeapon(), pipe.get());
    // Only a strictly lower level is refused. Even the weapon already equipped passes, and the
    // event is raised for it again.
    rig->weapons->ChangeMeleeWeaponStats(pipe); // an equal level is taken
    EXPECT_EQ(changes, 2);

    rig->weapons->TakeRangeWeapon();
    EXPECT_EQ(Scale(rig->melee), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(Scale(rig->range), glm::vec3(6.0f, 1.0f, 6.0f));
    EXPECT_EQ(rig->weapons->CurSelectedWeaponStats(), pistol.get());
    // Both areas open at once, each at its own weapon's reach, but the pistol picked by the
    // previous selection remains the selected weapon.
    rig->weapons->TakeAllWeapon();
    EXPECT_EQ(Scale(rig->melee), glm::vec3(2.0f, 1.0f, 2.0f));
    EXPECT_EQ(rig->weapons->CurSelectedWeaponStats(), pistol.get()) << "the selection stays";
}

TEST_F(WeaponHolderTest, TheRangedLevelRuleAndEitherAreaResizedWhicheverWeaponIsSelected) {
    // The reach of 8 differs from the pistol's 6, so a missed resize would show.
    const auto rifle = Variant(*pistol, "rifle_2", 2.0f, 8.0f);
    rig->Initialize(); // melee selected
    int changes = 0;
    auto listening = rig->weapons->OnWeaponStatsChange.SubscribeScoped([&] { ++changes; });
    rig->weapons->ChangeRangeWeaponStats(rifle);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(rig->weapons->CurRangeWeapon(), rifle.get());
    EXPECT_EQ(Scale(rig->range), glm::vec3(8.0f, 1.0f, 8.0f)) << "sized though melee is selected";
    rig->weapons->ChangeRangeWeaponStats(pistol);  // level 1 over level 2
    rig->weapons->ChangeRangeWeaponStats(nullptr); // the default is the pistol
    EXPECT_EQ(changes, 1) << "refused without an event";
    EXPECT_EQ(rig->weapons->CurRangeWeapon(), rifle.get());
    // Level alone decides: this weapon replaces one with a longer reach, and the area shrinks from
    // 8 to 5.
    rig->weapons->ChangeRangeWeaponStats(Variant(*pistol, "shotgun_2", 2.0f, 5.0f));
    EXPECT_EQ(changes, 2) << "an equal level is taken";
    EXPECT_EQ(Scale(rig->range), glm::vec3(5.0f, 1.0f, 5.0f));

    rig->weapons->TakeRangeWeapon();
    // The melee area must be closed here, or the 2.0 checked below would not prove that the change
    // itself resized it.
    ASSERT_EQ(Scale(rig->melee), glm::vec3(0.0f, 1.0f, 0.0f));
    rig->weapons->ChangeMeleeWeaponStats(pipe);
    EXPECT_EQ(Scale(rig->melee), glm::vec3(2.0f, 1.0f, 2.0f)) << "sized though ranged is selected";
    EXPECT_EQ(rig->weapons->CurSelectedWeaponStats()->weaponUniqueIdentificator, "shotgun_2")
        << "a change does not move the selection";
}

TEST_F(WeaponHolderTest, APresetWeaponOfAHigherLevelSurvivesInitialisationAndAFreshLoad) {
    struct Case {
        const char* name;
        std::shared_ptr<MelleeWeaponStats> melee;
        std::shared_ptr<RangeWeaponStats> ranged;
    };
    // Each case fills one slot and leaves the other null, so one pass checks both that a preset is
    // kept and that an empty slot gets its default.
    const Case cases[] = {
        {"a preset melee weapon", pipe, nullptr},
        {"a preset ranged weapon", nullptr, Variant(*pistol, "rifle_2", 2.0f, 8.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterRig gangster(*content, c.name);
        // The presets go in before Initialize, which must then weigh its level 1 defaults against
        // them instead of overwriting them.
        gangster.weapons->curMelleeWeapon = c.melee;
        gangster.weapons->curRangeWeapon = c.ranged;
        gangster.Initialize();
        gangster.weapons->Load(c.name); // nothing stored under that id
        EXPECT_EQ(gangster.weapons->CurMelleeWeapon(), c.melee ? c.melee.get() : knife.get());
        EXPECT_EQ(gangster.weapons->CurRangeWeapon(), c.ranged ? c.ranged.get() : pistol.get());
        EXPECT_EQ(Scale(gangster.melee).x, c.melee ? 2.0f : 1.5f);
        // The character is removed and a frame stepped so that it is gone before the next case
        // builds its own.
        engine::Destroy(*gangster.root);
        world.StepFrames(1);
    }
}

TEST_F(WeaponHolderTest, TheSelectionKeepsTheWeaponItNamesAliveAfterAChange) {
    rig->Initialize();
    // The axe is held by nothing but the holder.
    rig->weapons->ChangeMeleeWeaponStats(Variant(*knife, "axe_3", 3.0f, 2.5f));
    rig->weapons->TakeMelleeWeapon();
    // The holder's current melee weapon is now the sword, so the selection alone keeps the axe
    // alive. If it held a plain pointer, the reads below would touch freed memory.
    rig->weapons->ChangeMeleeWeaponStats(Variant(*knife, "sword_4", 4.0f, 3.0f));
    ASSERT_NE(rig->weapons->CurSelectedWeaponStats(), nullptr);
    EXPECT_EQ(rig->weapons->CurSelectedWeaponStats()->weaponUniqueIdentificator, "axe_3");
    EXPECT_FLOAT_EQ(rig->weapons->CurSelectedWeaponStats()->weaponLevel, 3.0f);
    rig->weapons->TakeMelleeWeapon();
    EXPECT_EQ(rig->weapons->CurSelectedWeaponStats()->weaponUniqueIdentificator, "sword_4");
}

TEST_F(WeaponHolderTest, AModelInHandGrowsInAtRestWithTheWeaponsOwnClip) {
    rig->Initialize();
    WeaponModelBase* model = rig->weapons->TakeMelleeWeaponModel();
    ASSERT_NE(model, nullptr);
    auto* blade = dynamic_cast<MelleeWeaponModel*>(model);
    ASSERT_NE(blade, nullptr);
    EXPECT_NE(model->GetTransform().Parent()->Object().Find<MelleeWeaponHandPoint>(), nullptr);
    // The model starts at zero scale and reaches full size within the 0.6 seconds stepped below.
    EXPECT_EQ(model->GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_FALSE(blade->weaponTrail->Emitting()) << "a fresh model starts at rest";
    world.StepSeconds(0.6);
    EXPECT_NEAR(model->GetTransform().LocalScale().x, 1.0f, 1e-5f);
    rig->animation->SetAnimation(AnimationKeys::MelleeAttack, 0.0f);
    EXPECT_EQ(rig->animator->CurrentClip(0)->name, "KnifeStab");
    EXPECT_FALSE(rig->weapons->IsTakedCustomWeaponModel());

    // A tool takes the hand; the next weapon model clears the mark.
    engine::Ref<engine::SceneObject> oldModel(&model->Object());
    // The model in hand is also the template for the tool, so it has to remain valid until the
    // tool has been made from it.
    WeaponModelBase* tool = rig->weapons->TakeSomeMelleeWeapon(*model);
    EXPECT_TRUE(rig->weapons->IsTakedCustomWeaponModel());
    world.StepFrames(1);
    EXPECT_EQ(oldModel.Get(), nullptr) << "the old model goes";
    engine::Ref<engine::SceneObject> oldTool(&tool->Object());
    // Taking the ranged model also removes the tool, although that sits in the other hand.
    rig->weapons->TakeRangeWeaponModel();
    EXPECT_FALSE(rig->weapons->IsTakedCustomWeaponModel());
    world.StepFrames(1);
    EXPECT_EQ(oldTool.Get(), nullptr);
    rig->animation->SetAnimation(AnimationKeys::RangeAttack, 0.0f);
    EXPECT_EQ(rig->animator->CurrentClip(0)->name, "RangeAttack_Default")
        << "the pistol has no clip of its own";
}

TEST_F(WeaponHolderTest, TheRangedHandIsClearedOfEverythingAndAToolWithoutAHandStillHides) {
    rig->Initialize();
    engine::Transform& hand = rig->weapons->rangeWeaponPoint->GetTransform();
    std::vector<engine::Ref<engine::SceneObject>> leftovers;
    for (const char* name : {"Old Gun", "Stray Effect"}) {
        // These are plain objects without a weapon model, so the hand has to be cleared by
        // parentage and not by what the holder remembers.
        engine::SceneObject& made = engine::SceneObject::Create(name);
        made.GetTransform().SetParent(&hand);
        leftovers.emplace_back(&made);
    }
    WeaponModelBase* gun = rig->weapons->TakeRangeWeaponModel();
    ASSERT_NE(gun, nullptr);
    world.StepFrames(1);
    for (const auto& leftover : leftovers) {
        EXPECT_EQ(leftover.Get(), nullptr) << "every child of the ranged hand goes";
    }
    ASSERT_EQ(hand.Children().size(), 1u);
    EXPECT_EQ(hand.Children()[0], &gun->GetTransform());

    // Without a melee hand no tool is put in, but the model in hand still goes.
    engine::Ref<engine::SceneObject> held(&gun->Object());
    engine::Destroy(rig->weapons->melleeWeaponPoint->Object());
    world.StepFrames(1);
    // The holder forgets its model at once, while the object itself goes a frame later.
    EXPECT_EQ(rig->weapons->TakeSomeMelleeWeapon(*knife->WeaponModel()), nullptr);
    EXPECT_EQ(rig->weapons->CurWeaponModel(), nullptr);
    world.StepFrames(1);
    EXPECT_EQ(held.Get(), nullptr);
}

TEST_F(WeaponHolderTest, BothShowOffsRaiseTheSameEventWithTheirFlagAndTheSound) {
    std::vector<bool> flags;
    auto listening = rig->weapons->OnStartMelleeWeaponUpgradeAnimation.SubscribeScoped(
        [&](const CharactersWeaponController::ShowOffEnd& end) {
            // The flag is read inside the listener, so it must be set before the event is raised.
            // Read after both calls, it would show only the last value.
            flags.push_back(rig->weapons->isMelleeWeaponUpgradeAnimation);
            EXPECT_TRUE(static_cast<bool>(end));
        });
    audio_tests::AudioTestRig audio;
    audio.Add(AudioKey::Interactions_New_Weapon, 1.0f, false, 1.0f);
    audio.Start();
    world.StepFrames(1);
    // Clearing after the audio has started leaves only the announcements' own sounds to be
    // counted.
    engine::AudioLog::Clear();
    rig->weapons->NewMelleeWeaponAnimation([] {});
    rig->weapons->NewRangeWeaponAnimation([] {});
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(engine::AudioLog::Count("Interactions_New_Weapon"), 2u) << "one per announcement";
    // The total equals the count for the one key, so nothing else was played.
    EXPECT_EQ(engine::AudioLog::Played().size(), 2u);
    engine::AudioLog::Clear();
}

TEST_F(WeaponHolderTest, TheRecordIsSavedWithItsFlushAndEquipsAgainAfterARestart) {
    struct Case {
        const char* name;
        std::string stored;
        // These are plain pointers into weapons the fixture owns, compared by identity with what
        // the holder equips.
        const WeaponStatsBase* melee;
        const WeaponStatsBase* ranged;
    };
    // In the second case each id exists but belongs to the other kind of weapon, so both slots
    // fall back to their defaults.
    const std::vector<Case> cases = {
        {"what the last run saved",
         R"({"curMelleeWeaponUdentificator":"pipe_2","curRangeWeaponIdentificator":"pistol_1"})",
         pipe.get(), pistol.get()},
        {"a ranged id in the melee field gives the default",
         R"({"curMelleeWeaponUdentificator":"pistol_1","curRangeWeaponIdentificator":"knife_1"})",
         knife.get(), pistol.get()},
        {"a fresh install keeps the defaults", "", knife.get(), pistol.get()},
        {"an unknown id gives the default",
         R"({"curMelleeWeaponUdentificator":"sword_9","curRangeWeaponIdentificator":""})",
         knife.get(), pistol.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Store().DeleteKey("heroWeaponData");
        if (!c.stored.empty()) {
            world.Store().SetString("heroWeaponData", c.stored);
        }
        // Reopening makes the load read what was really stored, as after a restart.
        world.ReopenStore();
        CharacterRig hero(*content, "Hero");
        hero.Initialize();
        // The record is loaded over the defaults: pipe_2 at level 2 replaces the knife. The id
        // "hero" leads to the key "heroWeaponData".
        hero.weapons->Load("hero");
        EXPECT_EQ(hero.weapons->CurMelleeWeapon(), c.melee);
        EXPECT_EQ(hero.weapons->CurRangeWeapon(), c.ranged);
        engine::Destroy(*hero.root);
        world.StepFrames(1);
    }

    rig->Initialize();
    rig->weapons->ChangeMeleeWeaponStats(pipe);
    world.StepSeconds(1.0);
    rig->weapons->Save("hero"); // the first save of the minute flushes on its own anyway
    world.StepFrames(1);
    // The baseline is taken after the first save has been flushed, so the difference below belongs
    // to the second save alone.
    const int flushes = world.Store().FlushCount();
    rig->weapons->Save("hero");
    world.StepFrames(1);
    EXPECT_EQ(world.Store().FlushCount(), flushes + 1)
        << "flushed at the frame's end, within the minute too";
    EXPECT_EQ(world.Store().PendingCount(), 0u);
    // The whole text is compared, so the field names, their spelling and their order are all
    // pinned. The cases above load this same format.
    EXPECT_EQ(
        world.Store().GetString("heroWeaponData"),
        R"({"curMelleeWeaponUdentificator":"pipe_2","curRangeWeaponIdentificator":"pistol_1"})");
}

} // namespace
} // namespace game_tests
