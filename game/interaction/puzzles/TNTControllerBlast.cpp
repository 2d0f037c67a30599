// TNTController: the count-down, the fuse, the flash and the blast (see TNTController.h).

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/interaction/puzzles/TNTController.h"
#include "game/interaction/puzzles/TNTTimeUI.h"
#include "game/player/combat/Damagable.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace {

// Changes the alpha alone and keeps the colour. The material is null when the charge has no model
// or no flash material, and then nothing happens.
void SetFlashAlpha(const engine::AssetRef<engine::Material>& material, float alpha) {
    if (material) {
        engine::Color color = material->MainColor();
        color.a = alpha;
        material->SetMainColor(color);
    }
}

} // namespace

engine::Routine TNTController::Timer(float time) {
    // A shorter count-down may replace a longer one. The new fuse routine is paced for the new
    // time and burns on from the points still left on the line.
    StopRoutine(fuse);
    fuse = StartRoutine(FuseRoutine(time));
    // The flash rhythm doesn't depend on time, so a running flash is kept; a second one would
    // fight it over the same alpha.
    if (flash.IsNull() || !flash.IsRunning()) {
        flash = StartRoutine(FlashRoutine());
    }
    if (engine::MeshView* model = tntMeshRenderer.Get()) {
        engine::Transform& t = model->GetTransform();
        // With time 5 the growth starts at 4.5 s and would need until 5.5 s, so the blast at about
        // 5 s cuts it short.
        engine::ScaleTo(t, t.LocalScale() * 1.5f, 0.2f * time).SetDelay(0.9f * time);
    }
    TNTTimeUI* label = tNTTimeUI.Get();
    if (label != nullptr) {
        label->Show(LabelFadeSeconds);
    }
    for (int i = 0; static_cast<float>(i) < time; ++i) {
        const int shown = static_cast<int>(time - static_cast<float>(i));
        // Looked up again each second, since the label may have gone during the wait.
        if ((label = tNTTimeUI.Get()) != nullptr) {
            label->UpdateValue(shown);
        }
        engine::Log::Info("charge '{}': {}", Object().Name(), shown);
        co_await engine::WaitSeconds{1.0f};
    }
    countingDown = false;
    Explosion();
}

engine::Routine TNTController::FuseRoutine(float time) {
    engine::LineView* line = fitil.Get();
    if (line == nullptr || line->PointCount() == 0) {
        co_return;
    }
    // Divides by points, not by the segments between them: 5 points make 4 segments, so with time
    // 5 each burns for 1 s and the fuse is spent at 4 s. The check above rules out a division by
    // zero.
    const float segment = time / static_cast<float>(line->PointCount());
    if (engine::ParticleEmitter* spark = fitilParticle.Get()) {
        spark->Play();
    }
    while ((line = fitil.Get()) != nullptr && line->PointCount() > 1) {
        const int last = line->PointCount() - 1;
        // Both ends are read before the inner loop, because SetPoint moves the last point every
        // frame and mixing from the moved point would distort the burning speed.
        const glm::vec3 from = line->Point(last);
        const glm::vec3 to = line->Point(last - 1);
        float elapsed = 0.0f;
        while (elapsed < segment) {
            co_await engine::NextFrame{};
            if ((line = fitil.Get()) == nullptr) {
                co_return;
            }
            elapsed += engine::GameClock().DeltaTime();
            const glm::vec3 point = glm::mix(from, to, std::min(1.0f, elapsed / segment));
            line->SetPoint(last, point);
            if (engine::ParticleEmitter* spark = fitilParticle.Get()) {
                spark->GetTransform().SetWorldPosition(line->GetTransform().PointToWorld(point));
            }
        }
        // Index last is also the count without the burnt point, so the next round starts from the
        // point just reached.
        line->SetPointCount(last);
    }
}

