#pragma once
// DamagableWall: a wall that blocks a path until a blast breaks it. It has one hit point and no
// cap per hit, so any blast damage that reaches its marker breaks it; the charge's knock-back
// relay then throws its loose parts. The wall saves nothing: a saved charge blows again on every
// load and breaks it again (TNTController.h), and a wall no saved charge reaches stays whole.
//
// Life:
//   start   wallParts = every rigid body under partedWall, inactive ones included; fullWall shown,
//           partedWall hidden; the marker initialised with band 10 and the push handler below,
//           then its Damagable re-initialised with the wall as owner, band 0, 1 hit point (current
//           and maximum), no cap; its death with owner watched.
//   break   (the death, once): the main collider off, fullWall hidden, partedWall shown, owner =
//           the killer, OnDestroyEvent raised, the shrink started, the death no longer heard.
//   push    (direction, force) from the marker's relay, right after the blast's damage: every
//           wall part gets an explosion force of that force at the owner's position, with the
//           owner charge's explosionRange as radius (10 when the owner is no charge). The
//           direction is not used.
//   shrink  3 s later every active part scales to 0.0001 over 3 s; 3 s after that the wall's
//           object is switched off (6 s after the break).
//
//   { "type": "DamagableWall", "fields": { "fullWall": { "ref": "whole" },
//     "partedWall": { "ref": "parts" }, "wallMainCollider": { "ref": "whole" },
//     "damagableInteractableObjectMarker": { "ref": "whole" }, "OnDestroyEvent": [] } }

#include "engine/content/SceneEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine
class DamagableInteractableObjectMarker;

class DamagableWall final : public engine::Component {
public:
    static constexpr float PushRadiusWithoutCharge = 10.0f;
    static constexpr float ShrinkDelay = 3.0f;
    static constexpr float ShrinkSeconds = 3.0f;
    static constexpr float ShrunkScale = 0.0001f;

    // Editor data.
    engine::Ref<engine::Transform> fullWall;
    engine::Ref<engine::Transform> partedWall;
    engine::Ref<DamagableInteractableObjectMarker> damagableInteractableObjectMarker;
    engine::Ref<engine::Collider> wallMainCollider;
    engine::SceneEvent OnDestroyEvent;

    // Run time.
    std::vector<engine::Ref<engine::Rigidbody>> wallParts;
    engine::Ref<engine::SceneObject> owner;

    void OnStart() override;
    void OnDestroyed() override;

    bool IsBroken() const { return broken; }

    FIELDS_FRIEND(DamagableWall);

private:
    void Break(engine::SceneObject* killer);
    void Push(glm::vec3 direction, float force);
    engine::Routine ShrinkRoutine();

    bool broken = false;
    engine::ScopedSubscription deathSubscription;
};
RECORD_FIELDS(DamagableWall, fullWall, partedWall, damagableInteractableObjectMarker,
              wallMainCollider, OnDestroyEvent);
// Its references name types this header only declares.
COMPONENT_TYPE_IN_SOURCE(DamagableWall);
