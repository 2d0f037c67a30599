/*
 * Finds cloth entries in two-level tables by scanning rows in order, first by the outer key and
 * then by the inner one. The registration hooks walk the same tables and only log repeated keys,
 * changing no rows. A hero lookup gives null on a miss, while a pet lookup falls back to another
 * entry. Settings are returned as pointers into the tables, so they hold only while the rows stay
 * in place.
 */
#include "game/characters/cloth/AllPlayerClothData.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace {

// Warns about the rows a lookup never reaches because an earlier row has the same key.
template <class Row>
void WarnRepeated(const std::vector<Row>& rows, const char* what) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Compares a row with those before it, stopping at the first match: keys 4, 7, 4, 4 warn
        // twice, once for each later 4.
        for (std::size_t j = 0; j < i; ++j) {
            if (rows[j].key == rows[i].key) {
                engine::Log::Warning("{}: key {} listed twice; the first row is used", what,
                                     static_cast<int>(rows[i].key));
                break;
            }
        }
    }
}

template <class Row, class Key>
const Row* FirstRow(const std::vector<Row>& rows, Key key) {
    auto found =
        std::find_if(rows.begin(), rows.end(), [key](const Row& row) { return row.key == key; });
    return found != rows.end() ? &*found : nullptr;
}

} // namespace

void AllPlayerClothData::OnSingletonCreate() {
    WarnRepeated(clothMeshDataTable, "AllPlayerClothData skin");
    for (const SkinRow& skin : clothMeshDataTable) {
        WarnRepeated(skin.value, "AllPlayerClothData slot");
    }
}

const AllPlayerClothData::ClothData*
AllPlayerClothData::GetClothSettings(SkinType skinType, ClothType clothType) const {
    const SkinRow* skin = FirstRow(clothMeshDataTable, skinType);
    if (skin == nullptr) {
        return nullptr;
    }
    const SlotRow* slot = FirstRow(skin->value, clothType);
    return slot != nullptr ? &slot->value : nullptr;
}

engine::AssetRef<engine::MeshAsset> AllPlayerClothData::GetClothMesh(SkinType skinType,
                                                                     ClothType clothType) const {
    const ClothData* entry = GetClothSettings(skinType, clothType);
    return entry != nullptr ? entry->mesh : nullptr;
}

void AllPetClothData::OnSingletonCreate() {
    WarnRepeated(clothMeshDataTable, "AllPetClothData pet");
    for (const PetRow& pet : clothMeshDataTable) {
        WarnRepeated(pet.value, "AllPetClothData skin");
    }
}

const AllPetClothData::ClothData* AllPetClothData::GetClothSettings(PetType pet,
                                                                    PetSkinType skinType) const {
    if (const PetRow* row = FirstRow(clothMeshDataTable, pet)) {
        if (const SkinRow* skin = FirstRow(row->value, skinType)) {
            return &skin->value;
        }
    }
    // Reached when either key is missing, so a listed pet with an unlisted skin can get another
    // pet's entry. Pets with no skins are passed over, which keeps front() valid.
    for (const PetRow& row : clothMeshDataTable) {
        if (!row.value.empty()) {
            return &row.value.front().value;
        }
    }
    // Also reached when pets are listed but none has a skin.
    return nullptr;
}
