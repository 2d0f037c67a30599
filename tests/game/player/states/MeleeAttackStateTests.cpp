// The hero's melee state on the real chain and the hero's real melee area: the nearer hostile
// first and the next one within a frame of its death, the hit's damage and critical draw with and
// without the clip's start event, the area weapon's bands and double colliders, the pushes, and
// the hits, haptics and sounds the real clip raises.

#include "tests/game/player/states/MeleeWorld.h"
#include "tests/support/game/AudioTestRig.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioLog.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_tests {
namespace {

// The expected damages and forces in the cases below are worked out by hand from these two assets.
// A change to an asset's numbers must be carried over to them.
constexpr const char* Knife = "data/weapons/Knife.asset.json"; // 4 damage, push 2, single
constexpr const char* Pipe = "data/weapons/Pipe.asset.json";   // 7 damage, push 4, area of 2 m

TEST(MeleeAttackState, TheNearerHostileIsAttackedAndTheNextOneWithinAFrameOfItsDeath) {
    MeleeWorld world;
    ASSERT_TRUE(world.placed);
    // Listed first, but farther.
    auto& far = world.Enemy("Far", 0.0f, 1.1f);
    auto& nearOne = world.Enemy("Near", -0.5f, 0.0f);
    // Neither a target nor in the way: a band the gang table does not make hostile.
    world.Enemy("Bystander", 0.4f, 0.0f, 100.0f, 4);
    ASSERT_TRUE(world.StepUntilAttacking());
    // The state is kept by pointer, and so is the knife below. Comparing both after the first
    // death tells a mere change of target from a state that ended and was started again, which
    // would have taken the weapon out of the hand and put one back.
    PlayerMelleeAttackState* state = world.Melee();
    // The target is read one frame after the state starts, not at the start itself.
    world.Step(1);
    EXPECT_EQ(state->Target(), &nearOne);
    engine::Transform* look = world.Animation().BodyLookTarget();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->Object().Name(), "Near Look Point") << "the upper body turns to it";
    EXPECT_EQ(world.w.rig->body.animator->CurrentStateName(0), "MelleeAttack");
    WeaponModelBase* knife = world.Weapons().CurWeaponModel();
    ASSERT_NE(knife, nullptr) << "the melee weapon is in hand";

    // Far more than the enemy's points, so one call kills it. The damage does not come from the
    // hero's own hit, which leaves the clip and its events out of the re-pick.
    nearOne.Damagable()->Damage(1000.0f, false);
    world.Step(1);
    EXPECT_EQ(state->Target(), &far) << "re-picked in the next frame";
    EXPECT_EQ(world.Animation().BodyLookTarget()->Object().Name(), "Far Look Point");
    EXPECT_EQ(world.Running(), state) << "no state change";
    EXPECT_EQ(world.Weapons().CurWeaponModel(), knife) << "nor a restart";

    // The bystander at 0.4 m is still alive and nearer than either enemy was. That the state now
    // ends shows it is not taken as a target even when nothing else is left.
    far.Damagable()->Damage(1000.0f, false);
    world.Step(2);
    EXPECT_NE(world.RunningAs<PlayerRunState>(), nullptr)
        << "no hostile left: the state ends and the hero runs";
    EXPECT_EQ(world.Weapons().CurWeaponModel(), nullptr) << "the weapon left the hand";
    EXPECT_EQ(world.Animation().BodyLookTarget(), nullptr);
}

// The cases cross two choices: whether the start event comes before the hit, and whether the
// critical is drawn. The damage must be the same with and without the start event.
struct HitCase {
    const char* name;
    bool startEvent;      // the clip raises the start event before the hit
    float criticalChance; // set past the perk's bound where the case needs a certain critical
    bool critical;
    // Worked out: 4 x 1.5 = 6 for a plain hit, and 6 x 2 = 12 for a critical one.
    float damage; // knife 4 x attackDamageMelee 1.5 (x criticalDamage 2 when critical)
};

class MeleeHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(MeleeHit, AHitDealsTheWeaponsDamageTimesThePerksAndTheCriticalWhenItIsDrawn) {
    const HitCase& c = GetParam();
    MeleeWorld world;
    ASSERT_TRUE(world.placed);
    // The perk values are written before the state starts and before any hit is prepared, so both
    // the prepared and the unprepared hit see them.
    world.Perks().attackDamageMelee.value = 1.5f;
    world.Perks().criticalDamage.value = 2.0f;
    world.Perks().criticalChance.value = c.criticalChance;
    auto& enemy = world.Enemy("Enemy", 0.6f, 0.0f);
    ASSERT_TRUE(world.StepUntilAttacking());
    PlayerMelleeAttackState* state = world.Melee();
    // The cast reaches the trails and effects, which are read through MelleeWeaponModel and not
    // through the base type in hand.
    auto* knife = dynamic_cast<MelleeWeaponModel*>(world.Weapons().CurWeaponModel());
    ASSERT_NE(knife, nullptr);

    // With the start event the damage and the critical are settled here and can be read from
    // PreparedHit before anything is dealt. Without it the hit event below has to do the draw
    // itself.
    if (c.startEvent) {
        world.Catcher().OnMelleeAttackStartEventInvoke();
        EXPECT_FLOAT_EQ(state->PreparedHit().damageValue, c.damage) << "prepared at the start";
        EXPECT_EQ(state->PreparedHit().isCriticalDamage, c.critical);
        EXPECT_TRUE(knife->weaponTrail->Emitting()) << "the swing draws its trail";
        EXPECT_EQ(knife->criticalDamageTrail->IsActiveSelf(), c.critical)
            << "the critical trail shows a critical swing";
    }
    // No frame is stepped between the events raised by hand, so the clip adds none of its own and
    // the counts below can be exact.
    world.Catcher().OnMelleeAttackEventInvoke();
    EXPECT_FLOAT_EQ(100.0f - MeleeWorld::Hp(enemy), c.damage);
    EXPECT_EQ(enemy.Damagable()->lastDamagable.Get(), world.w.rig->body.root)
        << "the weapon holder's object owns the hit";
    // Exactly one of the two effects plays per hit: the critical one or the ordinary one.
    EXPECT_EQ(knife->onCriticalDamageVFX->PlayCount(), c.critical ? 1 : 0);
    EXPECT_EQ(knife->onTakeDamageVFX->PlayCount(), c.critical ? 0 : 1);
    EXPECT_EQ(MeleeWorld::LightHaptics(), 1u);
    // The prepared hit is used up, damage and target both, so nothing of this draw is left over
    // for a later hit event.
    EXPECT_EQ(state->PreparedHit().damageValue, 0.0f) << "emptied after the hit";
    EXPECT_EQ(state->PreparedHit().damageTarget.Get(), nullptr);

    // Set on by hand, so that the end of the swing has something to switch off in every case.
    knife->weaponTrail->SetEmitting(true);
    knife->criticalDamageTrail->SetActive(true);
    world.Catcher().OnMelleeAttackEndEventInvoke();
    EXPECT_FALSE(knife->weaponTrail->Emitting()) << "the clip's end of the swing ends the trail";
    EXPECT_FALSE(knife->criticalDamageTrail->IsActiveSelf());
}

