#pragma once
// ScreenSpace: the screen's size and the projection from world points to screen points through a
// camera, for widgets that follow something in the world and for pop-ups placed at a world
// position.
//
// The projection is a pinhole camera: the camera sits at its object's world position and looks
// along its forward (+Z), with its up (+Y) towards the top of the screen, a vertical field of
// view (60 degrees unless set) and the screen's aspect ratio. A screen point is in pixels, x from
// the left edge and y from the bottom edge, with z the point's depth in front of the camera in
// world units. Points behind the camera have a negative z and land mirrored through the screen's
// centre, as a pinhole would put them; callers that must not show such points check z first.
// A point exactly in the camera's plane (z == 0) is treated as lying a hair in front of it.
//
// The screen size and the field of view are process-wide settings (one screen per device); the
// default is a portrait phone screen of 1080 x 1920 pixels. Main thread only.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace engine {

class CameraView;

// A ray from a camera: its origin (the camera's position) and a unit direction.
struct ScreenRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class ScreenSpace {
public:
    static constexpr float DefaultWidth = 1080.0f;
    static constexpr float DefaultHeight = 1920.0f;
    static constexpr float DefaultVerticalFieldOfView = 60.0f;

    ScreenSpace() = delete;

    static float Width();
    static float Height();
    // Sizes that are not positive are refused (logged, the old size stays): every projection
    // divides by them.
    static void SetSize(float width, float height);
    // Degrees, in (0, 180); others are refused like bad sizes.
    static float VerticalFieldOfView();
    static void SetVerticalFieldOfView(float degrees);
    // The defaults again (tests call it between cases).
    static void Reset();

    // Pixels and depth, as described above.
    static glm::vec3 WorldToScreenPoint(const CameraView& camera, glm::vec3 worldPoint);
    // The same point with x and y as shares of the screen (0..1 on screen).
    static glm::vec3 WorldToViewportPoint(const CameraView& camera, glm::vec3 worldPoint);
    // Through the main camera (CameraView::Main); empty when there is none.
    static std::optional<glm::vec3> WorldToScreenPoint(glm::vec3 worldPoint);
    // The ray from the camera through a screen point (pixels, as above; points off the screen
    // give rays outside the view): every world point on it in front of the camera projects back
    // to that screen point.
    static ScreenRay ScreenPointToRay(const CameraView& camera, glm::vec2 screenPoint);
};

} // namespace engine
