/*
 * Dresses the attacker by repeated drawing. SetRandomCloth first checks that a slot can be filled
 * at all, then starts one DrawSlot routine for it, which redraws once a frame until a mesh turns
 * up and passes it through SetSlot to the slot's setter. The routines share the catalogue pointer,
 * and each counts its draws in its own element of the draws array.
 */
#include "game/characters/gangs/AttackEnemyClothController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/routine/Waits.h"
#include "game/characters/cloth/AllPlayerClothData.h"
#include "game/foundation/startup/Singleton.h"

#include <algorithm>

namespace {

// Resolves the renderer at the moment of use, so a slot that is unset or already gone is skipped.
// The mesh is taken by value and moved on.
void SetMesh(const engine::Ref<engine::SkinnedMeshView>& slot,
             engine::AssetRef<engine::MeshAsset> mesh) {
    if (engine::SkinnedMeshView* view = slot.Get()) {
        view->SetSharedMesh(std::move(mesh));
    }
}

} // namespace

// Repeatable: a catalogue already found is kept, and a lookup that found nothing is tried again on
// the next call. SetRandomCloth relies on this when it runs before the component has started.
void AttackEnemyClothController::Initialization() {
    if (clothData == nullptr) {
        clothData = Singleton::TryGetSingleton<AllPlayerClothData>();
    }
}

void AttackEnemyClothController::SetRandomCloth() {
    Initialization();
    for (ClothType slot :
         {ClothType::Hat, ClothType::Boots, ClothType::Pants, ClothType::Top_outfit}) {
        const std::vector<SkinType>& skins = AllSkinTypes();
        // Uses the same lookup as DrawSlot, so a slot that passes has at least one skin that can
        // end the drawing loop. If one skin in five has a piece, the loop takes five frames on
        // average.
        const bool fillable =
            clothData != nullptr && std::any_of(skins.begin(), skins.end(), [&](SkinType skin) {
                return clothData->GetClothMesh(skin, slot) != nullptr;
            });
        if (!fillable) {
            engine::Log::Info("attacker '{}': no skin has a piece for slot {}; it stays as it is",
                              Name(), static_cast<int>(slot));
            continue;
        }
        StartRoutine(DrawSlot(slot));
    }
}

engine::Routine AttackEnemyClothController::DrawSlot(ClothType slot) {
    const std::vector<SkinType>& skins = AllSkinTypes();
    // The enum value of the slot is the index, so the values of the four slots must stay within 0
    // to 3.
    int& count = draws[static_cast<int>(slot)];
    count = 0;
    while (true) {
        co_await engine::NextFrame{};
        if (clothData == nullptr) {
            co_return;
        }
        ++count;
        // The result indexes the skins directly, so the upper bound passed to Range must stay
        // exclusive.
        const SkinType skin =
            skins[static_cast<std::size_t>(engine::GameRandom().Range(0, int(skins.size())))];
        if (engine::AssetRef<engine::MeshAsset> mesh = clothData->GetClothMesh(skin, slot)) {
            SetSlot(slot, std::move(mesh));
            co_return;
        }
    }
}

void AttackEnemyClothController::SetSlot(ClothType slot, engine::AssetRef<engine::MeshAsset> mesh) {
    switch (slot) {
    case ClothType::Hat:
        SetHat(std::move(mesh));
        break;
    case ClothType::Top_outfit:
        SetTopOutfit(std::move(mesh));
        break;
    case ClothType::Pants:
        SetPants(std::move(mesh));
        break;
    case ClothType::Boots:
        SetBoots(std::move(mesh));
        break;
    }
}

void AttackEnemyClothController::SetHat(engine::AssetRef<engine::MeshAsset> mesh) {
    SetMesh(hatModel, std::move(mesh));
}

void AttackEnemyClothController::SetTopOutfit(engine::AssetRef<engine::MeshAsset> mesh) {
    SetMesh(topOutfitModel, std::move(mesh));
    engine::SkinnedMeshView* view = topOutfitModel.Get();
    // Asked after the new mesh is set, so that mesh decides. Without the check, weight index 0
    // would be written on a mesh that has no shapes.
    if (view != nullptr && view->BlendShapeCount() > 0) {
        view->SetBlendShapeWeight(0, 100.0f);
    }
}

void AttackEnemyClothController::SetPants(engine::AssetRef<engine::MeshAsset> mesh) {
    SetMesh(pantsModel, std::move(mesh));
}

void AttackEnemyClothController::SetBoots(engine::AssetRef<engine::MeshAsset> mesh) {
    SetMesh(bootsModel, std::move(mesh));
}
