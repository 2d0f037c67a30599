// The weapon catalogue's lookups by key, identificator and level, its refusal of repeated keys and
// identificators, the registered catalogue and its weapon keys, and what the weapon models do at
// the three moments of an attack and with their own animator.

#include "tests/support/game/GameTestWorld.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/startup/Singleton.h"
#include "game/progression/weapons/AllWeaponData.h"
#include "game/progression/weapons/WeaponModels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game_tests {
namespace {

// Builds small catalogues by hand and puts weapon models on bare scene objects, then checks
// lookups, logged errors and effects. The fixture's constructor fills both weapon lists and calls
// OnSingletonCreate; the tests that append a weapon call it again before looking anything up.
// Lookups return raw pointers, so they are compared with the addresses held in the fixture's
// shared pointers. The model tests do without the fixture: they create a GameTestWorld before any
// scene object, drive the model directly and read play counts, activity, positions or animator
// state.
template <class Stats>
std::shared_ptr<Stats> Weapon(int key, std::string id, float level) {
    auto weapon = std::make_shared<Stats>();
    weapon->weaponKey = key;
    weapon->weaponUniqueIdentificator = std::move(id);
    weapon->weaponLevel = level;
    return weapon;
}

class WeaponCatalogueTest : public ::testing::Test {
protected:
    WeaponCatalogueTest() {
        knife = Weapon<MelleeWeaponStats>(1, "knife", 1.0f);
        // Level 2.5 lies between whole levels on purpose: if a lookup cut it down to 2, asking for
        // level 2 of any kind would return this melee weapon instead of the ranged twin.
        bat = Weapon<MelleeWeaponStats>(2, "bat", 2.5f);
        pistol = Weapon<RangeWeaponStats>(10, "pistol", 1.0f);
        rifle = Weapon<RangeWeaponStats>(11, "rifle", 3.0f);
        twin = Weapon<RangeWeaponStats>(12, "knife", 2.0f); // shares the knife's identificator
        catalogue.allMelleeWeapon = {knife, bat};
        catalogue.allRangeWeapon = {pistol, rifle, twin};
        // Repeated keys and identificators are reported from this call, so both lists have to be
        // complete before it runs.
        catalogue.OnSingletonCreate();
    }

    std::shared_ptr<MelleeWeaponStats> knife, bat;
    std::shared_ptr<RangeWeaponStats> pistol, rifle, twin;
    // Held by value and not registered as the singleton, so the fixture has to call
    // OnSingletonCreate itself and its tests query this object rather than Instance().
    AllWeaponData catalogue;
};

TEST_F(WeaponCatalogueTest, LookupsByKeyIdentificatorAndLevel) {
    EXPECT_EQ(catalogue.GetWeaponByKey(2), bat.get());
    EXPECT_EQ(catalogue.GetWeaponByKey(11), rifle.get());
    EXPECT_EQ(catalogue.GetWeaponByKey(99), nullptr);
    EXPECT_EQ(catalogue.GetWeaponByIdentificator("knife"), knife.get()) << "melee first";
    EXPECT_EQ(catalogue.GetWeaponByIdentificator("rifle"), rifle.get());
    EXPECT_EQ(catalogue.GetWeaponByIdentificator("sword"), nullptr);

    // The level asked for is a whole number while weapons store a float; a null expectation means
    // that no weapon of that level exists.
    struct Case {
        int level;
        bool isRange;
        const WeaponStatsBase* expected;
    };
    // Level 1 exists in both lists, so the first and third rows differ only in the flag: false
    // gives the knife, true skips it and gives the pistol.
    const Case cases[] = {
        {1, false, knife.get()}, // a melee weapon of the level wins whatever the ranged list holds
        {3, false, rifle.get()}, // none melee: the first ranged one of the level
        {1, true, pistol.get()}, // never a melee weapon
        {2, true, twin.get()},   {2, false, twin.get()}, // 2.5 is not level 2
        {4, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.level << (c.isRange ? " ranged" : " any"));
        EXPECT_EQ(catalogue.GetWeaponByLevel(c.level, c.isRange), c.expected);
    }
    // SharedMelee turns the raw pointer of a lookup back into the shared pointer that owns the
    // weapon, and gives null when the weapon is of the other kind.
    EXPECT_EQ(catalogue.SharedMelee(knife.get()), knife);
    EXPECT_EQ(catalogue.SharedMelee(pistol.get()), nullptr) << "not of the kind asked for";
}

// Keys share one space across both kinds: a ranged weapon with key 1 collides with the melee
// knife. The later weapon loses only its key and can still be found by identificator.
TEST_F(WeaponCatalogueTest, ARepeatedKeyIsLoggedAndTheFirstWeaponKeepsIt) {
    auto copy = Weapon<RangeWeaponStats>(1, "shotgun", 4.0f);
    catalogue.allRangeWeapon.push_back(copy);
    // The capture begins after the constructor's own OnSingletonCreate, so it sees just the run
    // over the extended list.
    engine::LogCapture log;
    catalogue.OnSingletonCreate();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "weapon key 1 repeats"));
    EXPECT_EQ(catalogue.GetWeaponByKey(1), knife.get());
    EXPECT_EQ(catalogue.GetWeaponByIdentificator("shotgun"), copy.get());
}

