#pragma once
// DeathAnimateDrop: beside a Damagable, grants the hero drawn loot and throws a
// visible drop item onto the ground near the body.
//
// Once per life: the hit points raise their death events again for every hit on
// the dead body; those drop nothing until a hit finds the body alive again.
//
// On death (unless dropDisabled): one type is drawn for this death; with
// dropImmediate the hero gets dropCount of it at once. Then the drop step runs
// dropTimeout seconds of real time later, or, when dropWithDelay is off and the
// remote integer IsMapEnabled (read at each death) is not 0, it is handed to
// the world map, which runs it when the player next closes the map. Should no
// map screen be listening, the step falls back to the delay rather than losing
// the loot.
//
// The drop step: without a drop item template nothing. Otherwise the item is
// made where the body is (where it died, if it is gone by then), the hero gets
// dropCount of the type now unless it got them at the death, and the item shows
// the type, flies in 1 s along a Catmull-Rom curve through the raised midpoint
// (halfway between the landing point and 1 m above the body, plus 2 m) to the
// landing point, and becomes collectable when it lands. The item's pick-up only
// shows the gain.
//
// The landing point: up to 100 tries of a whole angle 0..359 around the
// vertical, a distance in minMaxDropOffset (both ends possible) and a random
// point in a ball of dropSphereRadius; the first whose nearest navigation-mesh
// point lies within 100 m is used. None found: the body's own position. Every
// random value comes from the engine's seeded source. The throw and the landing are logged
// ("death drop: N of resource T thrown from (...) to (...)", "resource T landed at (...)").
// RemoveSubscribe switches the drops off for good. The editor's drawing of the landing ring has no
// headless counterpart.
//
//   { "type": "DeathAnimateDrop", "fields": { "dropTable":
//   "data/BossDrops.json",
//       "dropItemPrefab": "@DropItem", "dropTimeout": 0.5, "minMaxDropOffset":
//       [1, 3] } }

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "game/characters/drops/DropTableData.h"
#include "game/player/combat/Damagable.h"
#include "game/player/drops/DropItemPrefab.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

class PlayerController;

class DeathAnimateDrop final : public engine::Component {
public:
    static constexpr int LandingTries = 100;
    static constexpr float NavMeshSearchDistance = 100.0f;
    static constexpr float FlightSeconds = 1.0f;
    static constexpr int FlightResolution = 10;
    static constexpr glm::vec3 BodyLift{0.0f, 1.0f, 0.0f};
    static constexpr glm::vec3 ArcLift{0.0f, 2.0f, 0.0f};

    // The Damagable of the same object when left empty.
    engine::Ref<Damagable> damagable;
    engine::AssetRef<DropTableData> dropTable;
    engine::Ref<DropItemPrefab> dropItemPrefab;
    float dropTimeout = 0.0f;
    bool dropWithDelay = true;
    bool dropImmediate = false;
    float dropSphereRadius = 0.0f;
    glm::vec2 minMaxDropOffset{0.0f, 0.0f};
    engine::Ref<PlayerController> player;
    bool dropDisabled = false;

    void OnStart() override;
    void OnDestroyed() override;

    // Switches the drop off for good (a region boss taking this character's
    // place).
    void RemoveSubscribe() { dropDisabled = true; }

    // The landing point for a body at `origin` (see above).
    static glm::vec3 LandingPoint(glm::vec3 origin, glm::vec2 minMaxOffset, float sphereRadius);

    FIELDS_FRIEND(DeathAnimateDrop);

private:
    // What one death's drop step needs, kept by value: the step may run long
    // after the death, when this component or the body may be gone.
    struct PendingDrop {
        int type = 0;
        int count = 0;
        bool granted = false;
        glm::vec3 diedAt{0.0f};
        engine::Ref<engine::Transform> body;
        engine::Ref<DropItemPrefab> itemTemplate;
        engine::Ref<PlayerController> hero;
        glm::vec2 minMaxOffset{0.0f};
        float sphereRadius = 0.0f;
    };

    void Died();
    static void DropStep(const PendingDrop& drop);
    static void Grant(PlayerController* hero, int type, int count);

    // Cleared by a death, set again by a hit on the living body: one drop per life.
    bool deathArmed = true;
    std::vector<engine::ScopedSubscription> subscriptions;
};
RECORD_FIELDS(DeathAnimateDrop, damagable, dropTable, dropItemPrefab, dropTimeout, dropWithDelay,
              dropImmediate, dropSphereRadius, minMaxDropOffset, dropDisabled);
