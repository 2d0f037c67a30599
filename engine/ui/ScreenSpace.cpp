/*
 * Keeps one process-wide screen size and field of view and projects between world points and
 * pixels with them. A world point goes into the camera's local frame, then to viewport shares,
 * then to pixels; ScreenPointToRay runs the same half-extent arithmetic backwards, so the two must
 * change together. The setters refuse sizes and angles that would break the divisions, so the
 * projections do not check them again.
 */
#include "engine/ui/ScreenSpace.h"

#include "engine/core/Log.h"
#include "engine/render/CameraView.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

namespace {

struct Settings {
    float width = ScreenSpace::DefaultWidth;
    float height = ScreenSpace::DefaultHeight;
    float fieldOfView = ScreenSpace::DefaultVerticalFieldOfView;
};

Settings& Current() {
    static Settings settings;
    return settings;
}

} // namespace

float ScreenSpace::Width() {
    return Current().width;
}

float ScreenSpace::Height() {
    return Current().height;
}

void ScreenSpace::SetSize(float width, float height) {
    // The negated comparison also refuses NaN, which a test such as `width <= 0` would let
    // through.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        Log::Error("screen size {} x {} refused: both sides must be positive", width, height);
        return;
    }
    Current().width = width;
    Current().height = height;
}

float ScreenSpace::VerticalFieldOfView() {
    return Current().fieldOfView;
}

void ScreenSpace::SetVerticalFieldOfView(float degrees) {
    if (!(degrees > 0.0f) || !(degrees < 180.0f)) {
        Log::Error("field of view {} refused: it must lie between 0 and 180 degrees", degrees);
        return;
    }
    Current().fieldOfView = degrees;
}

void ScreenSpace::Reset() {
    Current() = Settings{};
}

glm::vec3 ScreenSpace::WorldToViewportPoint(const CameraView& camera, glm::vec3 worldPoint) {
    const glm::vec3 local = glm::inverse(camera.Rotation()) * (worldPoint - camera.Position());
    float depth = local.z;
    // A zero depth would make both half extents zero and the divisions below meaningless; the
    // returned z still reports the real 0.
    if (depth == 0.0f) {
        depth = 1e-6f;
    }
    const Settings& s = Current();
    // Half the view's height at this depth: with 60 degrees and depth 10 it is about 5.77, so a
    // point 5.77 up lands at viewport y = 1. A negative depth flips the sign, which mirrors points
    // behind the camera.
    const float halfHeight = std::tan(glm::radians(s.fieldOfView) * 0.5f) * depth;
    const float halfWidth = halfHeight * (s.width / s.height);
    return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

glm::vec3 ScreenSpace::WorldToScreenPoint(const CameraView& camera, glm::vec3 worldPoint) {
    const glm::vec3 viewport = WorldToViewportPoint(camera, worldPoint);
    return {viewport.x * Width(), viewport.y * Height(), viewport.z};
}

ScreenRay ScreenSpace::ScreenPointToRay(const CameraView& camera, glm::vec2 screenPoint) {
    const Settings& s = Current();
    const float halfHeight = std::tan(glm::radians(s.fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * (s.width / s.height);
    const glm::vec3 local{(screenPoint.x / s.width * 2.0f - 1.0f) * halfWidth,
                          (screenPoint.y / s.height * 2.0f - 1.0f) * halfHeight, 1.0f};
    return {camera.Position(), glm::normalize(camera.Rotation() * local)};
}

std::optional<glm::vec3> ScreenSpace::WorldToScreenPoint(glm::vec3 worldPoint) {
    const CameraView* camera = CameraView::Main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    return WorldToScreenPoint(*camera, worldPoint);
}

} // namespace engine
