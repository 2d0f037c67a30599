// The dog cage (its three states, the freeing scene on the first map close after the guard's
// death, the open cage of a hero who owns the dog), the pet adder's catch-up, and the pet's skin
// slot with its two records.

#include "tests/game/characters/pet/PetWorld.h"

#include "engine/navigation/NavMeshObstacle.h"
#include "game/characters/pet/DogCage.h"
#include "game/characters/pet/PetAdder.h"
#include "game/characters/pet/PetClothController.h"
#include "game/foundation/hubs/StaticEventBus.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/player/combat/Damagable.h"
#include "game/regions/records/RegionDataController.h"

#include <gtest/gtest.h>

namespace game_tests {
namespace {

using CameraKey = CameraStateBase::CameraStates;

// A cage 5 m east of the hero with its guard, door, doorway, caged dog and whine trigger.
class CageTest : public ::testing::Test, public PetWorld {
protected:
    // Builds the whole cage rig by code and leaves raw pointers to its parts in the fixture. The
    // guard is an object of its own, not a child, so it outlives a cage that removes itself. Call
    // it after Register(), and after AddPet when the hero is to own the dog already, because the
    // cage looks at that in its first frames.
    DogCage& MakeCage() {
        guard = &engine::SceneObject::Create("Guard").Add<Damagable>();
        engine::SceneObject& root = engine::SceneObject::Create("Dog Cage");
        root.GetTransform().SetWorldPosition(HeroAt() + glm::vec3(5, 0, 0));
        door = &engine::SceneObject::Create("Door", &root.GetTransform()).GetTransform();
        // The open pose is a sibling of the door, so both local rotations are measured against the
        // same parent and can be compared directly.
        engine::Transform& open =
            engine::SceneObject::Create("Door Open", &root.GetTransform()).GetTransform();
        open.SetLocalRotation(glm::angleAxis(glm::radians(-110.0f), glm::vec3(0, 1, 0)));
        obstacle = &engine::SceneObject::Create("Doorway", &root.GetTransform())
                        .Add<engine::NavMeshObstacle>();
        caged = &engine::SceneObject::Create("Caged Dog", &root.GetTransform()).GetTransform();
        // The caged dog stands 1 m along z from the cage, at the hero's position plus (5, 0, 1).
        // Its scale of 0.8 lets a test see it grow to 1.0 during the freeing scene.
        caged->SetLocalPosition({0.0f, 0.0f, 1.0f});
        caged->SetLocalScale(glm::vec3(0.8f));
        whine = &engine::SceneObject::Create("Whine", &root.GetTransform());
        cage = &root.Add<DogCage>();
        cage->targetKillCharacter = engine::Ref<Damagable>(guard);
        cage->door = engine::Ref<engine::Transform>(door);
        cage->doorOpenTarget = engine::Ref<engine::Transform>(&open);
        cage->doorObstacle = engine::Ref<engine::NavMeshObstacle>(obstacle);
        cage->dog = engine::Ref<engine::Transform>(caged);
        cage->audioTrigger = engine::Ref<engine::SceneObject>(whine);
        cage->OnWake(); // the fields are set after Add, as content sets them before the wake
        return *cage;
    }
    // Raises the death event alone. No damage is dealt and the guard object stays, so what follows
    // can come only from subscribers to OnDeath. MakeCage must have run first, as guard is null
    // until then.
    void KillGuard() { guard->OnDeath.Raise(*guard); }