TEST_F(WeaponCatalogueTest, ARepeatedIdentificatorWithinAKindIsLoggedAndTheFirstWeaponKeepsIt) {
    struct Case {
        const char* name;
        bool ranged;
        const char* id;
        const WeaponStatsBase* kept;
        const char* logged;
    };
    // The fixture is built once for both rows, so the second bat is still in the melee list when
    // the ranged row runs. The check therefore asks whether the log contains the row's message,
    // not whether it is the only one.
    const Case cases[] = {
        {"melee", false, "bat", bat.get(), "the melee weapon identificator 'bat' repeats"},
        {"ranged", true, "rifle", rifle.get(), "the ranged weapon identificator 'rifle' repeats"},
    };
    // Incremented before use, so the added weapons get keys 51 and 52. These collide with none of
    // the fixture's keys, which leaves the identificator as the only thing that repeats.
    int key = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ranged) {
            catalogue.allRangeWeapon.push_back(Weapon<RangeWeaponStats>(++key, c.id, 9.0f));
        } else {
            catalogue.allMelleeWeapon.push_back(Weapon<MelleeWeaponStats>(++key, c.id, 9.0f));
        }
        engine::LogCapture log;
        catalogue.OnSingletonCreate();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        EXPECT_EQ(catalogue.GetWeaponByIdentificator(c.id), c.kept);
        EXPECT_NE(catalogue.GetWeaponByKey(key), nullptr) << "its key still finds it";
    }
}

TEST(WeaponCatalogue, TheRegisteredCatalogueAnswersInstanceAndTheWeaponKeys) {
    GameTestWorld world;
    // Has to come before AddSingleton below: it checks that asking too early throws instead of
    // returning some empty catalogue.
    EXPECT_THROW(AllWeaponData::Instance(), SingletonNotFound) << "none registered yet";
    auto catalogue = std::make_shared<AllWeaponData>();
    catalogue->weaponKeys = {{"Knife", 100}, {"Pistol", 200}};
    Singleton::AddSingleton(*catalogue);
    // Addresses are compared, not contents, to prove that the registered object and its own key
    // list are handed out and not copies.
    EXPECT_EQ(&AllWeaponData::Instance(), catalogue.get());
    EXPECT_EQ(&AllWeaponData::GetWeaponKeys(), &catalogue->weaponKeys);
    EXPECT_EQ(&WeaponStatsBase::GetWeaponKeys(), &catalogue->weaponKeys);
    ASSERT_EQ(WeaponStatsBase::GetWeaponKeys().size(), 2u);
    EXPECT_EQ(WeaponStatsBase::GetWeaponKeys()[1].text, "Pistol");
}

