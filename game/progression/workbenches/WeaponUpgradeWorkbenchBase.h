#pragma once
// WeaponUpgradeWorkbenchBase: what the melee and the ranged weapon upgrade workbench share. Not
// placed on its own; its two kinds are (WeaponUpgradeWorkbenches.h).
//
// The hero walking into the trigger area opens the kind's upgrade panel through UIController:
// the workbench works out the next row of the shared upgrade table after the weapon the hero
// holds (within its floor minWeaponLevel and its cap maxWeaponLevel), and raises the enter event
// with the next and the current row, the panel anchor and its buy action, or the last-level event
// when nothing comes next here. When the hero lacks part of the price, the first price entry it
// does not hold in full (in authored order) is offered, whole and capped by the catalogue's
// maxCountInRV (0: never offered), for a rewarded ad or a reward ticket (OnShowWorkbenchRVUI).
//
// Buying (the panel's buy action) needs the whole price: it offers the weapon-upgrade
// interstitial without waiting for it, launches one flight per paid resource (at most the
// transfer service's cap) from the hero to resoursesMovePoint and removes the price at once,
// equips the next weapon (saved at once with the hero's weapon record, so that a run ending
// during the show-off never keeps the price and loses the weapon), starts the hero's new-weapon
// show-off, reports the upgrade and closes the panel; the show-off's end opens it again for the
// row after.
//
// Broken tables are logged and answered safely: a table without the held weapon gives a row of the
// held weapon itself with no price; a next row the weapon holder would refuse (the other kind, a
// lower level) is not bought and costs nothing. A rewarded offer with no ad to show raises the
// hub's no-ads pop-up event (NoInternetUIPopUp shows it).
//
// Partial: GetMaxWeaponLevel waits for its reader, the offers' pack reward.
//
// The workbench is a participant of its tile's build: its pieces drop in groups over
// animationTime, each visible one from 100 units up over 1 s.
//
// Log lines: "workbench 'X': offers <weapon> for N of resource T, ...", "workbench 'X': last
// level here (<weapon>)", "workbench 'X': <weapon> bought", "workbench 'X': rewarded N of
// resource T granted".

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/foundation/build/BuildAnimation.h"
#include "game/progression/workbenches/WeaponUpgradeData.h"
#include "game/shop_ads/ADSController.h"

#include <glm/vec3.hpp>

#include <climits>
#include <map>
#include <optional>
#include <string>
#include <vector>

class AnimationBuilderPart;
class CameraController;
class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class MoveResourceController;
class PlayerController;
class ResourceDropCounter;
class UIController;

class WeaponUpgradeWorkbenchBase : public engine::Component, public IAnimationBuilderPart {
public:
    using Part = WeaponUpgradeDataPart;
    using ResourceTable = engine::OrderedMap<int, int>;

    static constexpr const char* rewardedPlace = "ad_rewarded_get_resource_workbench";
    static constexpr const char* interstitialPlace = "ad_interstitial_weapon_upgrade";
    // Paid flights rise from this far above the hero and arc this far up.
    static constexpr float flightHeight = 2.0f;
    // The rewarded grant's counter: this far above the hero, hidden after (real time), back to
    // the pool after (game time).
    static constexpr float counterHeight = 2.0f;
    static constexpr float counterHideSeconds = 2.0f;
    static constexpr float counterReturnSeconds = 5.0f;
    static constexpr float partDropHeight = 100.0f;
    static constexpr float partFallTime = 1.0f;

    // Editor data.
    engine::Ref<InteractableAreaHelper> interactableArea;
    engine::Ref<engine::Transform> resoursesMovePoint;
    engine::Ref<engine::Transform> uiPosition;
    engine::Ref<engine::Transform> rvUIPosition;
    engine::Ref<ResourceDropCounter> resourceDropCounterPrefab;
    std::string resourceDropCounterTextFormat = "+{0}";
    int maxWeaponLevel = INT_MAX;
    int minWeaponLevel = 0;
    bool isShowRV = true;
    float animationTime = 0.0f;
    std::vector<engine::Ref<AnimationBuilderPart>> moveRenderers;

