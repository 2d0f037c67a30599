#pragma once
// HireDrifterCharacterController: a hire spot in a region. A drifter sits there (the seated
// model) until the hero buys it; then it rises and is replaced by its working character, which
// loots the region's trash, carries it to the loot base and defends the region in counter-attacks.
//
// The spot keeps no record: whether its drifter was hired lives in the region's record. It
// registers with the region registry (RegionDataController) under (regionType, drifterType) when it
// starts; the region answers by setting IsCanHire (the region is the player's), by subscribing to
// OnHired, or, for a drifter hired in an earlier run, by calling HireImmediate.
//
// Life: waiting for set-up -> seated (IsInited; hireable while IsCanHire) -> rising (after Buy,
// for riseUpTime) -> hired (the spot's object deactivated, the working character moved to the
// scene root and switched on). A drifter hired before goes from seated straight to hired.
//
// The hero in the area (a character marker whose object carries the PlayerController; other
// markers are ignored) switches the camera to the hire view and, when the spot can be hired,
// opens the hire panel through UIController; leaving switches the camera back and closes it.
//
// 0.1 s after its start a random DrifterCharacterAnimationSettings pair fills the sit and rise-up
// clip slots and the working character is hidden. Buy (the whole price held) takes the whole
// price from the hero at once, shows it flying to the worker through the resource mover, and swaps
// at once: the rise-up, then after riseUpTime the worker shown, detached and switched on, the spot
// deactivated; it reports "region_drifter_hired" and offers the interstitial
// "ad_interstitial_hire_drifter". The counter-attack hooks move the worker to band 5 and back to
// work in band 1. The spot is a build part like a blocker's pieces.
//
//   { "type": "HireDrifterCharacterController", "fields": { "regionType": 0, "drifterType": 10,
//     "openCost": { "savedData": [ { "resourceType": 0, "resourceCount": 50 } ] },
//     "uiPosition": { "ref": "anchor" }, "interactableAreaHelper": { "ref": "area" },
//     "sitCharacter": { "ref": "seated" }, "workedCharacter": { "ref": "worker" } } }

#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/foundation/build/BuildAnimation.h"
#include "game/foundation/sensing/StateBase.h"
#include "game/foundation/tools/NamedKeys.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <glm/vec3.hpp>

#include <map>
#include <vector>

class AICharacterController;
class AnimationBuilderPart;
class CameraController;
class CharacterAnimationController;
class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class MoveResourceController;
class PlayerController;
class RegionDataController;
class UIController;

// One sit and rise-up pair of clips a seated drifter may use.
struct DrifterCharacterAnimationSettings {
    engine::AssetRef<engine::AnimationClip> sitClip;
    engine::AssetRef<engine::AnimationClip> riseUpClip;
    // Seconds the rise-up takes before the working character shows.
    float riseUpWaitTime = 2.0f;
};
RECORD_FIELDS(DrifterCharacterAnimationSettings, sitClip, riseUpClip, riseUpWaitTime);