    Damagable* guard = nullptr;
    engine::Transform* door = nullptr;
    engine::NavMeshObstacle* obstacle = nullptr;
    engine::Transform* caged = nullptr;
    engine::SceneObject* whine = nullptr;
    DogCage* cage = nullptr;
};

// Walks the cage through Armed, Waiting and Open. The order of the two events is the point: a map
// close counts only after the guard's death, and the death alone frees nothing.
TEST_F(CageTest, TheGuardsDeathThenTheNextMapCloseFreesTheDogWithItsCameraScene) {
    Register();
    MakeCage();
    // Taken while the trigger still exists. The cage destroys that object later, when the raw
    // pointer would dangle but the Ref reads as null.
    const engine::Ref<engine::SceneObject> whineRef(whine);
    hw.world.StepFrames(2);
    StaticEventBus::InvokeOnMapHide(); // before the guard dies: nothing
    hw.world.StepFrames(2);
    EXPECT_EQ(cage->State(), DogCage::CageState::Armed);
    KillGuard();
    EXPECT_EQ(cage->State(), DogCage::CageState::Waiting);
    // The condition is never true, so this simply lets 3 s of game time pass. The pause is longer
    // than the 2.5 s allowed for the dog below, so a scene started by the death alone would show
    // up here.
    hw.StepUntil([] { return false; }, 3.0);
    EXPECT_EQ(pets->GetSpawnedPet(), nullptr) << "the map was never hidden: still caged";
    EXPECT_TRUE(obstacle->IsEnabled());

    StaticEventBus::InvokeOnMapHide();
    EXPECT_EQ(cage->State(), DogCage::CageState::Open);
    EXPECT_FALSE(obstacle->IsEnabled());
    hw.world.StepFrames(2);
    EXPECT_EQ(whineRef.Get(), nullptr) << "the whine trigger is removed";
    // Comes while the freeing scene is still running. The count of one pet at the end shows that
    // it did not start a second scene.
    StaticEventBus::InvokeOnMapHide(); // a second close changes nothing
    // An ASSERT, because the next line dereferences the spawned pet.
    ASSERT_TRUE(StepUntil([&] { return pets->GetSpawnedPet() != nullptr; }, 2.5));
    PetController& pet = *pets->GetSpawnedPet();
    // At the moment of the swap the caged model has grown from 0.8 to full size and is hidden, and
    // the real pet stands within 0.6 m of it.
    EXPECT_NEAR(caged->LocalScale().x, 1.0f, 0.02f);
    EXPECT_FALSE(caged->Object().IsActiveInScene());
    EXPECT_LT(glm::distance(pet.Position(), caged->WorldPosition()), 0.6f);
    EXPECT_TRUE(pets->HasPet(PetType::Dog));
    EXPECT_EQ(hw.camera->CurStateKey(), CameraKey::PetFollow);
    // The dot product of two unit quaternions is the cosine of half the angle between them. A door
    // still shut would give cos 55°, about 0.57, while the tolerance of 0.001 admits an error of
    // roughly 5 degrees.
    EXPECT_NEAR(
        glm::dot(door->LocalRotation(), glm::angleAxis(glm::radians(-110.0f), glm::vec3(0, 1, 0))),
        1.0f, 1e-3f);
    ASSERT_TRUE(
        StepUntil([&] { return hw.camera->CurStateKey() == CameraKey::PlayerFollow; }, 3.2));
    EXPECT_EQ(CountPets(), 1);
    EXPECT_EQ(SaveLoadSystem::Load<PetData::SaveData>("PetData").selectedPet, PetType::Dog);
}

// Ownership is settled before the cage starts, so the cage skips the scene: it hides its dog,
// clears the doorway and removes its own component.
TEST_F(CageTest, AHeroWhoOwnsTheDogFindsTheCageOpenAndEmptyAtOnce) {
    Register();
    pets->AddPet(PetType::Dog);
    MakeCage();
    // The component destroys itself during the wait below, after which the fixture's cage pointer
    // must not be used.
    const engine::Ref<DogCage> cageRef(cage);
    hw.world.StepFrames(1); // the cage starts
    EXPECT_FALSE(caged->Object().IsActiveInScene());
    EXPECT_FALSE(obstacle->IsEnabled());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "the cage stands open"));
    hw.StepUntil([] { return false; }, 1.2);
    EXPECT_EQ(cageRef.Get(), nullptr) << "the cage component removed itself";
    EXPECT_EQ(pets->GetSpawnedPet(), nullptr) << "no scene: the dog comes with the hero";
    EXPECT_NE(hw.camera->CurStateKey(), CameraKey::PetFollow);
    // The guard outlived the cage, so its event can still be raised. Death followed by a map close
    // is the sequence that frees a caged dog, and here it must find no listener that spawns one.
    KillGuard();
    StaticEventBus::InvokeOnMapHide();
    hw.world.StepFrames(3);
    EXPECT_EQ(pets->GetSpawnedPet(), nullptr);
}

// Saves a record holding this single region, so the kills of an earlier case do not carry over.
// The list is taken by value, which leaves the caller's case table intact when it is moved.
void SaveRegion(int type, std::vector<int> killed) {
    RegionDataController::RegionPartData region;
    region.type = type;
    region.location = 2;
    region.killedRegionDefenceBosses = std::move(killed);
    RegionDataController::RegionSaveData all;
    all.regionDataList = {region};
    SaveLoadSystem::Save(RegionDataController::SaveKey, all);
}

