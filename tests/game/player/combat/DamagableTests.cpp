// Hit points: capped hits, immunity, healing, the order of hit and death events, the max-HP perk,
// the flash, the hit and death sounds, and the damagable markers' initialisation forms.

#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "game/foundation/audio/AudioPlayer.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/combat/Damagable.h"
#include "game/progression/perks/ModifierKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// Passed as the cap it means no cap: the smaller of a hit and infinity is the hit itself.
constexpr float Inf = std::numeric_limits<float>::infinity();

// Every event of one Damagable, written as text in the order raised.
class EventTrail {
public:
    // The handlers capture the trail itself, and the death handler also the component, so both
    // must stay in place until the last event is raised. Recording starts here: hits dealt before
    // the trail is built leave no line, which some tests use to skip their preparation.
    explicit EventTrail(Damagable& d) {
        d.OnDamage.Subscribe([this](float v) { lines.push_back("Damage " + Num(v)); });
        d.OnRegeneration.Subscribe([this](float v) { lines.push_back("Regeneration " + Num(v)); });
        // Compares addresses, so a death event that passed some other component would show up as a
        // different line.
        d.OnDeath.Subscribe([this, &d](Damagable& dead) {
            lines.push_back(&dead == &d ? "Death" : "Death of another");
        });
        // A null owner is a legal argument here: it is what a kill by an unnamed hit passes when
        // no named hit came before.
        d.OnDeathWithOwner.Subscribe(
            [this](engine::SceneObject* o) { lines.push_back("DeathWithOwner " + Name(o)); });
        // The only line with two values, the owner's name and then the amount, as in "DamageOwner
        // Attacker 4".
        d.OnDamageOwner.Subscribe([this](engine::SceneObject* o, float v) {
            lines.push_back("DamageOwner " + Name(o) + " " + Num(v));
        });
    }
    // All five handlers append to this one list, so a single comparison checks which events came,
    // their values and their order across different events.
    std::vector<std::string> lines;

private:
    // Cuts the fraction off instead of rounding: 4.9 would read "4". The tests that compare lines
    // therefore use whole amounts.
    static std::string Num(float v) { return std::to_string(static_cast<int>(v)); }
    static std::string Name(engine::SceneObject* o) { return o != nullptr ? o->Name() : "none"; }
};

// Shared base for the hit point tests. A test gets its component from Make, or adds and
// initialises one itself when it needs a perk or a flash material, and then reads results from the
// return value, the events and the current HP. Tables of cases create a new object per case, so no
// HP, subscription or remembered attacker carries over.
class DamagableTest : public ::testing::Test {
protected:
    // A negative max stands for "the same as hp", so Make(10) gives 10 of 10 with band 5, no
    // owner, no perk and no cap. Each call adds another component to the same target, so a test
    // calls it once.
    Damagable& Make(float hp, float cap = Inf, float max = -1.0f) {
        Damagable& d = target.Add<Damagable>();
        d.Initialization(nullptr, 5, hp, max < 0.0f ? hp : max, cap, nullptr);
        return d;
    }

    // Declared first because members are built in this order: the world exists before the two
    // objects below are created, and it is torn down after the members that follow it.
    GameTestWorld world;
    engine::LogCapture log;
    // Only a reference: the fixture never deletes the object, and a test may destroy it earlier.
    engine::SceneObject& target = engine::SceneObject::Create("Target");
    engine::SceneObject& attacker = engine::SceneObject::Create("Attacker");
};

// One hit and its outcome. The value is what the attacker asks for, taken is what must be both
// reported and subtracted, and what serves as object name and as trace text.
struct HitCase {
    const char* what;
    float hp;
    float cap;
    float value;
    float taken;
    bool dead;
};

