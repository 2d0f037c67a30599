#pragma once
// AttackEnemyClothController: dresses a gang member sent to attack a captured region in a random
// outfit from the whole cloth catalogue: one mesh per slot (hat, top outfit, pants, boots), each
// slot drawn on its own, so pieces of different skins mix. Nothing is saved or owned.
//
// SetRandomCloth starts four routines on this component, in the order hat, boots, pants, top
// outfit. Each, from the next frame on, draws a SkinType uniformly from all of them every frame
// until the catalogue has a mesh for (skin, slot), gives that mesh to the slot's setter and ends.
// A slot for which no skin of the catalogue has a piece (or with no catalogue registered) would
// draw for ever: it is left as it is at once, with one info line. The catalogue is taken from the
// registry when the component starts, or by SetRandomCloth if that comes first (an attacker is
// dressed before its own initialisation).
//
// The setters set only the slot renderer's mesh (the materials stay); the top outfit also sets
// blend shape 0 to 100 when the mesh has blend shapes. A missing slot renderer ignores its setter.

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/characters/cloth/ClothTypes.h"

#include <string>

class AllPlayerClothData;

class AttackEnemyClothController final : public engine::Component {
public:
    engine::Ref<engine::SkinnedMeshView> hatModel;
    engine::Ref<engine::SkinnedMeshView> topOutfitModel;
    engine::Ref<engine::SkinnedMeshView> pantsModel;
    engine::Ref<engine::SkinnedMeshView> bootsModel;

    void OnStart() override { Initialization(); }
    void Initialization();
    void SetRandomCloth();

    void SetHat(engine::AssetRef<engine::MeshAsset> mesh);
    void SetTopOutfit(engine::AssetRef<engine::MeshAsset> mesh);
    void SetPants(engine::AssetRef<engine::MeshAsset> mesh);
    void SetBoots(engine::AssetRef<engine::MeshAsset> mesh);

    // Frames the last draws of each slot took (hat, top outfit, pants, boots; 0 before any).
    int DrawsOf(ClothType slot) const { return draws[static_cast<int>(slot)]; }

private:
    engine::Routine DrawSlot(ClothType slot);
    void SetSlot(ClothType slot, engine::AssetRef<engine::MeshAsset> mesh);

    AllPlayerClothData* clothData = nullptr;
    int draws[4] = {0, 0, 0, 0};
};
RECORD_FIELDS(AttackEnemyClothController, hatModel, topOutfitModel, pantsModel, bootsModel);
