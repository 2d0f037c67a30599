#include "game/characters/gangs/AttackEnemyClothController.h"

#include "engine/core/Log.h"

namespace {

void SetMesh(const engine::Ref<engine::SkinnedMeshView>& slot, const std::string& mesh) {
    if (engine::SkinnedMeshView* view = slot.Get()) {
        view->SetMesh(mesh);
    }
}

} // namespace

void AttackEnemyClothController::SetRandomCloth() {
    if (!reportedNoCatalogue) {
        reportedNoCatalogue = true;
        engine::Log::Warning("attacker '{}': no cloth catalogue yet, the outfit stays as it is",
                             Name());
    }
}

void AttackEnemyClothController::SetHat(const std::string& mesh) {
    SetMesh(hatModel, mesh);
}

void AttackEnemyClothController::SetTopOutfit(const std::string& mesh) {
    SetMesh(topOutfitModel, mesh);
    engine::SkinnedMeshView* view = topOutfitModel.Get();
    if (view != nullptr && view->BlendShapeCount() > 0) {
        view->SetBlendShapeWeight(0, 100.0f);
    }
}

void AttackEnemyClothController::SetPants(const std::string& mesh) {
    SetMesh(pantsModel, mesh);
}

void AttackEnemyClothController::SetBoots(const std::string& mesh) {
    SetMesh(bootsModel, mesh);
}