// The amount taken is the smallest of the value, the HP left and the cap, and never below zero.
// With 3 HP, a cap of 5 and a hit of 9 that is 3, which empties the object and so returns true.
// With 10 HP, a cap of 1 and a hit of 5 it is 1, leaving 9.
TEST_F(DamagableTest, AHitTakesAtMostWhatIsLeftAndAtMostTheCap) {
    const std::vector<HitCase> cases = {
        {"an ordinary hit", 100.0f, Inf, 30.0f, 30.0f, false},
        {"more than is left", 20.0f, Inf, 30.0f, 20.0f, true},
        {"exactly what is left", 5.0f, Inf, 5.0f, 5.0f, true},
        {"a cloth drop's cap of 1", 10.0f, 1.0f, 5.0f, 1.0f, false},
        {"a cap above the hit", 10.0f, 8.0f, 5.0f, 5.0f, false},
        {"a cap and too little left", 3.0f, 5.0f, 9.0f, 3.0f, true},
        {"a negative value heals nothing", 10.0f, Inf, -4.0f, 0.0f, false},
    };
    for (const HitCase& c : cases) {
        // Runs each case through all three ways to deal a hit, with a new object every time,
        // because the hit before has already changed the HP of the last one.
        for (int overload = 0; overload < 3; ++overload) {
            engine::SceneObject& object = engine::SceneObject::Create(c.what);
            Damagable& d = object.Add<Damagable>();
            d.Initialization(nullptr, 5, c.hp, c.hp, c.cap, nullptr);
            std::vector<float> taken;
            int deaths = 0;
            d.OnDamage.Subscribe([&](float v) { taken.push_back(v); });
            d.OnDeath.Subscribe([&](Damagable&) { ++deaths; });

            // 0 is the plain hit, 1 names the attacker, and 2 packs value, attacker and target
            // into a DamageData. All three must agree on result, amount and events.
            bool dead = overload == 0   ? d.Damage(c.value, false)
                        : overload == 1 ? d.Damage(&attacker, c.value, false)
                                        : d.Damage(DamageData(c.value, attacker, false, object));
            SCOPED_TRACE(std::string(c.what) + ", overload " + std::to_string(overload));
            EXPECT_EQ(dead, c.dead);
            // The event comes exactly once even when nothing is taken: the hit of -4 reports 0. It
            // is an ASSERT because the next line reads the first element.
            ASSERT_EQ(taken.size(), 1u);
            EXPECT_FLOAT_EQ(taken[0], c.taken);
            EXPECT_FLOAT_EQ(d.CurHPCount(), c.hp - c.taken);
            EXPECT_EQ(deaths, c.dead ? 1 : 0);
        }
    }
}

// The amount comes first, then the two death events, and the attacker's own event last, so a
// listener to OnDamageOwner on a killing hit runs after the death listeners. The amounts are those
// taken, not asked for: a hit of 50 on 10 HP reads "Damage 10".
TEST_F(DamagableTest, EventsOfAHitComeInTheirFixedOrder) {
    struct OrderCase {
        const char* what;
        float value;
        // Chooses the overload: true passes the attacker, false leaves the hit without an owner.
        bool named;
        std::vector<std::string> expected;
    };
    const std::vector<OrderCase> cases = {
        {"plain, survived", 4.0f, false, {"Damage 4"}},
        {"plain, killing", 50.0f, false, {"Damage 10", "Death", "DeathWithOwner none"}},
        {"named, survived", 4.0f, true, {"Damage 4", "DamageOwner Attacker 4"}},
        {"named, killing",
         50.0f,
         true,
         {"Damage 10", "Death", "DeathWithOwner Attacker", "DamageOwner Attacker 10"}},
    };
    for (const OrderCase& c : cases) {
        // A new object per case also keeps the expected "none" true: on a reused one, an attacker
        // from an earlier named case would be reported for a later plain kill.
        engine::SceneObject& object = engine::SceneObject::Create(c.what);
        Damagable& d = object.Add<Damagable>();
        d.Initialization(nullptr, 5, 10.0f, 10.0f, Inf, nullptr);
        EventTrail trail(d);
        if (c.named) {
            d.Damage(&attacker, c.value, false);
        } else {
            d.Damage(c.value, false);
        }
        EXPECT_EQ(trail.lines, c.expected) << c.what;
    }
}

