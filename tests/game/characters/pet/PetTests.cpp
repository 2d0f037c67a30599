// The pet registry and the spawned dog through the real store: the spawn rules and what they
// write, the owned set over a restart, the chain's choices with t = 2 and m = 6 (run to the hero,
// step away, idle), the points kept on the navigation mesh, the switch-off by a carrier, the
// snarl cool-down and the double bark, and the platform ride.

#include "tests/game/characters/pet/PetWorld.h"

#include "engine/navigation/NavMeshAgent.h"
#include "game/characters/pet/PetClothController.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/interaction/MovablePlatformController.h"
#include "game/player/movement/PlatformMovablePartBase.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace game_tests {
namespace {

constexpr const char* PetKey = "PetData";

PetData::SaveData StoredPets() {
    return SaveLoadSystem::Load<PetData::SaveData>(PetKey);
}

class PetTest : public ::testing::Test, public PetWorld {};

TEST_F(PetTest, NoneAndAKindWithoutARowSpawnNothingAndWriteNothing) {
    Register();
    EXPECT_EQ(pets->SpawnPlayerPet(PetType::None), nullptr);
    pets->petsData.clear();
    EXPECT_EQ(pets->SpawnPlayerPet(PetType::Dog), nullptr);
    EXPECT_EQ(pets->GetSpawnedPet(), nullptr);
    EXPECT_FALSE(pets->HasPet(PetType::Dog));
    EXPECT_FALSE(Store().HasKey(PetKey));
    EXPECT_EQ(CountPets(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no pet template for kind 1"));
}

TEST_F(PetTest, TheSameKindTwiceIsOnePetAndTheOwnedSetComesBackAfterARestart) {
    Register();
    PetController* first = pets->SpawnPlayerPet(PetType::Dog, HeroAt() + glm::vec3(3, 0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pets->GetSpawnedPet(), first);
    EXPECT_TRUE(pets->IsSpawnedPet(PetType::Dog));
    EXPECT_EQ(StoredPets().selectedPet, PetType::Dog);
    EXPECT_EQ(StoredPets().playerPets, std::vector<PetType>{PetType::Dog});
    Store().DeleteKey(PetKey);
    EXPECT_EQ(pets->SpawnPlayerPet(PetType::Dog), first);
    EXPECT_EQ(CountPets(), 1);
    EXPECT_FALSE(Store().HasKey(PetKey)) << "the second ask writes nothing";
    pets->AddPet(PetType::Dog);
    EXPECT_FALSE(Store().HasKey(PetKey)) << "an owned kind writes nothing";
    pets->RemovePet(PetType::Dog);
    EXPECT_TRUE(Store().HasKey(PetKey));
    pets->AddPet(PetType::Dog);

    hw.world.ReopenStore();
    auto again = hw.demo->LoadAssetOf<PetData>("data/PetData.asset.json");
    again->OnSingletonCreate();
    EXPECT_TRUE(again->HasPet(PetType::Dog));
    EXPECT_EQ(again->Record().selectedPet, PetType::Dog);
    EXPECT_EQ(again->GetSpawnedPet(), nullptr) << "a new run spawns it when the hero wakes";
}

TEST_F(PetTest, AddingBeforeAnySpawnSavesNoneAsTheSelectedPet) {
    Register();
    pets->AddPet(PetType::Dog);
    EXPECT_EQ(StoredPets().selectedPet, PetType::None);
    EXPECT_EQ(StoredPets().playerPets, std::vector<PetType>{PetType::Dog});
    EXPECT_EQ(pets->SpawnPlayerPet(), nullptr) << "None is saved: nothing to bring back";
}

TEST_F(PetTest, FarFromTheHeroItRunsToTwoMetresAndStopsOnceNearAndArrived) {
    Register();
    PetController* pet = pets->SpawnPlayerPet(PetType::Dog, HeroAt() + glm::vec3(9, 0, 0));
    ASSERT_NE(pet, nullptr);
    ASSERT_EQ(StateOf(*pet), Key::RunToPlayer);
    auto* run = dynamic_cast<PetRunToPlayerState*>(pet->States()->CurState());
    ASSERT_NE(run, nullptr);
    EXPECT_NEAR(run->TargetMinDistance(), 5.2f, 1e-5f);
    EXPECT_NEAR(glm::distance(run->CurrentTarget(), HeroAt()), 2.0f, 0.1f);
    ASSERT_TRUE(StepUntil([&] { return StateOf(*pet) != Key::RunToPlayer; }, 10.0));
    EXPECT_LT(ToHero(*pet), 5.2f);
    EXPECT_LE(glm::distance(pet->Position(), run->CurrentTarget()), 0.5f);
    // Two metres is inside the step-away distance: it backs off to just past 3.2 m and rests.
    EXPECT_EQ(StateOf(*pet), Key::RunFromPlayer);
    ASSERT_TRUE(StepUntil([&] { return StateOf(*pet) == Key::Idle; }, 10.0));
    EXPECT_GT(ToHero(*pet), 3.2f);
    EXPECT_LE(ToHero(*pet), 6.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(PetTest, AHeroThatMovedOnWhileThePetRanIsFollowedOnceThePetHasReachedItsTarget) {
    Register();
    PetController* pet = pets->SpawnPlayerPet(PetType::Dog, HeroAt() + glm::vec3(9, 0, 0));
    ASSERT_NE(pet, nullptr);
    auto* run = dynamic_cast<PetRunToPlayerState*>(pet->States()->CurState());
    ASSERT_NE(run, nullptr);
    const glm::vec3 firstTarget = run->CurrentTarget();
    // The hero steps 3.5 m away from the pet's target: the target is still within 6 m of the
    // hero (no re-aim), but standing on it leaves the pet 5.5 m off, outside the 5.2 m it must
    // reach before it may stop.
    hw.Hero().GetTransform().SetWorldPosition(HeroAt() - glm::vec3(3.5f, 0, 0));
    ASSERT_TRUE(StepUntil([&] { return StateOf(*pet) != Key::RunToPlayer; }, 10.0))
        << "stuck on its first target";
    EXPECT_GT(glm::distance(run->CurrentTarget(), firstTarget), 1.0f) << "aimed anew";
    EXPECT_LT(ToHero(*pet), 5.2f);
}

TEST_F(PetTest, TooCloseItStepsAwayAimingSixMetresOut) {
    Register();
    PetController* pet = pets->SpawnPlayerPet(PetType::Dog, HeroAt() + glm::vec3(0, 0, 2));
    ASSERT_NE(pet, nullptr);
    ASSERT_EQ(StateOf(*pet), Key::RunFromPlayer);
    auto* away = dynamic_cast<PetRunFromPlayerState*>(pet->States()->CurState());
    ASSERT_NE(away, nullptr);
    EXPECT_NEAR(away->TargetMinDistance(), 3.2f, 1e-5f);
    EXPECT_NEAR(glm::distance(away->CurrentTarget(), HeroAt()), 6.0f, 0.1f);
    ASSERT_TRUE(StepUntil([&] { return StateOf(*pet) == Key::Idle; }, 10.0));
    EXPECT_GT(ToHero(*pet), 3.2f);
}

// The hero's teleport warps the pet beside it, which drops the agent's path: a step-away that
// was aimed before (from where the hero stood, or refused by an agent with no mesh under it)
// must not stand there waiting for a destination nobody walks to.
struct TeleportCase {
    const char* name;
    bool meshBeforeSpawn; // false: the pet spawns (as the hero wakes) before the location's mesh
    bool carried;         // a carrier holds it: the teleport leaves its chain off
};

void PrintTo(const TeleportCase& c, std::ostream* out) {
    *out << c.name;
}

class PetTeleportTest : public ::testing::TestWithParam<TeleportCase> {};

TEST_P(PetTeleportTest, AfterTheHerosTeleportTheStepAwayAimsAgainAndTheDogSettles) {
    const TeleportCase& c = GetParam();
    PetWorld w(c.meshBeforeSpawn);
    w.Register();
    PetController* pet = w.pets->SpawnPlayerPet(PetType::Dog, w.HeroAt() + glm::vec3(0, 0, 0.2f));
    ASSERT_NE(pet, nullptr);
    ASSERT_EQ(w.StateOf(*pet), PetWorld::Key::RunFromPlayer);
    if (!c.meshBeforeSpawn) {
        w.BuildMesh();
        w.hw.world.StepFrames(2);
    }
    if (c.carried) {
        pet->PetAiControll(false);
    }
    w.hw.Hero().TeleportPlayer({8.0f, 0.0f, 8.0f});
    w.hw.world.StepFrames(1);
    ASSERT_LT(w.ToHero(*pet), 1.1f) << "warped beside the hero";
    if (c.carried) {
        w.hw.StepUntil([] { return false; }, 2.0);
        EXPECT_EQ(w.StateOf(*pet), PetWorld::Key::None) << "still carried";
        return;
    }
    ASSERT_TRUE(w.StepUntil([&] { return w.StateOf(*pet) == PetWorld::Key::Idle; }, 10.0))
        << "stuck stepping away at " << w.ToHero(*pet) << " m";
    EXPECT_GT(w.ToHero(*pet), 3.2f);
    EXPECT_LE(w.ToHero(*pet), 6.0f);
    EXPECT_EQ(w.log.Count(engine::LogLevel::Warning), 0u);
}

INSTANTIATE_TEST_SUITE_P(Pet, PetTeleportTest,
                         ::testing::Values(TeleportCase{"OnTheMesh", true, false},
                                           TeleportCase{"SpawnedBeforeTheMesh", false, false},
                                           TeleportCase{"Carried", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PetTest, PointsAwayFromTheMeshAreTakenOntoIt) {
    Register();
    // Spawned 1.5 m up (as on the adder's sphere): it stands on the floor.
    PetController* pet = pets->SpawnPlayerPet(PetType::Dog, HeroAt() + glm::vec3(4, 1.5f, 0));
    ASSERT_NE(pet, nullptr);
    EXPECT_TRUE(pet->Agent()->IsOnNavMesh());
    EXPECT_NEAR(pet->Position().y, 0.0f, 0.2f);
    // The hero's teleport lands it 1 to 2 m up; the pet follows onto the mesh beside it.
    hw.Hero().TeleportPlayer({8.0f, 1.5f, 8.0f});
    EXPECT_TRUE(pet->Agent()->IsOnNavMesh());
    EXPECT_NEAR(pet->Position().y, 0.0f, 0.2f);
    EXPECT_LT(glm::distance(glm::vec2(pet->Position().x, pet->Position().z), glm::vec2(8, 8)),
              1.1f);
    // Far from any mesh: the hero's position.
    EXPECT_EQ(pet->OnMeshPoint({200.0f, 0.0f, 200.0f}), HeroAt());
    // Within 10 m of the mesh's edge: the nearest mesh point.
    const glm::vec3 edge = pet->OnMeshPoint({35.0f, 0.0f, 0.0f});
    EXPECT_NEAR(edge.x, 30.0f, 0.6f);
}

TEST_F(PetTest, ACarrierSwitchesItOffAndBackToIdleReEvaluatedAFrameLater) {
    Register();
    PetController* pet = pets->SpawnPlayerPet(PetType::Dog, HeroAt() + glm::vec3(4, 0, 0));
    ASSERT_NE(pet, nullptr);
    ASSERT_EQ(StateOf(*pet), Key::Idle);
    pet->PetAiControll(false);
    EXPECT_EQ(StateOf(*pet), Key::None);
    EXPECT_FALSE(pet->Agent()->IsEnabled());
    pet->States()->CalculateState();
    EXPECT_EQ(StateOf(*pet), Key::None) << "no state while carried";
    // Released far from the hero: Idle first, the run one frame later.
    pet->GetTransform().SetWorldPosition(HeroAt() + glm::vec3(12, 0, 0));
    pet->PetAiControll(true);
    EXPECT_EQ(StateOf(*pet), Key::Idle);
    EXPECT_TRUE(pet->Agent()->IsEnabled());
    hw.world.StepFrames(1);
    EXPECT_EQ(StateOf(*pet), Key::RunToPlayer);
}

TEST_F(PetTest, TwoHurtsWithinFourSecondsGiveOneSnarl) {
    Register();
    PetController* pet = pets->SpawnPlayerPet(PetType::Dog, HeroAt() + glm::vec3(4, 0, 0));
    ASSERT_NE(pet, nullptr);
    const PetSoundsController& sounds = *pet->Sounds();
    auto snarls = [&] {
        int count = 0;
        for (const auto& played : sounds.PlayedSounds()) {
            count += static_cast<int>(played.key) >= 2101 && static_cast<int>(played.key) <= 2105;
        }
        return count;
    };
    hw.StepUntil([] { return false; }, std::max(0.0, 4.5 - hw.Now()));
    hw.Hero().OnDamage.Raise();
    EXPECT_EQ(snarls(), 1);
    hw.StepUntil([] { return false; }, 3.0);
    hw.Hero().OnDamage.Raise();
    EXPECT_EQ(snarls(), 1) << "3 s later: still cooling down";
    hw.StepUntil([] { return false; }, 1.1);
    hw.Hero().OnDamage.Raise();
    EXPECT_EQ(snarls(), 2);
}

TEST_F(PetTest, APauseOfExactlyEightSecondsGivesTwoBarksFourTenthsApart) {
    PetSoundsController& sounds = *dogTemplate->petSoundsController.Get();
    sounds.randomCooldown = {8.0f, 8.0f};
    sounds.idleSounds = {AudioKey::Animal_Dog_Bark_01};
    Register();
    PetController* pet = pets->SpawnPlayerPet(PetType::Dog, HeroAt() + glm::vec3(4, 0, 0));
    ASSERT_NE(pet, nullptr);
    const double start = hw.Now();
    const auto& played = pet->Sounds()->PlayedSounds();
    ASSERT_TRUE(StepUntil([&] { return played.size() >= 2; }, 9.0));
    EXPECT_NEAR(played[0].time - start, 8.0, 0.05);
    EXPECT_NEAR(played[1].time - played[0].time, 0.4, 0.05);
    EXPECT_EQ(played[1].key, AudioKey::Animal_Dog_Bark_01);
    hw.StepUntil([] { return false; }, 7.0);
    EXPECT_EQ(played.size(), 2u) << "the next pause is running";

    // Without idle sounds the routine ends at once.
    PetSoundsController& silent = engine::SceneObject::Create("Quiet").Add<PetSoundsController>();
    silent.Init(*pet);
    EXPECT_FALSE(silent.IsIdleRunning());
}

TEST_F(PetTest, ThePlatformCarriesThePetAndGivesItBackBesideTheHero) {
    Register();
    PetController* pet = pets->SpawnPlayerPet(PetType::Dog, HeroAt() + glm::vec3(4, 0, 0));
    ASSERT_NE(pet, nullptr);
    engine::SceneObject& deck = engine::SceneObject::Create("Raft");
    deck.GetTransform().SetWorldPosition(HeroAt() + glm::vec3(0, 0, 2));
    MovablePlatformController& platform = deck.Add<MovablePlatformController>();
    platform.moveSpeed = 2.0f;
    engine::SceneObject& point = engine::SceneObject::Create("Pet Point", &deck.GetTransform());
    point.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    platform.petPosition = engine::Ref<engine::Transform>(&point.GetTransform());
    PlayerPlatformMovablePart& part = hw.Hero().Object().Add<PlayerPlatformMovablePart>();

    part.OnStartMove(platform);
    EXPECT_EQ(StateOf(*pet), Key::None);
    EXPECT_FALSE(pet->Agent()->IsEnabled());
    hw.StepUntil([] { return false; }, 0.55);
    EXPECT_LT(glm::distance(pet->Position(), point.GetTransform().WorldPosition()), 0.01f);
    // Each step moves it towards the point by at most frame time x speed.
    const float frame = 1.0f / 60.0f;
    deck.GetTransform().SetWorldPosition(deck.GetTransform().WorldPosition() +
                                         glm::vec3(1.0f, 0, 0));
    for (int i = 0; i < 5; ++i) {
        const glm::vec3 before = pet->Position();
        hw.world.StepFrames(1);
        part.Move(platform);
        EXPECT_LE(glm::distance(pet->Position(), before), frame * platform.moveSpeed + 1e-4f);
    }
    part.OnEndMove(platform);
    EXPECT_EQ(StateOf(*pet), Key::None) << "still carried while it walks off";
    hw.StepUntil([] { return false; }, 0.6);
    EXPECT_LE(glm::distance(pet->Position(), HeroAt()), 5.0f);
    EXPECT_TRUE(pet->Agent()->IsEnabled());
    EXPECT_NE(StateOf(*pet), Key::None);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(PetTest, ThePlatformWithoutAPetMovesOnlyTheHero) {
    Register();
    engine::SceneObject& deck = engine::SceneObject::Create("Raft");
    MovablePlatformController& platform = deck.Add<MovablePlatformController>();
    PlayerPlatformMovablePart& part = hw.Hero().Object().Add<PlayerPlatformMovablePart>();
    part.OnStartMove(platform);
    part.Move(platform);
    part.OnEndMove(platform);
    EXPECT_EQ(pets->GetSpawnedPet(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace game_tests
