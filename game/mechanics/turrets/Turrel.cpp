/*
 * Picks a target, turns the gun toward it and starts or stops its barrels. OnStart prepares the
 * rays, look points and aim object, then starts two routines that run side by side: ScanRoutine
 * decides curTarget, and RotateRoutine moves the aim object and the parts that follow it. A third,
 * FireRoutine, is started afresh by Scan through RestartFiring and compares the aim object with
 * the target before it lets the barrels fire. The three meet only in shared members, chiefly
 * curTarget, targetPoint and isShooting, and each reads them again after a wait because another
 * may have changed them.
 */
#include "game/mechanics/turrets/Turrel.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/characters/BandData.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/mechanics/turrets/TurrelShootController.h"

#include <algorithm>

COMPONENT_TYPE_DEFINITION(Turrel);

namespace {

constexpr glm::vec3 Raised{0.0f, 1.0f, 0.0f};

// Depth first, with each child ahead of its own children and the parent itself left out. Children
// A (holding A1) and B give A, A1, B, which is the order in which the patrol visits them.
void Descendants(engine::Transform& parent, std::vector<engine::Ref<engine::Transform>>& out) {
    for (engine::Transform* child : parent.Children()) {
        out.emplace_back(child);
        Descendants(*child, out);
    }
}

// Left squared to spare the root; compare it with a squared limit. The limit of 1 used below is
// the same either way.
float SquaredDistance(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

} // namespace

void Turrel::TurretPart::AimAt(glm::vec3 target) const {
    if (engine::RotationLimit* limit = rotationLimit.Get()) {
        engine::RotationLimit::AimAt(limit->GetTransform(), target);
    }
}

void Turrel::OnStart() {
    if (DecorationAnimationBulderPart* part = decorationAnimationBulder.Get()) {
        // The flag covers a part that was built before this start, the subscriptions one that is
        // built later.
        isBuilded = part->isBuilded;
        buildSubscription = part->OnBuild.SubscribeScoped([this] { isBuilded = true; });
        buildAtOnceSubscription =
            part->OnBuildImmidetaly.SubscribeScoped([this] { isBuilded = true; });
    } else {
        engine::Log::Warning("turret '{}': no build part; it counts as built", Name());
        isBuilded = true;
    }
    // The aim point is an object of its own, so it can move through the world apart from the gun.
    // It starts ahead of the gun and raised: a turret at the origin facing (0, 0, 1) puts it at
    // (0, 1, 3).
    engine::SceneObject& aim = engine::SceneObject::Create("TurretTarget");
    aim.GetTransform().SetWorldPosition(GetTransform().WorldPosition() +
                                        GetTransform().Forward() * 3.0f + Raised);
    targetPoint = &aim.GetTransform();
    bandData = Singleton::TryGetSingleton<BandData>();
    if (bandData == nullptr) {
        engine::Log::Warning("turret '{}': no band table; it takes no target", Name());
    }
    const std::size_t rays = rayCastData.size();
    // Written as "not greater than 0" so that a NaN distance is dropped as well.
    std::erase_if(rayCastData, [](const RaycastData& ray) {
        return ray.raycastStartPoint.Get() == nullptr || !(ray.raycastDistance > 0.0f);
    });
    if (rayCastData.size() != rays) {
        engine::Log::Warning("turret '{}': {} of its rays have no start point or length; dropped",
                             Name(), rays - rayCastData.size());
    }
    if (rayCastData.empty()) {
        engine::Log::Warning("turret '{}': no rays; it sees nothing", Name());
    }
    lookPoints.clear();
    if (engine::Transform* parent = lookPointsParrent.Get()) {
        Descendants(*parent, lookPoints);
    }
    for (const auto& barrel : turretControllers) {
        // The barrels get the band before any routine starts, since they hand it to every bullet.
        if (TurrelShootController* live = barrel.Get()) {
            live->Init(bandType);
        }
    }
    // Started last, so that both routines find the rays, look points and aim object ready.
    StartRoutine(RotateRoutine());
    StartRoutine(ScanRoutine());
}

void Turrel::OnDestroyed() {
    buildSubscription.Reset();
    buildAtOnceSubscription.Reset();
    // At the game's end everything goes anyway, and the scenes may already be gone.
    if (engine::Engine::IsRunning() && engine::Engine::Get().IsShuttingDown()) {
        return;
    }
    // OnStart created this object, so it has to be removed here along with the turret.
    if (engine::Transform* aim = targetPoint.Get()) {
        engine::Destroy(aim->Object());
    }
}

engine::Routine Turrel::ScanRoutine() {
    while (!isBuilded) {
        co_await engine::NextFrame{};
    }
    while (true) {
        Scan();
        co_await engine::WaitSeconds{ScanSeconds};
    }
}

void Turrel::Scan() {
    // Plain pointers are enough here because the list lives only for this call; what outlasts it
    // is stored as Ref.
    std::vector<DamagableInteractableObjectMarker*> seen;
    for (const RaycastData& ray : rayCastData) {
        const engine::Transform* origin = ray.raycastStartPoint.Get();
        if (origin == nullptr) {
            continue;
        }
        // The ray's first hit among bodies: solid colliders and the triggers of marked objects
        // (a character's own capsule). Triggers without a marker (sensing areas, hint and sound
        // zones) are passed through: a member's look area would stop every ray short.
        InteractableObjectMarkerBase* first = nullptr;
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
                 origin->WorldPosition(), origin->Forward(), ray.raycastDistance,
                 engine::LayerMask{rayCastMask}, engine::QueryTriggers::Collide)) {
            if (hit.collider == nullptr) {
                continue;
            }
            InteractableObjectMarkerBase* carried =
                hit.collider->Object().Find<InteractableObjectMarkerBase>();
            if (carried == nullptr && hit.collider->IsTrigger()) {
                continue;
            }
            // Null for a solid collider without a marker: a wall ends the ray and hides whatever
            // stands behind it.
            first = carried;
            break;
        }
        // The cast gives null both for a null hit and for a marker that is not damageable, so one
        // test covers the two.
        auto* marker = dynamic_cast<DamagableInteractableObjectMarker*>(first);
        if (marker == nullptr || std::find(seen.begin(), seen.end(), marker) != seen.end()) {
            continue;
        }
        // Without the band table every marker is refused, so the turret never takes a target.
        if (bandData == nullptr || !bandData->IsEnemy(bandType, marker->BandType())) {
            continue;
        }
        seen.push_back(marker);
    }
    DamagableInteractableObjectMarker* current = curTarget.Get();
    // A target is dropped before a new one is sought, so a single scan can lose one and take
    // another.
    if (current != nullptr && std::find(seen.begin(), seen.end(), current) == seen.end()) {
        engine::Log::Info("turret '{}': loses its target '{}'", Name(), current->Name());
        SetTarget(nullptr);
    }
    // Holds every hostile marker seen, including those that cannot be interacted with and so are
    // not taken as target.
    targetInAreas.clear();
    for (DamagableInteractableObjectMarker* marker : seen) {
        targetInAreas.emplace_back(marker);
    }
    // The target is still in view: leaving here keeps RestartFiring from cutting off a burst on
    // every scan.
    if (curTarget.Get() != nullptr) {
        return;
    }
    for (DamagableInteractableObjectMarker* marker : seen) {
        if (marker->IsCanInteractable()) {
            SetTarget(marker);
            engine::Log::Info("turret '{}': targets '{}'", Name(), marker->Name());
            // May step past the last look point; RotateStep brings the index back into range
            // before using it.
            ++curPatrulTargetIndex;
            break;
        }
    }
    // Reached also when nothing was taken. The barrels are then stopped within this same scan, and
    // the new FireRoutine finds no target and ends.
    RestartFiring();
}

