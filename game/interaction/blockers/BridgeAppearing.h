#pragma once
// One section of a bridge (BridgeAppearingHolder) and one piece of junk in it
// (BridgeAppearingPart). A bridge plays a section's appearance when its level is paid, and again
// for every paid level at each start; Hide puts every piece of the section at zero scale first.
//
// Section appearance (a routine on the holder; a second Appear restarts it):
//   * colliderToShow's object is switched on (the walkable part of the section);
//   * delay = appearTime / pieces;
//   * under 120 pieces: one piece starts, then `delay` seconds pass, in list order, so the last
//     piece starts at appearTime - delay and the section ends at appearTime;
//   * 120 pieces or more: three pieces start per frame for (pieces / 3) frames, and the
//     remaining (pieces mod 3) start together in the frame after the last three, so 150 and
//     151 pieces both end in 50 frames whatever appearTime says;
//   * after that, colliderToHide's object is switched off (the temporary barrier).
// An empty section switches both colliders at once. Appearing() is true while it runs.
//
// Piece animations start at scale zero; "to its place" is a vertical move back to the local
// height the piece had when the animation started (tweens bound to the piece's transform):
//   AluminiumCan  2 m down; rotation shake 1 s (strength 30, vibrato 15, randomness 90, no
//                 fade); up over 0.8 s (out-sine); scale to 1 over 1 s (out-sine)
//   Ropes         2 m down; up over 1 s (out-back); scale to 2 over 0.7 s (out-quad), then to 1
//                 over 0.3 s
//   Toilet        rotation shake 1 s (strength 180, vibrato 2, randomness 90, fading); a hop of
//                 0.5 m up and back (0.5 s each way, in-out-sine); scale to 1 over 0.5 s (in-sine)
//   CarWheelnRope 10 m up; falls over 0.8 s (in-expo); scale to 1 over 0.5 s (out-sine)
//   Bottles       a hop of 1 m; scale over 0.5 s (in-sine) to 1 when isKostil, else to 0.5
//   Apples        a hop of 1 m; scale to 1 over 0.5 s (in-sine)
// A piece appearing again first completes what still animates it, so it returns to its height.
//
//   { "type": "BridgeAppearingHolder", "fields": { "appearObjects": [ { "ref": "can-1" } ],
//     "colliderToShow": { "ref": "deck" }, "appearTime": 1.0 } }
//   { "type": "BridgeAppearingPart", "fields": { "appearType": 4, "isKostil": true } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"

#include <vector>

class BridgeAppearingPart final : public engine::Component {
public:
    enum class AppearType {
        AluminiumCan = 0,
        Ropes = 1,
        Toilet = 2,
        CarWheelnRope = 3,
        Bottles = 4,
        Apples = 5
    };

    AppearType appearType = AppearType::AluminiumCan;
    // Bottles only: full size instead of half.
    bool isKostil = false;

    void Appear();
    // Zero scale at once; what animates the piece stops.
    void Hide();
    // The scale the animation ends at.
    float EndScale() const;
    // Seconds until the animation has ended.
    float Duration() const;
};
RECORD_FIELDS(BridgeAppearingPart, appearType, isKostil);

class BridgeAppearingHolder final : public engine::Component {
public:
    static constexpr int manyPieces = 120;
    static constexpr int piecesPerFrame = 3;

    std::vector<engine::Ref<BridgeAppearingPart>> appearObjects;
    engine::Ref<engine::Collider> colliderToShow;
    engine::Ref<engine::Collider> colliderToHide;
    float appearTime = 1.0f;

    void Appear();
    void Hide();
    bool Appearing() const { return appearing.IsRunning(); }
    // Pieces started by the running (or last) appearance.
    int Started() const { return started; }

private:
    engine::Routine AppearRoutine();

    engine::RoutineHandle appearing;
    int started = 0;
};
RECORD_FIELDS(BridgeAppearingHolder, appearObjects, colliderToShow, colliderToHide, appearTime);
