/*
 * Dresses the hero from the stored record and from later skin changes. Initialization seeds and
 * loads the inventory, then Load reads the record and SetLoadedData remaps it and puts on the four
 * slots. Every change of a slot goes through Wear, which updates the worn field, the view and the
 * inventory and ends in Save. The isCanSave flag decides whether that last step writes, and data
 * is the copy of the worn fields that is exchanged with the save system.
 */
#include "game/characters/cloth/PlayerClothController.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/characters/cloth/AllPlayerClothData.h"
#include "game/characters/cloth/PlayerClothInventoryData.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/Singleton.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// One row of a remap table: the old number of a piece and the skin that replaces it. A number has
// meaning only within its own slot's table.
struct Remap {
    int from;
    SkinType to;
};

// Old per-slot numbers of the boss packs' pieces.
const std::array<Remap, 4> hatRemap = {{{3, SkinType::SuburbsBossPack},
                                        {5, SkinType::BeachBossPack},
                                        {12, SkinType::ChinatownBossPack},
                                        {16, SkinType::IndustrialBossPack}}};
const std::array<Remap, 4> topRemap = {{{1, SkinType::SuburbsBossPack},
                                        {8, SkinType::BeachBossPack},
                                        {11, SkinType::ChinatownBossPack},
                                        {15, SkinType::IndustrialBossPack}}};
const std::array<Remap, 4> pantsRemap = {{{2, SkinType::SuburbsBossPack},
                                          {6, SkinType::BeachBossPack},
                                          {10, SkinType::ChinatownBossPack},
                                          {13, SkinType::IndustrialBossPack}}};
const std::array<Remap, 4> bootsRemap = {{{4, SkinType::SuburbsBossPack},
                                          {7, SkinType::BeachBossPack},
                                          {9, SkinType::ChinatownBossPack},
                                          {14, SkinType::IndustrialBossPack}}};

// Stops at the first match, and a value without a row stays as it is. With hatRemap, 12 becomes
// ChinatownBossPack (10010), while 0 remains Player1.
void Apply(const std::array<Remap, 4>& table, SkinType& value) {
    for (const Remap& row : table) {
        if (static_cast<int>(value) == row.from) {
            value = row.to;
            return;
        }
    }
}

const char* SlotName(ClothType slot) {
    switch (slot) {
    case ClothType::Hat:
        return "hat";
    case ClothType::Top_outfit:
        return "top outfit";
    case ClothType::Pants:
        return "pants";
    case ClothType::Boots:
        return "boots";
    }
    return "?";
}

} // namespace

// Works on its own copy of the current list. With current [a, b, c] and entry [x, y]: dropping the
// first gives [b, c], reversing [c, b], appending [c, b, x, y], and reversing again [y, x, b, c].
// An entry with a single material thus replaces just the first one.
std::vector<engine::AssetRef<engine::Material>> PlayerClothController::CombineMaterials(
    std::vector<engine::AssetRef<engine::Material>> current,
    const std::vector<engine::AssetRef<engine::Material>>& entry) {
    if (!current.empty()) {
        current.erase(current.begin());
    }
    std::reverse(current.begin(), current.end());
    current.insert(current.end(), entry.begin(), entry.end());
    std::reverse(current.begin(), current.end());
    return current;
}

void PlayerClothController::Initialization() {
    allPlayerClothData = &Singleton::GetSingleton<AllPlayerClothData>();
    PlayerClothInventoryData* inventory = playerClothInventoryData.get();
    // Without an inventory the method ends before Load, so the stored record is not read either.
    if (inventory == nullptr) {
        engine::Log::Error("PlayerClothController on '{}': no cloth inventory; the hero is not "
                           "dressed",
                           Object().Name());
        return;
    }
    // Set before the inventory loads, so handlers of the events raised by that load already see
    // these skins as the selection.
    inventory->SelectedPlayerHat = hatType;
    inventory->SelectedPlayerOutfit = topOutfitType;
    inventory->SelectedPlayerPants = pantsType;
    inventory->SelectedPlayerBoots = bootsType;
    inventory->Load();
    Load();
}

void PlayerClothController::Load() {
    // Without an id nothing is read and data keeps its present value, which is Player1 in each
    // slot on a fresh component.
    if (!uniqueIdentificator.empty()) {
        SaveLoadSystem::TryLoad(uniqueIdentificator, data);
    }
    allPlayerClothData = &Singleton::GetSingleton<AllPlayerClothData>();
    SetLoadedData();
}

void PlayerClothController::SetLoadedData() {
    // Each Set call ends in Save, which rebuilds data from all four worn fields. If saving were
    // on, a stored Biker outfit over Player1 fields would become {Biker, Player1, Player1,
    // Player1} after SetHat, and the next three calls would read the wrong skins.
    isCanSave = false;
    MigrateData();
    SetHat(data.hatType);
    SetTopOutfit(data.topOutfitType);
    SetPants(data.pantsType);
    SetBoots(data.bootsType);
    isCanSave = true;
}