// Only the ordinary hit effect is assigned, so a critical hit has to fall back to it. One critical
// swing is taken through start, hit and end, followed by the start of an ordinary one.
TEST(WeaponModels, TheMeleeModelTrailsCriticalSwingsAndPlaysTheRightHitEffect) {
    GameTestWorld world;
    engine::SceneObject& blade = engine::SceneObject::Create("Blade");
    auto& model = blade.Add<MelleeWeaponModel>();
    model.weaponTrail = &engine::SceneObject::Create("Trail").Add<engine::TrailView>();
    engine::SceneObject& criticalTrail = engine::SceneObject::Create("Critical Trail");
    model.criticalDamageTrail = criticalTrail;
    auto& ordinary = engine::SceneObject::Create("Hit").Add<engine::ParticleEmitter>();
    model.onTakeDamageVFX = &ordinary;
    engine::SceneObject& target = engine::SceneObject::Create("Target");
    // The effect is expected one unit above the target's position: (2, 0, 3) gives (2, 1, 3).
    target.GetTransform().SetWorldPosition({2, 0, 3});
    const DamageData critical(5.0f, blade, true, target);

    model.AttackStart(critical);
    EXPECT_TRUE(model.weaponTrail->Emitting());
    EXPECT_TRUE(criticalTrail.IsActiveSelf());
    // Plays are measured as a difference, so anything the emitter played before the hit does not
    // matter.
    const int plays = ordinary.PlayCount();
    model.OnAttack(critical);
    EXPECT_EQ(ordinary.PlayCount(), plays + 1) << "no critical effect: the ordinary one plays";
    EXPECT_EQ(ordinary.GetTransform().WorldPosition(), glm::vec3(2, 1, 3));
    model.AttackEnd();
    EXPECT_FALSE(model.weaponTrail->Emitting());
    EXPECT_FALSE(criticalTrail.IsActiveSelf());

    model.AttackStart(DamageData(5.0f, blade, false, target));
    EXPECT_FALSE(criticalTrail.IsActiveSelf()) << "an ordinary swing hides it";
}

// The model's animator is left unset, so SetAnimation must cope without one. The two shots also
// show that ranged effects add up: the fire effect plays for both, and the critical effect plays
// on top of it for the critical shot.
TEST(WeaponModels, ARangedModelWithoutAnAnimatorStillPlaysItsEffects) {
    GameTestWorld world;
    engine::SceneObject& gun = engine::SceneObject::Create("Gun");
    auto& model = gun.Add<RangeWeaponModel>();
    auto& fire = engine::SceneObject::Create("Fire").Add<engine::ParticleEmitter>();
    auto& critical = engine::SceneObject::Create("Critical").Add<engine::ParticleEmitter>();
    model.onFireParticle = &fire;
    model.onCriticalDamageVfx = &critical;
    const int firePlays = fire.PlayCount();
    const int criticalPlays = critical.PlayCount();
    model.SetAnimation(RangeWeaponAnimationKeys::OnAttack);
    model.OnAttack(DamageData(1.0f, gun, false, gun));
    model.OnAttack(DamageData(1.0f, gun, true, gun));
    EXPECT_EQ(fire.PlayCount(), firePlays + 2);
    EXPECT_EQ(critical.PlayCount(), criticalPlays + 1);
}

