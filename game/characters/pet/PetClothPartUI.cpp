/*
 * Drives one pet skin cell, swapping its picture between the catalogue entry's and the locked one
 * around the base cell's own lock, unlock and click steps.
 */
#include "game/characters/pet/PetClothPartUI.h"

void PetClothPartUI::Init(PetType pet, PetSkinType skin, const AllPetClothData::ClothData& entry) {
    petType = pet;
    petSkinType = skin;
    // Kept as a copy, so Unlock and SetRarityBG can use the entry later without asking the
    // catalogue again.
    clothData = entry;
    SetPicture(clothData.renderSprite);
    ClothPartUIBase::Init();
    SetRarityBG();
}

void PetClothPartUI::Lock() {
    ClothPartUIBase::Lock();
    SetPicture(clothLockedImage);
}

void PetClothPartUI::Unlock() {
    ClothPartUIBase::Unlock();
    SetPicture(clothData.renderSprite);
}

void PetClothPartUI::SetRarityBG() {
    ClothPartUIBase::SetRarityBG(clothData.rarity);
}

void PetClothPartUI::ClothPartButton_OnBuuttonClicked() {
    ClothPartUIBase::ClothPartButton_OnBuuttonClicked();
    OnButtonClicked.Raise(*this);
}