// The two named hits leave 10 - 2 - 2 = 6, and the plain hit of 99 takes those. It names nobody
// and does not clear the remembered attacker, so the kill goes to the latest named one and not to
// the first.
TEST_F(DamagableTest, APlainKillingHitReportsTheOwnerOfTheLastNamedHit) {
    Damagable& d = Make(10.0f);
    EventTrail trail(d);
    engine::SceneObject& second = engine::SceneObject::Create("Second");
    d.Damage(&attacker, 2.0f, false);
    d.Damage(&second, 2.0f, false);
    d.Damage(99.0f, false);
    // The last line is the death line because a plain hit raises no DamageOwner event after it.
    EXPECT_EQ(trail.lines.back(), "DeathWithOwner Second");
    EXPECT_EQ(d.lastDamagable.Get(), &second);
}

TEST_F(DamagableTest, ADeadObjectDiesAgainOnEveryHit) {
    // Reacting once is the owner's business: the component reports every hit on a dead object.
    Damagable& d = Make(10.0f);
    // The first kill happens before the trail subscribes, so the lines below belong to the two
    // later hits alone.
    ASSERT_TRUE(d.Damage(10.0f, false));
    EventTrail trail(d);
    EXPECT_TRUE(d.Damage(5.0f, false));
    EXPECT_TRUE(d.Damage(&attacker, 5.0f, true));
    // The plain hit finds no remembered attacker and reports none; the named one sets it before
    // the death events go out. Both amounts are 0, as no HP was left to take.
    EXPECT_EQ(trail.lines, (std::vector<std::string>{"Damage 0", "Death", "DeathWithOwner none",
                                                     "Damage 0", "Death", "DeathWithOwner Attacker",
                                                     "DamageOwner Attacker 0"}));
    EXPECT_FLOAT_EQ(d.CurHPCount(), 0.0f);
}

TEST_F(DamagableTest, AnImmuneObjectIgnoresEveryHitUntilImmunityEnds) {
    Damagable& d = Make(10.0f);
    // Sets the two values that the ignored hits must leave alone: 9 HP and Attacker as the last
    // one to hit.
    d.Damage(&attacker, 1.0f, false);
    d.SetIsGoodMode(true);
    EventTrail trail(d);
    engine::SceneObject& other = engine::SceneObject::Create("Other");

    // Each of the three overloads has to check immunity. Every one of these hits would kill if it
    // got through, so a missed check shows in the result, the HP and the trail.
    EXPECT_FALSE(d.Damage(50.0f, false));
    EXPECT_FALSE(d.Damage(&other, 50.0f, true));
    EXPECT_FALSE(d.Damage(DamageData(50.0f, other, false, target)));
    // Checked before the healing below, which would add a line of its own to the trail.
    EXPECT_TRUE(trail.lines.empty());
    EXPECT_FLOAT_EQ(d.CurHPCount(), 9.0f);
    EXPECT_EQ(d.lastDamagable.Get(), &attacker) << "an ignored hit records no owner";

    d.Regeneration(1.0f);
    EXPECT_FLOAT_EQ(d.CurHPCount(), 10.0f) << "immunity does not block healing";

    // Ends the same state that SetIsGoodMode(true) began, as the getter confirms, and the next hit
    // counts again and records its attacker.
    d.DisableGodMode();
    EXPECT_FALSE(d.IsGoodMode());
    EXPECT_TRUE(d.Damage(&other, 50.0f, false));
    EXPECT_EQ(d.lastDamagable.Get(), &other);
}

// The healed amount is the smaller of the value and the room below the maximum: from 95 of 100,
// healing 10 gives 5. An object at 0 HP can be healed too, here all the way to 100.
TEST_F(DamagableTest, HealingIsCappedAtTheMaximum) {
    struct HealCase {
        float hp;
        float value;
        float healed;
    };
    const std::vector<HealCase> cases = {
        {95.0f, 10.0f, 5.0f}, {100.0f, 10.0f, 0.0f}, {40.0f, 20.0f, 20.0f}, {0.0f, 100.0f, 100.0f}};
    for (const HealCase& c : cases) {
        engine::SceneObject& object = engine::SceneObject::Create("Healed");
        Damagable& d = object.Add<Damagable>();
        d.Initialization(nullptr, 1, c.hp, 100.0f, Inf, nullptr);
        std::vector<float> healed;
        d.OnRegeneration.Subscribe([&](float v) { healed.push_back(v); });
        d.Regeneration(c.value);
        // Healing at full HP still raises its event once, with 0, so listeners have to cope with a
        // zero amount.
        ASSERT_EQ(healed.size(), 1u) << "from " << c.hp;
        EXPECT_FLOAT_EQ(healed[0], c.healed) << "from " << c.hp;
        EXPECT_FLOAT_EQ(d.CurHPCount(), c.hp + c.healed) << "from " << c.hp;
    }
}

