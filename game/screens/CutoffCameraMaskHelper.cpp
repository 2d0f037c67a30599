/*
 * Each frame the hero's screen point is worked out, stored in the cut-out material and then used
 * for a ray whose result, compared with isEnable, decides whether a size animation starts.
 * isEnable holds the last decision, so only a change of state starts a tween. One tween handle
 * serves opening and closing, and the material itself holds the current size, from which the next
 * tween starts. OnWake has to run first, as it finds the camera and computes the open size.
 */
#include "game/screens/CutoffCameraMaskHelper.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenSpace.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// Whether `part` is the hero's transform or lies under it.
bool IsUnder(const engine::Transform& part, const engine::Transform& hero) {
    // The walk starts at the part itself, so a collider on the hero's own object counts as his;
    // running out of parents means it belongs to something else.
    for (const engine::Transform* t = &part; t != nullptr; t = t->Parent()) {
        if (t == &hero) {
            return true;
        }
    }
    return false;
}

} // namespace

void CutoffCameraMaskHelper::OnWake() {
    camera = engine::Ref<engine::CameraView>(Object().Find<engine::CameraView>());
    if (engine::Material* material = cutOffMaterial.get()) {
        material->SetFloat(cutoffSize, 0.0f);
        material->SetVector(cutoffPosition, glm::vec4(0.0f));
    }
    const float width = engine::ScreenSpace::Width();
    // The width cancels out, so the result depends on the percentage alone: 25 on a screen 1000
    // wide gives a hole of 250, then 250 / 1000 * 0.6 = 0.15.
    const float hole = static_cast<float>(cutoffSizePercent) / 100.0f * width;
    cutoffValue = hole / width * 0.6f; // [0, width] mapped to [0, 0.6]
    if (!cutOffMaterial || !camera || !player) {
        engine::Log::Warning("CutoffCameraMaskHelper on '{}' has no {}; it opens no hole",
                             Object().Name(),
                             !cutOffMaterial ? "cut-out material"
                             : !camera       ? "camera on its object"
                                             : "hero");
    }
}

void CutoffCameraMaskHelper::OnUpdate() {
    engine::Material* material = cutOffMaterial.get();
    const engine::CameraView* view = camera.Get();
    const engine::Transform* hero = player.Get();
    if (material == nullptr || view == nullptr || hero == nullptr) {
        return;
    }
    const glm::vec3 p = engine::ScreenSpace::WorldToScreenPoint(
        *view, hero->WorldPosition() + glm::vec3(0.0f, 1.0f, 0.0f));
    const float width = engine::ScreenSpace::Width();
    const float height = engine::ScreenSpace::Height();
    material->SetVector(cutoffPosition, glm::vec4(std::clamp(p.x / width, 0.0f, 1.0f),
                                                  std::clamp(p.y / height, 0.0f, 1.0f), p.z, 0.0f));
    // The ray takes the unclamped point, so it still aims at the hero when he is off the screen
    // and the stored centre is held at the edge.
    const engine::Collider* wall = HitsSomethingBeforeTheHero({p.x, p.y});
    if (wall != nullptr && !isEnable) {
        isEnable = true;
        AnimateSize(cutoffValue);
        engine::Log::Info("cut-out: hole opens over '{}'", wall->Object().Name());
    } else if (wall == nullptr && isEnable) {
        isEnable = false;
        AnimateSize(0.0f);
        engine::Log::Info("cut-out: hole closes");
    }
}

const engine::Collider*
CutoffCameraMaskHelper::HitsSomethingBeforeTheHero(glm::vec2 screenPoint) const {
    // Camera and hero are dereferenced without a test here; OnUpdate calls this only after
    // checking both.
    const engine::ScreenRay ray = engine::ScreenSpace::ScreenPointToRay(*camera.Get(), screenPoint);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(),
                                  hit, engine::LayerMask{cutoffLayer})) {
        return nullptr;
    }
    if (hit.collider == nullptr || IsUnder(hit.collider->GetTransform(), *player.Get())) {
        return nullptr;
    }
    return hit.collider;
}

void CutoffCameraMaskHelper::AnimateSize(float to) {
    cutOffAnimation.Kill();
    // The callbacks hold their own share of the material, so it stays alive for the tween even if
    // the field changes.
    std::shared_ptr<engine::Material> material = cutOffMaterial;
    cutOffAnimation = engine::Tweens::Value<float>(
                          [material] { return material->GetFloat(cutoffSize); },
                          [material](const float& size) { material->SetFloat(cutoffSize, size); },
                          to, OpenSeconds)
                          .SetTarget(*this);
}

void CutoffCameraMaskHelper::OnDestroyed() {
    // The tween has to stop before the reset, or a later step of it could write a non-zero size
    // into the material again.
    cutOffAnimation.Kill();
    if (engine::Material* material = cutOffMaterial.get()) {
        material->SetFloat(cutoffSize, 0.0f);
    }
}
