#pragma once
// CharacterInventoryRenderer: the cloth inventory screen's 3D preview of the hero and of the
// spawned pet, seen by a camera of its own. It dresses the preview hero piece by piece, shows the
// pet's preview and moves the preview camera between the two. Nothing is saved or owned.
//
// - ChangeHat / ChangeTopOutfit / ChangePants / ChangeBoots(skin): the slot's mesh becomes the
//   catalogue's for (skin, slot), its materials the entry's whole list (replacing the old one; a
//   piece the catalogue lacks clears the mesh and leaves the materials); a top outfit with blend
//   shapes gets shape 0 at 100; the animator cross-fades to a name drawn from the slot's list
//   (normalised transition 0.2).
// - SpawnPet(kind): nothing when the preview pet shown is of that kind; otherwise the old preview
//   is destroyed and the kind's template (PetData's petInventoryRenderer) is created under
//   petSpawnParrent and initialised. A kind without a template leaves no preview pet.
// - ChangePetOutfit(skin): passed to the preview pet; nothing without one.
// - ChangeCameraToPet / ChangeCameraToCharacter: the camera's running tweens stop, then it moves
//   to the pose's position and turns to its rotation, both over 0.5 s.
//
// Partial: it waits for the cloth inventory screen, which places the preview and calls it.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"
#include "engine/serial/Fields.h"
#include "game/characters/cloth/ClothTypes.h"

#include <string>
#include <vector>

class AllPlayerClothData;
class PetData;
class PetInventoryRenderer;

class CharacterInventoryRenderer final : public engine::Component {
public:
    static constexpr float ChangeTransition = 0.2f;
    static constexpr float CameraMoveSeconds = 0.5f;

    engine::Ref<engine::Transform> petSpawnParrent;
    engine::Ref<engine::CameraView> renderCamera;
    engine::Ref<engine::Transform> characterCameraPos;
    engine::Ref<engine::Transform> petCameraPos;
    engine::Ref<engine::Animator> characterAnimator;
    std::vector<std::string> changeHatAnimation;
    std::vector<std::string> changeOutfitAnimation;
    std::vector<std::string> changePantsAnimation;
    std::vector<std::string> changeBootsAnimation;
    engine::Ref<engine::SkinnedMeshView> hatRenderer;
    engine::Ref<engine::SkinnedMeshView> outfitRenderer;
    engine::Ref<engine::SkinnedMeshView> pantsRenderer;
    engine::Ref<engine::SkinnedMeshView> bootsRenderer;

    void Init();
    void SpawnPet(PetType petType);
    void ChangeHat(SkinType skinType) { Change(ClothType::Hat, skinType); }
    void ChangeTopOutfit(SkinType skinType) { Change(ClothType::Top_outfit, skinType); }
    void ChangePants(SkinType skinType) { Change(ClothType::Pants, skinType); }
    void ChangeBoots(SkinType skinType) { Change(ClothType::Boots, skinType); }
    void ChangePetOutfit(PetSkinType skinType);
    void ChangeCameraToPet();
    void ChangeCameraToCharacter();

    PetInventoryRenderer* PreviewPet() const { return petInventoryRenderer.Get(); }

private:
    void Change(ClothType slot, SkinType skinType);
    void MoveCamera(const engine::Transform* pose);

    AllPlayerClothData* playerClothData = nullptr;
    PetData* petData = nullptr;
    engine::Ref<PetInventoryRenderer> petInventoryRenderer;
};
RECORD_FIELDS(CharacterInventoryRenderer, petSpawnParrent, renderCamera, characterCameraPos,
              petCameraPos, characterAnimator, changeHatAnimation, changeOutfitAnimation,
              changePantsAnimation, changeBootsAnimation, hatRenderer, outfitRenderer,
              pantsRenderer, bootsRenderer);
