#pragma once
// PetClothPartUI: the pet skin cell of the cloth inventory grid (see ClothPartUIBase). Init
// stores the pet kind, the skin and its catalogue entry, shows the entry's picture, adds the click
// handler and applies the entry's rarity. Lock shows the locked picture after the base lock;
// Unlock shows the entry's picture after the base unlock. A click raises OnButtonClicked(this).

#include "engine/core/Event.h"
#include "engine/serial/Fields.h"
#include "game/characters/cloth/AllPlayerClothData.h"
#include "game/characters/cloth/ClothTypes.h"
#include "game/screens/hud/ClothPartUIBase.h"

class PetClothPartUI final : public ClothPartUIBase {
public:
    engine::Event<PetClothPartUI&> OnButtonClicked;

    using ClothPartUIBase::Init;
    void Init(PetType petType, PetSkinType petSkinType,
              const AllPetClothData::ClothData& clothData);
    void Lock() override;
    void Unlock() override;
    using ClothPartUIBase::SetRarityBG;
    void SetRarityBG() override;
    void ClothPartButton_OnBuuttonClicked() override;

    PetType GetPetType() const { return petType; }
    PetSkinType GetPetSkinType() const { return petSkinType; }
    const AllPetClothData::ClothData& ClothData() const { return clothData; }

private:
    PetType petType = PetType::None;
    PetSkinType petSkinType = PetSkinType::Default;
    AllPetClothData::ClothData clothData;
};
RECORD_FIELDS_DERIVED(PetClothPartUI, ClothPartUIBase);
