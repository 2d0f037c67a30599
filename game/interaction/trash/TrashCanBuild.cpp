// The trash can's part in its tile's build: its build parts drop into place lowest first, in the
// groups every build part uses (BuildGrouping), and its marker does not work while it is hidden,
// so that no character picks a can nobody can see. Also the editor aid for the model's shadows.

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/tools/SceneTools.h"
#include "game/interaction/trash/TrashCan.h"

#include <algorithm>

namespace {

constexpr float partFallTime = 1.0f;

void SetMarkerWorking(const engine::Ref<DamagableInteractableObjectMarker>& marker, bool value) {
    if (DamagableInteractableObjectMarker* m = marker.Get()) {
        m->SetIsWork(value);
    }
}

} // namespace

glm::vec3 TrashCan::GetPosition() {
    return GetTransform().WorldPosition();
}

void TrashCan::DestroyPartImmediatly() {
    for (const engine::Ref<AnimationBuilderPart>& part : moveRenderers) {
        if (AnimationBuilderPart* p = part.Get()) {
            p->GetTransform().SetLocalScale(glm::vec3(0.0f));
        }
    }
    SetMarkerWorking(interactableObjectMarker, false);
}

void TrashCan::BuildPartsImmediatly() {
    for (const engine::Ref<AnimationBuilderPart>& part : moveRenderers) {
        AnimationBuilderPart* p = part.Get();
        auto scale = p != nullptr ? rederersStartScale.find(p) : rederersStartScale.end();
        if (scale != rederersStartScale.end()) {
            p->GetTransform().SetLocalScale(scale->second);
        }
    }
    SetMarkerWorking(interactableObjectMarker, true);
}

engine::RoutineHandle TrashCan::BuildPart() {
    // A routine cannot run on an object that is not in the scene: such a can is shown at once,
    // as the other build parts do.
    if (!Object().IsActiveInScene()) {
        BuildPartsImmediatly();
        return {};
    }
    return StartRoutine(BuildRoutine());
}

engine::Routine TrashCan::BuildRoutine() {
    SortPiecesLowestFirst(moveRenderers);
    return DropPieces(moveRenderers, rederersStartScale,
                      {animationTime, AnimationBulderPartBase::dropHeight, partFallTime, false},
                      [this] { SetMarkerWorking(interactableObjectMarker, true); });
}

ChildsCastShadowDisabler* TrashCan::AddChildsCastShadowDisabler() {
    engine::Transform* modelChild = GetTransform().FindChild("Model");
    engine::Transform* trashChild =
        modelChild != nullptr ? modelChild->FindChild("Trash") : nullptr;
    if (trashChild == nullptr) {
        return nullptr;
    }
    engine::SceneObject& target = trashChild->Object();
    if (auto* present = target.Find<ChildsCastShadowDisabler>()) {
        return present;
    }
    // There is no editor to fill the list afterwards: an empty one would switch nothing off.
    auto& disabler = target.Add<ChildsCastShadowDisabler>();
    for (engine::MeshView* view : target.FindAllInChildren<engine::MeshView>(true)) {
        disabler.rends.emplace_back(view);
    }
    return &disabler;
}
