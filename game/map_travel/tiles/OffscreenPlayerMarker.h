#pragma once
// OffscreenPlayerMarker: the arrow at the screen's edge that points to the hero's marker on the
// world map while that marker is off screen. A screen-space element: its transform's position is
// in screen pixels (x from the left, y from the bottom, depth 0), and `triangleParent` is the
// arrow's pivot, turned about the screen's normal.
//
// When it starts it takes the main camera and the screen size, hides itself (scale 0) and
// listens to the map's two tracking events. StartTracking(marker): remembers the marker, stops a
// running track, grows to scale 1 over 0.2 s (in-out sine) and tracks. TryToStopRoutine (only
// while tracking): stops, shrinks to 0 over 0.1 s (in-out sine).
//
// Tracking, every frame: the marker's screen point (x, y, depth) through the camera. Off the
// stored screen (x <= 0, y <= 0, x >= width or y >= height), with m = 0.13 x the current screen
// width: a point behind the camera (negative depth) is mirrored (x, y and depth negated), and the
// arrow goes to (x clamped to [m, width - m], y clamped to [m + 150, height - m], 0). Then d = the
// arrow's position - the marker's screen point (both flat), a = arccos(d.x / |d|) in degrees,
// 360 - a when d.y < 0, then a - 90 (plus 360 when negative): the pivot's turn. When d is zero
// (the arrow stands on the marker's point) the pivot keeps its last turn, so it never reads NaN.
// A marker or camera destroyed while tracking stops the track.
//
//   { "type": "OffscreenPlayerMarker", "fields": { "triangleParent": { "ref": "arrow-pivot" } } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/serial/Fields.h"

class OffscreenPlayerMarker final : public engine::Component {
public:
    engine::Ref<engine::Transform> triangleParent;

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

    void StartTracking(engine::Transform& playerMarker);
    void TryToStopRoutine();

    bool IsTracking() const { return tracking; }
    // The pivot's turn about the screen's normal, degrees in [0, 360).
    float Angle() const { return angle; }

    FIELDS_FRIEND(OffscreenPlayerMarker);

private:
    void Track();

    engine::Ref<engine::Transform> playerMarker;
    engine::Ref<engine::CameraView> camera;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    bool tracking = false;
    float angle = 0.0f;
    engine::EventToken startToken;
    engine::EventToken stopToken;
    bool subscribed = false;
};
RECORD_FIELDS(OffscreenPlayerMarker, triangleParent);