class HireDrifterCharacterController final : public engine::Component,
                                             public IAnimationBuilderPart {
public:
    using ResourceTable = engine::OrderedMap<int, int>;

    // Real seconds after the start before the seated animation is chosen and the spot is inited.
    static constexpr float initDelay = 0.1f;
    static constexpr float defaultRiseUpTime = 2.0f;
    // The bands of a working drifter: at work (no gang targets it) and defending its region.
    static constexpr int workBand = StateBase::HiredDrifterBand;
    static constexpr int defenceBand = 5;
    // The build drop of the pieces.
    static constexpr float partDropHeight = 100.0f;
    static constexpr float partFallTime = 1.0f;
    // The paid resources fly from the hero (this far up) over this long, arcing this far up.
    static constexpr float payFlightSeconds = 1.0f;
    static constexpr float payStartHeight = 1.0f;
    static constexpr float payArcHeight = 2.0f;
    static constexpr const char* hireInterstitial = "ad_interstitial_hire_drifter";

    // Editor data.
    int regionType = 0;
    int drifterType = 0;
    ResourcesHelpData::SavedResourceData openCost;
    std::vector<DrifterCharacterAnimationSettings> drifterCharacterAnimations;
    engine::Ref<engine::Transform> uiPosition;
    engine::Ref<InteractableAreaHelper> interactableAreaHelper;
    engine::Ref<engine::Transform> sitCharacter;
    engine::Ref<AICharacterController> workedCharacter;
    engine::Ref<CharacterAnimationController> characterAnimationController;
    std::vector<engine::Ref<AnimationBuilderPart>> moveRenderers;
    float animationTime = 0.5f;

    // Raised with the spot when the hero buys the drifter (not for HireImmediate).
    engine::Event<HireDrifterCharacterController&> OnHired;
    // The hero entered the area while the spot can / cannot be hired; the hero left it.
    engine::Event<> OnPlayerEnterInAreaOnCanHire;
    engine::Event<> OnPlayerEnterInAreaOnNotCanHire;
    engine::Event<> OnPlayerExitFromArea;

    // Records the pieces' start scales.
    void OnWake() override;
    // Services, the seated animator, the price table, the area; registers with the region
    // registry; initialises the seated look initDelay later.
    void OnStart() override;
    void OnDestroyed() override;

    // IAnimationBuilderPart.
    glm::vec3 GetPosition() override;
    engine::RoutineHandle BuildPart() override;
    void DestroyPartImmediatly() override;
    void BuildPartsImmediatly() override;

    // The purchase (the hire panel's buy action): nothing unless the hero holds the whole price.
    // The whole price leaves the hero's inventory at once, in the same call that raises OnHired
    // (where the region records the hire and saves), so one flush stores the hire with its price
    // paid; the resources flying from the hero to the drifter only show it.
    void Buy();
    // A drifter hired in an earlier run: shown working without the purchase, once the spot is
    // inited. The region has made the working character a hired worker before.
    void HireImmediate();

    // The region's counter-attack hooks, called on every hired drifter.
    void OnRegionAttackPrepare(glm::vec3 position);
    void OnRegionAttackStart(const MarkerList& attackers);
    void OnRegionAttackEnd(const MarkerList& regionObjects);

    bool IsCanHire() const { return isCanHire; }
    void SetIsCanHire(bool value) { isCanHire = value; }
    bool IsInited() const { return isInited; }
    int RegionType() const { return regionType; }
    int DrifterType() const { return drifterType; }
    AICharacterController* WorkedCharacter() const { return workedCharacter.Get(); }
    const ResourceTable& OpenCostDict() const { return openCostDict; }
    float RiseUpTime() const { return riseUpTime; }
    // The hire was bought and the rise-up is under way or over.
    bool IsHired() const { return isHired; }

    // The editor drop-downs of regionType and drifterType.
    static const NamedKeyList& GetRegionTypes();
    static const NamedKeyList& GetHireDrifterTypes();

    FIELDS_FRIEND(HireDrifterCharacterController);

private:
    void OnAreaEnter(InteractableObjectMarkerBase& marker);
    void OnAreaExit(InteractableObjectMarkerBase& marker);
    bool IsHero(const InteractableObjectMarkerBase& marker) const;
    void InitSeated();
    void SwapToWorkedCharacter();
    // Shows the working character, hides the seated model, detaches the worker, deactivates
    // the spot and switches the worker on.
    void ShowWorkedCharacter();
    void PayFlights(int resource, int count);
    void ShowAdAfterHire();
    void SetPiecesScale(bool startScale);
    engine::Routine BuildRoutine();
    static engine::Routine HireImmediateRoutine(engine::Ref<HireDrifterCharacterController> self);

    ResourceTable openCostDict;
    float riseUpTime = defaultRiseUpTime;
    bool isInited = false;
    bool isCanHire = false;
    bool isHired = false;
    bool areaSubscribed = false;
    std::map<const AnimationBuilderPart*, glm::vec3> rederersStartScale;
    engine::EventToken enterToken = 0;
    engine::EventToken exitToken = 0;

    UIController* uiController = nullptr;
    engine::Ref<PlayerController> playerController;
    MoveResourceController* moveResourceController = nullptr;
    RegionDataController* regionDataController = nullptr;
    CameraController* cameraController = nullptr;
};
RECORD_FIELDS(HireDrifterCharacterController, regionType, drifterType, openCost,
              drifterCharacterAnimations, uiPosition, interactableAreaHelper, sitCharacter,
              workedCharacter, characterAnimationController, moveRenderers, animationTime);
