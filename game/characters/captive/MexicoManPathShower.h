#pragma once
// MexicoManPathShower: the guide line on the ground from the hero to a freed-to-be captive, along
// the navigation mesh. It shares the target line's path steps (TargetLineShower::GuidePath: the
// path's corners, the smoothing passes with their point cap, the snap onto the mesh, the lift by
// YOffset), so n corners with the default 2 passes give 4n - 3 points.
//
// The line routine draws at once, then every calculateTimeout seconds: once the hero is within
// 5 m of the target (squared distance below 25) the line is cleared and the routine ends, else it
// is drawn again. HideLine clears the line and stops the routine. A missing hero, target or
// renderer is said once and nothing is drawn. The first drawing and the clearing write one info
// line each.
//
//   { "type": "MexicoManPathShower", "fields": { "target": { "ref": "captive" },
//     "renderer": { "ref": "line", "component": "LineView" }, "YOffset": 0.2 } }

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

class MexicoManPathShower final : public engine::Component {
public:
    static constexpr float ClearDistance = 5.0f;

    float calculateTimeout = 0.03f;
    float YOffset = 0.2f;
    int calculateWeight = 2;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::LineView> renderer;

    void OnWake() override;

    // Starts the line routine and returns it (an empty handle when it cannot draw).
    engine::RoutineHandle ShowLine();
    void HideLine();
    void Calculate();
    // `calculateWeight` smoothing passes over a copy, within the target line's point cap.
    std::vector<glm::vec3> EasyPath(const std::vector<glm::vec3>& path) const;

    const std::vector<glm::vec3>& VisualPath() const { return visualPath; }
    bool IsShowing() const { return lineRoutine.IsRunning(); }

    FIELDS_FRIEND(MexicoManPathShower);

private:
    engine::Routine LineRoutine();
    bool CanDraw();
    bool IsHeroNear() const;

    engine::Ref<PlayerController> playerController;
    std::vector<glm::vec3> visualPath;
    engine::RoutineHandle lineRoutine;
    bool warned = false;
};
RECORD_FIELDS(MexicoManPathShower, calculateTimeout, YOffset, calculateWeight, target, renderer);