// A change of the perk moves maximum and current HP by the same difference, so the missing HP
// stays the same. Start: 100 + 20 = 120. A hit of 50 leaves 70; perk 20 to 30 gives 80 of 130;
// perk 30 to 25 gives 75 of 125.
TEST_F(DamagableTest, TheMaxHpPerkMovesMaximumAndCurrentHpByItsChange) {
    Modifier perk(0.0f, 200.0f);
    perk.SetValue(20.0f);
    Damagable& d = target.Add<Damagable>();
    d.Initialization(nullptr, 1, 100.0f, 100.0f, Inf, &perk);
    EXPECT_FLOAT_EQ(d.MaxHP(), 120.0f);
    EXPECT_FLOAT_EQ(d.CurHPCount(), 120.0f);
    // The base stays without the perk's share, so that share can be worked out afresh instead of
    // piling up.
    EXPECT_FLOAT_EQ(d.baseMaxHp, 100.0f);

    d.Damage(50.0f, false);
    perk.SetValue(30.0f);
    EXPECT_FLOAT_EQ(d.MaxHP(), 130.0f);
    EXPECT_FLOAT_EQ(d.CurHPCount(), 80.0f);
    perk.SetValue(25.0f);
    EXPECT_FLOAT_EQ(d.MaxHP(), 125.0f);
    EXPECT_FLOAT_EQ(d.CurHPCount(), 75.0f);

    // A respawn initialises again with the same perk: one change must still count once.
    d.Initialization(nullptr, 1, 100.0f, 100.0f, Inf, &perk);
    // A new start is full again: 100 + 25, with the earlier damage forgotten.
    EXPECT_FLOAT_EQ(d.CurHPCount(), 125.0f);
    perk.SetValue(35.0f);
    EXPECT_FLOAT_EQ(d.MaxHP(), 135.0f);
    // The perk rose by 10, so 125 becomes 135. A handler left over from the first initialisation
    // would add the 10 a second time and give 145.
    EXPECT_FLOAT_EQ(d.CurHPCount(), 135.0f);

    // Initialised without a perk, the component no longer follows it.
    d.Initialization(nullptr, 1, 100.0f, 100.0f, Inf, nullptr);
    // Both values stay at 100, which shows that initialising without a perk also drops the handler
    // set by the calls before.
    perk.SetValue(50.0f);
    EXPECT_FLOAT_EQ(d.MaxHP(), 100.0f);
    EXPECT_FLOAT_EQ(d.CurHPCount(), 100.0f);
}

// Lowering the perk by 50 with 5 HP left would give -45. The current HP stops at 1 instead,
// because a perk change raises no death event and an object at 0 would be dead without any
// listener knowing.
TEST_F(DamagableTest, ALoweredPerkNeverKillsSilently) {
    Modifier perk(0.0f, 200.0f);
    perk.SetValue(50.0f);
    Damagable& d = target.Add<Damagable>();
    d.Initialization(nullptr, 1, 100.0f, 100.0f, Inf, &perk);
    EventTrail trail(d);
    d.Damage(145.0f, false); // 5 left
    perk.SetValue(0.0f);
    EXPECT_FLOAT_EQ(d.MaxHP(), 100.0f);
    EXPECT_FLOAT_EQ(d.CurHPCount(), 1.0f) << "alive, with the last hit point";
    EXPECT_TRUE(d.Damage(3.0f, false)) << "the next hit kills and says so";
    // No line for the perk change itself, and the last hit of 3 reports the 1 HP that was left.
    EXPECT_EQ(trail.lines,
              (std::vector<std::string>{"Damage 145", "Damage 1", "Death", "DeathWithOwner none"}));
}