engine::Routine TNTController::FlashRoutine() {
    for (;;) {
        if (engine::MeshView* model = tntMeshRenderer.Get()) {
            engine::PunchScale(model->GetTransform(), glm::vec3(0.1f), 0.3f, 1, 1.0f);
        }
        SetFlashAlpha(explosionMaterial, 1.0f);
        co_await engine::WaitSeconds{0.2f};
        SetFlashAlpha(explosionMaterial, 0.0f);
        co_await engine::WaitSeconds{0.5f};
    }
}

engine::Routine TNTController::BlastRoutine() {
    // On load, this frame lets a wall that starts together with the charge connect its handlers
    // first; a blast straight from OnStart could reach it too early.
    co_await engine::NextFrame{};
    Blast();
}

void TNTController::Blast() {
    // Two count-downs (or a load and a count-down) ending in one frame blow once.
    if (exploded) {
        return;
    }
    exploded = true;
    countingDown = false;
    // Stops a count-down that is still pending, such as one begun by a death during the frame
    // before the blast.
    StopRoutine(countdown);
    const glm::vec3 centre = GetTransform().WorldPosition();
    if (engine::ParticleEmitter* effect = explosionParticle.Get()) {
        engine::SceneObject& puff = engine::ObjectPool::Shared().Spawn(
            effect->Object(), centre, GetTransform().WorldRotation());
        engine::ObjectPool::Shared().Despawn(puff, 2.0f * effect->Duration());
    }
    const std::vector<engine::RaycastHit> hits =
        engine::Physics::SphereCastAll(centre, explosionRange, glm::vec3(0.0f, 1.0f, 0.0f),
                                       std::numeric_limits<float>::infinity());
    engine::Log::Info("charge '{}': blows at ({:.2f}, {:.2f}, {:.2f}), {} colliders in reach",
                      Object().Name(), centre.x, centre.y, centre.z, hits.size());
    const DamagableInteractableObjectMarker* own = damagableInteractableObjectMarker.Get();
    // Held by Ref: a hit may switch off or destroy what a later collider belongs to.
    std::vector<engine::Ref<engine::Collider>> targets;
    for (const engine::RaycastHit& hit : hits) {
        targets.emplace_back(hit.collider);
    }
    for (const engine::Ref<engine::Collider>& target : targets) {
        engine::Collider* collider = target.Get();
        if (collider == nullptr) {
            continue;
        }
        // Distance is measured to the object's origin, not to the point touched, so a large object
        // touched at its edge may still count as far away.
        const glm::vec3 position = collider->Object().GetTransform().WorldPosition();
        const float distance = glm::distance(position, centre);
        // With range 4, damage 50 to 10 and force 20 to 5, an object 1 m away has t 0.25 and gets
        // 40 damage and force 16.25. The upward sweep also reaches things beyond the range; at 9 m
        // t is capped at 1, giving 10 and 5. A zero range gives t 1 without dividing.
        const float t =
            explosionRange > 0.0f ? std::clamp(distance / explosionRange, 0.0f, 1.0f) : 1.0f;
        const float force = glm::mix(explosionAddForse, minExplosionAddForse, t);
        const float hurt = glm::mix(damage, minDamage, t);
        auto* marker = collider->Object().Find<DamagableInteractableObjectMarker>();
        if (marker != nullptr && marker != own) {
            if (Damagable* hitPoints = marker->Damagable()) {
                // Damage must come before AddForce: a wall's death handler shows its pieces and
                // stores this charge as owner, and its push handler then relies on both.
                hitPoints->Damage(&Object(), hurt, false);
            }
            marker->AddForce(position - centre, force);
            engine::Log::Info("charge '{}': hits '{}' for {:.1f} at {:.2f} m, pushes with {:.1f}",
                              Object().Name(), collider->Object().Name(), hurt, distance, force);
        } else if (engine::Rigidbody* body = collider->AttachedRigidbody()) {
            body->AddExplosionForce(force, centre, explosionRange);
        }
    }
    // Set before Save, which writes saveData as it stands. The object is destroyed last, after its
    // record and run entry are written.
    saveData.isExplosion = true;
    Save();
    Note();
    SaveLoadSystem::ForseSave();
    engine::Destroy(Object());
}
