#pragma once
// A small lootable object for the collect tests: a trigger collider (so the hero's item area
// senses it), a marker of the given kind with hit points beside it, and one look point a little
// above it. Like the world's item objects, it switches itself uninteractable when its hit points
// run out. Header only.

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/combat/Damagable.h"

#include <glm/vec3.hpp>

#include <limits>
#include <string>

namespace game_tests {

template <class Marker>
Marker& AddTestLoot(const std::string& name, glm::vec3 at, float hitPoints) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.GetTransform().SetWorldPosition(at);
    object.Add<engine::Collider>().SetTrigger(true);
    Damagable& hp = object.Add<Damagable>();
    engine::SceneObject& points = engine::SceneObject::Create(name + " Look Points");
    points.GetTransform().SetParent(&object.GetTransform(), engine::ParentMode::KeepLocal);
    engine::SceneObject& point = engine::SceneObject::Create(name + " Look Point");
    point.GetTransform().SetParent(&points.GetTransform(), engine::ParentMode::KeepLocal);
    point.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    LookPointController& look = points.Add<LookPointController>();
    Marker& marker = object.Add<Marker>();
    marker.damagable = engine::Ref<Damagable>(&hp);
    marker.lookPointController = engine::Ref<LookPointController>(&look);
    marker.Initialization(marker.BandType(), hitPoints, std::numeric_limits<float>::infinity());
    hp.OnDeath.Subscribe(marker, [&marker](Damagable&) { marker.SetInteractabe(false); });
    return marker;
}

} // namespace game_tests
