/*
 * Runs one hire spot from the seated look to the working drifter. The start wires the area's
 * events, registers with the region records and, a moment later, picks the seated look. A hero
 * entering the area causes the price, an anchor and a callback to Buy to go out through
 * UIController. Buy takes the price and leads through SwapToWorkedCharacter and a timer to
 * ShowWorkedCharacter, which HireImmediate and the end of a counter-attack also reach, without
 * payment. isHired is set before those waits, so code running meanwhile already sees the spot as
 * taken.
 */
#include "game/characters/drifters/HireDrifterCharacterController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Coroutines.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/Extensions.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/regions/records/RegionDataController.h"
#include "game/shop_ads/ADSController.h"
#include "game/shop_ads/AnalyticsController.h"

namespace {

// The object references come from editor data and may be unset, so a null transform is skipped.
void SetObjectActive(engine::Transform* transform, bool value) {
    if (transform != nullptr) {
        transform->Object().SetActive(value);
    }
}

} // namespace

// The scales are keyed by piece pointer and not by index, so the sorting in BuildRoutine cannot
// mismatch them. Empty references get no entry.
void HireDrifterCharacterController::OnWake() {
    for (const engine::Ref<AnimationBuilderPart>& piece : moveRenderers) {
        if (AnimationBuilderPart* p = piece.Get()) {
            rederersStartScale[p] = p->GetTransform().LocalScale();
        }
    }
}

void HireDrifterCharacterController::OnStart() {
    uiController = Singleton::TryGetSingleton<UIController>();
    playerController = Singleton::TryGetSingleton<PlayerController>();
    moveResourceController = Singleton::TryGetSingleton<MoveResourceController>();
    regionDataController = Singleton::TryGetSingleton<RegionDataController>();
    cameraController = Singleton::TryGetSingleton<CameraController>();
    if (CharacterAnimationController* animation = characterAnimationController.Get()) {
        animation->Initialization(GetTransform(), nullptr, nullptr);
    }
    // Filled before the subscriptions and the registration below, because entering the area hands
    // this table to the panel and Buy charges from it.
    openCostDict = openCost.GetResource();
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        enterToken = area->OnObjectAdd.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { OnAreaEnter(marker); });
        exitToken = area->OnObjectRemove.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { OnAreaExit(marker); });
        areaSubscribed = true;
    }
    // The region answers at once when it is already bound (IsCanHire, OnHired or HireImmediate).
    if (regionDataController != nullptr) {
        // HireImmediate may arrive from inside this call, while isInited is still false. Its
        // routine then waits until InitSeated has run.
        regionDataController->RegisterHireDrifter(regionType, drifterType, *this);
    } else {
        engine::Log::Warning("hire spot '{}': no region records; the spot never opens", Name());
    }
    // The timer can fire after the spot has been destroyed, so it holds a Ref and looks the spot
    // up again instead of capturing this.
    engine::Ref<HireDrifterCharacterController> self(this);
    engine::Tweens::After(initDelay, [self] {
        if (HireDrifterCharacterController* spot = self.Get()) {
            spot->InitSeated();
        }
    });
}

void HireDrifterCharacterController::OnDestroyed() {
    // The tokens mean something only after OnStart has subscribed, which areaSubscribed records. A
    // spot destroyed before its start, or one without an area, unsubscribes nothing.
    if (InteractableAreaHelper* area = interactableAreaHelper.Get();
        area != nullptr && areaSubscribed) {
        area->OnObjectAdd.Unsubscribe(enterToken);
        area->OnObjectRemove.Unsubscribe(exitToken);
    }
    areaSubscribed = false;
}

// Runs once from the timer in OnStart. The clips go into their slots before the sit animation is
// set, so the drifter sits down with the chosen pair.
void HireDrifterCharacterController::InitSeated() {
    CharacterAnimationController* animation = characterAnimationController.Get();
    if (!drifterCharacterAnimations.empty()) {
        // One entry supplies both clips and the wait, which keeps the wait matched to its rise-up
        // clip. With an empty list the existing clips stay and riseUpTime keeps its 2 second
        // default.
        const DrifterCharacterAnimationSettings& chosen =
            Extensions::GetRandom(drifterCharacterAnimations);
        if (animation != nullptr) {
            animation->ChangeAnimation(AnimationKeys::HireDrifterCharacter_Sit, chosen.sitClip);
            animation->ChangeAnimation(AnimationKeys::HireDrifterCharacter_RiseUp,
                                       chosen.riseUpClip);
        }
        riseUpTime = chosen.riseUpWaitTime;
    }
    if (animation != nullptr) {
        animation->SetAnimation(AnimationKeys::HireDrifterCharacter_Sit);
    }
    // A drifter already shown working (hired before the set-up ran) stays so.
    if (!isHired) {
        if (AICharacterController* worker = workedCharacter.Get()) {
            worker->Object().SetActive(false);
        }
        SetObjectActive(sitCharacter.Get(), true);
    }
    // Releases HireImmediateRoutine, which polls this flag.
    isInited = true;
}