TEST_F(DamagableTest, ADestroyedComponentNoLongerFollowsThePerk) {
    // Declared outside the block so that it outlives the hero: what matters is whether the
    // component takes its handler off a perk that is still in use.
    Modifier perk(0.0f, 200.0f);
    {
        engine::SceneObject& hero = engine::SceneObject::Create("Hero");
        hero.Add<Damagable>().Initialization(nullptr, 1, 100.0f, 100.0f, Inf, &perk);
        engine::Destroy(hero);
        // Frames pass before the count is read, so the test does not depend on the destruction
        // being finished inside the call.
        world.StepFrames(2);
    }
    EXPECT_EQ(perk.OnValueChanged.HandlerCount(), 0u);
    perk.SetValue(10.0f); // would write into freed memory if the handler were still there
}

// Four renderers cover the choices: the root with a material of its own, an active child without
// one, a child marked with RemoveFromFlick, and an inactive child. Only the first two may get the
// flash.
TEST_F(DamagableTest, TheFlashIsOneSharedCopyOnTheActiveRenderersOnly) {
    auto flash = std::make_shared<engine::Material>("Flash");
    flash->SetMainColor({1.0f, 0.2f, 0.2f, 0.6f});
    auto body = std::make_shared<engine::Material>("Body");
    auto& rootView = target.Add<engine::MeshView>();
    rootView.SetSharedMaterial(body);
    auto& arm = engine::SceneObject::Create("Arm", &target.GetTransform()).Add<engine::MeshView>();
    auto& shadow = engine::SceneObject::Create("Shadow", &target.GetTransform());
    shadow.Add<RemoveFromFlick>();
    auto& shadowView = shadow.Add<engine::MeshView>();
    auto& hidden = engine::SceneObject::Create("Hidden", &target.GetTransform());
    auto& hiddenView = hidden.Add<engine::MeshView>();
    // Switched off before the component is initialised, since the renderers are chosen during
    // setup.
    hidden.SetActive(false);

    Damagable& d = target.Add<Damagable>();
    // Has to be set before Initialization, which prepares the flash; without a material it
    // prepares none.
    d.flickMaterial = flash;
    d.Initialization(nullptr, 5, 10.0f, 10.0f, Inf, nullptr);
    d.SetupFlickMaterials(); // again: nothing more

    ASSERT_TRUE(d.isSetupFlickMaterials);
    ASSERT_NE(d.generalFlickMaterial, nullptr);
    EXPECT_NE(d.generalFlickMaterial, flash) << "a copy, never the shared asset";
    // The flash material's own alpha is kept as the peak, while the copy starts at 0 and is
    // therefore invisible until a hit.
    EXPECT_FLOAT_EQ(d.maxFlickMaterialAlpha, 0.6f);
    EXPECT_FLOAT_EQ(d.generalFlickMaterial->MainColor().a, 0.0f);
    // The flash is added behind the materials already there: Body keeps slot 0 and the copy takes
    // slot 1. Running the setup twice must not make this 3.
    ASSERT_EQ(rootView.MaterialCount(), 2);
    EXPECT_EQ(rootView.SharedMaterials()[0], body);
    EXPECT_EQ(rootView.SharedMaterials()[1], d.generalFlickMaterial);
    ASSERT_EQ(arm.MaterialCount(), 1);
    // The same pointer as on the root: because both renderers share one copy, changing one alpha
    // flashes the whole object.
    EXPECT_EQ(arm.SharedMaterials()[0], d.generalFlickMaterial);
    EXPECT_EQ(shadowView.MaterialCount(), 0);
    EXPECT_EQ(hiddenView.MaterialCount(), 0);

    d.Damage(1.0f, false);
    float peak = 0.0f;
    // At 60 frames a second the rise ends around frame 6 and the fall around frame 12, which
    // leaves a few spare frames to come to rest. The alpha is read after every frame, as the peak
    // is gone by the end.
    for (int frame = 0; frame < 15; ++frame) { // 0.25 s: up in 0.1 s, down in 0.1 s
        world.StepFrames(1);
        peak = std::max(peak, d.generalFlickMaterial->MainColor().a);
    }
    EXPECT_FLOAT_EQ(peak, 0.6f) << "up to the flash material's alpha";
    EXPECT_FLOAT_EQ(d.generalFlickMaterial->MainColor().a, 0.0f) << "back at rest";
    EXPECT_FLOAT_EQ(flash->MainColor().a, 0.6f) << "the shared asset is untouched";

    d.SetIsGoodMode(true);
    d.Damage(1.0f, false);
    // 0.1 s is when an accepted hit would be at its brightest, so a zero here means no flash was
    // started at all.
    world.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(d.generalFlickMaterial->MainColor().a, 0.0f) << "an ignored hit does not flash";
}

