#pragma once
// CompositeInteractableArea: a large trigger area assembled from many colliders (a region's
// territory, a rail, a fish pond). Unlike the common area it counts contacts, so that each
// entering collider is reported once however many of the area's colliders it touches:
//
// - the first of the area's colliders it touches raises OnObjectAdd, leaving the last raises
//   OnObjectRemove; a release of a collider that is not counted is ignored;
// - only colliders that carry an InteractableObjectMarkerBase on their own object are counted;
// - isWork false silences the events but counting goes on, so a collider that entered meanwhile
//   is reported on leaving without an earlier entry;
// - ClearArea forgets the counts: the next contact of a collider already inside is an entry, and
//   its leaving before that is not reported.
// A counted collider that is switched off or destroyed inside reports no exit (the physics layer
// forgets its pairs) and keeps its count until ClearArea; entering again after being switched on
// then reads as a further contact, not an entry.
//
// The point tests skip colliders whose object is switched off (no lifting out as in the common
// area). regionColliders is stored with the scene; content fills it (the editor's gathering of
// the object's and active children's colliders has no headless counterpart).
// Needs a Rigidbody on its own object, made kinematic and gravity-free at start.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class Collider;
class Transform;
} // namespace engine
class InteractableObjectMarkerBase;

class CompositeInteractableArea final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Collider>> regionColliders;
    // When false, enter and leave are not reported; counting goes on.
    bool isWork = true;

    engine::Event<InteractableObjectMarkerBase&> OnObjectAdd;
    engine::Event<InteractableObjectMarkerBase&> OnObjectRemove;

    void OnStart() override;
    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerExited(engine::Collider& other) override;

    // The start step: body, triggers and hidden renderers; regionColliders is kept as stored.
    void Initialization();

    // Inside or on an active collider, or nearer than 0.1 to one.
    bool IsPointInArea(glm::vec3 point) const;
    bool IsPointInArea(const engine::Transform& target) const;
    bool IsPointInArea(const InteractableObjectMarkerBase& marker) const;

    glm::vec3 GetPointInArea() const;
    // The nearest point of the area's colliders (the first in list order on ties). Without a live
    // collider there is none, and the position itself is returned.
    glm::vec3 GetClosestPointInArea(glm::vec3 position) const;

    void ClearArea() { colliders.clear(); }

    // How many of the area's colliders the collider touches now, as counted (0 when not counted).
    int ContactCount(const engine::Collider& collider) const;

    FIELDS_FRIEND(CompositeInteractableArea);

private:
    // Keyed by the entering collider's instance id: ids are never reused, so a destroyed
    // collider's count can never pass to a new collider made at the same address.
    std::unordered_map<std::int64_t, int> colliders;
};
RECORD_FIELDS(CompositeInteractableArea, regionColliders, isWork);
