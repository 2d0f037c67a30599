// The weapon catalogue's lookups by key, identificator and level, its refusal of repeated keys,
// and what the weapon models do at the three moments of an attack.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/progression/weapons/AllWeaponData.h"
#include "game/progression/weapons/WeaponModels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game_tests {
namespace {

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
        bat = Weapon<MelleeWeaponStats>(2, "bat", 2.5f);
        pistol = Weapon<RangeWeaponStats>(10, "pistol", 1.0f);
        rifle = Weapon<RangeWeaponStats>(11, "rifle", 3.0f);
        twin = Weapon<RangeWeaponStats>(12, "knife", 2.0f); // shares the knife's identificator
        catalogue.allMelleeWeapon = {knife, bat};
        catalogue.allRangeWeapon = {pistol, rifle, twin};
        catalogue.OnSingletonCreate();
    }

    std::shared_ptr<MelleeWeaponStats> knife, bat;
    std::shared_ptr<RangeWeaponStats> pistol, rifle, twin;
    AllWeaponData catalogue;
};

TEST_F(WeaponCatalogueTest, LookupsByKeyIdentificatorAndLevel) {
    EXPECT_EQ(catalogue.GetWeaponByKey(2), bat.get());
    EXPECT_EQ(catalogue.GetWeaponByKey(11), rifle.get());
    EXPECT_EQ(catalogue.GetWeaponByKey(99), nullptr);
    EXPECT_EQ(catalogue.GetWeaponByIdentificator("knife"), knife.get()) << "melee first";
    EXPECT_EQ(catalogue.GetWeaponByIdentificator("rifle"), rifle.get());
    EXPECT_EQ(catalogue.GetWeaponByIdentificator("sword"), nullptr);

    struct Case {
        int level;
        bool isRange;
        const WeaponStatsBase* expected;
    };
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
    EXPECT_EQ(catalogue.SharedMelee(knife.get()), knife);
    EXPECT_EQ(catalogue.SharedMelee(pistol.get()), nullptr) << "not of the kind asked for";
}

TEST_F(WeaponCatalogueTest, ARepeatedKeyIsLoggedAndTheFirstWeaponKeepsIt) {
    auto copy = Weapon<RangeWeaponStats>(1, "shotgun", 4.0f);
    catalogue.allRangeWeapon.push_back(copy);
    engine::LogCapture log;
    catalogue.OnSingletonCreate();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "weapon key 1 repeats"));
    EXPECT_EQ(catalogue.GetWeaponByKey(1), knife.get());
    EXPECT_EQ(catalogue.GetWeaponByIdentificator("shotgun"), copy.get());
}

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
    target.GetTransform().SetWorldPosition({2, 0, 3});
    const DamageData critical(5.0f, blade, true, target);

    model.AttackStart(critical);
    EXPECT_TRUE(model.weaponTrail->Emitting());
    EXPECT_TRUE(criticalTrail.IsActiveSelf());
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

} // namespace
} // namespace game_tests