// Each of the first three cases breaks one condition: the region, the boss or the missing dog. The
// last meets them all and also follows the camera scene to its end.
TEST_F(CageTest, TheAdderGivesTheDogOnlyForRegionZerosBossFour) {
    struct Case {
        const char* name;
        int regionType;
        std::vector<int> killed;
        bool owned;
        bool gives;
    };
    // The giving case stands last because the cases share one world. It ends with a spawned dog,
    // while every case begins by expecting none.
    const std::vector<Case> cases = {
        {"region 0 missing", 1, {4}, false, false},
        {"boss 4 alive", 0, {2, 3}, false, false},
        {"the dog already owned", 0, {4}, true, false},
        {"boss 4 killed", 0, {4}, false, true},
    };
    Register();
    hw.world.Store().SetInt(RegionDataController::MigratedKey, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveRegion(c.regionType, c.killed);
        if (c.owned) {
            pets->AddPet(PetType::Dog);
        } else {
            // Ownership carries over between cases. Without this the dog added for the third case
            // would still be owned in the fourth, and the adder would give nothing.
            pets->RemovePet(PetType::Dog);
        }
        PetAdder& adder = engine::SceneObject::Create("Pet Adder").Add<PetAdder>();
        hw.world.StepFrames(2);
        EXPECT_EQ(pets->GetSpawnedPet(), nullptr) << "not before 1 s";
        // Together with the two frames above this passes the 1 s mark, so a missing pet now means
        // a refusal and not a delay.
        hw.StepUntil([] { return false; }, 1.1);
        EXPECT_EQ(adder.Acted(), c.gives);
        EXPECT_EQ(pets->GetSpawnedPet() != nullptr, c.gives);
        if (c.gives) {
            // The scene takes control from the player and points the camera at the pet. Both must
            // be back after another 3.1 s.
            EXPECT_FALSE(hw.Hero().IsPlayerControl());
            EXPECT_EQ(hw.camera->CurStateKey(), CameraKey::PetFollow);
            EXPECT_LE(ToHero(*pets->GetSpawnedPet()), 3.5f);
            EXPECT_TRUE(pets->GetSpawnedPet()->Agent()->IsOnNavMesh());
            hw.StepUntil([] { return false; }, 3.1);
            EXPECT_TRUE(hw.Hero().IsPlayerControl());
            EXPECT_EQ(hw.camera->CurStateKey(), CameraKey::PlayerFollow);
        }
    }
}

TEST_F(CageTest, TheSkinSlotWearsDefaultFirstAndWritesBothRecordsOnEveryWear) {
    Register();
    PetClothInventoryData& skins = *pets->petClothInventoryData;
    std::vector<PetSkinType> added;
    // Subscribed before the spawn, because the default skin is added to the collection while the
    // pet is being spawned.
    skins.OnNewClothAdd.Subscribe([&](PetType, PetSkinType skin) { added.push_back(skin); });
    PetController* pet = pets->SpawnPlayerPet(PetType::Dog, HeroAt() + glm::vec3(4, 0, 0));
    ASSERT_NE(pet, nullptr);
    PetClothController& cloth = *pet->Cloth();
    // A copy of the key, since it is needed again after the store is reopened, to read the worn
    // skin without a pet.
    const std::string wornKey = cloth.uniqueIdentificator;
    EXPECT_EQ(cloth.OutfitType(), PetSkinType::Default);
    EXPECT_EQ(added, std::vector<PetSkinType>{PetSkinType::Default});
    EXPECT_TRUE(Store().HasKey(wornKey));
    EXPECT_TRUE(Store().HasKey(PetClothInventoryData::PetClothInventoryDataSaveKey));
    EXPECT_EQ(skins.SelectedPlayerPet, PetType::Dog);
    EXPECT_EQ(skins.SelectedPetCloth, PetSkinType::Default);

    // Both records exist since the spawn. Deleting them first makes the HasKey checks below prove
    // a fresh write, even though the skin does not change.
    Store().DeleteKey(wornKey);
    Store().DeleteKey(PetClothInventoryData::PetClothInventoryDataSaveKey);
    cloth.SetCloth(PetSkinType::Default);
    EXPECT_EQ(added.size(), 1u) << "the same skin again raises nothing";
    EXPECT_TRUE(Store().HasKey(wornKey));
    EXPECT_TRUE(Store().HasKey(PetClothInventoryData::PetClothInventoryDataSaveKey));

    cloth.SetCloth(PetSkinType::Dog_Beach);
    EXPECT_EQ(cloth.outfitSlot.Get()->Mesh(), "Dog_Beach");
    cloth.SetCloth(static_cast<PetSkinType>(25)); // no entry: the table's first
    EXPECT_EQ(cloth.outfitSlot.Get()->Mesh(), "Dog_Default");
    // Puts on the beach skin again after the fallback, so that the value expected after the
    // restart differs from the default.
    cloth.SetCloth(PetSkinType::Dog_Beach);

    // Over a restart the skin and the collection come back before the pet is spawned again.
    hw.world.ReopenStore();
    auto again =
        hw.demo->LoadAssetOf<PetClothInventoryData>("data/PetClothInventoryData.asset.json");
    // Emptied so that HasCloth below can be answered only from what Init reads back from the
    // store, not from skins already in the loaded asset.
    again->collectedPetCloth.clear();
    again->Init();
    EXPECT_TRUE(again->HasCloth(PetType::Dog, PetSkinType::Dog_Beach));
    PetClothController::SaveData worn;
    ASSERT_TRUE(SaveLoadSystem::TryLoad(wornKey, worn));
    EXPECT_EQ(worn.outfitType, PetSkinType::Dog_Beach);
}

} // namespace
} // namespace game_tests