void Turrel::SetTarget(DamagableInteractableObjectMarker* target) {
    curTarget = target;
}

void Turrel::StopBarrels() {
    // Scans without a target come through here again and again, so the line is logged only when
    // firing really ends.
    if (isShooting) {
        engine::Log::Info("turret '{}': barrels stop", Name());
    }
    isShooting = false;
    for (const auto& barrel : turretControllers) {
        if (TurrelShootController* live = barrel.Get()) {
            live->StopShoot();
        }
    }
}

void Turrel::RestartFiring() {
    // The old routine goes first, so that two never drive the same barrels.
    StopRoutine(shootRoutine);
    // A barrel keeps the target it was given: stop it, so that it starts on the new one only
    // once aimed at it.
    StopBarrels();
    shootRoutine = StartRoutine(FireRoutine());
}

engine::Routine Turrel::FireRoutine() {
    while (true) {
        DamagableInteractableObjectMarker* target = curTarget.Get();
        if (target == nullptr) {
            StopBarrels();
            co_return;
        }
        const engine::Transform* aim = targetPoint.Get();
        // isShooting lets StartShoot through once per target; calling it every frame would restart
        // the barrels' bursts each time. Once firing, the distance no longer matters: the barrels
        // go on until the scan drops the target. With the target at (5, 0, 0) and the aim at (5,
        // 1, 0.5), the squared distance is 0.25 and firing starts.
        if (!isShooting && aim != nullptr &&
            SquaredDistance(aim->WorldPosition(), target->GetTransform().WorldPosition() + Raised) <
                1.0f) {
            isShooting = true;
            engine::Log::Info("turret '{}': aimed at '{}', barrels fire", Name(), target->Name());
            for (const auto& barrel : turretControllers) {
                if (TurrelShootController* live = barrel.Get()) {
                    live->StartShoot(target->GetTransform());
                }
            }
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine Turrel::RotateRoutine() {
    while (true) {
        if (isBuilded) {
            RotateStep(engine::GameClock().DeltaTime());
        }
        co_await engine::NextFrame{};
    }
}

// Covers a share of the remaining distance, so the aim slows as it nears the goal. Speed 4 with a
// frame of 0.02 s covers 0.08 of the way; a frame of 0.5 s would give 2, which the clamp cuts to 1
// so that the aim never overshoots.
void Turrel::MoveAimTowards(glm::vec3 goal, float fraction) {
    engine::Transform* aim = targetPoint.Get();
    if (aim == nullptr) {
        return;
    }
    const glm::vec3 from = aim->WorldPosition();
    aim->SetWorldPosition(from + (goal - from) * std::clamp(fraction, 0.0f, 1.0f));
    for (const TurretPart& part : turretRotateParts) {
        part.AimAt(aim->WorldPosition());
    }
}

void Turrel::FadeMarkers(bool attack) {
    auto fade = [](const std::vector<engine::Ref<engine::SpriteView>>& markers, float alpha) {
        for (const auto& ref : markers) {
            engine::SpriteView* marker = ref.Get();
            if (marker == nullptr) {
                continue;
            }
            // Ends a fade still running on this marker, or two tweens would write its alpha at
            // once.
            engine::Tweens::KillTarget(*marker);
            // The tween outlives this call, so it holds a Ref and checks it on each step in case
            // the marker is gone by then.
            engine::Ref<engine::SpriteView> keep(marker);
            engine::Tweens::Value<float>([keep] { return keep ? keep.Get()->Tint().a : 0.0f; },
                                         [keep](const float& a) {
                                             if (engine::SpriteView* live = keep.Get()) {
                                                 // The tint is read afresh and only its alpha
                                                 // replaced, which keeps colour changes made during
                                                 // the fade.
                                                 engine::Color tint = live->Tint();
                                                 tint.a = a;
                                                 live->SetTint(tint);
                                             }
                                         },
                                         alpha, MarkerFadeSeconds)
                .SetTarget(*marker);
        }
    };
    fade(patrulAttackAreaVisualizers, attack ? 0.0f : 1.0f);
    fade(attackAreaVisualizers, attack ? 1.0f : 0.0f);
    // Remembers which set is shown, so RotateStep starts a fade only on a change and not every
    // frame.
    isShowVisualizers = !attack;
}

void Turrel::RotateStep(float dt) {
    if (DamagableInteractableObjectMarker* target = curTarget.Get()) {
        // Refilled on every frame with a target, so the countdown begins when the target is lost.
        holdTime = HoldSeconds;
        const glm::vec3 at = target->GetTransform().WorldPosition();
        MoveAimTowards(at + Raised, lookToTargetSpeed * dt);
        if (isShowVisualizers) {
            FadeMarkers(true);
        }
        for (const auto& ref : attackAreaVisualizers) {
            if (engine::SpriteView* marker = ref.Get()) {
                marker->GetTransform().SetWorldPosition(at + attackAreaVisualizersOffset);
            }
        }
        return;
    }
    // Comes before the hold check: the patrol markers return at once, while the aim still waits.
    if (!isShowVisualizers) {
        FadeMarkers(false);
    }
    if (holdTime > 0.0f) {
        holdTime -= dt;
        return;
    }
    if (lookPoints.empty()) {
        if (!saidNoLookPoints) {
            saidNoLookPoints = true;
            engine::Log::Warning("turret '{}': no look points; it keeps its aim", Name());
        }
        return;
    }
    // With 3 look points, index 3 becomes 0. The list is known not to be empty here, so index 0 is
    // valid.
    if (curPatrulTargetIndex >= static_cast<int>(lookPoints.size()) || curPatrulTargetIndex < 0) {
        curPatrulTargetIndex = 0;
    }
    const engine::Transform* point =
        lookPoints[static_cast<std::size_t>(curPatrulTargetIndex)].Get();
    // A look point that is gone is skipped, one per frame.
    if (point == nullptr) {
        ++curPatrulTargetIndex;
        return;
    }
    const glm::vec3 goal = point->WorldPosition();
    MoveAimTowards(goal, patrulTargetSpeed * dt);
    const engine::Transform* aim = targetPoint.Get();
    // Measured after the move. The approach keeps slowing, so coming within 1 unit counts as
    // arriving.
    if (aim != nullptr && SquaredDistance(aim->WorldPosition(), goal) <= 1.0f) {
        ++curPatrulTargetIndex;
    }
}
