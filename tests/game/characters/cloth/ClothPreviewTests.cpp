// The cloth previews of the inventory screen: a slot's materials replaced whole, the top outfit's
// blend shape, the preview pet kept for the same kind and replaced for another, its outfit, the
// pet outfit without a preview pet, and the camera's half-second moves between the two poses.

#include "tests/game/characters/cloth/ClothDropWorld.h"

#include "engine/render/CameraView.h"
#include "game/characters/cloth/AllPlayerClothData.h"
#include "game/characters/cloth/CharacterInventoryRenderer.h"
#include "game/characters/cloth/PetInventoryRenderer.h"
#include "game/characters/pet/PetData.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace game_tests {
namespace {

// Checks the inventory screen's cloth previews by driving a CharacterInventoryRenderer directly.
// The constructor registers the pet catalogue and the pet data as singletons, builds a template
// dog, four slot renderers, a camera and two camera poses, and calls Init last, once everything it
// may look at is in place. Each test then changes a slot, a pet or the camera through the preview
// and reads the result back from the same renderers and transforms. Time moves only when a test
// steps the world, so camera positions are sampled at chosen moments.
class ClothPreviewTest : public ::testing::Test {
protected:
    ClothPreviewTest() {
        petCatalogue = std::make_shared<AllPetClothData>();
        AllPetClothData::ClothData beach;
        beach.mesh = std::make_shared<engine::MeshAsset>("DogBeach", engine::Bounds{}, 0);
        AllPetClothData::ClothData plain;
        plain.mesh = std::make_shared<engine::MeshAsset>("DogPlain", engine::Bounds{}, 0);
        petCatalogue->clothMeshDataTable = {
            {PetType::Dog, {{PetSkinType::Default, plain}, {PetSkinType::Dog_Beach, beach}}}};
        Singleton::AddSingleton(*petCatalogue);
        pets = std::make_shared<PetData>();
        // The dog made here is the template that the pet data's Dog row carries. PetType::None
        // gets no row, which a test below uses to ask for a pet without a template.
        engine::SceneObject& dogPreview =
            w.world.Engine().GetWorld().CreateDetached("Dog", nullptr);
        PetInventoryRenderer& dog = dogPreview.Add<PetInventoryRenderer>();
        dog.petType = PetType::Dog;
        dog.outfitRenderer = w.world.Engine()
                                 .GetWorld()
                                 .CreateDetached("Outfit", &dogPreview.GetTransform())
                                 .Add<engine::SkinnedMeshView>();
        PetDataPart part;
        part.petInventoryRenderer = engine::Ref<engine::SceneObject>(dogPreview);
        pets->petsData = {{PetType::Dog, part}};
        Singleton::AddSingleton(*pets);

        engine::SceneObject& root = engine::SceneObject::Create("Preview");
        preview = &root.Add<CharacterInventoryRenderer>();
        preview->petSpawnParrent = engine::SceneObject::Create("Pet Spot").GetTransform();
        // The slots are four separate members, so the loop goes through their addresses and fills
        // each reference in place.
        for (engine::Ref<engine::SkinnedMeshView>* slot :
             {&preview->hatRenderer, &preview->outfitRenderer, &preview->pantsRenderer,
              &preview->bootsRenderer}) {
            *slot = engine::SceneObject::Create("Slot", &root.GetTransform())
                        .Add<engine::SkinnedMeshView>();
        }
        engine::SceneObject& camera = engine::SceneObject::Create("Preview Camera");
        preview->renderCamera = camera.Add<engine::CameraView>();
        engine::SceneObject& heroPose = engine::SceneObject::Create("Hero Pose");
        heroPose.GetTransform().SetWorldPosition({0.0f, 1.0f, -3.0f});
        preview->characterCameraPos = heroPose.GetTransform();
        engine::SceneObject& petPose = engine::SceneObject::Create("Pet Pose");
        petPose.GetTransform().SetWorldPosition({2.0f, 0.5f, -2.0f});
        // The quarter turn gives the rotation check something to find. Against an unrotated camera
        // the quaternion dot is cos 45°, about 0.707, so a camera that moved without turning would
        // fail.
        petPose.GetTransform().SetWorldRotation(
            glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
        preview->petCameraPos = petPose.GetTransform();
        w.world.StepFrames(1);
        preview->Init();
    }

    // Declared first, so the world exists before the constructor body uses it and is destroyed
    // after the catalogue and pet data below.
    ClothDropWorld w;
    // The singletons are registered by reference; these two pointers keep the objects alive for
    // the whole test.
    std::shared_ptr<AllPetClothData> petCatalogue;
    std::shared_ptr<PetData> pets;
    CharacterInventoryRenderer* preview = nullptr;
};

TEST_F(ClothPreviewTest, ASlotTakesTheEntrysMeshAndItsWholeMaterialList) {
    auto old1 = std::make_shared<engine::Material>("Old 1");
    auto old2 = std::make_shared<engine::Material>("Old 2");
    struct Case {
        ClothType slot;
        SkinType skin;
        engine::Ref<engine::SkinnedMeshView> CharacterInventoryRenderer::*renderer;
    };
    // Pants are left out on purpose, so the check after the loop can show that changing other
    // slots leaves them alone. A new row needs a piece that w.catalogue holds, because
    // GetClothSettings answers null for one it lacks.
    const std::vector<Case> cases = {
        {ClothType::Hat, SkinType::Biker, &CharacterInventoryRenderer::hatRenderer},
        {ClothType::Top_outfit, SkinType::Biker, &CharacterInventoryRenderer::outfitRenderer},
        {ClothType::Boots, SkinType::Player1, &CharacterInventoryRenderer::bootsRenderer},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(static_cast<int>(row.slot));
        engine::SkinnedMeshView& view = *(preview->*row.renderer).Get();
        // Two old materials tell whole replacement from the rule for worn cloth, which keeps the
        // renderer's materials from the second on: under that rule Old 2 would survive.
        view.SetSharedMaterials({old1, old2});
        switch (row.slot) {
        case ClothType::Hat:
            preview->ChangeHat(row.skin);
            break;
        case ClothType::Top_outfit:
            preview->ChangeTopOutfit(row.skin);
            break;
        default:
            preview->ChangeBoots(row.skin);
            break;
        }
        const AllPlayerClothData::ClothData* entry =
            w.catalogue->GetClothSettings(row.skin, row.slot);
        EXPECT_EQ(view.SharedMesh(), entry->mesh);
        EXPECT_EQ(view.SharedMaterials(), entry->materials) << "the old list is gone whole";
    }
    EXPECT_TRUE(preview->pantsRenderer->SharedMaterials().empty()) << "untouched";
}

TEST_F(ClothPreviewTest, TheSameKindKeepsThePreviewPetAndItsOutfitChanges) {
    preview->ChangePetOutfit(PetSkinType::Dog_Beach); // no preview pet: nothing
    EXPECT_EQ(preview->PreviewPet(), nullptr);
    preview->SpawnPet(PetType::Dog);
    ASSERT_NE(preview->PreviewPet(), nullptr);
    PetInventoryRenderer* first = preview->PreviewPet();
    EXPECT_EQ(first->GetTransform().Parent(), preview->petSpawnParrent.Get());
    preview->SpawnPet(PetType::Dog);
    EXPECT_EQ(preview->PreviewPet(), first) << "the same object";
    preview->ChangePetOutfit(PetSkinType::Dog_Beach);
    // The mesh name comes from the fixture's Dog_Beach entry; the default skin would read
    // DogPlain.
    EXPECT_EQ(first->outfitRenderer->Mesh(), "DogBeach");

    // The reference can be asked after the object is gone, when it gives null; the raw pointer
    // must not be used past the next SpawnPet.
    engine::Ref<PetInventoryRenderer> old(first);
    preview->SpawnPet(PetType::None); // no template: the old preview goes, none comes
    w.world.StepFrames(1);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(preview->PreviewPet(), nullptr);
}

TEST_F(ClothPreviewTest, TheCameraMovesToEachPoseInHalfASecond) {
    engine::Transform& camera = preview->renderCamera->GetTransform();
    preview->ChangeCameraToPet();
    w.world.StepSeconds(0.25);
    const float halfway =
        glm::distance(camera.WorldPosition(), preview->petCameraPos->WorldPosition());
    // A quarter of a second is half of the move, so the camera must still be visibly short of the
    // pose. This fails if the camera jumps there at once.
    EXPECT_GT(halfway, 0.05f);
    // This brings the total to 0.55 seconds, a little past the half second, so the end pose does
    // not depend on the exact frame in which the move finishes.
    w.world.StepSeconds(0.3);
    EXPECT_NEAR(glm::distance(camera.WorldPosition(), preview->petCameraPos->WorldPosition()), 0.0f,
                1e-4f);
    EXPECT_NEAR(glm::dot(camera.WorldRotation(), preview->petCameraPos->WorldRotation()), 1.0f,
                1e-4f);
    // No time passes between the two calls, so both moves would run over the same half second if
    // the second did not stop the first.
    preview->ChangeCameraToPet();
    preview->ChangeCameraToCharacter(); // the running move stops; the new one wins
    w.world.StepSeconds(0.55);
    EXPECT_NEAR(glm::distance(camera.WorldPosition(), preview->characterCameraPos->WorldPosition()),
                0.0f, 1e-4f);
}

} // namespace
} // namespace game_tests
