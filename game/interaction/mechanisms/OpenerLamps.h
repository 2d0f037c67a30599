#pragma once
// The lamps of the powered doors (SupermarketOpenHelper, FactoryOpenHelper): one record per lamp,
// an unpowered look, a powered look and the particles played when power arrives. Powering hides
// the unpowered look, shows the powered one and plays the particles; a missing piece is skipped.
//
//   { "disableLamp": { "ref": "lamp-off" }, "enableLamp": { "ref": "lamp-on" },
//     "enableParticles": { "ref": "lamp-sparks", "component": "ParticleEmitter" } }

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/serial/Fields.h"

#include <vector>

struct OpenerLampData {
    engine::Ref<engine::Transform> disableLamp;
    engine::Ref<engine::Transform> enableLamp;
    engine::Ref<engine::ParticleEmitter> enableParticles;
};
RECORD_FIELDS(OpenerLampData, disableLamp, enableLamp, enableParticles);

// Switches every lamp of the list to powered.
void PowerLamps(const std::vector<OpenerLampData>& lamps);
// Whether the lamp shows powered (its powered look active, its unpowered one not).
bool IsLampPowered(const OpenerLampData& lamp);