TEST(WeaponModels, TheMeleeHitPrefersTheCriticalEffectOnlyWhenTheHitIsCriticalAndItIsSet) {
    struct Case {
        const char* name;
        bool withCritical;
        bool withOrdinary;
        bool criticalHit;
        int criticalPlays;
        int ordinaryPlays;
    };
    // At most one effect plays per hit. The fallback works in one direction only: a critical hit
    // may use the ordinary effect, but an ordinary hit with just the critical effect set plays
    // nothing.
    const Case cases[] = {
        {"critical hit, both effects", true, true, true, 1, 0},
        {"ordinary hit, both effects", true, true, false, 0, 1},
        {"critical hit, only the critical effect", true, false, true, 1, 0},
        {"ordinary hit, only the critical effect", true, false, false, 0, 0},
        {"critical hit, only the ordinary effect", false, true, true, 0, 1},
    };
    GameTestWorld world;
    engine::SceneObject& target = engine::SceneObject::Create("Target");
    target.GetTransform().SetWorldPosition({-1, 2, 4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& blade = engine::SceneObject::Create("Blade");
        auto& model = blade.Add<MelleeWeaponModel>();
        auto& critical = engine::SceneObject::Create("Critical").Add<engine::ParticleEmitter>();
        auto& ordinary = engine::SceneObject::Create("Ordinary").Add<engine::ParticleEmitter>();
        // Both emitters exist in each case and only the assignment varies, so the count of an
        // unassigned one can be read too and must stay unchanged.
        model.onCriticalDamageVFX = c.withCritical ? &critical : nullptr;
        model.onTakeDamageVFX = c.withOrdinary ? &ordinary : nullptr;
        const int criticalBefore = critical.PlayCount();
        const int ordinaryBefore = ordinary.PlayCount();
        model.OnAttack(DamageData(5.0f, blade, c.criticalHit, target));
        EXPECT_EQ(critical.PlayCount() - criticalBefore, c.criticalPlays);
        EXPECT_EQ(ordinary.PlayCount() - ordinaryBefore, c.ordinaryPlays);
        // The position is checked only where the critical effect played; again it is one unit
        // above the target, (-1, 2, 4) to (-1, 3, 4).
        if (c.criticalPlays > 0) {
            EXPECT_EQ(critical.GetTransform().WorldPosition(), glm::vec3(-1, 3, 4));
        }
    }
}

TEST(WeaponModels, ARangedModelCrossFadesItsAnimatorByKeyNameOverAFifthOfTheStateItLeaves) {
    GameTestWorld world;
    auto clip = [](const char* name, float length) {
        auto made = std::make_shared<engine::AnimationClip>();
        made->name = name;
        made->length = length;
        return made;
    };
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayer layer{"Base", 1.0f, {}};
    // The three clip lengths differ so that each fade has its own expected duration. AttackEnd is
    // listed first and is the state the animator starts from, which is why the first fade below is
    // measured against its clip of 1.0.
    layer.states = {{"AttackEnd", clip("End", 1.0f), 1.0f, "", {}},
                    {"AttackStart", clip("Start", 0.5f), 1.0f, "", {}},
                    {"OnAttack", clip("Shot", 0.25f), 1.0f, "", {}}};
    controller->layers = {layer};
    engine::SceneObject& gun = engine::SceneObject::Create("Gun");
    // Kept inactive while the controller and the model's animator are assigned, so both are in
    // place when the object becomes active.
    gun.SetActive(false);
    auto& animator = gun.Add<engine::Animator>();
    animator.controller = controller;
    auto& model = gun.Add<RangeWeaponModel>();
    model.animator = &animator;
    gun.SetActive(true);
    // A frame of zero length lets the animator start up without moving its time forward.
    world.StepFrames(1, 0.0);

    struct Case {
        RangeWeaponAnimationKeys key;
        const char* state;
        double fade; // a fifth of the leaving state's clip
    };
    // The order of the rows matters, because each fade is a fifth of the clip left behind by the
    // row before: 1.0 / 5 = 0.2 from AttackEnd, 0.5 / 5 = 0.1 from AttackStart, 0.25 / 5 = 0.05
    // from OnAttack.
    const Case cases[] = {
        {RangeWeaponAnimationKeys::AttackStart, "AttackStart", 0.2},
        {RangeWeaponAnimationKeys::OnAttack, "OnAttack", 0.1},
        {RangeWeaponAnimationKeys::AttackEnd, "AttackEnd", 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        model.SetAnimation(c.key);
        // The target state is already reported as current when the fade begins, before any frame
        // has run.
        EXPECT_EQ(animator.CurrentStateName(0), c.state);
        // The two steps bracket the end of the fade: for 0.2 the first reaches 0.18 and must still
        // be in transition, the second reaches 0.22 and must be past it.
        world.StepFrames(1, c.fade * 0.9);
        EXPECT_TRUE(animator.IsInTransition(0));
        world.StepFrames(1, c.fade * 0.2);
        EXPECT_FALSE(animator.IsInTransition(0));
    }
}

} // namespace
} // namespace game_tests
