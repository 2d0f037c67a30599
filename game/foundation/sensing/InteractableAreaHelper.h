#pragma once
// InteractableAreaHelper: the common trigger area. Characters and objects sense what is near them
// through it: every collider that carries an InteractableObjectMarkerBase on its own object and
// enters or leaves one of the area's colliders is reported, and the area answers whether a point
// or a marker lies inside.
//
// - Reports are not counted: a marker collider touching two of the area's colliders is reported
//   twice on entry and twice on leaving. Consumers keep their own lists and ignore repeats.
// - isWork false drops the reports; nothing is remembered, so a marker that entered meanwhile is
//   not reported when isWork comes back on (the point tests find present occupants).
// - A marker on a parent of the touching collider is never reported (own object only).
// - The physics layer reports no exit for a collider that is switched off or destroyed inside,
//   and reports every collider inside afresh once the area (or the marker) is switched on again:
//   the hero's periodic area refresh relies on that.
// - The point test answers even while the area's object (or a parent) is switched off: each
//   collider is lifted out and switched on for the test, then put back exactly as it was. Where
//   that changes nothing but the collider's placement (the collider on the area's own plain
//   object: the characters' rescans), the test is made where lifting would put it instead, with
//   the same numbers and no object touched.
//
// Needs a Rigidbody on its own object: at start it is made kinematic and gravity-free, so that
// the colliders of the object and its active children form one sensing body.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Collider;
}
class InteractableObjectMarkerBase;

// Steps and tests shared by both kinds of area.
namespace area_detail {

// Kinematic, gravity-free body on the object (logged once when it is missing), every collider of
// the object and its active children made a trigger that senses marked objects only (the areas
// hear nothing else), and their mesh renderers hidden. Returns those colliders in search order.
std::vector<engine::Ref<engine::Collider>> PrepareArea(engine::Component& area);

// The marker carried by the collider's own object (a parent's marker does not count).
InteractableObjectMarkerBase* MarkerOf(const engine::Collider& collider);

// A uniformly picked collider's closest point to a uniform point of its world box; `fallback`
// when there is no live collider.
glm::vec3 RandomPointIn(const std::vector<engine::Ref<engine::Collider>>& colliders,
                        glm::vec3 fallback);

// The squared distance from the point to the collider's closest point, in single precision.
float SquaredDistanceTo(const engine::Collider& collider, glm::vec3 point);

} // namespace area_detail

class InteractableAreaHelper final : public engine::Component {
public:
    // A ground marker (a disc under a blocker or builder) that pulses when the hero steps in.
    engine::Ref<engine::Transform> interactableBlock;
    // When false, trigger contacts are not reported. Consumers switch it.
    bool isWork = true;

    engine::Event<InteractableObjectMarkerBase&> OnObjectAdd;
    engine::Event<InteractableObjectMarkerBase&> OnObjectRemove;

    // Gathered when the area starts; emptied for good by ClearArea.
    const std::vector<engine::Ref<engine::Collider>>& AreaColliders() const {
        return areaColliders;
    }
    glm::vec3 StartInteractableBlockScale() const { return startInteractableBlockScale; }

    void OnWake() override;
    void OnStart() override;
    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerExited(engine::Collider& other) override;

    // The start step: body, triggers, hidden renderers, areaColliders.
    void Initialization();

    // Inside or on a collider, or nearer than 0.1 to one. Drops destroyed colliders from the list
    // first. Works while the area is switched off; every collider is left as it was found.
    bool IsPointInArea(glm::vec3 point);
    bool IsPointInArea(const engine::Transform& target);
    // Any of the marker's check points passes, in list order; false without check points.
    bool IsPointInArea(const InteractableObjectMarkerBase& marker);

    // A random point on or in the area; the area's own position when it has no collider.
    glm::vec3 GetPointInArea() const;

    // Pulse the ground marker to 1.1 times its start scale, or back; a running pulse is stopped
    // where it is first, so repeated calls never compound.
    void AnimateBlockUp();
    void AnimateBlockDown();

    // Forgets the colliders: from then on point tests are false and the random point is the
    // area's own position. Trigger reports go on.
    void ClearArea() { areaColliders.clear(); }

    FIELDS_FRIEND(InteractableAreaHelper);

private:
    bool PointPasses(engine::Collider& collider, glm::vec3 point);
    // Whether the test of PointPasses can be made without lifting the collider out, and that
    // test (the same answer from the same numbers).
    bool PassesInPlace(const engine::Collider& collider) const;
    bool PointPassesInPlace(const engine::Collider& collider, glm::vec3 point) const;
    void Pulse(glm::vec3 to);

    glm::vec3 startInteractableBlockScale{1.0f};
    std::vector<engine::Ref<engine::Collider>> areaColliders;
    engine::Tween scaleTween;
    bool woke = false;
};
RECORD_FIELDS(InteractableAreaHelper, interactableBlock, isWork);
