/*
 * Shows or hides a tile's content by passing one call down three levels: the location builder
 * calls its managers, each manager calls its parts, and each part sets the scale and renderer of
 * its pieces. The lists of managers and parts are gathered by interface, and their references read
 * null after destruction, so the walks test a reference before using it. A part gets its built
 * look back from scales recorded at wake or when a piece is added, so recording has to come before
 * hiding. Calls that return a routine handle do their work before returning it.
 */
#include "game/foundation/LocationBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace {

// The co_return is what makes this empty function a coroutine and gives StartRoutine something to
// run.
engine::Routine Finished() {
    co_return;
}

// A handle that has already ended, for the operations that finish at once but hand back a handle
// their callers may wait on.
engine::RoutineHandle EndedOn(engine::Component& host) {
    return host.StartRoutine(Finished());
}

// Searches by interface, so a new kind of part or manager is picked up without a change here.
template <class I>
std::vector<InterfaceRef<I>> FindInterfaces(const engine::SceneObject& root) {
    std::vector<InterfaceRef<I>> out;
    for (I* found : root.FindAllInChildren<I>(false)) {
        out.emplace_back(found);
    }
    return out;
}

} // namespace

void AnimationBuilderManagerBase::Initialization() {
    animationParts = FindInterfaces<IAnimationBuilderPart>(Object());
}

// The build goes through a virtual call, so a derived manager that overrides the immediate build
// changes this one as well.
engine::RoutineHandle AnimationBuilderManagerBase::BuildParts() {
    BuildPartsImmediatly();
    return EndedOn(*this);
}

void AnimationBuilderManagerBase::DestroyPartsImmediatly() {
    for (const InterfaceRef<IAnimationBuilderPart>& ref : animationParts) {
        if (IAnimationBuilderPart* part = ref.Get()) {
            part->DestroyPartImmediatly();
        }
    }
}

void AnimationBuilderManagerBase::BuildPartsImmediatly() {
    for (const InterfaceRef<IAnimationBuilderPart>& ref : animationParts) {
        if (IAnimationBuilderPart* part = ref.Get()) {
            part->BuildPartsImmediatly();
        }
    }
}

bool AnimationBuilderPart::IsVisible() const {
    const engine::Renderer* view = renderer.Get();
    return view == nullptr || view->IsVisible();
}

void AnimationBuilderPart::EnableRenderer() {
    if (engine::Renderer* view = renderer.Get()) {
        view->SetEnabled(true);
    }
}

void AnimationBuilderPart::DisableRenderer() {
    if (engine::Renderer* view = renderer.Get()) {
        view->SetEnabled(false);
    }
}

// Has to run while the pieces still have their authored scale: after a hide, 1/999 would be
// recorded as the scale to return to.
void AnimationBulderPartBase::OnWake() {
    for (const engine::Ref<AnimationBuilderPart>& piece : moveRenderers) {
        if (AnimationBuilderPart* p = piece.Get()) {
            rederersStartScale[p] = p->GetTransform().LocalScale();
        }
    }
}

glm::vec3 AnimationBulderPartBase::GetPosition() {
    return GetTransform().WorldPosition();
}

engine::RoutineHandle AnimationBulderPartBase::BuildPart() {
    // Erasing destroyed pieces first is what lets the loop below dereference each one without a
    // test.
    std::erase_if(moveRenderers, [](const engine::Ref<AnimationBuilderPart>& piece) {
        return piece.Get() == nullptr;
    });
    for (const engine::Ref<AnimationBuilderPart>& piece : moveRenderers) {
        AnimationBuilderPart& p = *piece.Get();
        if (auto found = rederersStartScale.find(&p); found != rederersStartScale.end()) {
            p.GetTransform().SetLocalScale(found->second);
        }
        // Outside the scale lookup, so a piece without a recorded scale is still shown, at
        // whatever scale it has now.
        p.EnableRenderer();
    }
    // Listeners run before isBuilded is set, so on a first build they still read false;
    // BuildPartsImmediatly sets the flag before its event.
    OnBuild.Raise();
    isBuilded = true;
    return EndedOn(*this);
}