// A chance of 0 rules the critical out and 1.5 makes it certain, so the outcome does not depend on
// the random draw.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeleeHit,
    ::testing::Values(HitCase{"CriticalOff", true, 0.0f, false, 6.0f},
                      HitCase{"CriticalOn", true, 1.5f, true, 12.0f},
                      HitCase{"HitWithoutStartCriticalOff", false, 0.0f, false, 6.0f},
                      HitCase{"HitWithoutStartCriticalOn", false, 1.5f, true, 12.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// One bystander next to the main target and the number of hits it must take from a single swing.
// The band decides whether it is spared, the distance whether the sphere reaches it, and the
// colliders how often it is hit.
struct AreaCase {
    const char* name;
    int band;
    int colliders;  // on the bystander's object
    float distance; // from the main target, away from the hero
    int hits;
};

class MeleeAreaHit : public ::testing::TestWithParam<AreaCase> {};

// The hero is of band 7 here, so that its own band and its states' band 5 part ways.
TEST_P(MeleeAreaHit, AnAreaWeaponHitsEveryCharacterAroundTheTargetButHiredDriftersAndTheHerosBand) {
    const AreaCase& c = GetParam();
    constexpr int HeroBand = 7;
    MeleeWorld world(HeroBand);
    ASSERT_TRUE(world.placed);
    // The pipe is equipped before any enemy appears, so the state starts with the area weapon
    // already chosen.
    world.Equip(Pipe);
    auto& target = world.Enemy("Target", 0.8f, 0.0f);
    auto& bystander = world.Enemy("Bystander", 0.8f + c.distance, 0.0f, 100.0f, c.band);
    // Starts at 1 because the enemy already has a collider of its own: a case with 2 adds one
    // more, a case with 1 adds none.
    for (int i = 1; i < c.colliders; ++i) {
        bystander.Object().Add<engine::Collider>().SetTrigger(true);
    }
    ASSERT_TRUE(world.StepUntilAttacking());
    // The target stands at 0.8 m and the bystander farther out, at 1.8 m or more, so even a
    // hostile bystander is not the main target. The damage sums below depend on that.
    ASSERT_EQ(world.Melee()->Target(), &target);
    const float heroHp = world.w.rig->hitPoints->CurHPCount();

    world.Catcher().OnMelleeAttackStartEventInvoke();
    world.Catcher().OnMelleeAttackEventInvoke();
    EXPECT_FLOAT_EQ(100.0f - MeleeWorld::Hp(target), 7.0f);
    // The hit is counted per collider and not per character: two colliders in the sphere cost 2 x
    // 7 = 14 points.
    EXPECT_FLOAT_EQ(100.0f - MeleeWorld::Hp(bystander), 7.0f * static_cast<float>(c.hits));
    EXPECT_EQ(world.w.rig->hitPoints->CurHPCount(), heroHp)
        << "the hero's own collider is in the sphere, and spared";

    // The direction is taken from the holder to the main target, and the bystander's pushes are
    // compared with this same vector.
    const glm::vec3 away =
        glm::normalize(target.GetTransform().WorldPosition() - world.HolderPosition());
    int bystanderPushes = 0;
    for (const MeleeWorld::Push& push : world.pushes) {
        EXPECT_NEAR(glm::distance(push.direction, away), 0.0f, 1e-5f)
            << push.who << ": every push goes from the holder toward the main target";
        EXPECT_EQ(push.force, 4.0f);
        bystanderPushes += push.who == "Bystander" ? 1 : 0;
    }
    // One push for the main target plus one for each hit on the bystander, so the case with two
    // colliders expects three. Both have 100 points and survive, which matters because an area hit
    // does not push the dead.
    EXPECT_EQ(world.pushes.size(), static_cast<std::size_t>(1 + c.hits));
    EXPECT_EQ(bystanderPushes, c.hits) << "pushed once per hit it survived";
}

// Bands 1 and 7 are spared. Band 4 is hit although it is not hostile, so hostility governs the
// choice of the main target but not who suffers from the area. At 2.6 m the bystander is beyond
// the pipe's 2 m.
INSTANTIATE_TEST_SUITE_P(Bands, MeleeAreaHit,
                         ::testing::Values(AreaCase{"HiredDrifterAtWork", 1, 1, 1.0f, 0},
                                           AreaCase{"TheHerosOwnBand", 7, 1, 1.0f, 0},
                                           AreaCase{"TheStatesBand", 5, 1, 1.0f, 1},
                                           AreaCase{"Hostile", 2, 1, 1.0f, 1},
                                           AreaCase{"NotHostile", 4, 1, 1.0f, 1},
                                           AreaCase{"TwoCollidersInTheSphere", 4, 2, 1.0f, 2},
                                           AreaCase{"OutsideTheRadius", 2, 1, 2.6f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Hit points of 1 make the blow deadly with either weapon, and 100 make it survivable. The force
// is compared only when a push is expected, so its 0 in the last case is a filler.
struct PushCase {
    const char* name;
    const char* weapon;
    float hitPoints;
    bool pushed;
    float force;
};

class MeleePush : public ::testing::TestWithParam<PushCase> {};

TEST_P(MeleePush, ASingleTargetIsPushedEvenWhenKilledAndAnAreaHitPushesOnlyTheLiving) {
    const PushCase& c = GetParam();
    MeleeWorld world;
    ASSERT_TRUE(world.placed);
    world.Equip(c.weapon);
    // Placed off both axes, so the expected push has an x and a z part and a direction fixed to
    // one axis would not match.
    auto& target = world.Enemy("Target", 0.6f, 0.3f, c.hitPoints);
    ASSERT_TRUE(world.StepUntilAttacking());
    world.Catcher().OnMelleeAttackEventInvoke();
    // Confirms that the case really killed or spared the target before its pushes are judged. With
    // 1 point the enemy must be dead, with 100 it must be alive.
    EXPECT_EQ(MeleeWorld::Hp(target) <= 0.0f, c.hitPoints <= 1.0f);
    // Stops the test on a wrong count, since the first element is read below and an empty list has
    // none.
    ASSERT_EQ(world.pushes.size(), c.pushed ? 1u : 0u);
    if (c.pushed) {
        const glm::vec3 away =
            glm::normalize(target.GetTransform().WorldPosition() - world.HolderPosition());
        EXPECT_NEAR(glm::distance(world.pushes[0].direction, away), 0.0f, 1e-5f);
        EXPECT_EQ(world.pushes[0].force, c.force);
    }
}

// The two killed cases differ only by weapon: the knife still pushes the target it has just
// killed, while the pipe leaves it unpushed.
INSTANTIATE_TEST_SUITE_P(Cases, MeleePush,
                         ::testing::Values(PushCase{"SingleTargetSurvives", Knife, 100.0f, true,
                                                    2.0f},
                                           PushCase{"SingleTargetKilled", Knife, 1.0f, true, 2.0f},
                                           PushCase{"AreaTargetSurvives", Pipe, 100.0f, true, 4.0f},
                                           PushCase{"AreaTargetKilled", Pipe, 1.0f, false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeleeAttackState, TheClipsOwnEventsDealTheHitsShakeThePhoneAndPlayTheWeaponsSounds) {
    MeleeWorld world;
    ASSERT_TRUE(world.placed);
    audio_tests::AudioTestRig audio;
    const std::vector<AudioKey> sounds = {AudioKey::Weapon_Swoosh_02, AudioKey::Weapon_Swoosh_03};
    // Both keys are registered with the audio service and also given to the weapon below. The
    // first lets them play, the second makes the weapon choose among them.
    for (AudioKey key : sounds) {
        audio.Add(key, 0.2f, false, 1.0f);
    }
    audio.Start();
    world.Weapons().curMelleeWeapon->weaponSounds = sounds;
    // Emptied just before the fight, so the played list holds the swings' sounds and nothing from
    // setting up the world.
    engine::AudioLog::Clear();
    // A thousand points at 4 a hit outlast the two seconds, so the fight is not cut short by a
    // death.
    auto& enemy = world.Enemy("Enemy", 0.6f, 0.0f, 1000.0f);
    int starts = 0;
    int soundEvents = 0;
    auto startWatch = world.Catcher().OnMelleeAttackStartEvent.SubscribeScoped([&] { ++starts; });
    auto soundWatch = world.Catcher().OnAttackSoundEvent.SubscribeScoped([&] { ++soundEvents; });
    ASSERT_TRUE(world.StepUntilAttacking());
    // Two seconds hold two and a half stabs of 0.8 s, hence the demand for at least two hits and
    // not for an exact number.
    world.w.world.StepSeconds(2.0);

    const float dealt = 1000.0f - MeleeWorld::Hp(enemy);
    // Rounds to the nearest whole hit. Multiplying back below then proves the damage was a
    // multiple of 4: 10 points would round to 3 hits, and 12 would not match.
    const int hits = static_cast<int>(dealt / 4.0f + 0.5f);
    EXPECT_GE(hits, 2) << "the knife's 0.8 s stab hits on its own events";
    EXPECT_FLOAT_EQ(dealt, 4.0f * static_cast<float>(hits));
    // There may be more starts than hits, because the last swing can have begun without reaching
    // its hit when the time is up.
    EXPECT_GE(starts, hits);
    EXPECT_EQ(MeleeWorld::LightHaptics(), static_cast<std::size_t>(hits));
    ASSERT_GE(soundEvents, 1);
    // Both counts are added because a swing may play either sound of the list, so only the sum can
    // be compared with the number of sound events.
    const std::size_t played =
        engine::AudioLog::Count("Weapon_Swoosh_02") + engine::AudioLog::Count("Weapon_Swoosh_03");
    EXPECT_EQ(played, static_cast<std::size_t>(soundEvents)) << "one of the list per sound event";
    for (const engine::PlayedSound& sound : engine::AudioLog::Played()) {
        EXPECT_NEAR(glm::distance(sound.position, world.HolderPosition()), 0.0f, 1e-3f)
            << "played at the weapon holder";
    }
}

// The ways a target can drop out under a running state: its points run out, it stops being
// interactable while alive, or its object goes away altogether.
enum class Lost { Killed, TurnedUninteractable, Destroyed };

struct LostCase {
    const char* name;
    Lost lost;
};

class MeleeTargetLost : public ::testing::TestWithParam<LostCase> {};

// The clip goes on raising its events after the swap (the next state may keep the clip a while):
// none of them may reach the ended state.
TEST_P(MeleeTargetLost, TheStateEndsWithItsLastTargetAndHearsNoClipEventAfterwards) {
    const LostCase& c = GetParam();
    MeleeWorld world;
    ASSERT_TRUE(world.placed);
    // Held through a Ref and not a plain reference because one case destroys the enemy. Get() then
    // gives null, and the checks below ask it before touching the enemy.
    engine::Ref<CharacterInteractableObjectMarker> enemy(&world.Enemy("Enemy", 0.6f, 0.0f));
    ASSERT_TRUE(world.StepUntilAttacking());
    world.Step(2);
    // The enemy must really be the current target first, or its loss would prove nothing about the
    // state letting go.
    ASSERT_EQ(world.Melee()->Target(), enemy.Get());
    switch (c.lost) {
    case Lost::Killed:
        enemy->Damagable()->Damage(1000.0f, false);
        break;
    case Lost::TurnedUninteractable:
        enemy->SetInteractabe(false);
        break;
    case Lost::Destroyed:
        engine::Destroy(enemy->Object());
        break;
    }
    world.Step(2);
    ASSERT_NE(world.RunningAs<PlayerRunState>(), nullptr) << "the state ended and the hero runs";
    EXPECT_EQ(world.Weapons().CurWeaponModel(), nullptr);

    // Read after the state has ended, as the baseline for the events raised below. The 0 for a
    // destroyed enemy is never compared.
    const float hp = enemy.Get() != nullptr ? MeleeWorld::Hp(*enemy) : 0.0f;
    // Haptics and pushes from the fight itself are dropped, so whatever is found afterwards comes
    // from the four events raised by hand.
    engine::Haptics::Clear();
    world.pushes.clear();
    // The start event comes first, as in the clip: a listener left behind would get the chance to
    // prepare a hit as well as to deal it.
    world.Catcher().OnMelleeAttackStartEventInvoke();
    world.Catcher().OnMelleeAttackEventInvoke();
    world.Catcher().OnMelleeAttackEndEventInvoke();
    world.Catcher().OnAttackSoundEventInvoke();
    EXPECT_EQ(MeleeWorld::LightHaptics(), 0u) << "no hit after the end";
    EXPECT_TRUE(world.pushes.empty());
    if (enemy.Get() != nullptr) {
        EXPECT_EQ(MeleeWorld::Hp(*enemy), hp);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MeleeTargetLost,
                         ::testing::Values(LostCase{"Killed", Lost::Killed},
                                           LostCase{"TurnedUninteractable",
                                                    Lost::TurnedUninteractable},
                                           LostCase{"Destroyed", Lost::Destroyed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeleeAttackState, TheHeroDestroyedMidFightLeavesNoRoutineOrListenerBehind) {
    MeleeWorld world;
    ASSERT_TRUE(world.placed);
    auto& enemy = world.Enemy("Enemy", 0.6f, 0.0f);
    ASSERT_TRUE(world.StepUntilAttacking());
    world.Step(3);
    // The targeting routine lives on the host kept across loads: it must not go on against the
    // destroyed hero's state (the sanitizer build reports any use of it).
    engine::Destroy(*world.w.rig->body.root);
    // One frame passes before the points are read, so the comparison starts from a world in which
    // the hero is already gone.
    world.Step(1);
    const float hp = MeleeWorld::Hp(enemy);
    // Ninety frames give a targeting routine or clip listener that was left behind time to strike
    // again. The enemy's points must not move at all.
    world.Step(90);
    EXPECT_EQ(MeleeWorld::Hp(enemy), hp);
}

} // namespace
} // namespace game_tests
