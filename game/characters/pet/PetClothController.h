#pragma once
// PetClothController: the pet's skin slot. It wears one pet skin, keeps the pet skin inventory's
// selection in step and saves the worn skin under its editor-set uniqueIdentificator as
// {outfitType}; Default when nothing is stored.
//
// Init(pet): the pet skin catalogue and PetData from the registry, the stored record read (an
// unreadable one is set aside and Default worn), then that skin worn through SetCloth.
// SetCloth(skin): the worn skin; the slot (when there is one) shows the catalogue's mesh for the
// pet's kind and skin (the catalogue falls back to its first entry; with an empty catalogue the
// slot keeps its mesh); the inventory's selection; the skin added to the pet skin collection
// (raising OnNewClothAdd when new, always writing that record); the worn record written. So every
// spawn writes both records, and wearing the skin already worn writes both and raises nothing.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/serial/Fields.h"
#include "game/characters/cloth/ClothTypes.h"

#include <string>

class PetController;

class PetClothController final : public engine::Component {
public:
    struct SaveData {
        PetSkinType outfitType = PetSkinType::Default;
    };

    std::string uniqueIdentificator;
    engine::Ref<engine::SkinnedMeshView> outfitSlot;

    void Init(PetController& pet);
    void SetCloth(PetSkinType skinType);
    PetSkinType OutfitType() const { return outfitType; }

    FIELDS_FRIEND(PetClothController);

private:
    engine::Ref<PetController> petController;
    SaveData data;
    PetSkinType outfitType = PetSkinType::Default;
};
RECORD_FIELDS(PetClothController::SaveData, outfitType);
RECORD_FIELDS(PetClothController, uniqueIdentificator, outfitSlot);
