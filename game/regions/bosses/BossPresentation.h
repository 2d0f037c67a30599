#pragma once
// Scene components that present the region bosses.
//
// FirstBossAnimationTrigger: a short scene the first time the hero walks into the area around a
// boss, once per saved game ({"isShowedAnimation": true} under uniqueIdentificator). At every
// start the lines are resolved (the localised text of each code, else the default line at the
// same position; again at each language change), the record is read (a shown scene switches the
// trigger's object off), the boss's agent speed is remembered and, while the scene is unseen, set
// to 0; the marker component interactableObjectBase is switched off at every start and only the
// scene's end switches it on (so after a later start it stays off: it must not be the marker the
// hero hits). The scene: the hero's Angry emotion; control taken from the hero, a frame; the
// camera at the speech bubble in RegionBossShow and the bubble says one line; 1 s; the boss plays
// LevelUp with its animations locked; 2 s; animations unlocked, Run, camera back to PlayerFollow,
// control back, the record saved; 2 s; the boss's speed back, the marker on, the trigger's object
// off, the emotion reset. Two safety calls on real time stand in when the scene is cut short (the
// trigger switched off mid-scene): 4 s after the start the control, camera, animations and record
// are given back, and 3 s after that the speed, the marker, the trigger and the emotion. The log
// shows each step ("first meeting with 'X': ...").
//
// LastBossShower: a line on the ground from the hero to `target` (a region's last boss), drawn
// with the guide line's path calculation (TargetLineShower::GuidePath: corners, calculateWeight
// smoothing passes within the point cap, snapped to the mesh, raised by YOffset) and redrawn every
// calculateTimeout seconds until the hero is within 5 m, when the line is cleared. ShowLine
// starts it, and so does the region controller's OnShowLastBoss (the transform that event carries
// is not used). No path: a line of no points for that refresh. The log shows the first drawing and
// the clearing ("last boss line: ...").
//
// BossTrophies: at its start, every boss the player has killed stands caged: over the region
// records in order, and within one in the order of its killed keys, the template that
// CharacterGenerator::GetBoss gives for the record's location and the key is copied to the next
// cage with no rotation, as a child of the root of the trophies' hierarchy (the location's
// object), so that it unloads with their location. A copy belongs to no tile and is built at once,
// as an attack leader is; it is made inside RegionDefenceBossHelper::UnboundCopies and its copy of
// the template's region binding is destroyed, since a trophy defends no region; it is immune (god
// mode) and, once its own initialisation has run (which sets the template's band again), stands in
// band 5 with the defenders: its hit points, its marker, its own choice of targets and its
// pattern's strikes (the pattern is initialised again with that band). A key without a template, or
// one past the last cage, is skipped (logged) and takes no cage. The log shows each trophy ("trophy
// 'X' in cage i").

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "game/foundation/save/SaveInterfaces.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
class LineView;
class NavMeshAgent;
class Transform;
} // namespace engine
class CameraController;
class CharacterAnimationController;
class DialogBable;
class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class PlayerController;
class RegionBossControllerBase;
class RegionController;

class FirstBossAnimationTrigger final : public engine::Component, public IGetUniqueId {
public:
    struct SaveData {
        bool isShowedAnimation = false;
    };

    static constexpr float firstSafetyDelay = 4.0f;
    static constexpr float secondSafetyDelay = 3.0f;

    // Editor data.
    engine::Ref<DialogBable> dialogBable;
    engine::Ref<InteractableAreaHelper> interactableArea;
    engine::Ref<CharacterAnimationController> targetCharacterAnimationController;
    engine::Ref<engine::NavMeshAgent> targetNavMeshAgent;
    // Any component (a marker over the boss, say): switched on only when the scene has ended.
    engine::Ref<engine::Component> interactableObjectBase;
    std::vector<std::string> onPlayerShowDialogs;
    std::vector<std::string> onPlayerShowDialogs_Default;
    std::string uniqueIdentificator;

    void OnStart() override;
    void OnDestroyed() override;

    // The resolved lines, in the order of the codes.
    const std::vector<std::string>& Lines() const { return onPlayerShowDialogs_localized; }
    const SaveData& Data() const { return data; }
    bool IsRunning() const { return running; }
    float StartSpeed() const { return startSpeed; }

    engine::Component& ThisObject() override { return *this; }
    void SetUniqueIdentificator(std::string identificator) override {
        uniqueIdentificator = std::move(identificator);
    }
    const std::string& UniqueIdentificator() const override { return uniqueIdentificator; }

    FIELDS_FRIEND(FirstBossAnimationTrigger);

private:
    void ResolveLines();
    void Load();
    void Save();
    void ObjectAdded(InteractableObjectMarkerBase& marker);
    void StartScene();
    engine::Routine SceneRoutine();
    // The halves of the ending, shared by the scene and the safety calls.
    void GiveBack();
    void Finish();
    std::string BossName() const;
    void Unsubscribe();

    engine::Ref<CameraController> cameraController;
    engine::Ref<PlayerController> playerController;
    std::vector<std::string> onPlayerShowDialogs_localized;
    float startSpeed = 0.0f;
    SaveData data;
    engine::Tween fixTween;
    engine::Tween fixTween1;
    bool running = false;
    engine::EventToken areaToken = 0;
    engine::EventToken languageToken = 0;
    engine::Ref<InteractableAreaHelper> subscribedArea;
};
RECORD_FIELDS(FirstBossAnimationTrigger::SaveData, isShowedAnimation);
RECORD_FIELDS(FirstBossAnimationTrigger, dialogBable, interactableArea,
              targetCharacterAnimationController, targetNavMeshAgent, interactableObjectBase,
              onPlayerShowDialogs, onPlayerShowDialogs_Default, uniqueIdentificator);

class LastBossShower final : public engine::Component {
public:
    static constexpr float clearDistance = 5.0f;

    // Editor data.
    float calculateTimeout = 0.01f;
    float YOffset = 0.2f;
    int calculateWeight = 2;
    engine::Ref<RegionController> regionController;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::LineView> renderer;

    void OnWake() override;
    void OnDestroyed() override;

    // Starts the line routine and returns its handle.
    engine::RoutineHandle ShowLine();
    const std::vector<glm::vec3>& VisualPath() const { return visualPath; }

    FIELDS_FRIEND(LastBossShower);

private:
    engine::Routine LineRoutine();
    bool CanDraw();
    void CalculateLine();

    engine::Ref<PlayerController> playerController;
    std::vector<glm::vec3> visualPath;
    engine::Ref<RegionController> subscribedRegion;
    engine::EventToken showToken = 0;
    bool warnedSmoothing = false;
};
RECORD_FIELDS(LastBossShower, calculateTimeout, YOffset, calculateWeight, regionController, target,
              renderer);

class BossTrophies final : public engine::Component {
public:
    // The band a trophy stands in.
    static constexpr int trophyBand = 5;

    std::vector<engine::Ref<engine::Transform>> cagesPositions;

    void OnStart() override;

    // The copies made, in cage order.
    const std::vector<engine::Ref<RegionBossControllerBase>>& Trophies() const { return trophies; }

    FIELDS_FRIEND(BossTrophies);

private:
    engine::Routine StandWithDefenders(engine::Ref<RegionBossControllerBase> copy);

    std::vector<engine::Ref<RegionBossControllerBase>> trophies;
};
RECORD_FIELDS(BossTrophies, cagesPositions);
COMPONENT_TYPE_IN_SOURCE(FirstBossAnimationTrigger);
COMPONENT_TYPE_IN_SOURCE(LastBossShower);
COMPONENT_TYPE_IN_SOURCE(BossTrophies);
