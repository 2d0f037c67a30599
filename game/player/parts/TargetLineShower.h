#pragma once
// TargetLineShower: a guide line on the ground from the hero to `target`, along the path the
// navigation mesh finds between them, redrawn while the hero walks until the hero comes within
// 3 m of the target; then the line is cleared. A scene component placed with its target; a scene
// event (a control, an animation) calls StartShowLine.
//
// The line routine draws the line at once, then every `calculateTimeout` seconds of game time
// either clears it (the hero within 3 m: squared distance below 9) and ends, or draws it again.
// Starting it again while it runs starts a second routine beside the first. The routine belongs
// to this component: deactivating or destroying its object stops it, and the line keeps its last
// points.
//
// Drawing the line:
//   1. the navigation-mesh path's corners from the hero to the target (none when no path is
//      found: the line shows nothing);
//   2. `calculateWeight` smoothing passes, each putting the halfway point between every two
//      neighbours (n points become 2n - 1), up to MaxLinePoints;
//   3. every point that is on the mesh (neither a mesh trace 100 m straight up nor one 100 m
//      straight down is blocked) is snapped to the nearest mesh position within 5 m; the others
//      stay where they are. Then each is raised by `YOffset`;
//   4. the points go to the line renderer in order.
// The first drawing of a run and the clearing are logged: "target line: N points to '...'".
//
// A missing hero, target or line renderer is said (a warning) and nothing is drawn; once the line
// runs, a target or hero gone clears the line, since a line to nothing would mislead.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class LineView;
class Transform;
} // namespace engine
class PlayerController;

class TargetLineShower final : public engine::Component {
public:
    static constexpr float ClearDistance = 3.0f;
    static constexpr float SnapDistance = 5.0f;
    static constexpr float ProbeHeight = 100.0f;
    // Every pass doubles the points, and every point is probed on the mesh at each
    // recalculation: a pass that would take the line past this many points is not made (said once),
    // so an outsized `calculateWeight` in scene data cannot stall or exhaust the game.
    static constexpr int MaxLinePoints = 4096;

    // Editor data.
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::LineView> renderer;
    // Smoothing passes; negative values count as 0 (the editor keeps them at 0 or more).
    int calculateWeight = 2;
    float calculateTimeout = 0.01f;
    float YOffset = 0.2f;

    void OnWake() override;

    // Starts the line routine (for scene events).
    void StartShowLine();
    // Starts the line routine and returns its handle (empty when the component cannot run one).
    engine::RoutineHandle ShowLine();

    // The points last drawn.
    const std::vector<glm::vec3>& VisualPath() const { return visualPath; }

    // One smoothing pass over `points`, in place: the halfway point between every two neighbours.
    static void Smooth(std::vector<glm::vec3>& points);
    // Up to `weight` passes, none that would take the points past MaxLinePoints; the passes made
    // (all of them when fewer than two points leave nothing to smooth).
    static int SmoothCapped(std::vector<glm::vec3>& points, int weight);
    // The drawing steps 1 to 3 above from `from` to `to` into `points` (also used by the line to a
    // region's last boss). False when the cap stopped the smoothing early (`passesMade` says
    // where).
    static bool GuidePath(glm::vec3 from, glm::vec3 to, int weight, float yOffset,
                          std::vector<glm::vec3>& points, int* passesMade = nullptr);

    FIELDS_FRIEND(TargetLineShower);

private:
    engine::Routine LineRoutine();
    void CalculateLine();
    // The hero, the target and the renderer all exist; says which one is missing when not.
    bool CanDraw();
    bool IsHeroNear() const;

    engine::Ref<PlayerController> playerController;
    std::vector<glm::vec3> visualPath;
    bool warnedSmoothing = false;
};
RECORD_FIELDS(TargetLineShower, target, renderer, calculateWeight, calculateTimeout, YOffset);
