#pragma once
// AllPlayerClothData: the catalogue of the hero's cloth, every piece that exists, by skin and
// slot, with its mesh, materials, rarity and picture. A registered service that lives for the
// run; its registration hook does nothing.
//
// Content form: clothMeshDataTable is a list of {key: SkinType number, value: list of {key:
// ClothType number, value: ClothData}}. A skin listed twice keeps its first row (the later one is
// ignored with a warning at registration), as does a slot listed twice within a skin.
//
// AllPetClothData: the same for pet skins, by pet kind and skin, without materials. Its lookup
// never fails while the table holds anything: an absent pet or skin gives the first skin of the
// first pet (table order), so a pet is always dressed. An empty table gives none.

#include "engine/content/ContentFolder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/serial/Fields.h"
#include "game/characters/cloth/ClothTypes.h"
#include "game/foundation/startup/Singleton.h"

#include <string>
#include <vector>

class AllPlayerClothData final : public engine::DataAsset, public ISingletonObject {
public:
    struct ClothData {
        ClothRarityEnum rarity = ClothRarityEnum::Common;
        engine::AssetRef<engine::MeshAsset> mesh;
        std::vector<engine::AssetRef<engine::Material>> materials;
        engine::AssetRef<engine::Texture> renderSprite;
    };
    struct SlotRow {
        ClothType key = ClothType::Hat;
        ClothData value;
    };
    struct SkinRow {
        SkinType key = SkinType::Player1;
        std::vector<SlotRow> value;
    };

    std::vector<SkinRow> clothMeshDataTable;

    void OnSingletonCreate() override;

    // The entry, or null when the skin is absent or has no such piece.
    const ClothData* GetClothSettings(SkinType skinType, ClothType clothType) const;
    // The entry's mesh, or null under the same conditions.
    engine::AssetRef<engine::MeshAsset> GetClothMesh(SkinType skinType, ClothType clothType) const;
};
RECORD_FIELDS(AllPlayerClothData::ClothData, rarity, mesh, materials, renderSprite);
RECORD_FIELDS(AllPlayerClothData::SlotRow, key, value);
RECORD_FIELDS(AllPlayerClothData::SkinRow, key, value);
RECORD_FIELDS(AllPlayerClothData, clothMeshDataTable);

class AllPetClothData final : public engine::DataAsset, public ISingletonObject {
public:
    struct ClothData {
        ClothRarityEnum rarity = ClothRarityEnum::Common;
        engine::AssetRef<engine::MeshAsset> mesh;
        engine::AssetRef<engine::Texture> renderSprite;
    };
    struct SkinRow {
        PetSkinType key = PetSkinType::Default;
        ClothData value;
    };
    struct PetRow {
        PetType key = PetType::None;
        std::vector<SkinRow> value;
    };

    std::vector<PetRow> clothMeshDataTable;

    void OnSingletonCreate() override;

    // The entry; an absent pet or skin gives the first skin of the first pet; null only for an
    // empty table.
    const ClothData* GetClothSettings(PetType pet, PetSkinType skinType) const;
};
RECORD_FIELDS(AllPetClothData::ClothData, rarity, mesh, renderSprite);
RECORD_FIELDS(AllPetClothData::SkinRow, key, value);
RECORD_FIELDS(AllPetClothData::PetRow, key, value);
RECORD_FIELDS(AllPetClothData, clothMeshDataTable);
