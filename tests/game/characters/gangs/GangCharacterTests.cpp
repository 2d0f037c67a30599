// A gang character's body: inert until built, its stats scaled by the remote coefficients,
// pushes, death and respawn, the kill report and its part in the tile's build.

#include "tests/game/characters/gangs/GangWorld.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/characters/RagdollEnabler.h"
#include "game/characters/drops/DeathDrop.h"
#include "game/characters/drops/DropGenerator.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/progression/weapons/WeaponStats.h"
#include "sdk/Analytics.h"
#include "tests/support/game/GameTestWorld.h"

#include <nlohmann/json.hpp>

namespace gang_tests {
namespace {

// The "kill" analytics reports so far: (kill type, enemy name).
std::vector<std::pair<std::string, std::string>> KillReports() {
    // Reads the recorded calls afresh each time, so the result covers everything since the last
    // ClearAnalytics(). A kill call holds a JSON array with "kill" first, the kill type at index 1
    // and the enemy name at index 5. Calls of another shape are skipped, but parameters that are
    // not JSON at all make the parse throw.
    std::vector<std::pair<std::string, std::string>> out;
    for (const sdk::AnalyticsCall& call : sdk::AnalyticsCalls()) {
        const nlohmann::json parameters = nlohmann::json::parse(call.parameters);
        if (parameters.is_array() && !parameters.empty() && parameters[0] == "kill") {
            out.emplace_back(parameters[1].get<std::string>(), parameters[5].get<std::string>());
        }
    }
    return out;
}

TEST_F(GangWorld, ACharacterNotBuiltStaysInertAndChoosesNoState) {
    Gang g = MakeGang("inert", {.build = false});
    ASSERT_TRUE(IsA<EnemyPatrullState>(g.states->CurState())) << "its default state";
    EXPECT_FALSE(g.body->IsEnabled()) << "no area notices it";
    EXPECT_FALSE(g.marker->IsEnabled());
    EXPECT_FALSE(g.move->IsEnabled());
    EXPECT_FALSE(g.move->navMeshAgent->IsEnabled());
    EXPECT_FALSE(g.states->IsCanChangeStates());
    EXPECT_FALSE(g.character->LookArea()->isWork);

    // Close enough for the melee area. The same hero, never moved, is noticed once the character
    // is built, which shows that being inert and not the distance kept it unseen before.
    Other("hero", 5, {0.3f, 0.5f, 0.0f});
    world.StepFrames(3);
    StepSeconds(0.7);
    EXPECT_TRUE(g.character->melleeAreaObjects.empty()) << "its areas do not work";
    EXPECT_TRUE(IsA<EnemyPatrullState>(g.states->CurState()));

    g.character->BuildPartsImmediatly();
    world.StepFrames(3);
    EXPECT_TRUE(g.body->IsEnabled());
    EXPECT_TRUE(IsA<EnemyMelleeAttackState>(g.states->CurState())) << "built, it sees the hero";
}

TEST_F(GangWorld, ACharacterShownBeforeItStartsIsNotMadeInertByItsStart) {
    // The build comes before the start here. The start, which otherwise switches the body off
    // until it is built, has to see that this has happened and leave everything on.
    Gang g = MakeGang("early", {.build = false, .buildBeforeStart = true});
    EXPECT_TRUE(g.body->IsEnabled());
    EXPECT_TRUE(g.marker->IsEnabled());
    EXPECT_TRUE(g.states->IsCanChangeStates());
    EXPECT_TRUE(g.character->LookArea()->isWork);
}

TEST_F(GangWorld, InitializationRunsOnceAndTheListsAreTheChainsOwn) {
    Gang g = MakeGang("once");
    const std::size_t built = g.states->States().size();
    // The pointer is kept because a rebuilt chain could have the same number of states and pass on
    // the size alone.
    StateBase* head = g.states->States().front().get();
    // Damage first, so that a refill would show: 30 - 5 = 25, and a second real initialisation
    // would put it back to 30.
    g.hp->Damage(5.0f, false);
    g.character->Initialization();
    EXPECT_EQ(g.hp->CurHPCount(), 25.0f) << "hit points not refilled";
    EXPECT_EQ(g.states->States().size(), built);
    EXPECT_EQ(g.states->States().front().get(), head) << "chain not rebuilt";
    // Addresses are compared, not contents. The chain has to read the very lists the areas fill,
    // since a copy would go stale with the first character that enters.
    EXPECT_EQ(&g.states->LookAreaObjects(), &g.character->lookAreaObjects);
    EXPECT_EQ(&g.states->MelleeAreaObjects(), &g.character->melleeAreaObjects);
    EXPECT_EQ(&g.states->RangeAreaObjects(), &g.character->rangeAreaObjects);
    EXPECT_EQ(&g.states->ItemsAreaObjects(), &g.character->itemAreaObjects);
    EXPECT_EQ(g.states->CharacterController(), g.character);
    EXPECT_EQ(g.states->CharacterMoveController(), g.move);
}

TEST_F(GangWorld, TheRemoteCoefficientsScaleHitPointsAndDamageButDamageStaysAtLeastOne) {
    struct Case {
        const char* name;
        const char* remote;
        bool remoteStats;
        bool remoteAttack;
        float hp;
        float damage;
    };
    // With a factor of 2, 30 hit points become 60 and damage 4 becomes 8. With 0 the hit points do
    // fall to 0, but damage of 4 * 0 is raised to 1. The last row has the same zero factors with
    // both flags off, so the editor values stand.
    const Case cases[] = {
        {"no remote text", "", true, true, 30.0f, 4.0f},
        {"empty record", "{}", true, true, 30.0f, 4.0f},
        {"doubled", R"({"enemyHPCoef":2,"enemyAttackCoef":2})", true, true, 60.0f, 8.0f},
        {"zero", R"({"enemyHPCoef":0,"enemyAttackCoef":0})", true, true, 0.0f, 1.0f},
        {"zero but not remote", R"({"enemyHPCoef":0,"enemyAttackCoef":0})", false, false, 30.0f,
         4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCoefficients(c.remote);
        auto melee = std::make_shared<MelleeWeaponStats>();
        melee->weaponDamage = 4.0f;
        auto range = std::make_shared<RangeWeaponStats>();
        range->weaponDamage = 4.0f;
        // A character with weapons and the remote flags, set up before it starts.
        Gang h;
        {
            h.root = &engine::SceneObject::Create(std::string(c.name) + " armed");
            // Inactive while the parts are wired together, so that nothing starts with half its
            // fields set. Activating it and stepping one frame then runs the start with the flags
            // and weapons in place.
            h.root->SetActive(false);
            h.hp = &h.root->Add<Damagable>();
            auto& weapons = h.root->Add<CharactersWeaponController>();
            weapons.defaulPlayerMeleeWeapon = melee;
            weapons.defaulPlayerRangeWeapon = range;
            h.character = &h.root->Add<AICharacterController>();
            auto stats = std::make_shared<CharacterStats>();
            stats->hp = 30.0f;
            h.character->characterStats = stats;
            h.character->damagable = h.hp;
            h.character->characterWeaponController = &weapons;
            h.character->isRemoteStats = c.remoteStats;
            h.character->isRemoteAttack = c.remoteAttack;
            h.root->SetActive(true);
            world.StepFrames(1);
            EXPECT_EQ(h.hp->CurHPCount(), c.hp);
            EXPECT_EQ(h.hp->MaxHP(), c.hp);
            ASSERT_NE(weapons.CurMelleeWeapon(), nullptr);
            EXPECT_EQ(weapons.CurMelleeWeapon()->weaponDamage, c.damage);
            EXPECT_EQ(weapons.CurRangeWeapon()->weaponDamage, c.damage);
            // The scaled damage belongs to the character's own current weapon. Written into the
            // asset, it would reach each character that shares it and be scaled again by the next.
            EXPECT_EQ(melee->weaponDamage, 4.0f) << "the shared asset is left alone";
            EXPECT_EQ(stats->hp, 30.0f);
            engine::Destroy(*h.root);
            world.StepFrames(1);
        }
    }
}

TEST_F(GangWorld, TheFactorsAreTheRegisteredRecordAsItStandsWhenTheCharacterStarts) {
    // Changed after registration: a character that read the remote text again would miss it.
    coefficients->enemyHPCoef = 2.0f;
    Gang scaled = MakeGang("scaled", {.hp = 30.0f, .remoteStats = true});
    EXPECT_EQ(scaled.hp->MaxHP(), 60.0f);
    // Changed after the first character started. It stays at 30 * 2 = 60 even when initialised
    // again, while one that starts now gets 30 * 3 = 90.
    coefficients->enemyHPCoef = 3.0f;
    scaled.character->Initialization();
    EXPECT_EQ(scaled.hp->MaxHP(), 60.0f) << "scaled once, at its first initialisation";
    Gang later = MakeGang("later", {.hp = 30.0f, .at = {5.0f, 0.0f, 0.0f}, .remoteStats = true});
    EXPECT_EQ(later.hp->MaxHP(), 90.0f);
}

TEST(GangCharacterWithoutFactors, KeepsItsEditorStatsAndSaysSoOnce) {
    game_tests::GameTestWorld world;
    // The marks for messages already given outlast a single test, so one left by an earlier test
    // would swallow the warning expected here. They are cleared again at the end for the tests
    // that follow.
    RunOnce::ForgetAll();
    engine::LogCapture log;
    auto stats = std::make_shared<CharacterStats>();
    stats->hp = 30.0f;
    // A character without the remote flags needs no factors and says nothing.
    const bool flags[] = {false, true, true};
    // The log capture spans all three rounds, so the count is a running total: 0 without the flag,
    // 1 after the first remote character and still 1 after the second.
    for (bool remote : flags) {
        engine::SceneObject& root = engine::SceneObject::Create("lone");
        root.SetActive(false);
        Damagable& hp = root.Add<Damagable>();
        AICharacterController& character = root.Add<AICharacterController>();
        character.characterStats = stats;
        character.damagable = &hp;
        character.isRemoteStats = remote;
        root.SetActive(true);
        world.StepFrames(1);
        EXPECT_EQ(hp.MaxHP(), 30.0f) << remote;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no CharactersData"), remote ? 1u : 0u);
    }
    RunOnce::ForgetAll();
}

TEST_F(GangWorld, APushGoesUpwardAndOneOfAtMostPointTwoMovesNothing) {
    Gang g = MakeGang("pushed", {.at = {0.0f, 0.0f, 30.0f}});
    world.StepFrames(2);
    ASSERT_TRUE(g.move->navMeshAgent->IsOnNavMesh());
    const glm::vec3 start = g.root->GetTransform().WorldPosition();

    // 16 / 80 = 0.2: not above the threshold.
    g.marker->AddForce({1.0f, 0.0f, 0.0f}, 16.0f);
    world.StepFrames(10);
    EXPECT_NEAR(g.root->GetTransform().WorldPosition().x, start.x, 1e-4);
    EXPECT_NEAR(g.character->impact.x, 0.2f, 1e-6) << "kept as it was, not decayed";

    // Cleared by hand, because an impact at the threshold does not decay and would be added to the
    // next push.
    g.character->impact = glm::vec3(0.0f);
    g.marker->AddForce({1.0f, -1.0f, 0.0f}, 160.0f);
    EXPECT_GT(g.character->impact.y, 0.0f) << "a downward push becomes upward";
    // Only the sign of the vertical part changes. The push has equal sideways and downward parts,
    // so the two stay equal once it points up.
    EXPECT_NEAR(g.character->impact.x, g.character->impact.y, 1e-5);
    StepSeconds(1.0);
    EXPECT_GT(g.root->GetTransform().WorldPosition().x, start.x + 0.1f) << "moved along";
    // The impact fades while it moves the character and is left alone once it is no longer above
    // the minimum, so it need not reach zero.
    EXPECT_LE(glm::length(g.character->impact), AICharacterController::minImpact);
}

TEST_F(GangWorld, DeathRagdollsAndDropsTheColliderOnlyAfterATenthOfASecond) {
    Gang g = MakeGang("dying");
    int deaths = 0;
    int respawns = 0;
    g.character->OnDeath.Subscribe([&] { ++deaths; });
    g.character->OnRespawn.Subscribe([&] { ++respawns; });
    // Asked of a living character on purpose: neither the event nor the later checks may show a
    // trace of it.
    g.character->Respawn({5.0f, 0.0f, 5.0f});
    EXPECT_EQ(respawns, 0) << "a living character is not respawned";

    g.hp->Damage(100.0f, false);
    EXPECT_TRUE(g.character->isDeath);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(g.marker->IsCanInteractable());
    EXPECT_FALSE(g.move->navMeshAgent->IsEnabled());
    EXPECT_FALSE(g.states->IsCanChangeStates());
    EXPECT_TRUE(IsA<EnemyPatrullState>(g.states->CurState())) << "its default state";
    world.StepFrames(5); // 0.083 s
    EXPECT_TRUE(g.body->IsEnabled());
    // Both a direct call and a hit on the body come inside the window in which the collider is
    // still on. Neither may count as a new death.
    g.character->Death();
    g.hp->Damage(1.0f, false); // a hit on the body
    EXPECT_EQ(deaths, 1) << "a second death does nothing";
    // Eight frames since the death, about 0.133 s, which is past the tenth of a second.
    world.StepFrames(3);
    EXPECT_FALSE(g.body->IsEnabled());

    // Undoes each effect of the death checked above: hit points, collider, marker, states and
    // agent, and sets the character down at the new place.
    g.character->Respawn({5.0f, 0.0f, 45.0f});
    EXPECT_EQ(respawns, 1);
    EXPECT_FALSE(g.character->isDeath);
    EXPECT_EQ(g.hp->CurHPCount(), 30.0f);
    EXPECT_TRUE(g.body->IsEnabled());
    EXPECT_TRUE(g.marker->IsCanInteractable());
    EXPECT_TRUE(g.states->IsCanChangeStates());
    EXPECT_TRUE(g.move->navMeshAgent->IsEnabled());
    EXPECT_NEAR(g.root->GetTransform().WorldPosition().x, 5.0f, 0.05f);
    EXPECT_NEAR(g.root->GetTransform().WorldPosition().z, 45.0f, 0.05f);
}

// The parts a content gang member carries beside its body: a model with a ragdoll below the root
// and the killer's drop beside the hit points.
TEST_F(GangWorld, DeathGivesTheKillerItsDropAndRagdollsTheModelUntilTheRespawn) {
    Singleton::AddSingleton(engine::SceneObject::Create("Drops").Add<DropGenerator>());
    auto table = std::make_shared<DropTableData>();
    // With one entry in the table the result does not depend on chance: three drops are three of
    // resource 7.
    table->dropCount = 3;
    table->dropItems = {{7, 1.0f}};
    engine::Animator* animator = nullptr;
    engine::Rigidbody* limb = nullptr;
    engine::Collider* limbCollider = nullptr;
    RagdollEnabler* ragdoll = nullptr;
    Gang g = MakeGang("looted", {.at = {0.0f, 0.0f, 30.0f}, .beforeStart = [&](Gang& gang) {
                                     engine::SceneObject& model = engine::SceneObject::Create(
                                         "Model", &gang.root->GetTransform());
                                     animator = &model.Add<engine::Animator>();
                                     limbCollider = &model.Add<engine::Collider>();
                                     limb = &model.Add<engine::Rigidbody>();
                                     ragdoll = &model.Add<RagdollEnabler>();
                                     // Wired before the start, like the other parts of the
                                     // character, so that its first initialisation already finds
                                     // the ragdoll.
                                     gang.character->ragdollEnabler = ragdoll;
                                     gang.root->Add<DeathDrop>().dropTable = table;
                                 }});
    ASSERT_FALSE(ragdoll->IsRagdollOn());
    ASSERT_TRUE(animator->IsEnabled());
    engine::SceneObject& killer = engine::SceneObject::Create("Rival");
    InventoryDataHolder& bag = killer.Add<InventoryDataHolder>();
    world.StepFrames(1);

    g.hp->Damage(&killer, 100.0f, false);
    EXPECT_EQ(bag.GetResource(7), 3) << "the table's count of its one resource";
    EXPECT_TRUE(ragdoll->IsRagdollOn());
    EXPECT_FALSE(animator->IsEnabled());
    EXPECT_TRUE(limbCollider->IsEnabled());
    // The limb is now moved by physics: not kinematic, with gravity, its collider on and the
    // animator off so that the two do not both drive the model. The respawn reverses all of it.
    EXPECT_FALSE(limb->IsKinematic());
    EXPECT_TRUE(limb->UsesGravity());
    // An attack that goes on against its dead target: each hit raises the death events again.
    g.hp->Damage(&killer, 5.0f, false);
    g.hp->Damage(&killer, 5.0f, false);
    EXPECT_EQ(bag.GetResource(7), 3) << "one drop per death";

    world.StepFrames(10);
    g.character->Respawn({0.0f, 0.0f, 30.0f});
    EXPECT_FALSE(ragdoll->IsRagdollOn());
    EXPECT_TRUE(animator->IsEnabled());
    EXPECT_FALSE(limbCollider->IsEnabled());
    EXPECT_TRUE(limb->IsKinematic());
    EXPECT_FALSE(limb->UsesGravity());
    g.hp->Damage(&killer, 100.0f, false);
    // 3 + 3 = 6. Whatever holds back repeated drops within one death has to be released by the
    // respawn.
    EXPECT_EQ(bag.GetResource(7), 6) << "the next life drops again";
}

// A chain whose last row needs a target cannot answer while nothing is around: a content fault
// that is logged, while the body's own steps (going inert, being built, hits, death) complete.
TEST_F(GangWorld, AChainThatCannotAnswerLeavesTheBodyItsBuildHitsAndDeath) {
    engine::LogCapture log;
    // Both rows ask for a target and there is no row after them to fall back on, so a choice made
    // with nobody near finds no answer.
    Gang g = MakeGang(
        "broken", {.rows = {{StatesEnum::AttackMeelee, true}, {StatesEnum::RunToCharacter, true}},
                   .at = {0.0f, 0.0f, 30.0f}});
    EXPECT_TRUE(g.body->IsEnabled()) << "built";
    EXPECT_TRUE(g.states->IsCanChangeStates());
    EXPECT_GE(log.Count(engine::LogLevel::Error, "state chain"), 1u);
    int deaths = 0;
    g.character->OnDeath.Subscribe([&] { ++deaths; });

    // The return value tells the killing hit from the others: false while 29 of 30 hit points
    // remain, true for the one that ends them.
    EXPECT_FALSE(g.hp->Damage(1.0f, false));
    EXPECT_EQ(g.hp->CurHPCount(), 29.0f);
    EXPECT_TRUE(g.hp->Damage(100.0f, false));
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(g.character->isDeath);
    EXPECT_FALSE(g.states->IsCanChangeStates());
    EXPECT_FALSE(g.marker->IsCanInteractable());
}

// Taken by the first Initialization, also one that runs before the start (a region attacker
// prepared as soon as it is made): the hero's respawn rescans the areas.
TEST_F(GangWorld, AnAttackerPreparedBeforeItsStartRescansWhenTheHeroRespawns) {
    engine::SceneObject& hero = engine::SceneObject::Create("Hero");
    // Kept inactive, since the test needs only its respawn event and its place as the registered
    // singleton, not a running hero.
    hero.SetActive(false);
    PlayerController& heroController = hero.Add<PlayerController>();
    Singleton::AddSingleton(heroController);
    Gang g = MakeGang("attacker",
                      {.at = {0.0f, 0.0f, 30.0f}, .build = false, .beforeStart = [](Gang& gang) {
                           // Made active here so that preparing it runs the first Initialization
                           // before any frame has started the character. The listener on the
                           // hero's respawn has to be attached in that run, as the later start
                           // does not initialise again.
                           gang.root->SetActive(true);
                           gang.character->PrepareAttackRegion();
                       }});
    world.StepFrames(40); // built half a second after it was prepared
    ASSERT_TRUE(g.body->IsEnabled());
    engine::SceneObject& melee = g.character->melleeArea->Object();
    ASSERT_TRUE(melee.IsActiveSelf());
    heroController.OnRespawn.Raise();
    // The area object is switched off and, within the next two frames, on again. That makes it
    // look anew at whoever stands inside.
    EXPECT_FALSE(melee.IsActiveSelf()) << "the rescan's first step";
    world.StepFrames(2);
    EXPECT_TRUE(melee.IsActiveSelf());
}

TEST_F(GangWorld, ARespawnWithinATenthOfASecondKeepsItsCollider) {
    Gang g = MakeGang("quick");
    g.hp->Damage(100.0f, false);
    // Two frames are about 0.033 s, so the respawn comes before the collider's delayed switch is
    // due. The twelve frames after it go well past that moment, when the switch must find a living
    // character and leave the collider on.
    world.StepFrames(2);
    g.character->Respawn({0.0f, 0.0f, 40.0f});
    world.StepFrames(12);
    EXPECT_TRUE(g.body->IsEnabled()) << "the earlier death's switch spares the living body";
}

TEST_F(GangWorld, OnlyAKillByTheHeroIsReportedAndOnlyOnce) {
    world.StartAnalytics();
    engine::SceneObject& hero = engine::SceneObject::Create("Hero");
    hero.SetActive(false);
    // This component is what sets the hero apart from the stranger, who is a plain object.
    hero.Add<PlayerController>();
    engine::SceneObject& stranger = engine::SceneObject::Create("Stranger");
    Gang byHero = MakeGang("victim", {.at = {-10.0f, 0.0f, 40.0f}});
    Gang byOther = MakeGang("other victim", {.at = {10.0f, 0.0f, 40.0f}});
    // Clears what the setup may have reported, so the list below holds only what the two deaths
    // cause.
    sdk::ClearAnalytics();

    byOther.hp->Damage(&stranger, 100.0f, false);
    EXPECT_TRUE(KillReports().empty());
    byHero.hp->Damage(&hero, 100.0f, false);
    byHero.hp->Damage(&hero, 5.0f, false); // a hit on the body raises the death events again
    using Report = std::pair<std::string, std::string>;
    EXPECT_EQ(KillReports(), (std::vector<Report>{{"Usual", ""}}));
}

TEST_F(GangWorld, EightBuildPartsFallOnePerPassAndTheCharacterStartsAfterTheLast) {
    Gang g = MakeGang("built", {.at = {0.0f, 0.0f, 40.0f}, .build = false, .pieces = 8});
    // One second for each fall, which gives the spacing between passes measured below.
    g.character->animationTime = 1.0f;
    const std::vector<AnimationBuilderPart*>& parts = g.pieces;
    g.character->DestroyPartImmediatly();
    for (AnimationBuilderPart* p : parts) {
        ASSERT_EQ(p->GetTransform().LocalScale(), glm::vec3(0.0f));
    }
    g.character->BuildPart();
    // A time of -1 means not shown yet. Each piece keeps the first frame at which it has its full
    // scale.
    std::vector<double> shownAt(8, -1.0);
    const double start = world.Engine().GetClock().Time();
    double switchedOnAt = -1.0;
    // Ends when the body is switched on. Eight falls of a second and the empty pass fit into 12 s,
    // so running out of time leaves switchedOnAt negative and fails the check after the loop.
    while (world.Engine().GetClock().Time() - start < 12.0 && switchedOnAt < 0.0) {
        world.StepFrames(1);
        const double now = world.Engine().GetClock().Time() - start;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (shownAt[i] < 0.0 && parts[i]->GetTransform().LocalScale() == glm::vec3(1.0f)) {
                shownAt[i] = now;
            }
        }
        if (g.body->IsEnabled()) {
            switchedOnAt = now;
        }
    }
    // Lowest first, one per pass, each pass waiting for the fall before it (1 s).
    std::vector<double> byHeight(8);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Turns the list index into the rank by height: pieces 0, 1, 2, 3 have ranks 0, 3, 6, 1
        // and so on. As 3 and 8 share no factor, each rank is filled exactly once. Building in
        // list order would therefore fail the spacing check.
        byHeight[static_cast<std::size_t>((i * 3) % 8)] = shownAt[i];
    }
    for (std::size_t k = 1; k < byHeight.size(); ++k) {
        EXPECT_GE(byHeight[k] - byHeight[k - 1], 1.0 - 1e-6) << "pass " << k;
        EXPECT_LT(byHeight[k] - byHeight[k - 1], 1.1) << "pass " << k;
    }
    ASSERT_GT(switchedOnAt, 0.0);
    // The last piece still needs its own second to fall, and a further pass has to find nothing
    // left to build before the character starts.
    EXPECT_GE(switchedOnAt - byHeight.back(), 1.0) << "after the last fall and the empty pass";
    EXPECT_LT(switchedOnAt - byHeight.back(), 1.2);
    EXPECT_TRUE(g.states->IsCanChangeStates());
}

TEST_F(GangWorld, ARegionAttackerIsBuiltHalfASecondAfterItIsPrepared) {
    Gang g = MakeGang("attacker", {.build = false});
    g.character->PrepareAttackRegion();
    EXPECT_FALSE(g.character->LookArea()->isWork);
    EXPECT_FALSE(g.body->IsEnabled());
    world.StepFrames(27); // 0.45 s
    EXPECT_FALSE(g.body->IsEnabled());
    // 33 frames in all, about 0.55 s, so the two checks enclose the half second from 0.45 s to
    // 0.55 s.
    world.StepFrames(6);
    EXPECT_TRUE(g.body->IsEnabled());
    EXPECT_TRUE(g.states->IsCanChangeStates());
}

} // namespace
} // namespace gang_tests
