#pragma once
// DropClothData: one droppable cloth piece of a wearer: the renderer that shows it on the
// wearer's body and the piece, (skin, slot). The stripped cloth characters, the bosses' cloth
// helpers and the cloth drops pass it around; AiCharacterClothController names it as its nested
// DropClothData.
//
// In content: { "meshInBody": { "ref": "Hat" }, "clothType": 0, "skinType": 5 }. Saved records
// keep only the two numbers (SavedDropCloth): a scene reference means nothing in the store.

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/serial/Fields.h"
#include "game/characters/cloth/ClothTypes.h"

struct DropClothData {
    engine::Ref<engine::Renderer> meshInBody;
    ClothType clothType = ClothType::Hat;
    SkinType skinType = SkinType::Player1;

    DropClothData() = default;
    DropClothData(ClothType cloth, SkinType skin) : clothType(cloth), skinType(skin) {}

    bool SamePiece(const DropClothData& other) const {
        return clothType == other.clothType && skinType == other.skinType;
    }
};
RECORD_FIELDS(DropClothData, meshInBody, clothType, skinType);

// A stored piece: the pair only.
struct SavedDropCloth {
    ClothType clothType = ClothType::Hat;
    SkinType skinType = SkinType::Player1;
};
RECORD_FIELDS(SavedDropCloth, clothType, skinType);