void AnimationBulderPartBase::DestroyPartImmediatly() {
    for (const engine::Ref<AnimationBuilderPart>& piece : moveRenderers) {
        // A piece destroyed after authoring is skipped rather than touched.
        if (AnimationBuilderPart* p = piece.Get()) {
            // About 0.001 on each axis whatever the start scale was: too small to notice, yet not
            // zero, so the transform can still be inverted.
            p->GetTransform().SetLocalScale(glm::vec3(1.0f) / 999.0f);
            p->DisableRenderer();
        }
    }
}

void AnimationBulderPartBase::BuildPartsImmediatly() {
    for (const engine::Ref<AnimationBuilderPart>& piece : moveRenderers) {
        AnimationBuilderPart* p = piece.Get();
        if (p == nullptr) {
            continue;
        }
        if (auto found = rederersStartScale.find(p); found != rederersStartScale.end()) {
            p->GetTransform().SetLocalScale(found->second);
            p->EnableRenderer();
        }
    }
    isBuilded = true;
    OnBuildImmidetaly.Raise();
}

// The piece's current scale becomes its start scale, so add it at its built size, not while it is
// hidden.
void AnimationBulderPartBase::AddMoveRenderers(AnimationBuilderPart& part) {
    moveRenderers.emplace_back(&part);
    rederersStartScale[&part] = part.GetTransform().LocalScale();
}

// Replaces the whole list, so a manager from outside the descendants must be added after this
// call, or it is lost.
void LocationBuilder::Initialization() {
    allBuilderManager = FindInterfaces<IAnimationBuilderManager>(Object());
}

void LocationBuilder::AddBuilderManager(IAnimationBuilderManager& manager) {
    InterfaceRef<IAnimationBuilderManager> ref(&manager);
    if (std::find(allBuilderManager.begin(), allBuilderManager.end(), ref) ==
        allBuilderManager.end()) {
        allBuilderManager.push_back(ref);
    }
}

void LocationBuilder::LocationColliderControll(bool isActive) {
    for (const engine::Ref<engine::Collider>& collider : locationGroundColliders) {
        if (engine::Collider* c = collider.Get()) {
            c->SetEnabled(isActive);
        }
    }
}

engine::RoutineHandle LocationBuilder::Open() {
    OpenImmediatly();
    return EndedOn(*this);
}

void LocationBuilder::OpenImmediatly() {
    for (const InterfaceRef<IAnimationBuilderManager>& ref : allBuilderManager) {
        if (IAnimationBuilderManager* manager = ref.Get()) {
            manager->BuildPartsImmediatly();
        }
    }
}

void LocationBuilder::HideImmediatly() {
    for (const InterfaceRef<IAnimationBuilderManager>& ref : allBuilderManager) {
        if (IAnimationBuilderManager* manager = ref.Get()) {
            manager->DestroyPartsImmediatly();
        }
    }
}

// The box starts as the single point of the builder's position, so a tile without live colliders
// answers with that position. With the builder at (0, 0, 0) and one collider from (2, 0, 2) to
// (10, 1, 6), the box runs from (0, 0, 0) to (10, 1, 6) and the centre is (5, 0.5, 3).
glm::vec3 LocationBuilder::LocationCenter() const {
    glm::vec3 low = GetTransform().WorldPosition();
    glm::vec3 high = low;
    for (const engine::Ref<engine::Collider>& collider : locationGroundColliders) {
        if (const engine::Collider* c = collider.Get()) {
            engine::Bounds bounds = c->Bounds();
            low = glm::min(low, bounds.Min());
            high = glm::max(high, bounds.Max());
        }
    }
    return (low + high) * 0.5f;
}
