/*
 * Applies inventory choices to a preview hero, a preview pet and a camera. Init fetches the
 * catalogues that Change and SpawnPet read, so it has to come first; without it a piece change
 * clears the mesh and a new pet finds no template. The four slot methods share Change, while
 * SpawnPet sets the reference that ChangePetOutfit and PreviewPet use.
 */
#include "game/characters/cloth/CharacterInventoryRenderer.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/cloth/AllPlayerClothData.h"
#include "game/characters/cloth/PetInventoryRenderer.h"
#include "game/characters/pet/PetData.h"
#include "game/foundation/startup/Singleton.h"

void CharacterInventoryRenderer::Init() {
    playerClothData = Singleton::TryGetSingleton<AllPlayerClothData>();
    petData = Singleton::TryGetSingleton<PetData>();
}

void CharacterInventoryRenderer::Change(ClothType slot, SkinType skinType) {
    // Both arrays are indexed by the slot's number, so their order must match ClothType's values 0
    // to 3.
    engine::Ref<engine::SkinnedMeshView> renderers[] = {hatRenderer, outfitRenderer, pantsRenderer,
                                                        bootsRenderer};
    const std::vector<std::string>* names[] = {&changeHatAnimation, &changeOutfitAnimation,
                                               &changePantsAnimation, &changeBootsAnimation};
    const int index = static_cast<int>(slot);
    // Keeps a slot outside the four renderers from reading past the arrays.
    if (index < 0 || index > 3) {
        return;
    }
    const AllPlayerClothData::ClothData* entry =
        playerClothData != nullptr ? playerClothData->GetClothSettings(skinType, slot) : nullptr;
    if (engine::SkinnedMeshView* view = renderers[index].Get()) {
        view->SetSharedMesh(entry != nullptr ? entry->mesh : nullptr);
        if (entry != nullptr) {
            view->SetSharedMaterials(entry->materials);
        }
        // Checked after the mesh swap so the count is meant for the new piece; shape 0 is touched
        // only if one exists.
        if (slot == ClothType::Top_outfit && view->BlendShapeCount() > 0) {
            view->SetBlendShapeWeight(0, 100.0f);
        }
    }
    // Plays even when the piece or its renderer is missing.
    CrossFadeToRandom(characterAnimator.Get(), *names[index], ChangeTransition);
}

void CharacterInventoryRenderer::SpawnPet(PetType petType) {
    if (PetInventoryRenderer* shown = petInventoryRenderer.Get();
        shown != nullptr && shown->petType == petType) {
        return;
    }
    const PetDataPart* settings = petData != nullptr ? petData->GetPetSettings(petType) : nullptr;
    const engine::SceneObject* preview =
        settings != nullptr ? settings->petInventoryRenderer.Get() : nullptr;
    // The old pet goes before the template is checked, so a failed spawn still leaves the preview
    // empty.
    if (PetInventoryRenderer* old = petInventoryRenderer.Get()) {
        engine::Destroy(old->Object());
    }
    petInventoryRenderer = {};
    // Testing the template for the component before cloning is what lets the copy's pointer be
    // used below without a null check.
    if (preview == nullptr || preview->Find<PetInventoryRenderer>() == nullptr) {
        engine::Log::Warning("cloth preview '{}': no preview template for pet {}", Name(),
                             static_cast<int>(petType));
        return;
    }
    engine::SceneObject& made = engine::Clone(*preview, petSpawnParrent.Get());
    made.SetActive(true);
    PetInventoryRenderer* pet = made.Find<PetInventoryRenderer>();
    petInventoryRenderer = engine::Ref<PetInventoryRenderer>(pet);
    pet->Init();
}

void CharacterInventoryRenderer::ChangePetOutfit(PetSkinType skinType) {
    if (PetInventoryRenderer* pet = petInventoryRenderer.Get()) {
        pet->ChangeTopOutfit(skinType);
    }
}

void CharacterInventoryRenderer::MoveCamera(const engine::Transform* pose) {
    engine::CameraView* camera = renderCamera.Get();
    if (camera == nullptr || pose == nullptr) {
        return;
    }
    engine::Transform& own = camera->GetTransform();
    // A second request during a move would otherwise leave two sets of tweens pulling the same
    // transform. The pose is read once here, so later changes to it are not followed.
    engine::Tweens::KillTarget(own);
    engine::MoveTo(own, pose->WorldPosition(), CameraMoveSeconds);
    engine::RotateTo(own, pose->WorldRotation(), CameraMoveSeconds);
}

void CharacterInventoryRenderer::ChangeCameraToPet() {
    MoveCamera(petCameraPos.Get());
}

void CharacterInventoryRenderer::ChangeCameraToCharacter() {
    MoveCamera(characterCameraPos.Get());
}