bool HireDrifterCharacterController::IsHero(const InteractableObjectMarkerBase& marker) const {
    return PlayerController::HeroOf(marker) != nullptr;
}

void HireDrifterCharacterController::OnAreaEnter(InteractableObjectMarkerBase& marker) {
    if (!IsHero(marker)) {
        return;
    }
    // Read at the moment of entry only. If the region changes isCanHire while the hero stands
    // inside, the panel does not open until the hero enters again. The camera switches to the hire
    // view in both cases.
    if (isCanHire) {
        OnPlayerEnterInAreaOnCanHire.Raise();
        engine::Ref<HireDrifterCharacterController> self(this);
        // Without a uiPosition the panel is pinned to the spot itself.
        engine::Transform& anchor =
            uiPosition.Get() != nullptr ? *uiPosition.Get() : GetTransform();
        // The panel keeps this callback for as long as it likes, possibly longer than the spot
        // lives, hence the Ref.
        UIController::InvokeOnHireDrifterAreaEnter(openCostDict, anchor, [self] {
            if (HireDrifterCharacterController* spot = self.Get()) {
                spot->Buy();
            }
        });
    } else {
        OnPlayerEnterInAreaOnNotCanHire.Raise();
    }
    if (cameraController != nullptr) {
        cameraController->SetState(CameraStateBase::CameraStates::HireDrifter);
    }
}

void HireDrifterCharacterController::OnAreaExit(InteractableObjectMarkerBase& marker) {
    if (!IsHero(marker)) {
        return;
    }
    if (cameraController != nullptr) {
        cameraController->SetState(CameraStateBase::CameraStates::PlayerFollow);
    }
    // Sent whether or not a panel was opened on entry; hiding a hidden panel is harmless.
    UIController::InvokeOnHireDrifterAreaExit();
    OnPlayerExitFromArea.Raise();
}

void HireDrifterCharacterController::Buy() {
    PlayerController* hero = playerController.Get();
    InventoryDataHolder* wallet = hero != nullptr ? hero->Inventory() : nullptr;
    // Once bought, a second press (the panel fading out) buys nothing more.
    if (isHired || wallet == nullptr || !wallet->HasResource(openCostDict)) {
        return;
    }
    // The whole price at once, in the frame that records the hire: paid in paced steps, a crash
    // between the steps would keep the hire with part of its price still held (or, the other
    // way round, the price without the hire). The flights only show what was taken.
    for (const auto& [resource, count] : openCostDict) {
        wallet->RemoveResource(resource, count);
        PayFlights(resource, count);
    }
    // Must follow the loop, since it raises OnHired and listeners should find the price already
    // taken. It also sets isHired, which makes the check above refuse another press.
    SwapToWorkedCharacter();
    if (AnalyticsController* analytics = AnalyticsController::Find()) {
        analytics->RegionDrifterHired(regionType, drifterType, openCostDict);
    }
    ADSController::OfferInterstitial(hireInterstitial);
}

// Display and sound only; the inventory was already charged by Buy. It runs once per resource
// type, so a price of two types plays the sound twice and starts two flights. The sound comes
// before the null check and plays even when no flight can be shown.
void HireDrifterCharacterController::PayFlights(int resource, int count) {
    AudioService::PlaySound(AudioKey::Interactions_Buy, &GetTransform());
    PlayerController* hero = playerController.Get();
    AICharacterController* worker = workedCharacter.Get();
    if (moveResourceController == nullptr || hero == nullptr || worker == nullptr) {
        return;
    }
    moveResourceController->MoveManyResourceAnimation(
        resource, count, payFlightSeconds, hero->GetTransform(), worker->GetTransform(),
        {0.0f, payStartHeight, 0.0f}, glm::vec3(0.0f), {0.0f, payArcHeight, 0.0f}, true);
}

void HireDrifterCharacterController::SwapToWorkedCharacter() {
    // Set before OnHired is raised, so its listeners see IsHired() as true.
    isHired = true;
    if (cameraController != nullptr) {
        cameraController->SetState(CameraStateBase::CameraStates::PlayerFollow);
    }
    OnHired.Raise(*this);
    // The camera and panel are reset here without waiting for OnAreaExit, because the hero may
    // still be standing in the area.
    UIController::InvokeOnHireDrifterAreaExit();
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        area->isWork = false;
    }
    if (CharacterAnimationController* animation = characterAnimationController.Get()) {
        animation->SetAnimation(AnimationKeys::HireDrifterCharacter_RiseUp);
    }
    engine::Ref<HireDrifterCharacterController> self(this);
    // The wait is the riseUpWaitTime of the pair picked in InitSeated, so the seated model is
    // swapped out when its rise-up is due to end.
    engine::Tweens::After(riseUpTime, [self] {
        if (HireDrifterCharacterController* spot = self.Get()) {
            spot->ShowWorkedCharacter();
        }
    });
}

