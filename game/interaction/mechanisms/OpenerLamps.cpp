/*
 * Switches lamps to their powered look and tells whether a lamp shows it, reading the objects'
 * active flags rather than keeping a state of its own.
 */
#include "game/interaction/mechanisms/OpenerLamps.h"

#include "engine/core/SceneObject.h"

void PowerLamps(const std::vector<OpenerLampData>& lamps) {
    for (const OpenerLampData& lamp : lamps) {
        if (engine::Transform* off = lamp.disableLamp.Get()) {
            off->Object().SetActive(false);
        }
        if (engine::Transform* on = lamp.enableLamp.Get()) {
            on->Object().SetActive(true);
        }
        if (engine::ParticleEmitter* particles = lamp.enableParticles.Get()) {
            particles->Play();
        }
    }
}

// A missing look counts as correct, so a lamp with neither reference reports powered.
bool IsLampPowered(const OpenerLampData& lamp) {
    const engine::Transform* off = lamp.disableLamp.Get();
    const engine::Transform* on = lamp.enableLamp.Get();
    return (off == nullptr || !off->Object().IsActiveSelf()) &&
           (on == nullptr || on->Object().IsActiveSelf());
}