void PlayerClothController::MigrateData() {
    engine::PreferenceStore* store = engine::PreferenceStore::Current();
    // The key's presence alone counts, not its value. With no preference store the remap is
    // skipped, since there would be nowhere to note that it has run.
    if (store == nullptr || store->HasKey(SomeBossCloth_BossPacks)) {
        return;
    }
    engine::Log::Debug("Migrate SomeBossCloth_BossPacks");
    Apply(hatRemap, data.hatType);
    Apply(topRemap, data.topOutfitType);
    Apply(pantsRemap, data.pantsType);
    Apply(bootsRemap, data.bootsType);
    store->SetInt(SomeBossCloth_BossPacks, -1);
    // Save builds data from these fields, so they must take the remapped values first; otherwise
    // the editor's skins would overwrite the record just read.
    hatType = data.hatType;
    topOutfitType = data.topOutfitType;
    pantsType = data.pantsType;
    bootsType = data.bootsType;
    // SetLoadedData has switched saving off, so it is switched on for this one write and off again
    // before the slots are put on.
    isCanSave = true;
    Save();
    isCanSave = false;
}

void PlayerClothController::SetCloth(SkinType skinType, ClothType clothType) {
    // Listing the slots keeps other numbers out of Wear, where Worn would treat them as boots.
    switch (clothType) {
    case ClothType::Hat:
    case ClothType::Top_outfit:
    case ClothType::Pants:
    case ClothType::Boots:
        Wear(clothType, skinType);
        return;
    }
}

void PlayerClothController::Wear(ClothType slot, SkinType skinType) {
    // Lets a Set call work before Initialization has fetched the catalogue.
    if (allPlayerClothData == nullptr) {
        allPlayerClothData = &Singleton::GetSingleton<AllPlayerClothData>();
    }
    engine::SkinnedMeshView* view = Slot(slot);
    const AllPlayerClothData::ClothData* entry =
        allPlayerClothData->GetClothSettings(skinType, slot);
    if (entry == nullptr) {
        if (view != nullptr) {
            view->SetSharedMesh(nullptr);
        }
        engine::Log::Warning("PlayerClothController: skin {} has no {} in the catalogue; the "
                             "slot shows nothing and keeps skin {}",
                             static_cast<int>(skinType), SlotName(slot),
                             static_cast<int>(Worn(slot)));
        return;
    }
    // Must come before Save, which reads the worn fields. A slot with no view is still recorded as
    // worn.
    Worn(slot) = skinType;
    if (view != nullptr) {
        view->SetSharedMesh(entry->mesh);
        view->SetSharedMaterials(CombineMaterials(view->SharedMaterials(), entry->materials));
        // Checked after the new mesh is set, because the shapes belong to the mesh and some meshes
        // may have none.
        if (slot == ClothType::Top_outfit && view->BlendShapeCount() > 0) {
            view->SetBlendShapeWeight(0, 100.0f);
        }
    }
    if (PlayerClothInventoryData* inventory = playerClothInventoryData.get()) {
        switch (slot) {
        case ClothType::Hat:
            inventory->SelectedPlayerHat = skinType;
            break;
        case ClothType::Top_outfit:
            inventory->SelectedPlayerOutfit = skinType;
            break;
        case ClothType::Pants:
            inventory->SelectedPlayerPants = skinType;
            break;
        case ClothType::Boots:
            inventory->SelectedPlayerBoots = skinType;
            break;
        }
        inventory->AddCollectedPlayerCloth(skinType, slot, true);
    }
    Save();
}

void PlayerClothController::Save() {
    if (!isCanSave) {
        return;
    }
    // Refreshed even when there is no id, so a second Initialization puts the current outfit back
    // on rather than an older one.
    data = {hatType, topOutfitType, pantsType, bootsType};
    if (uniqueIdentificator.empty()) {
        // Save runs on every change of clothes; the flag limits this error to one per component.
        if (!reportedNoId) {
            reportedNoId = true;
            engine::Log::Error("PlayerClothController on '{}': no unique id; what the hero wears "
                               "is not saved",
                               Object().Name());
        }
        return;
    }
    SaveLoadSystem::Save(uniqueIdentificator, data);
}

engine::SkinnedMeshView* PlayerClothController::Slot(ClothType slot) const {
    switch (slot) {
    case ClothType::Hat:
        return playerHatModel.Get();
    case ClothType::Top_outfit:
        return playerTopOutfitModel.Get();
    case ClothType::Pants:
        return playerPantsModel.Get();
    case ClothType::Boots:
        return playerBootsModel.Get();
    }
    return nullptr;
}

// Returns a reference so that Wear can both read and assign the field. Boots doubles as the
// fallback, as a reference has to refer to some field.
SkinType& PlayerClothController::Worn(ClothType slot) {
    switch (slot) {
    case ClothType::Hat:
        return hatType;
    case ClothType::Top_outfit:
        return topOutfitType;
    case ClothType::Pants:
        return pantsType;
    case ClothType::Boots:
        break;
    }
    return bootsType;
}