    // Records the pieces' start scales.
    void OnWake() override;
    void OnStart() override { Initialization(); }
    void OnDestroyed() override { Teardown(); }

    // IAnimationBuilderPart.
    glm::vec3 GetPosition() override;
    engine::RoutineHandle BuildPart() override;
    void DestroyPartImmediatly() override;
    void BuildPartsImmediatly() override;

    // Takes the services and subscribes to the area.
    virtual void Initialization();
    // Works out the rows; opens the last-level form when nothing comes next, else the next-level
    // form (with the rewarded offer when the price is not covered), the workbench camera and the
    // reveal sound.
    virtual void Show();
    // The panel closes and the camera follows the hero again.
    virtual void Hide();
    virtual void CheckToShowRV();
    // The rewarded offer was tapped.
    virtual void OnRVGetResourceClick();
    // Sets curWeaponData and nextWeaponData for the hero's current weapon; empty here.
    virtual void FindCurNextWeapon() {}
    // Only CheckToBuy here; the kinds buy.
    virtual void Buy() { CheckToBuy(); }
    // Whether the hero holds the next row's whole price ("Not enought resourses" when not).
    bool CheckToBuy();
    int GetMaxWeaponLevel() const { return maxWeaponLevel; }
    virtual void InteractableArea_OnObjectAdd(InteractableObjectMarkerBase& marker);
    virtual void InteractableArea_OnObjectRemove(InteractableObjectMarkerBase& marker);
    virtual void Teardown();

    const std::optional<Part>& CurWeaponData() const { return curWeaponData; }
    const std::optional<Part>& NextWeaponData() const { return nextWeaponData; }
    int RvResourceType() const { return rvResourceType; }
    int RvResourceCount() const { return rvResourceCount; }
    PlayerController* Player() const { return player.Get(); }

    FIELDS_FRIEND(WeaponUpgradeWorkbenchBase);

protected:
    // The kind's panel events.
    virtual void RaiseEnterEvent();
    virtual void RaiseMaxLevelEvent();
    virtual void RaiseExitEvent();

    static bool IsHero(const InteractableObjectMarkerBase& marker);
    // The rows for a held weapon in one of the tables, within the floor and the cap.
    void FindRows(const engine::AssetRef<WeaponStatsBase>& held, bool ranged);
    // The purchase after CheckToBuy: interstitial, sound, flights and removal, equip and save,
    // show-off, report, exit event.
    void BuyNext(bool ranged);
    // Run when the hero's show-off of a bought weapon ends.
    virtual void AfterShowOff() = 0;
    engine::Transform& PanelAnchor();
    engine::Transform& RvAnchor();
    std::string Describe(const WeaponStatsBase* weapon) const;

    std::map<const AnimationBuilderPart*, glm::vec3> rederersStartScale;
    int rvResourceType = 0;
    int rvResourceCount = 0;
    engine::Ref<PlayerController> player;
    MoveResourceController* moveResourceController = nullptr;
    WeaponUpgradeData* weaponUpgradeData = nullptr;
    UIController* uIController = nullptr;
    CameraController* cameraController = nullptr;
    WeaponUpgradeRVData* weaponUpgradeRVData = nullptr;
    std::optional<Part> curWeaponData;
    std::optional<Part> nextWeaponData;
    ADSController::RewardedCompleteType rvCompleteType = ADSController::RewardedCompleteType::None;

private:
    void GrantRewarded(bool success);
    engine::Routine BuildRoutine();

    bool areaSubscribed = false;
    engine::EventToken addToken = 0;
    engine::EventToken removeToken = 0;
};
RECORD_FIELDS(WeaponUpgradeWorkbenchBase, interactableArea, resoursesMovePoint, uiPosition,
              rvUIPosition, resourceDropCounterPrefab, resourceDropCounterTextFormat,
              maxWeaponLevel, minWeaponLevel, isShowRV, animationTime, moveRenderers);
