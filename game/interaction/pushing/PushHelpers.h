#pragma once
// Physics pieces that go with pushed items.
//
// ForceArea: a trigger that keeps pushing loose bodies away from its centre. A collider entering
// it whose attached body is not kinematic adds that body to the list (a body with two colliders
// inside is listed twice, so it is pushed twice per step); each collider leaving takes one entry
// out. Every physics step each listed body gets a continuous force of addForce along the
// direction from the area's position to the body's position (none for a body at the very
// centre). A body destroyed, switched off or turned kinematic inside reports no exit: it is
// dropped at the next step, not pushed.
//
// PalletTrackItemConnector: when the pallet item reports that it is no longer interactable (taken
// on a truck's forks or placed), the pushed item stops being pushable for the rest of the visit
// (PushedItem::EnabledControll(false)); a report of true does nothing. Followed from wake to
// destroy.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

#include <vector>

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine
class PalletTrackItem;
class PushedItem;

class ForceArea final : public engine::Component {
public:
    float addForce = 10.0f;

    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerExited(engine::Collider& other) override;
    void OnPhysicsStep() override;
    void OnDisabled() override { objectsInArea.clear(); }

    // The listed bodies, an entry per collider inside.
    std::size_t ListedCount() const { return objectsInArea.size(); }

    FIELDS_FRIEND(ForceArea);

private:
    std::vector<engine::Ref<engine::Rigidbody>> objectsInArea;
};
RECORD_FIELDS(ForceArea, addForce);

class PalletTrackItemConnector final : public engine::Component {
public:
    engine::Ref<PalletTrackItem> palletTrackItem;
    engine::Ref<PushedItem> pushedItem;

    void OnWake() override;
    void OnDestroyed() override { subscription.Reset(); }

    FIELDS_FRIEND(PalletTrackItemConnector);

private:
    engine::ScopedSubscription subscription;
};
RECORD_FIELDS(PalletTrackItemConnector, palletTrackItem, pushedItem);