TEST_F(DamagableTest, WithoutAFlashMaterialNothingIsAppended) {
    auto& view = target.Add<engine::MeshView>();
    Damagable& d = Make(10.0f);
    // Make gives the component no flash material, so this hit and the frames after it must work
    // without a copy to animate.
    d.Damage(1.0f, false);
    world.StepFrames(20);
    EXPECT_FALSE(d.isSetupFlickMaterials);
    EXPECT_EQ(view.MaterialCount(), 0);
}

// Adds a running audio rig to the base fixture. The base is built first and destroyed last, so the
// world is there for the whole life of the rig.
class DamagableSoundTest : public DamagableTest {
protected:
    // The log is static and shared by all tests, so it is emptied before anything can play. The
    // keys are added before the rig starts, and a frame runs before the first test hit. The target
    // is moved off the origin so that a sound played at a default position fails the position
    // checks.
    DamagableSoundTest() {
        engine::AudioLog::Clear();
        rig.Add(AudioKey::Weapon_Body_Hit_01, 0.3f, false, 1.0f);
        rig.Add(AudioKey::Enemy_Death_Scream_01, 1.0f, false, 1.0f);
        rig.Start();
        world.StepFrames(1);
        target.GetTransform().SetWorldPosition({3.0f, 0.0f, 7.0f});
    }
    ~DamagableSoundTest() override { engine::AudioLog::Clear(); }

    // The log stores the clip under the key's name, so the count is looked up by that name and not
    // by the enum value.
    static std::size_t Hits() {
        return engine::AudioLog::Count(EnumName(AudioKey::Weapon_Body_Hit_01));
    }
    static std::size_t Screams() {
        return engine::AudioLog::Count(EnumName(AudioKey::Enemy_Death_Scream_01));
    }

    audio_tests::AudioTestRig rig;
};

TEST_F(DamagableSoundTest, HitsAndDeathsPlayTheirKeysWhereTheObjectStands) {
    Damagable& d = Make(10.0f);
    // Set after Make has already initialised the component: the lists are read when a hit lands.
    d.hitSoundsKeys = {AudioKey::Weapon_Body_Hit_01};
    d.deathSoundsKeys = {AudioKey::Enemy_Death_Scream_01};

    d.Damage(4.0f, false);
    EXPECT_EQ(Hits(), 1u);
    EXPECT_EQ(Screams(), 0u);
    // Stops the test here if nothing was played, since the next line reads the last entry.
    ASSERT_FALSE(engine::AudioLog::Played().empty());
    EXPECT_EQ(engine::AudioLog::Played().back().position, glm::vec3(3.0f, 0.0f, 7.0f));

    d.SetIsGoodMode(true);
    d.Damage(&attacker, 4.0f, false);
    EXPECT_EQ(Hits(), 1u) << "an ignored hit is silent";
    d.SetIsGoodMode(false);

    // 6 HP are left after the first hit, so this one kills and plays both sounds, the hit sound
    // first.
    d.Damage(&attacker, 40.0f, false);
    EXPECT_EQ(Hits(), 2u);
    EXPECT_EQ(Screams(), 1u);
    EXPECT_EQ(engine::AudioLog::Played().back().clip, EnumName(AudioKey::Enemy_Death_Scream_01))
        << "the scream after the hit";

    d.Regeneration(5.0f);
    // Three in total: two hits and one scream, with nothing from the ignored hit or the healing.
    EXPECT_EQ(engine::AudioLog::Played().size(), 3u) << "healing is silent";
}

TEST_F(DamagableSoundTest, EmptyListsAreSilent) {
    Damagable& d = Make(10.0f);
    d.Damage(4.0f, false);
    // Takes the last 6 HP, so the death path is also run with an empty list.
    d.Damage(40.0f, false);
    EXPECT_TRUE(engine::AudioLog::Played().empty());
}

