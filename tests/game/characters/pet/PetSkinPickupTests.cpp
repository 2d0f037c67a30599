// The pet skin pickup: ignored with no pet or another kind spawned even with the hero inside, and
// once the dog is there it flies onto the dog, which wears the skin.

#include "tests/game/characters/pet/PetWorld.h"
#include "tests/support/game/DropRig.h"

#include "game/characters/cloth/drops/PetDropClothItem.h"
#include "game/characters/pet/PetClothController.h"

#include <gtest/gtest.h>

namespace game_tests {
namespace {

// Uses a real hero and pet from the pet world. Pickups are created on top of the hero, so what
// holds them back is the pet condition and not distance.
class PetSkinPickupTest : public ::testing::Test, public PetWorld {
protected:
    PetDropClothItem& Pickup(PetType target) {
        engine::SceneObject& root = engine::SceneObject::Create("Pet Skin Pickup");
        root.GetTransform().SetWorldPosition(HeroAt());
        PetDropClothItem& item = root.Add<PetDropClothItem>();
        engine::SceneObject& area = engine::SceneObject::Create("Area", &root.GetTransform());
        MakeSensed(area, 1.0f, true);
        item.interactableArea = area.Add<InteractableAreaHelper>();
        engine::SceneObject& model = engine::SceneObject::Create("Model", &root.GetTransform());
        model.Add<ModelMarker>();
        engine::SceneObject& mesh = engine::SceneObject::Create("Mesh", &model.GetTransform());
        item.clothModel = mesh.GetTransform();
        item.modelRenderer = mesh.Add<engine::MeshView>();
        engine::SceneObject& glow = engine::SceneObject::Create("Glow", &root.GetTransform());
        glow.SetActive(false);
        item.glowParticles = glow.Add<engine::ParticleEmitter>();
        // Gives the new components a frame to start before the pickup is told its pet kind and
        // skin.
        hw.world.StepFrames(1);
        item.Initialization(target, PetSkinType::Dog_Beach);
        return item;
    }
    // Takes the pickup away from the hero and back, so that the hero enters it afresh.
    void Reenter(PetDropClothItem& item) {
        // At 20 m the hero is well outside the area. The three frames after each move let the
        // physics step and the trigger reports arrive; moving there and back within one frame
        // would give no new entry.
        item.GetTransform().SetWorldPosition(HeroAt() + glm::vec3(20.0f, 0.0f, 0.0f));
        hw.world.StepFrames(3);
        item.GetTransform().SetWorldPosition(HeroAt());
        hw.world.StepFrames(3);
    }
};

TEST_F(PetSkinPickupTest, IgnoredWithoutTheRightPetThenWornByTheDog) {
    Register();
    PetDropClothItem& item = Pickup(PetType::Dog);
    EXPECT_FALSE(item.glowParticles->Object().IsActiveSelf()) << "the glow is not switched on";
    item.SetIsCanCollect(true);
    hw.world.StepFrames(3);
    EXPECT_TRUE(item.IsPlayerInArea());
    EXPECT_FALSE(item.IsCollecting()) << "no pet spawned";

    // A pickup for None matches no real pet, so the dog spawned next counts as another kind for
    // it.
    PetDropClothItem& other = Pickup(PetType::None);
    other.SetIsCanCollect(true);
    PetController* dog = pets->SpawnPlayerPet(PetType::Dog, HeroAt() + glm::vec3(2, 0, 0));
    ASSERT_NE(dog, nullptr);
    ASSERT_NE(dog->Cloth(), nullptr);
    EXPECT_EQ(dog->Cloth()->OutfitType(), PetSkinType::Default);
    Reenter(other);
    EXPECT_TRUE(other.IsPlayerInArea());
    EXPECT_FALSE(other.IsCollecting()) << "another kind is spawned";

    // The hero was already inside this pickup's area when the dog appeared, so a fresh entry is
    // made to start the collection.
    Reenter(item);
    ASSERT_TRUE(item.IsCollecting());
    EXPECT_EQ(item.GetTransform().Parent(), &dog->GetTransform()) << "onto the pet";
    // The pickup destroys itself after the flight. The item reference must not be used after that,
    // whereas this Ref turns null.
    engine::Ref<engine::SceneObject> pickup(item.Object());
    // The skin is worn by 1.6 s, and the object is gone 0.5 s later, at 2.1 s.
    hw.world.StepSeconds(1.6);
    EXPECT_EQ(dog->Cloth()->OutfitType(), PetSkinType::Dog_Beach);
    hw.world.StepSeconds(0.5);
    EXPECT_EQ(pickup.Get(), nullptr);
}

} // namespace
} // namespace game_tests
