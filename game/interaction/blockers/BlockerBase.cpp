// BlockerBase: wake, start, the record, the area and the pay-in. The opening, the tiles and the
// build drop are in BlockerOpening.cpp.

#include "game/interaction/blockers/BlockerBase.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/SimpleTypeExtentions.h"
#include "game/foundation/world/SceneController.h"
#include "game/interaction/blockers/BlockerOpenCostData.h"
#include "game/player/camera/CameraController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <algorithm>

namespace {

// Where a paid resource's flight starts above the hero's inventory object, and how high its
// curve's midpoint is raised.
constexpr glm::vec3 flightLift{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 flightArc{0.0f, 2.0f, 0.0f};

bool IsHero(const InteractableObjectMarkerBase& marker) {
    return marker.Object().Find<PlayerController>() != nullptr;
}

} // namespace

glm::vec3 BlockerBase::GetPosition() {
    return GetTransform().WorldPosition();
}

engine::EventToken BlockerBase::SubscribeOnOpended(const engine::Identity& owner,
                                                   std::function<void()> handler) {
    return OnOpended.Subscribe(owner, std::move(handler));
}

void BlockerBase::UnsubscribeOnOpended(engine::EventToken token) {
    OnOpended.Unsubscribe(token);
}

engine::EventToken BlockerBase::SubscribeOnLoadingEnd(const engine::Identity& owner,
                                                      std::function<void()> handler) {
    return OnLoadingEnd.Subscribe(owner, std::move(handler));
}

void BlockerBase::UnsubscribeOnLoadingEnd(engine::EventToken token) {
    OnLoadingEnd.Unsubscribe(token);
}

void BlockerBase::Awake() {
    WakeCommon();
    if (auto* costs = Singleton::TryGetSingleton<BlockerOpenCostData>()) {
        TakeCost(costs->GetOpenCost(blockerUniqueKey));
    } else {
        // An empty cost would open on the first entry and store that opening for good.
        isCostKnown = false;
        if (RunOnce::First("blocker-no-cost-table")) {
            engine::Log::Error("no blocker cost table is registered; blockers stay closed");
        }
    }
}

void BlockerBase::WakeCommon() {
    for (const engine::Ref<AnimationBuilderPart>& piece : moveRenderers) {
        if (AnimationBuilderPart* p = piece.Get()) {
            rederersStartScale[p] = p->GetTransform().LocalScale();
        }
    }
    if (InteractableAreaHelper* area = interactableArea.Get()) {
        subscribedArea = area;
        areaAddToken =
            area->OnObjectAdd.Subscribe(*this, [this](InteractableObjectMarkerBase& marker) {
                InteractableArea_OnObjectAdd(marker);
            });
        areaRemoveToken =
            area->OnObjectRemove.Subscribe(*this, [this](InteractableObjectMarkerBase& marker) {
                InteractableArea_OnObjectRemove(marker);
            });
    } else {
        engine::Log::Error("blocker '{}': no interactable area; nobody can pay it", Name());
    }
    if (uniqueIdentificator.empty()) {
        engine::Log::Error("blocker '{}': no unique id; its payments and opening are not kept",
                           Object().Name());
    }
}

void BlockerBase::TakeCost(const CostTable& cost) {
    ++costGeneration;
    openCost.Clear();
    const auto* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>();
    for (const auto& [type, count] : cost) {
        // Nothing moves for a count of 0 or less and nobody holds an unknown type, so no paid
        // amount would ever cover such a row.
        const bool unknown = catalogue != nullptr && !catalogue->HasResourceData(type);
        if (count <= 0 || unknown) {
            engine::Log::Error("blocker '{}': cost row of resource {} count {} cannot be paid; "
                               "it is left out",
                               Object().Name(), type, count);
            continue;
        }
        openCost.Set(type, count);
    }
}

void BlockerBase::Start() {
    sceneController = Singleton::TryGetSingleton<SceneController>();
    moveResourceController = Singleton::TryGetSingleton<MoveResourceController>();
    cameraController = Singleton::TryGetSingleton<CameraController>();
    playerController = Singleton::TryGetSingleton<PlayerController>();
    if (sceneController != nullptr) {
        subscribedScene = sceneController;
        tileOpenedToken = sceneController->OnTileOpened.Subscribe(
            *this, [this](int key) { OnTileOpenedHandler(key); });
    }
    SetupBubble();
    engine::Ref<BlockerBase> self = this;
    loadCall = engine::Tweens::After(loadDelay, [self] {
        if (BlockerBase* blocker = self.Get()) {
            blocker->EnsureLoaded();
        }
    });
    loadCall.SetTarget(*this);
}

void BlockerBase::OnDestroyed() {
    if (InteractableAreaHelper* area = subscribedArea.Get()) {
        area->OnObjectAdd.Unsubscribe(areaAddToken);
        area->OnObjectRemove.Unsubscribe(areaRemoveToken);
    }
    UnsubscribeTileOpened();
}

void BlockerBase::UnsubscribeTileOpened() {
    if (SceneController* scene = subscribedScene.Get()) {
        scene->OnTileOpened.Unsubscribe(tileOpenedToken);
    }
    subscribedScene = nullptr;
}

int BlockerBase::Paid(int type) const {
    const int* paid = addedResources.Find(type);
    return paid != nullptr ? *paid : 0;
}

int BlockerBase::RunningTransfers() const {
    return static_cast<int>(
        std::count_if(moveResourceRoutine.begin(), moveResourceRoutine.end(),
                      [](const auto& entry) { return entry.second.IsRunning(); }));
}

bool BlockerBase::IsCostCovered() const {
    return std::all_of(openCost.begin(), openCost.end(), [this](const auto& entry) {
        const int* paid = addedResources.Find(entry.first);
        return paid != nullptr && *paid >= entry.second;
    });
}

void BlockerBase::Save() {
    if (uniqueIdentificator.empty()) {
        return;
    }
    if (!isLoaded) {
        // `data` still holds the defaults: writing them would lose what is stored.
        engine::Log::Error("blocker '{}': saved before its record was read; nothing is written",
                           Object().Name());
        return;
    }
    SaveLoadSystem::Save(SaveKey(), data);
}

void BlockerBase::EnsureLoaded() {
    if (!isLoaded) {
        Load();
    }
}

void BlockerBase::Load() {
    // A second set-up would add the stored rows to the paid amounts again.
    if (isLoaded) {
        return;
    }
    // Set first: handlers of the set-up's events may pay or open, and must not load again.
    isLoaded = true;
    if (!uniqueIdentificator.empty()) {
        data = SaveLoadSystem::Load<SavedBlockerData>(SaveKey());
    }
    SetupLoadedData();
}

void BlockerBase::SetupLoadedData() {
    if (data.isOpen) {
        engine::Log::Info("blocker '{}': loaded open, switched off", Object().Name());
        Object().SetActive(false);
        OnOpended.Raise();
        // Not bound to the object's activity: it has just been switched off. Bound to the
        // component, so a location unloaded meanwhile opens nothing.
        engine::Ref<BlockerBase> self = this;
        engine::Tweens::After(reopenTilesDelay, [self] {
            BlockerBase* blocker = self.Get();
            SceneController* scene = Singleton::TryGetSingleton<SceneController>();
            if (blocker == nullptr || scene == nullptr) {
                return;
            }
            if (blocker->isOpenNewLocation) {
                scene->CheckAndOpenTile(blocker->openLocationKey);
            }
            if (blocker->isOpenAdditionalTile) {
                for (int key : blocker->checkAndOpenAdditionalTile) {
                    scene->CheckAndOpenTile(key);
                }
            }
        }).SetTarget(*this);
    }
    isUnlocked = data.isOpen;
    ApplySavedRows();
    OnLoadingEnd.Raise();
}

void BlockerBase::ApplySavedRows() {
    for (const OpenCost& row : data.addedResource) {
        // Nothing pays a negative amount: such a row was not written by a payment.
        if (row.count < 0) {
            engine::Log::Error("blocker '{}': stored paid row of resource {} count {} is negative; "
                               "it is left out",
                               Object().Name(), row.resource, row.count);
            continue;
        }
        // Two stored rows of one type stop at the end of the int range instead of overflowing.
        int& paid = addedResources[row.resource];
        paid = SimpleTypeExtentions::AddClamped(paid, row.count);
        UpdateBubble(row.resource);
    }
}

void BlockerBase::AddResource(int type, int count) {
    // A payment on top of a huge stored row stops at the end of the int range too.
    int& paid = addedResources[type];
    paid = SimpleTypeExtentions::AddClamped(paid, count);
    UpdateBubble(type);
}

void BlockerBase::OpenBlocker() {
    CheckIsOpened();
}

void BlockerBase::InteractableArea_OnObjectAdd(InteractableObjectMarkerBase& marker) {
    lastEnteredObj = &marker;
    if (dynamic_cast<CharacterInteractableObjectMarker*>(&marker) == nullptr) {
        return;
    }
    EnsureLoaded();
    // Open: nothing is due, and its area is off (or the object switched off, which reports no
    // exit). Only an entry that came before the set-up gets here.
    if (isUnlocked) {
        return;
    }
    if (IsHero(marker) && !isPlayerInArea) {
        OnPlayerEnterInArea.Raise();
        if (InteractableAreaHelper* area = interactableArea.Get()) {
            area->AnimateBlockUp();
        }
        ShakeBubble();
        isPlayerInArea = true;
        if (PlayerController* hero = marker.Object().Find<PlayerController>()) {
            StartPaying(*hero);
        }
        if (isOpenNewLocation && cameraController != nullptr) {
            cameraController->SetLookToNewAreaTarget(openLocationCameraTarget.Get(), 1.0f, 0.0f);
            cameraController->SetState(CameraStateBase::CameraStates::LookToNewArea);
        }
    }
    OpenBlocker();
}

void BlockerBase::InteractableArea_OnObjectRemove(InteractableObjectMarkerBase& marker) {
    if (dynamic_cast<CharacterInteractableObjectMarker*>(&marker) == nullptr) {
        return;
    }
    // The area reports a marker once per collider it touches: only the first exit counts.
    if (IsHero(marker) && isPlayerInArea) {
        OnPlayerExitFromArea.Raise();
        if (InteractableAreaHelper* area = interactableArea.Get()) {
            area->AnimateBlockDown();
        }
        isPlayerInArea = false;
        if (isOpenNewLocation && cameraController != nullptr) {
            cameraController->SetState(CameraStateBase::CameraStates::PlayerFollow);
        }
        StopAllTransfers();
        if (openCost.Contains(softResource)) {
            ReportSoftOutcome();
        }
    }
    Close();
}

void BlockerBase::StopAllTransfers() {
    if (moveResourceController != nullptr) {
        for (const auto& [type, handle] : moveResourceRoutine) {
            moveResourceController->StopRoutine(handle);
        }
    }
    moveResourceRoutine.Clear();
}

void BlockerBase::StartPaying(PlayerController& hero) {
    InventoryDataHolder* inventory = hero.Inventory();
    playerSoftOutcome = 0;
    if (playerSoftResourceBefore == 0 && inventory != nullptr) {
        playerSoftResourceBefore = inventory->GetResource(softResource);
    }
    StopAllTransfers();
    if (inventory == nullptr || moveResourceController == nullptr) {
        engine::Log::Warning("blocker '{}': no transfer service or hero inventory; nothing is paid",
                             Object().Name());
        return;
    }
    // Copied: a transfer's first step runs inside the call and changes the hero's table.
    std::vector<std::pair<int, int>> held(inventory->GetAllResource().begin(),
                                          inventory->GetAllResource().end());
    const int generation = costGeneration;
    for (const auto& [type, count] : held) {
        const int* required = openCost.Find(type);
        if (required == nullptr) {
            continue;
        }
        const int amount = std::min(inventory->GetResource(type), *required - Paid(type));
        if (amount <= 0) {
            continue;
        }
        engine::Log::Info("blocker '{}': the hero starts paying {} of resource {}", Object().Name(),
                          amount, type);
        MoveResourceController::ResourceTable table;
        table.Set(type, amount);
        engine::RoutineHandle handle = moveResourceController->MoveSomeResourceFromInventory(
            table, *inventory,
            [this](int paidType, int paidCount) { PayBatch(paidType, paidCount); }, this);
        // An opening inside the first step has already stopped and forgotten the transfers; a
        // bridge level finished there has started the next level's own.
        if (!isUnlocked && !data.isOpen && generation == costGeneration) {
            moveResourceRoutine.Set(type, handle);
        } else {
            moveResourceController->StopRoutine(handle);
            return;
        }
    }
}

void BlockerBase::PayBatch(int type, int count) {
    if (type == softResource) {
        playerSoftOutcome += count;
    }
    InventoryDataHolder* inventory =
        playerController != nullptr ? playerController->Inventory() : nullptr;
    engine::Transform* target = moveResourcePoint.Get();
    if (moveResourceController != nullptr && inventory != nullptr) {
        moveResourceController->MoveOneResourceAnimation(
            type, inventory->GetTransform(), target != nullptr ? *target : GetTransform(),
            flightLift, glm::vec3(0.0f), flightArc, true);
    }
    AddResource(type, count);
    const int* required = openCost.Find(type);
    engine::Log::Info("blocker '{}': takes {} of resource {} ({} of {} paid)", Object().Name(),
                      count, type, Paid(type), required != nullptr ? *required : 0);
    // The record holds the batch before the opening saves it: the last batch, the open flag and
    // the tiles it opens are written in this one call, so the frame's one flush stores them
    // together with the hero's inventory.
    data.addedResource.clear();
    for (const auto& [paidType, paidCount] : addedResources) {
        data.addedResource.push_back({paidType, paidCount});
    }
    OpenBlocker();
    Save();
}