TEST_F(DamagableSoundTest, TheDeathScreamOutlivesAnObjectDestroyedOnDeath) {
    Damagable& d = Make(10.0f);
    d.deathSoundsKeys = {AudioKey::Enemy_Death_Scream_01};
    // Runs in the middle of Damage, while the component is still working on the hit. The scream
    // must not depend on the dying object to keep playing.
    d.OnDeath.Subscribe([](Damagable& dead) { engine::Destroy(dead.Object()); });
    d.Damage(40.0f, false);
    world.StepFrames(2);

    std::vector<AudioPlayer*> playing;
    // Searches every player there is, because the one that screams cannot be reached through the
    // destroyed target. The hit list was left empty, so exactly one may be playing.
    for (AudioPlayer* player : engine::FindAllOfType<AudioPlayer>()) {
        if (player->Source() != nullptr && player->Source()->IsPlaying()) {
            playing.push_back(player);
        }
    }
    ASSERT_EQ(playing.size(), 1u) << "the scream still plays";
    EXPECT_EQ(playing[0]->GetTransform().WorldPosition(), glm::vec3(3.0f, 0.0f, 7.0f));
}

// The two forms that pass no hit points leave the component at 10 HP without a cap; the third sets
// both. In each form the marker hands its band on and makes itself the owner.
TEST(DamagableMarker, InitialisationFormsGiveHitPointsCapAndBand) {
    GameTestWorld world;
    struct FormCase {
        const char* what;
        int form;
        float hp;
        float cap;
    };
    const std::vector<FormCase> cases = {
        {"band only", 1, 10.0f, Inf},
        {"band and knock-back", 2, 10.0f, Inf},
        {"band, hit points and cap", 3, 4.0f, 1.0f},
    };
    for (const FormCase& c : cases) {
        engine::SceneObject& object = engine::SceneObject::Create(c.what);
        auto& marker = object.Add<ItemInteractableObjectMarker>();
        auto& hp = engine::SceneObject::Create("Body", &object.GetTransform()).Add<Damagable>();
        // Linked before Initialization, which passes the values on through this reference. The
        // component sits on a child, so it is found by the link and not by being on the same
        // object.
        marker.damagable = hp;
        int pushes = 0;
        if (c.form == 1) {
            marker.Initialization(7);
        } else if (c.form == 2) {
            marker.Initialization(7, [&](glm::vec3, float) { ++pushes; });
        } else {
            marker.Initialization(7, 4.0f, 1.0f);
        }
        SCOPED_TRACE(c.what);
        ASSERT_EQ(marker.Damagable(), &hp);
        EXPECT_EQ(marker.BandType(), 7);
        EXPECT_EQ(hp.BandType(), 7);
        EXPECT_EQ(hp.Owner(), &marker);
        EXPECT_FLOAT_EQ(hp.CurHPCount(), c.hp);
        EXPECT_FLOAT_EQ(hp.MaxHP(), c.hp);
        EXPECT_EQ(hp.maxDamage, c.cap);
        // The cap shows in a hit bigger than it.
        hp.Damage(3.0f, false);
        // Without a cap the hit takes 3 and leaves 7 of 10; with the cap of 1 it takes 1 and
        // leaves 3 of 4.
        EXPECT_FLOAT_EQ(hp.CurHPCount(), c.hp - std::min(3.0f, c.cap));
        marker.AddForce({1.0f, 0.0f, 0.0f}, 2.0f);
        // Only the second form was given a callback, so in the other two AddForce must do nothing.
        EXPECT_EQ(pushes, c.form == 2 ? 1 : 0);
    }
}

TEST(DamagableMarker, AMarkerWithoutHitPointsStillTakesItsBand) {
    GameTestWorld world;
    auto& marker = engine::SceneObject::Create("Wall").Add<DamagableInteractableObjectMarker>();
    // No component is linked here: the marker has to keep the band itself and skip handing it on.
    marker.Initialization(3);
    EXPECT_EQ(marker.BandType(), 3);
    EXPECT_EQ(marker.Damagable(), nullptr);
}

} // namespace
} // namespace game_tests
