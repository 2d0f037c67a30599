/*
 * Runs spark particles along a cable and swaps a lamp's two looks. StartEffect checks the set-up
 * and starts SpawnRoutine, which takes sparks from the pool one after another and gives each to
 * RunLap. RunLap moves a spark along the path and calls itself again from the tween's completion,
 * so each spark loops on its own without an update method. PathPoints is read afresh at every
 * stage, so moved or destroyed points are taken into account.
 */
#include "game/interaction/mechanisms/CableEffects.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/audio/AudioService.h"

#include <glm/gtc/quaternion.hpp>

void CabbleVisualHelper::StartEffect() {
    AudioService::PlaySound(AudioKey::Generator_Electricity, &GetTransform());
    if (particlePrefab.Get() == nullptr || PathPoints().empty()) {
        engine::Log::Warning("cable '{}': no spark template or no path; no sparks run",
                             Object().Name());
        return;
    }
    // Only a warning: the sparks are still spawned, and RunLap leaves them playing at the first
    // point.
    if (PathPoints().size() < 2 || moveSpeed <= 0.0f) {
        engine::Log::Warning("cable '{}': a path of {} point(s) at speed {}; the sparks stay at "
                             "its start",
                             Object().Name(), PathPoints().size(), moveSpeed);
    }
    engine::Log::Info("cable '{}': {} spark(s) start along {} points", Object().Name(), spawnCount,
                      movePoints.size());
    StartRoutine(SpawnRoutine());
}

std::vector<glm::vec3> CabbleVisualHelper::PathPoints() const {
    std::vector<glm::vec3> points;
    // Destroyed or unset points are skipped, so the result can be shorter than movePoints: three
    // entries with one dead give a path of two.
    for (const engine::Ref<engine::Transform>& point : movePoints) {
        if (const engine::Transform* live = point.Get()) {
            points.push_back(live->WorldPosition());
        }
    }
    return points;
}

engine::Routine CabbleVisualHelper::SpawnRoutine() {
    // The wait comes before every spark but the first, so a spawnCount of 3 with a delay of 1
    // spawns at about 0, 1 and 2 seconds. A count of 0 or less spawns nothing.
    for (int i = 0; i < spawnCount; ++i) {
        if (i > 0) {
            co_await engine::WaitSeconds{static_cast<double>(delay)};
        }
        // The template and points are looked up again after each wait, as they may have gone
        // meanwhile. The routine then ends, and sparks already spawned keep running.
        const engine::ParticleEmitter* prefab = particlePrefab.Get();
        const std::vector<glm::vec3> points = PathPoints();
        if (prefab == nullptr || points.empty()) {
            co_return;
        }
        engine::ParticleEmitter& spark = engine::ObjectPool::Shared().Spawn(
            *prefab, points.front(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &GetTransform());
        sparks.emplace_back(&spark);
        RunLap(spark);
    }
}

void CabbleVisualHelper::RunLap(engine::ParticleEmitter& spark) {
    // Counted before the early return below, so a spark that cannot move still counts one lap.
    ++lapsStarted;
    const std::vector<glm::vec3> points = PathPoints();
    spark.Stop();
    if (!points.empty()) {
        spark.GetTransform().SetWorldPosition(points.front());
    }
    // Clearing after the jump removes particles left from the previous lap before the spark plays
    // again from the start.
    spark.Clear();
    spark.Play();
    if (points.size() < 2 || moveSpeed <= 0.0f) {
        return;
    }
    // With points p0, p1, p2 the tween is given p1 and p2. SetSpeed sets the pace, so a longer
    // path takes longer and the 1.0 passed to FollowPath is not the lap time.
    engine::PathOptions options;
    options.shape = engine::PathShape::CatmullRom;
    // The completion can come after the cable or the spark is destroyed, so it holds references
    // that are tested then, not raw pointers. A spark that is inactive at that moment starts no
    // further lap.
    engine::Ref<CabbleVisualHelper> self(this);
    engine::Ref<engine::ParticleEmitter> running(&spark);
    // The path starts at the spark, which stands on the first point.
    engine::FollowPath(spark.GetTransform(),
                       std::vector<glm::vec3>(points.begin() + 1, points.end()), 1.0f, options)
        .SetSpeed(moveSpeed)
        .SetTarget(spark.GetTransform())
        .OnComplete([self, running] {
            CabbleVisualHelper* cable = self.Get();
            engine::ParticleEmitter* live = running.Get();
            if (cable != nullptr && live != nullptr && live->Object().IsActiveInScene()) {
                cable->RunLap(*live);
            }
        });
}

std::vector<engine::ParticleEmitter*> CabbleVisualHelper::Sparks() const {
    std::vector<engine::ParticleEmitter*> live;
    // Entries of destroyed sparks stay in the list and are skipped here.
    for (const engine::Ref<engine::ParticleEmitter>& spark : sparks) {
        if (engine::ParticleEmitter* found = spark.Get()) {
            live.push_back(found);
        }
    }
    return live;
}

void LampVisualHelper::StartEffect() {
    // Each lamp is handled by itself, so a missing one does not stop the other from switching.
    if (engine::Transform* off = disabledLamp.Get()) {
        off->Object().SetActive(false);
    }
    if (engine::Transform* on = enabledLamp.Get()) {
        on->Object().SetActive(true);
    }
    engine::Log::Info("lamp '{}': powered", Object().Name());
}
