#include "game/foundation/sensing/InteractableAreaHelper.h"

#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/tools/Extensions.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <limits>

namespace {

// The square of the single-precision 0.1, taken in double precision; the squared distance is
// widened to double before the comparison.
constexpr double kNearSquared = static_cast<double>(0.1f) * static_cast<double>(0.1f);
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.5f;

} // namespace

namespace area_detail {

std::vector<engine::Ref<engine::Collider>> PrepareArea(engine::Component& area) {
    engine::SceneObject& object = area.Object();
    if (auto* body = object.Find<engine::Rigidbody>()) {
        body->SetUseGravity(false);
        body->SetKinematic(true);
    } else {
        // Without a body of its own the area's trigger colliders sense only bodies that enter.
        engine::Log::Error("Trigger area '{}' has no Rigidbody on its object", object.Name());
    }
    std::vector<engine::Ref<engine::Collider>> colliders;
    for (engine::Collider* collider : object.FindAllInChildren<engine::Collider>()) {
        collider->SetTrigger(true);
        // Areas hear only colliders of marked objects: the others would be dropped on arrival.
        collider->SetSensesMarkedOnly(true);
        colliders.emplace_back(collider);
    }
    // The meshes below an area only show its shape while editing.
    for (engine::MeshView* view : object.FindAllInChildren<engine::MeshView>()) {
        view->SetEnabled(false);
    }
    return colliders;
}

InteractableObjectMarkerBase* MarkerOf(const engine::Collider& collider) {
    // Markers are the game's only sense-mark type (InteractableMarkers.h), so an unmarked object
    // carries none, and the first sense-mark component is the first marker: no class test.
    const engine::SceneObject& object = collider.Object();
    if (!object.IsSenseMarked()) {
        return nullptr;
    }
    for (const auto& component : object.Components()) {
        if (component->Type().senseMark) {
            return static_cast<InteractableObjectMarkerBase*>(component.get());
        }
    }
    return nullptr;
}

glm::vec3 RandomPointIn(const std::vector<engine::Ref<engine::Collider>>& colliders,
                        glm::vec3 fallback) {
    std::vector<engine::Collider*> live;
    live.reserve(colliders.size());
    for (const auto& collider : colliders) {
        if (engine::Collider* c = collider.Get()) {
            live.push_back(c);
        }
    }
    engine::Collider* picked = Extensions::GetRandom(live);
    if (picked == nullptr) {
        return fallback;
    }
    engine::Bounds bounds = picked->Bounds();
    glm::vec3 min = bounds.Min();
    glm::vec3 max = bounds.Max();
    // Drawn in x, y, z order so that a seeded game random gives the same point every run.
    float x = Extensions::GetRandom(glm::vec2(min.x, max.x));
    float y = Extensions::GetRandom(glm::vec2(min.y, max.y));
    float z = Extensions::GetRandom(glm::vec2(min.z, max.z));
    return picked->ClosestPoint(glm::vec3(x, y, z));
}

float SquaredDistanceTo(const engine::Collider& collider, glm::vec3 point) {
    glm::vec3 d = collider.ClosestPoint(point) - point;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

} // namespace area_detail

void InteractableAreaHelper::OnWake() {
    woke = true;
    if (engine::Transform* block = interactableBlock.Get()) {
        startInteractableBlockScale = block->LocalScale();
    }
}

void InteractableAreaHelper::OnStart() {
    Initialization();
}

void InteractableAreaHelper::Initialization() {
    areaColliders = area_detail::PrepareArea(*this);
}

void InteractableAreaHelper::OnTriggerEntered(engine::Collider& other) {
    if (!isWork) {
        return;
    }
    if (InteractableObjectMarkerBase* marker = area_detail::MarkerOf(other)) {
        OnObjectAdd.Raise(*marker);
    }
}

void InteractableAreaHelper::OnTriggerExited(engine::Collider& other) {
    if (!isWork) {
        return;
    }
    if (InteractableObjectMarkerBase* marker = area_detail::MarkerOf(other)) {
        OnObjectRemove.Raise(*marker);
    }
}

bool InteractableAreaHelper::PassesInPlace(const engine::Collider& collider) const {
    // Lifting out and switching on does nothing but place the collider when it is on this woken
    // area's own childless object, beside nothing but a kinematic body and other colliders
    // (their joining and leaving the physics world between two steps is never sensed), so the
    // test can be made where it would be placed, with no change to any object.
    const engine::SceneObject& object = collider.Object();
    if (!woke || &object != &Object() || object.GetTransform().ChildCount() != 0) {
        return false;
    }
    for (const auto& component : object.Components()) {
        const engine::ComponentType* type = &component->Type();
        if (type == &engine::TypeOf<engine::Rigidbody>()) {
            if (!static_cast<const engine::Rigidbody&>(*component).IsKinematic()) {
                return false;
            }
        } else if (type != &engine::TypeOf<engine::Transform>() &&
                   type != &engine::TypeOf<engine::Collider>() &&
                   type != &engine::TypeOf<InteractableAreaHelper>()) {
            return false;
        }
    }
    return true;
}

bool InteractableAreaHelper::PointPassesInPlace(const engine::Collider& collider,
                                                glm::vec3 point) const {
    const engine::SceneObject& object = collider.Object();
    // Switched on as a root, the object is in the scene only when its scene is loaded.
    const engine::Scene* scene = object.GetScene();
    if (scene == nullptr || !scene->IsLoaded()) {
        return false;
    }
    // A collider that joins the world on being switched on reports its bad fields there.
    const bool joins = !object.IsActiveInScene() && collider.IsEnabled();
    const engine::Transform& transform = object.GetTransform();
    // A root stays where it is; a child gets the local values SetParent(null, KeepWorld) gives.
    const bool root = transform.Parent() == nullptr;
    const glm::vec3 closest = collider.ClosestPointAsRoot(
        point, root ? transform.LocalPosition() : transform.WorldPosition(),
        root ? transform.LocalRotation() : glm::normalize(transform.WorldRotation()),
        root ? transform.LocalScale() : transform.WorldScale(), joins);
    // As Extensions::ContainsPoint and area_detail::SquaredDistanceTo answer.
    const glm::vec3 d = closest - point;
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    const float epsilon = std::numeric_limits<float>::denorm_min();
    return squared <= epsilon * epsilon || static_cast<double>(squared) < kNearSquared;
}

bool InteractableAreaHelper::PointPasses(engine::Collider& collider, glm::vec3 point) {
    if (PassesInPlace(collider)) {
        return PointPassesInPlace(collider, point);
    }
    engine::SceneObject& object = collider.Object();
    engine::Transform& transform = object.GetTransform();
    const bool wasActive = object.IsActiveSelf();
    engine::Transform* parent = transform.Parent();
    const glm::vec3 localPosition = transform.LocalPosition();
    const glm::quat localRotation = transform.LocalRotation();
    const glm::vec3 localScale = transform.LocalScale();
    const std::size_t index = transform.IndexInParent();

    // Lifted out and switched on, the collider answers even under a switched-off parent.
    if (parent != nullptr) {
        transform.SetParent(nullptr, engine::ParentMode::KeepWorld);
    }
    object.SetActive(true);
    bool passes = false;
    if (object.IsActiveInScene()) {
        passes =
            Extensions::ContainsPoint(collider, point) ||
            static_cast<double>(area_detail::SquaredDistanceTo(collider, point)) < kNearSquared;
    }
    // Put back exactly: the local values too (a world round trip could drift them by a rounding
    // step) and the place among the parent's children, which child-ordered lists depend on.
    if (parent != nullptr) {
        transform.SetParent(parent, engine::ParentMode::KeepLocal);
        transform.MoveToIndex(index);
    }
    transform.SetLocalPosition(localPosition);
    transform.SetLocalRotation(localRotation);
    transform.SetLocalScale(localScale);
    object.SetActive(wasActive);
    return passes;
}

bool InteractableAreaHelper::IsPointInArea(glm::vec3 point) {
    std::erase_if(areaColliders, [](const engine::Ref<engine::Collider>& c) { return !c; });
    // A copy: switching an object on and off runs its components' callbacks, which may touch the
    // list.
    std::vector<engine::Ref<engine::Collider>> colliders = areaColliders;
    for (const auto& ref : colliders) {
        engine::Collider* collider = ref.Get();
        if (collider != nullptr && PointPasses(*collider, point)) {
            return true;
        }
    }
    return false;
}

bool InteractableAreaHelper::IsPointInArea(const engine::Transform& target) {
    return IsPointInArea(target.WorldPosition());
}

bool InteractableAreaHelper::IsPointInArea(const InteractableObjectMarkerBase& marker) {
    for (const auto& point : marker.objectCheckPoints) {
        if (engine::Transform* t = point.Get(); t != nullptr && IsPointInArea(*t)) {
            return true;
        }
    }
    return false;
}

glm::vec3 InteractableAreaHelper::GetPointInArea() const {
    return area_detail::RandomPointIn(areaColliders, GetTransform().WorldPosition());
}

void InteractableAreaHelper::AnimateBlockUp() {
    Pulse(startInteractableBlockScale * kPulseScale);
}

void InteractableAreaHelper::AnimateBlockDown() {
    Pulse(startInteractableBlockScale);
}

void InteractableAreaHelper::Pulse(glm::vec3 to) {
    engine::Transform* block = interactableBlock.Get();
    if (block == nullptr) {
        return;
    }
    scaleTween.Kill(false);
    scaleTween = engine::ScaleTo(*block, to, kPulseSeconds);
    scaleTween.SetEase(engine::Ease::OutBack);
}
