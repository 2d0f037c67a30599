#pragma once
// The flight a collected pickup makes onto its collector (a resource drop, a cloth piece onto the
// hero, a pet skin onto the pet). The pickup is already a child of the collector: everything runs
// in the collector's local space, so the flight follows it as it walks.
//
// - Up along a curve through `raised` (RaisedPoint of where it was picked up) to `end`, in
//   PathSeconds; the appear sound plays at the start.
// - At the curve's end: the transfer sound, a spin added on for as long as it lives, a sink of
//   SinkHeight over SinkSeconds (`onSunk` runs when it ends) and, after ShrinkDelay, a shrink to
//   nothing over ShrinkSeconds, after which the pickup's object is destroyed.
//
// Every step holds the pickup by reference: once it is gone nothing more runs, `onSunk` included.

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <functional>

namespace pickup_flight {

inline constexpr float PathSeconds = 1.0f;
inline constexpr int PathResolution = 10;
inline constexpr float SpinDegreesPerSecond = 1080.0f;
inline constexpr float SinkHeight = 1.0f;
inline constexpr float SinkSeconds = 0.5f;
inline constexpr float ShrinkDelay = 0.2f;
inline constexpr float ShrinkSeconds = 0.5f;

// The curve's middle point for a pickup at `local` in its collector's space: halfway to a point
// 1 m above the collector's feet, raised 3 m.
glm::vec3 RaisedPoint(glm::vec3 local);

void Fly(engine::Component& pickup, glm::vec3 raised, glm::vec3 end, std::function<void()> onSunk);

} // namespace pickup_flight
