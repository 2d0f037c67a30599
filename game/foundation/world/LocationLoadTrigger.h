#pragma once
// LocationLoadTrigger: an exit of a location, a ring on the ground. While the hero stands in its
// area the ring fills over 2 s; once full, the target location loads and the hero is placed at a
// spawn point of it. Leaving before the ring is full cancels the exit and drains the ring over
// 0.5 s. The trigger also shows the target location's name.
//
// The wait and the load run on the global routine host (Coroutines), since the load unloads the
// trigger's own scene: once the ring is full the routine uses only what it took before the load
// (the services, the key, the target point, the placement query).
//
// Rules beyond the plain walk:
// - Only a marker whose object carries the PlayerController counts, entering or leaving.
// - A ring that stops filling without being full (its image or the trigger went away with the
//   scene) loads nothing and tells the hub false, as leaving would.
// - Leaving once the load has begun changes nothing: the hero is under scripted control then and
//   the load must end with the hero placed.
// - The hero is placed only when the load ended in the target location: after a failed download
//   (the failed screen shows) or a refused load, the hero stays where the game put it.
//
//   { "type": "LocationLoadTrigger", "fields": { "loadLocationKey": 3,
//     "interactableArea": { "ref": "ring-area", "component": "InteractableAreaHelper" },
//     "fillImage": { "ref": "ring-fill", "component": "Image" },
//     "locationName": { "ref": "ring-name", "component": "TextLabel" } } }
//
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/tools/NamedKeys.h"
#include "game/foundation/world/LocationData.h"

#include <glm/vec3.hpp>

#include <functional>
#include <optional>

class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class PlayerController;
class SceneController;

class LocationLoadTrigger : public engine::Component {
public:
    static constexpr float fillSeconds = 2.0f;
    static constexpr float drainSeconds = 0.5f;
    // Real seconds between the load's end and the hero's placement.
    static constexpr float placeDelaySeconds = 0.1f;

    // Where the hero goes after the load, asked after it with the trigger's isCheckEnemy. Made
    // before the load, so it must not reach the trigger, whose scene the load unloads.
    using PositionQuery = std::function<glm::vec3(bool isCheckEnemy)>;

    // Editor data.
    engine::Ref<engine::Transform> teleportPosition;
    bool isCheckEnemy = true;
    engine::Ref<InteractableAreaHelper> interactableArea;
    int loadLocationKey = 0;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::TextLabel> locationName;

    void OnStart() override;
    void OnDestroyed() override;

    // The start step: services, target settings, name, ring at 0, area subscriptions.
    virtual void Initialize();
    // Stops a wait in progress and starts a new one on the global host.
    virtual engine::RoutineHandle WaitAndLoad();
    void StopWaitAndLoad();
    // The spawn point nearest to the hero in the current location, 1 unit up.
    glm::vec3 GetNewPlayerPosition(bool checkEnemy) const {
        return NewPlayerPositionQuery()(checkEnemy);
    }
    virtual PositionQuery NewPlayerPositionQuery() const;
    void TeleportPlayer(glm::vec3 position);
    virtual void SetupLocationName();
    static const NamedKeyList& GetLocationoKeys();

    const LocationData::LocationSettings& TargetSettings() const { return locationData; }
    bool IsWaiting() const { return waitAndLoadRoutine.IsRunning() && !loadBegun; }
    bool LoadBegun() const { return loadBegun; }

    FIELDS_FRIEND(LocationLoadTrigger);

protected:
    engine::Ref<PlayerController> playerController;
    engine::Ref<SceneController> sceneController;
    LocationData::LocationSettings locationData;
    engine::RoutineHandle waitAndLoadRoutine;

private:
    // What the routine takes before the load.
    struct Plan {
        int key = 0;
        bool isCheckEnemy = true;
        std::optional<glm::vec3> targetPoint;
        PositionQuery newPosition;
        engine::Ref<SceneController> scenes;
        engine::Ref<PlayerController> hero;
    };
    static engine::Routine WaitAndLoadRoutine(engine::Ref<LocationLoadTrigger> self);
    static engine::Routine LoadAndPlace(Plan plan);
    void OnAreaEnter(InteractableObjectMarkerBase& marker);
    void OnAreaExit(InteractableObjectMarkerBase& marker);
    // Kills the ring's tweens and tweens its fill to `value`; the tween is null without a ring.
    engine::Tween FillTo(float value, float seconds);

    bool loadBegun = false;
    bool areaSubscribed = false;
    bool languageSubscribed = false;
    engine::EventToken enterToken = 0;
    engine::EventToken exitToken = 0;
    engine::EventToken languageToken = 0;
};
RECORD_FIELDS(LocationLoadTrigger, teleportPosition, isCheckEnemy, interactableArea,
              loadLocationKey, fillImage, locationName);