// Can run more than once for a spot: each counter-attack's end comes back here through
// HireImmediate, when the worker is usually detached already.
void HireDrifterCharacterController::ShowWorkedCharacter() {
    AICharacterController* worker = workedCharacter.Get();
    if (worker != nullptr) {
        worker->Object().SetActive(true);
        // The worker outlives the spot, whose object goes inactive below.
        worker->GetTransform().SetParent(nullptr, engine::ParentMode::KeepWorld);
    }
    SetObjectActive(sitCharacter.Get(), false);
    // Kept after the detach, because deactivating an object also deactivates its children. The
    // worker's components are switched on last, once it is active and free of the spot.
    Object().SetActive(false);
    if (worker != nullptr) {
        worker->EnemyComponentsControll(true);
    }
}

void HireDrifterCharacterController::HireImmediate() {
    // Set before the wait, so that an InitSeated still to come leaves the worker visible and Buy
    // refuses to charge for this drifter.
    isHired = true;
    // On the persistent host: the spot's own object may be inactive already (a counter-attack's
    // end) or go inactive while this waits.
    Coroutines::StartRoutine(
        HireImmediateRoutine(engine::Ref<HireDrifterCharacterController>(this)));
}

// Static and given a Ref, because the spot may be destroyed while the routine is suspended and its
// members must not be touched then.
engine::Routine HireDrifterCharacterController::HireImmediateRoutine(
    engine::Ref<HireDrifterCharacterController> self) {
    co_await engine::WaitUntil{[self] {
        HireDrifterCharacterController* spot = self.Get();
        // A destroyed spot also ends the wait; otherwise the routine would poll forever.
        return spot == nullptr || spot->isInited;
    }};
    HireDrifterCharacterController* spot = self.Get();
    if (spot == nullptr) {
        co_return;
    }
    spot->ShowWorkedCharacter();
    UIController::InvokeOnHireDrifterAreaExit();
}

void HireDrifterCharacterController::OnRegionAttackPrepare(glm::vec3 position) {
    if (AICharacterController* worker = workedCharacter.Get()) {
        worker->Warp(position);
        worker->PrepareAllyAttackingRegion();
    }
}

void HireDrifterCharacterController::OnRegionAttackStart(const MarkerList& attackers) {
    if (AICharacterController* worker = workedCharacter.Get()) {
        // The worker joins the defending band before it is given attackers; OnRegionAttackEnd puts
        // it back in workBand.
        worker->ChangeBandType(defenceBand);
        worker->StartAttackRegion(attackers);
    }
}

void HireDrifterCharacterController::OnRegionAttackEnd(const MarkerList& regionObjects) {
    AICharacterController* worker = workedCharacter.Get();
    if (worker == nullptr) {
        return;
    }
    // A deactivated spot keeps its transform, so its position still serves as the worker's home
    // after the fight.
    worker->Respawn(GetTransform().WorldPosition());
    worker->Hire(regionObjects);
    HireImmediate();
    worker->ChangeBandType(workBand);
    if (CharactersWeaponController* weapons = worker->CharacterWeaponController()) {
        weapons->HideAllWeapon();
    }
}

glm::vec3 HireDrifterCharacterController::GetPosition() {
    return GetTransform().WorldPosition();
}

// The leading :: selects the free function; the plain name would find this one-argument member.
void HireDrifterCharacterController::SetPiecesScale(bool startScale) {
    ::SetPiecesScale(moveRenderers, rederersStartScale, startScale);
}

void HireDrifterCharacterController::DestroyPartImmediatly() {
    SetPiecesScale(false);
}

void HireDrifterCharacterController::BuildPartsImmediatly() {
    SetPiecesScale(true);
}

// The empty handle returned for an inactive spot means there is no running build to wait for.
engine::RoutineHandle HireDrifterCharacterController::BuildPart() {
    // A routine cannot run on an inactive object (a hired spot): its pieces come back at once.
    if (!Object().IsActiveInScene()) {
        BuildPartsImmediatly();
        return {};
    }
    return StartRoutine(BuildRoutine());
}

// Not a coroutine itself: the sort happens at once, in the call, and the routine from DropPieces
// does the timed work. The sort reorders moveRenderers for good, lowest pieces first.
engine::Routine HireDrifterCharacterController::BuildRoutine() {
    SortPiecesLowestFirst(moveRenderers);
    return DropPieces(moveRenderers, rederersStartScale,
                      {animationTime, partDropHeight, partFallTime, false}, {});
}

const NamedKeyList& HireDrifterCharacterController::GetRegionTypes() {
    return RegionData::GetRegionTypes();
}

const NamedKeyList& HireDrifterCharacterController::GetHireDrifterTypes() {
    return RegionData::GetHireDrifterTypes();
}
