#pragma once
// PlayerClothController: dresses the hero's four slots (hat, top outfit, pants, boots) from the
// cloth catalogue, keeps the inventory's selection in step and saves what is worn.
//
// The worn record (SavedPlayerClothData {hatType, topOutfitType, pantsType, bootsType}) is stored
// under the component's editor-set uniqueIdentificator; all Player1 when nothing is stored. It is
// the saved truth of what the hero wears.
//
// Initialization (at start and again from the hero's initialisation): the editor's worn skins
// seed the inventory's selection, the inventory loads its collection, the stored worn record (if
// any) is read, then remapped once per installation and worn through the four Set operations with
// saving of the worn record off. So every start rewrites the collection record (each worn piece is
// re-added with saving) but not the worn record; the second pass raises no new-piece events.
//
// The remapping: old saves numbered the boss packs' pieces per slot; while the preference store
// has no "SomeBossCloth_BossPacks", the worn record's old numbers become the boss packs (only the
// worn record; the collection record is never remapped), the flag -1 and the worn record are
// written. The hat's 5 and the pants' 10 are remapped although Biker and Hippi share them: old
// records never held those skins.
//
// Wearing (SetHat and the other three): the worn field, the slot's mesh from the catalogue, the
// slot's materials (the entry's materials first, in reverse order, then the renderer's previous
// materials from the second on), blend shape 0 at 100 on a top outfit whose mesh has shapes, the
// inventory's selection, the piece added to the collection with saving, then the worn record
// (while saving is on). A skin without a catalogue entry for the slot (an old or edited record)
// leaves the slot without a mesh and changes nothing else: the worn field, the selection and both
// records keep their values, and one warning says so.

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/serial/Fields.h"
#include "game/characters/cloth/ClothTypes.h"

#include <string>
#include <vector>

class AllPlayerClothData;
class PlayerClothInventoryData;

struct SavedPlayerClothData {
    SkinType hatType = SkinType::Player1;
    SkinType topOutfitType = SkinType::Player1;
    SkinType pantsType = SkinType::Player1;
    SkinType bootsType = SkinType::Player1;
};
RECORD_FIELDS(SavedPlayerClothData, hatType, topOutfitType, pantsType, bootsType);

class PlayerClothController final : public engine::Component {
public:
    static constexpr const char* SomeBossCloth_BossPacks = "SomeBossCloth_BossPacks";

    engine::AssetRef<PlayerClothInventoryData> playerClothInventoryData;
    engine::Ref<engine::SkinnedMeshView> playerHatModel;
    engine::Ref<engine::SkinnedMeshView> playerTopOutfitModel;
    engine::Ref<engine::SkinnedMeshView> playerPantsModel;
    engine::Ref<engine::SkinnedMeshView> playerBootsModel;
    SkinType hatType = SkinType::Player1;
    SkinType topOutfitType = SkinType::Player1;
    SkinType pantsType = SkinType::Player1;
    SkinType bootsType = SkinType::Player1;
    std::string uniqueIdentificator;

    void OnStart() override { Initialization(); }
    void Initialization();

    void SetHat(SkinType skinType) { Wear(ClothType::Hat, skinType); }
    void SetTopOutfit(SkinType skinType) { Wear(ClothType::Top_outfit, skinType); }
    void SetPants(SkinType skinType) { Wear(ClothType::Pants, skinType); }
    void SetBoots(SkinType skinType) { Wear(ClothType::Boots, skinType); }
    // The Set operation of that slot; any other slot value does nothing.
    void SetCloth(SkinType skinType, ClothType clothType);

    const SavedPlayerClothData& Data() const { return data; }
    bool IsCanSave() const { return isCanSave; }

    // The slot's materials after wearing an entry with `entry` materials over `current`.
    static std::vector<engine::AssetRef<engine::Material>>
    CombineMaterials(std::vector<engine::AssetRef<engine::Material>> current,
                     const std::vector<engine::AssetRef<engine::Material>>& entry);

    FIELDS_FRIEND(PlayerClothController);

private:
    void Wear(ClothType slot, SkinType skinType);
    void Save();
    void Load();
    void SetLoadedData();
    void MigrateData();
    engine::SkinnedMeshView* Slot(ClothType slot) const;
    SkinType& Worn(ClothType slot);

    AllPlayerClothData* allPlayerClothData = nullptr;
    SavedPlayerClothData data;
    bool isCanSave = true;
    bool reportedNoId = false;
};
RECORD_FIELDS(PlayerClothController, playerClothInventoryData, playerHatModel, playerTopOutfitModel,
              playerPantsModel, playerBootsModel, hatType, topOutfitType, pantsType, bootsType,
              uniqueIdentificator);
