#pragma once
// The dressing of a powered cable. Scene events (a lever, a generator) call StartEffect; no game
// code does.
//
// CabbleVisualHelper.StartEffect: the electricity sound plays at the cable, and spawnCount sparks
// are taken from the shared pool, one every `delay` seconds (the first at once), at the first path
// point, as children of the cable. Each spark runs along the path through every movePoints point
// (their positions read anew at the start of each lap) as a Catmull-Rom curve in full 3D at
// moveSpeed metres per second; at the end it stops, jumps back to the first point, clears, plays
// again and runs the next lap, for as long as it exists (a spark ends with the cable, its parent).
// - A second StartEffect spawns another set of sparks (the content wires it once).
// - A path of fewer than two points or a speed of 0 or less keeps the sparks at the first point
//   (one line logged); without a spark template or points nothing spawns (logged).
//
//   { "type": "CabbleVisualHelper", "fields": { "particlePrefab": { "prefab":
//     "prefabs/fx/CableSpark.prefab.json" }, "spawnCount": 3, "delay": 1, "moveSpeed": 2,
//     "movePoints": [ { "ref": "p0" }, { "ref": "p1" }, { "ref": "p2" } ] } }
//
// LampVisualHelper.StartEffect: the unpowered lamp hides and the powered one shows.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"

#include <vector>

class CabbleVisualHelper final : public engine::Component {
public:
    // Editor-set.
    engine::Ref<engine::ParticleEmitter> particlePrefab;
    int spawnCount = 1;
    int delay = 1;
    float moveSpeed = 1.0f;
    std::vector<engine::Ref<engine::Transform>> movePoints;

    void StartEffect();

    // The sparks spawned so far that still exist, in spawn order.
    std::vector<engine::ParticleEmitter*> Sparks() const;
    // Laps begun by all sparks (each spark's first run counts).
    int LapsStarted() const { return lapsStarted; }

    FIELDS_FRIEND(CabbleVisualHelper);

private:
    engine::Routine SpawnRoutine();
    void RunLap(engine::ParticleEmitter& spark);
    std::vector<glm::vec3> PathPoints() const;

    std::vector<engine::Ref<engine::ParticleEmitter>> sparks;
    int lapsStarted = 0;
};
RECORD_FIELDS(CabbleVisualHelper, particlePrefab, spawnCount, delay, moveSpeed, movePoints);

class LampVisualHelper final : public engine::Component {
public:
    engine::Ref<engine::Transform> disabledLamp;
    engine::Ref<engine::Transform> enabledLamp;

    void StartEffect();

    FIELDS_FRIEND(LampVisualHelper);
};
RECORD_FIELDS(LampVisualHelper, disabledLamp, enabledLamp);
