/*
 * Draws a line along the navigation path from the hero to a target and renews it every
 * calculateTimeout seconds. LineRoutine is the loop: CanDraw checks the parts, CalculateLine
 * builds the points and hands them to the renderer, and the loop ends when the hero is near or a
 * part is gone. GuidePath does the geometry: path, smoothing, snapping to the mesh, then the lift.
 */
#include "game/player/parts/TargetLineShower.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Waits.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/hero/PlayerController.h"

#include <glm/geometric.hpp>

#include <algorithm>

void TargetLineShower::OnWake() {
    playerController = Singleton::TryGetSingleton<PlayerController>();
}

void TargetLineShower::StartShowLine() {
    ShowLine();
}

engine::RoutineHandle TargetLineShower::ShowLine() {
    return StartRoutine(LineRoutine());
}

// The shape stays the same, since each new point is the middle of its segment. The gain is more
// points for GuidePath to snap to the mesh.
void TargetLineShower::Smooth(std::vector<glm::vec3>& points) {
    const std::size_t count = points.size();
    if (count < 2) {
        return;
    }
    // Filled from the back: every slot written at step i lies at or past i + 1, whose original
    // point has already been moved out, or is slot i itself.
    points.resize(2 * count - 1);
    // With x values 0, 4, 10 the slots fill as 10, then 4 and 7, then 0 and 2, giving 0, 2, 4, 7,
    // 10.
    for (std::size_t i = count; i-- > 0;) {
        const glm::vec3 point = points[i];
        points[2 * i] = point;
        if (i + 1 < count) {
            points[2 * i + 1] = (point + points[2 * i + 2]) * 0.5f;
        }
    }
}

bool TargetLineShower::CanDraw() {
    if (playerController.Get() == nullptr) {
        // The hero may have registered after this component woke (both on one object).
        playerController = Singleton::TryGetSingleton<PlayerController>();
    }
    const char* missing = playerController.Get() == nullptr ? "no hero"
                          : target.Get() == nullptr         ? "no target"
                          : renderer.Get() == nullptr       ? "no line renderer"
                                                            : nullptr;
    if (missing != nullptr) {
        engine::Log::Warning("target line on '{}': {}, so no line is drawn", Object().Name(),
                             missing);
        return false;
    }
    return true;
}

bool TargetLineShower::IsHeroNear() const {
    // Both references are followed unchecked, so CanDraw must have returned true first. The
    // distance includes height.
    const glm::vec3 offset = target->WorldPosition() - playerController->GetPosition();
    return glm::dot(offset, offset) < ClearDistance * ClearDistance;
}

int TargetLineShower::SmoothCapped(std::vector<glm::vec3>& points, int weight) {
    // A pass turns n points into 2n - 1, so this is the largest n that stays within the cap. With
    // a cap of 100 it would be 50, which gives 99, while 51 would give 101.
    constexpr std::size_t mostBeforeAPass = (MaxLinePoints + 1) / 2;
    for (int pass = 0; pass < weight; ++pass) {
        if (points.size() < 2) {
            // Reporting all passes as done keeps GuidePath from returning false, and so from
            // causing a smoothing warning, over an empty path.
            return weight; // nothing to put between: further passes change nothing
        }
        if (points.size() > mostBeforeAPass) {
            return pass;
        }
        Smooth(points);
    }
    return weight < 0 ? 0 : weight;
}

bool TargetLineShower::GuidePath(glm::vec3 from, glm::vec3 to, int weight, float yOffset,
                                 std::vector<glm::vec3>& points, int* passesMade) {
    points.clear();
    // A failed query leaves the list empty: the line then shows nothing.
    engine::NavMesh::CalculatePath(from, to, points);
    const int passes = SmoothCapped(points, weight);
    if (passesMade != nullptr) {
        *passesMade = passes;
    }
    const glm::vec3 up(0.0f, ProbeHeight, 0.0f);
    for (glm::vec3& point : points) {
        engine::NavMeshHit hit;
        const bool blocked = engine::NavMesh::Raycast(point, point + up, hit) ||
                             engine::NavMesh::Raycast(point, point - up, hit);
        // Three queries share the hit, but the position used comes from SamplePosition, which runs
        // last and only when neither ray was blocked. Other points keep their place and are still
        // lifted.
        if (!blocked && engine::NavMesh::SamplePosition(point, SnapDistance, hit)) {
            point = hit.position;
        }
        point.y += yOffset;
    }
    // False means that the point cap cut the smoothing short, not that the path query failed.
    return passes >= weight;
}

void TargetLineShower::CalculateLine() {
    int passes = 0;
    // GuidePath must stay the first operand: it fills visualPath, and behind the warning flag it
    // would no longer run once the warning was given.
    if (!GuidePath(playerController->GetPosition(), target->WorldPosition(), calculateWeight,
                   YOffset, visualPath, &passes) &&
        !warnedSmoothing) {
        warnedSmoothing = true;
        engine::Log::Warning("target line on '{}': {} smoothing passes would draw more than {} "
                             "points; the line is smoothed {} times",
                             Object().Name(), calculateWeight, MaxLinePoints, passes);
    }
    renderer->SetPoints(visualPath);
}

engine::Routine TargetLineShower::LineRoutine() {
    if (!CanDraw()) {
        co_return;
    }
    // The first line is drawn without the nearness test, so it shows for one interval even when
    // the hero already stands at the target.
    CalculateLine();
    engine::Log::Info("target line: {} points to '{}'", visualPath.size(), target->Object().Name());
    co_await engine::WaitSeconds{calculateTimeout};
    while (true) {
        // Hero, target or renderer may have gone during the wait, and the calls below use them
        // unchecked.
        if (!CanDraw()) {
            // A line that leads to nothing any more is taken away.
            if (engine::LineView* line = renderer.Get()) {
                line->SetPointCount(0);
            }
            co_return;
        }
        if (IsHeroNear()) {
            renderer->SetPointCount(0);
            engine::Log::Info("target line to '{}' cleared: the hero is within {} m",
                              target->Object().Name(), ClearDistance);
            co_return;
        }
        CalculateLine();
        co_await engine::WaitSeconds{calculateTimeout};
    }
}
