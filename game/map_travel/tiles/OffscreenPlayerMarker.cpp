/*
 * Keeps an arrow turned towards a world-space marker while tracking is on. Two UIController events
 * start and stop it; in between, OnUpdate calls Track, which projects the marker, moves the arrow
 * if the point is off screen and turns the pivot. The grow and shrink tweens share this transform
 * as target, so start and stop each kill the running one before adding their own.
 */
#include "game/map_travel/tiles/OffscreenPlayerMarker.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenSpace.h"
#include "game/foundation/hubs/UIController.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

void OffscreenPlayerMarker::OnStart() {
    camera = engine::Ref<engine::CameraView>(engine::CameraView::Main());
    screenWidth = engine::ScreenSpace::Width();
    screenHeight = engine::ScreenSpace::Height();
    GetTransform().SetLocalScale(glm::vec3(0.0f));
    if (!subscribed) {
        subscribed = true;
        startToken = UIController::OnPlayerOffscreenTrackStart.Subscribe(
            *this, [this](engine::Transform& marker) { StartTracking(marker); });
        stopToken = UIController::OnPlayerOffscreenTrackStop.Subscribe(
            *this, [this] { TryToStopRoutine(); });
    }
}

void OffscreenPlayerMarker::OnDestroyed() {
    // The events belong to UIController and can outlive this object, so both handlers are removed
    // by token.
    if (subscribed) {
        UIController::OnPlayerOffscreenTrackStart.Unsubscribe(startToken);
        UIController::OnPlayerOffscreenTrackStop.Unsubscribe(stopToken);
        subscribed = false;
    }
}

void OffscreenPlayerMarker::StartTracking(engine::Transform& marker) {
    playerMarker = engine::Ref<engine::Transform>(marker);
    tracking = false;
    engine::Tweens::KillTarget(GetTransform());
    engine::ScaleTo(GetTransform(), 1.0f, 0.2f).SetEase(engine::Ease::InOutSine);
    tracking = true;
}

void OffscreenPlayerMarker::TryToStopRoutine() {
    if (!tracking) {
        return;
    }
    tracking = false;
    engine::Tweens::KillTarget(GetTransform());
    engine::ScaleTo(GetTransform(), 0.0f, 0.1f).SetEase(engine::Ease::InOutSine);
}

void OffscreenPlayerMarker::OnUpdate() {
    if (tracking) {
        Track();
    }
}

void OffscreenPlayerMarker::Track() {
    const engine::Transform* marker = playerMarker.Get();
    const engine::CameraView* view = camera.Get();
    if (marker == nullptr || view == nullptr) {
        tracking = false;
        return;
    }
    glm::vec3 p = engine::ScreenSpace::WorldToScreenPoint(*view, marker->WorldPosition());
    if (p.x <= 0.0f || p.y <= 0.0f || p.x >= screenWidth || p.y >= screenHeight) {
        const float width = engine::ScreenSpace::Width();
        const float height = engine::ScreenSpace::Height();
        const float m = 0.13f * width;
        // On a 1000 x 600 screen, (1200, 500, -5) becomes (-1200, -500, 5), which the clamp below
        // turns into (130, 280).
        if (p.z < 0.0f) {
            p = -p;
        }
        // std::clamp needs a low bound no greater than the high one, which std::max ensures on
        // small screens: at width 1000 and height 300 the upper y limit would be 170, so it is
        // raised to 280.
        GetTransform().SetWorldPosition(
            {std::clamp(p.x, m, std::max(m, width - m)),
             std::clamp(p.y, m + 150.0f, std::max(m + 150.0f, height - m)), 0.0f});
    }
    const glm::vec3 at = GetTransform().WorldPosition();
    const glm::vec2 d(at.x - p.x, at.y - p.y);
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Written as a negated test so that a NaN length returns as well.
    if (!(length > 0.0f)) {
        return; // no direction: the arrow keeps its turn
    }
    // Rounding can push the ratio just past 1, where acos gives NaN, hence the clamp.
    float a = std::acos(std::clamp(d.x / length, -1.0f, 1.0f)) * 57.29578f;
    // acos covers only 0 to 180, so the sign of d.y picks the half. For d = (0, -5): 90, then 270,
    // then 180 after the quarter turn below.
    if (d.y < 0.0f) {
        a = 360.0f - a;
    }
    a -= 90.0f;
    if (a < 0.0f) {
        a += 360.0f;
    }
    angle = a;
    if (engine::Transform* pivot = triangleParent.Get()) {
        pivot->SetLocalRotation(glm::angleAxis(glm::radians(a), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
}
