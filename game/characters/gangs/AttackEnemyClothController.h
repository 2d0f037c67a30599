#pragma once
// AttackEnemyClothController: dresses a gang member sent to attack a captured region in a random
// outfit: one mesh per slot (hat, top outfit, pants, boots), each slot drawn on its own.
//
// Partial: the slot setters work; SetRandomCloth needs the cloth catalogue, which is not built
// yet, so for now it logs once per attacker and leaves the outfit as authored. The cloth work
// completes it (the catalogue taken at start, four per-slot draws until a skin has a piece).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/serial/Fields.h"

#include <string>

class AttackEnemyClothController final : public engine::Component {
public:
    // The slot renderers; a missing one ignores its setter.
    engine::Ref<engine::SkinnedMeshView> hatModel;
    engine::Ref<engine::SkinnedMeshView> topOutfitModel;
    engine::Ref<engine::SkinnedMeshView> pantsModel;
    engine::Ref<engine::SkinnedMeshView> bootsModel;

    void Initialization() {}
    void SetRandomCloth();

    // Each sets only the slot's mesh; the materials stay. The top outfit also sets blend shape 0
    // to 100 when the mesh has blend shapes.
    void SetHat(const std::string& mesh);
    void SetTopOutfit(const std::string& mesh);
    void SetPants(const std::string& mesh);
    void SetBoots(const std::string& mesh);

private:
    bool reportedNoCatalogue = false;
};
RECORD_FIELDS(AttackEnemyClothController, hatModel, topOutfitModel, pantsModel, bootsModel);
