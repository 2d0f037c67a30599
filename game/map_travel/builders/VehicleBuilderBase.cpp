/*
 * Runs a staged, paid construction from the stored record to the finished vehicle. Init restores
 * the state and then listens to the pay area; from there OnAreaAdd starts transfers, each transfer
 * calls PayBatch for what it took, and AddResource leads to CheckToUpgrate, which closes a stage
 * once its cost is covered. A closed stage hands over to PartRoutine, whose end either opens the
 * next stage or shows the vehicle. Three pieces of state tie this together: addedResources is the
 * live paid table, saveData is what gets stored, and animating keeps new payments out while parts
 * fly.
 */
#include "game/map_travel/builders/VehicleBuilderBase.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/interaction/blockers/BlockerInfoUI.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"

#include <algorithm>
#include <utility>

namespace {

constexpr glm::vec3 FlightLift{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 FlightArc{0.0f, 2.0f, 0.0f};

// Both tests are needed: the marker type alone would also accept another character that carries
// such a marker but has no PlayerController on its object.
bool IsHero(InteractableObjectMarkerBase& marker) {
    return dynamic_cast<CharacterInteractableObjectMarker*>(&marker) != nullptr &&
           marker.Object().Find<PlayerController>() != nullptr;
}

} // namespace

// Public as well as called from OnStart, so another object may start the builder early; the flag
// turns the second call into a no-op, which keeps the area from being subscribed twice and the
// record from being read over live progress.
void VehicleBuilderBase::Init() {
    if (initialised) {
        return;
    }
    initialised = true;
    BeforeInit();
    moveResourceController = Singleton::TryGetSingleton<MoveResourceController>();
    playerController = Singleton::TryGetSingleton<PlayerController>();
    if (engine::SceneObject* vehicle = VehicleObject()) {
        vehicle->SetActive(false);
    }
    // The key is the same index that curUpgradeLevel holds. With two stages the keys are 0 and 1,
    // so a built vehicle, whose level is 2, finds no cost, and the lookups elsewhere treat that as
    // nothing left to pay.
    for (std::size_t i = 0; i < openCost.size(); ++i) {
        openCostDict[static_cast<int>(i)] = openCost[i].GetAllResources();
    }
    // Everything goes off before the record decides what comes on, so the parts' active state in
    // the scene has no say in what the player sees.
    HideAllParts();
    Load();
    // Has to follow Load, which may have dropped the stored list; the copy is the table that
    // payments are added to from now on.
    addedResources = saveData.addedResource.GetAllResources();
    ShowStageParts(saveData.curUpgradeLevel);
    AtStart();
    if (saveData.isBuilded) {
        if (engine::SceneObject* vehicle = VehicleObject()) {
            vehicle->SetActive(true);
        }
        HideAllParts();
        LoadedBuilt();
        if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
            area->Object().SetActive(false);
        }
    }
    SetupUI();
    // Subscribed last: OnAreaAdd starts paying at once and relies on the costs, the record and the
    // service references set up above.
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        area->OnObjectAdd.Subscribe(*this,
                                    [this](InteractableObjectMarkerBase& m) { OnAreaAdd(m); });
        area->OnObjectRemove.Subscribe(
            *this, [this](InteractableObjectMarkerBase& m) { OnAreaRemove(m); });
    }
    engine::Log::Info("{} '{}': stage {} of {}, {}", KindName(), Object().Name(),
                      saveData.curUpgradeLevel, StageCount(),
                      saveData.isBuilded ? "built" : "building");
}

void VehicleBuilderBase::Load() {
    // Set before the id check, and tested by Save: until a read was attempted, the default record
    // must not overwrite the stored one.
    loaded = true;
    if (uniqueIdentificator.empty()) {
        engine::Log::Error("{} '{}': no unique id; its stages are not kept", KindName(),
                           Object().Name());
        return;
    }
    saveData = SaveLoadSystem::Load<SaveLoadData>(uniqueIdentificator);
    if (saveData.curUpgradeLevel < 0) {
        engine::Log::Warning("{} '{}': stored stage {} is below 0; read as 0", KindName(),
                             Object().Name(), saveData.curUpgradeLevel);
        saveData.curUpgradeLevel = 0;
    }
    if (saveData.curUpgradeLevel >= StageCount() && !saveData.isBuilded) {
        engine::Log::Warning("{} '{}': stored stage {} is past its {} stages; read as built",
                             KindName(), Object().Name(), saveData.curUpgradeLevel, StageCount());
    }
    // With 2 stages, a stored level of 5 becomes 2 and counts as built. This bounds the level to
    // 0..StageCount for the rest of the class.
    if (saveData.curUpgradeLevel >= StageCount()) {
        saveData.curUpgradeLevel = StageCount();
        saveData.isBuilded = true;
    }
    // The flag wins over the level: a record marked built at level 1 loads as level 3 when there
    // are now 3 stages, so adding stages later does not reopen a finished vehicle. Its paid list
    // has no stage left to belong to and is dropped.
    if (saveData.isBuilded) {
        saveData.curUpgradeLevel = StageCount();
        saveData.addedResource = {};
    }
}

void VehicleBuilderBase::Save() {
    if (!loaded || uniqueIdentificator.empty()) {
        return;
    }
    SaveLoadSystem::Save(uniqueIdentificator, saveData);
}

const std::vector<engine::Ref<engine::Transform>>* VehicleBuilderBase::PartsOf(int stage) const {
    // Tested before the cast below, which would turn -1 into a huge unsigned index.
    if (stage < 0) {
        return nullptr;
    }
    const auto* parts = LevelParts(static_cast<std::size_t>(stage));
    if (parts == nullptr &&
        RunOnce::First("builder-no-parts-" + uniqueIdentificator + "-" + std::to_string(stage))) {
        engine::Log::Warning("{} '{}': stage {} has no parts entry; it shows none", KindName(),
                             Object().Name(), stage + 1);
    }
    return parts;
}

// Walks the visual entries rather than the stages, so entries beyond the last stage are hidden
// too, and asks LevelParts directly, so no warning about an absent entry is spent here.
void VehicleBuilderBase::HideAllParts() {
    for (std::size_t i = 0; i < VisualCount(); ++i) {
        if (const auto* parts = LevelParts(i)) {
            for (const auto& part : *parts) {
                if (engine::Transform* t = part.Get()) {
                    t->Object().SetActive(false);
                }
            }
        }
    }
}

// Takes a number of completed stages, not an index: 2 shows the parts of stages 0 and 1, and 0
// shows none.
void VehicleBuilderBase::ShowStageParts(int stages) {
    for (int i = 0; i < std::min(stages, StageCount()); ++i) {
        if (const auto* parts = PartsOf(i)) {
            for (const auto& part : *parts) {
                if (engine::Transform* t = part.Get()) {
                    t->Object().SetActive(true);
                }
            }
        }
    }
}

// Leaves the bubble untouched when there is no current cost. The paid amounts are replayed on top
// of the fresh cost so that a partly paid stage shows its progress after a load; right after a
// completed stage the table is empty and the loop does nothing.
void VehicleBuilderBase::SetupUI() {
    BlockerInfoUI* bubble = blockerInfoUI.Get();
    auto cost = openCostDict.find(saveData.curUpgradeLevel);
    if (saveData.curUpgradeLevel >= StageCount() || bubble == nullptr ||
        cost == openCostDict.end()) {
        return;
    }
    bubble->Initialization(cost->second);
    for (const auto& [type, paid] : addedResources) {
        bubble->UpdateResourcesUI(type, paid);
    }
}

void VehicleBuilderBase::OnAreaAdd(InteractableObjectMarkerBase& marker) {
    // While parts fly, an entry is ignored and not remembered; UpgradeAnimationEnd switches the
    // area's object off and on again to get the hero reported anew.
    if (!IsHero(marker) || saveData.isBuilded || animating) {
        return;
    }
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        area->AnimateBlockUp();
    }
    if (BlockerInfoUI* bubble = blockerInfoUI.Get()) {
        bubble->UIShakeAnimation();
    }
    MoveResource();
}

void VehicleBuilderBase::OnAreaRemove(InteractableObjectMarkerBase& marker) {
    if (!IsHero(marker)) {
        return;
    }
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        area->AnimateBlockDown();
    }
    StopTransfers();
}

// Reached on leaving, before a new round of transfers, and from inside a transfer's own callback
// when its batch completes the stage. It knows just the handles already stored, which is why
// MoveResource deals with the one it has yet to store.
void VehicleBuilderBase::StopTransfers() {
    if (MoveResourceController* mover = moveResourceController.Get()) {
        for (const auto& [type, handle] : moveResourceRoutine) {
            mover->StopRoutine(handle);
        }
    }
    moveResourceRoutine.Clear();
}

void VehicleBuilderBase::MoveResource() {
    StopTransfers();
    const auto cost = openCostDict.find(saveData.curUpgradeLevel);
    MoveResourceController* mover = moveResourceController.Get();
    PlayerController* hero = playerController.Get();
    InventoryDataHolder* inventory = hero != nullptr ? hero->Inventory() : nullptr;
    if (cost == openCostDict.end()) {
        return;
    }
    if (mover == nullptr || inventory == nullptr) {
        if (RunOnce::First("builder-no-transfer-" + uniqueIdentificator)) {
            engine::Log::Warning("{} '{}': no transfer service or hero inventory; nothing is paid",
                                 KindName(), Object().Name());
        }
        return;
    }
    // Copies: a transfer's first step runs inside the call, changes the hero's table and may
    // complete the stage, which replaces the current cost.
    const ResourceTable stageCost = cost->second;
    const int stage = saveData.curUpgradeLevel;
    const std::vector<std::pair<int, int>> held(inventory->GetAllResource().begin(),
                                                inventory->GetAllResource().end());
    for (const auto& [type, count] : held) {
        const int* need = stageCost.Find(type);
        if (need == nullptr) {
            continue;
        }
        const int* paidSoFar = addedResources.Find(type);
        const int paid = paidSoFar != nullptr ? *paidSoFar : 0;
        if (paid >= *need) {
            continue;
        }
        // Capping at the missing part prevents overpaying: with 10 needed, 4 paid and 9 held, 6
        // are moved; with 3 held, 3 are moved and the stage stays open.
        const int amount = std::min(count, *need - paid);
        if (amount <= 0) {
            continue;
        }
        ResourceTable due;
        due.Set(type, amount);
        engine::RoutineHandle handle = mover->MoveSomeResourceFromInventory(
            due, *inventory, [this](int t, int c) { PayBatch(t, c); }, this);
        if (saveData.curUpgradeLevel != stage) {
            mover->StopRoutine(handle); // the first step completed the stage
            return;
        }
        moveResourceRoutine.Set(type, handle);
    }
}

void VehicleBuilderBase::PayBatch(int type, int count) {
    PlayerController* hero = playerController.Get();
    InventoryDataHolder* inventory = hero != nullptr ? hero->Inventory() : nullptr;
    // The icon is decoration: without the service or the inventory the flight is skipped, but the
    // batch below still counts.
    if (MoveResourceController* mover = moveResourceController.Get();
        mover != nullptr && inventory != nullptr) {
        engine::Transform* target = moveResourcePoint.Get();
        mover->MoveOneResourceAnimation(type, inventory->GetTransform(),
                                        target != nullptr ? *target : GetTransform(), FlightLift,
                                        glm::vec3(0.0f), FlightArc, true);
    }
    // Looked up and logged ahead of AddResource, which may advance the level and empty the table
    // these numbers come from.
    const int stage = saveData.curUpgradeLevel;
    const auto cost = openCostDict.find(stage);
    const int* needed = cost != openCostDict.end() ? cost->second.Find(type) : nullptr;
    const int* before = addedResources.Find(type);
    engine::Log::Info("{} '{}': takes {} of resource {} for stage {} ({} of {})", KindName(),
                      Object().Name(), count, type, stage + 1,
                      (before != nullptr ? *before : 0) + count, needed != nullptr ? *needed : 0);
    AddResource(type, count);
    // If the batch completed the stage, the live table is empty by now and so is the copy. For a
    // stage needing 4 with 3 paid, a batch of 1 moves level 0 to 1 and this stores level 1 with
    // nothing paid.
    saveData.addedResource.SetResource(addedResources);
    Save();
    // The batch has left the inventory in this frame: both records go in one flush.
    SaveLoadSystem::ForseSave();
}

void VehicleBuilderBase::AddResource(int type, int count) {
    addedResources[type] += count;
    // Shown before the check, because a completed stage clears the table and the bubble would jump
    // back to 0 instead of showing the full amount.
    UpdateResourcesUI(type);
    CheckToUpgrate();
}

void VehicleBuilderBase::UpdateResourcesUI(int type) {
    if (BlockerInfoUI* bubble = blockerInfoUI.Get()) {
        const int* paid = addedResources.Find(type);
        bubble->UpdateResourcesUI(type, paid != nullptr ? *paid : 0);
    }
}

void VehicleBuilderBase::CheckToUpgrate() {
    const auto cost = openCostDict.find(saveData.curUpgradeLevel);
    if (cost == openCostDict.end() || saveData.isBuilded) {
        return;
    }
    // Every type of the cost must be covered; a type that has not been paid at all has no entry
    // and keeps the stage open.
    const bool complete =
        std::all_of(cost->second.begin(), cost->second.end(), [this](const auto& e) {
            const int* paid = addedResources.Find(e.first);
            return paid != nullptr && *paid >= e.second;
        });
    if (!complete) {
        return;
    }
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        area->isWork = false;
    }
    // Needs the index of the stage just paid, so it comes before the increment. The routine waits
    // at least AfterPartsSeconds before UpgradeAnimationEnd reads isBuilded, by which time the
    // flag is settled.
    AnimatePart(saveData.curUpgradeLevel);
    addedResources.Clear();
    StopTransfers();
    if (BlockerInfoUI* bubble = blockerInfoUI.Get()) {
        bubble->Hide(BubbleHideSeconds);
    }
    saveData.curUpgradeLevel += 1;
    engine::Log::Info("{} '{}': stage {} of {} complete", KindName(), Object().Name(),
                      saveData.curUpgradeLevel, StageCount());
    if (saveData.curUpgradeLevel >= StageCount()) {
        // Set at payment, not when the parts have landed: a game that quits during the flight
        // loads the vehicle as built.
        saveData.isBuilded = true;
        LastStagePaid();
    }
    // The level and the emptied list are saved together; keeping the old list would credit this
    // stage's payments to the next one.
    saveData.addedResource = {};
    Save();
}

engine::RoutineHandle VehicleBuilderBase::AnimatePart(int stage) {
    animating = true;
    return StartRoutine(PartRoutine(stage));
}

engine::Routine VehicleBuilderBase::PartRoutine(int stage) {
    // The routine keeps its own copy of the list, since it is suspended between parts and should
    // not hold a pointer into the builder's data meanwhile.
    std::vector<engine::Ref<engine::Transform>> parts;
    if (const auto* list = PartsOf(stage)) {
        parts = *list;
    }
    for (const auto& ref : parts) {
        engine::Transform* part = ref.Get();
        if (part == nullptr) {
            continue;
        }
        // The resting place and scale are read before the part is shrunk and displaced; read
        // later, the tweens would aim at the start values and the part would stay at size zero.
        const glm::vec3 position = part->WorldPosition();
        const glm::quat rotation = part->WorldRotation();
        const glm::vec3 scale = part->LocalScale();
        part->SetLocalScale(glm::vec3(0.0f));
        PlacePartAtStart(*part, position, rotation);
        part->Object().SetActive(true);
        engine::MoveTo(*part, position, PartSeconds).SetEase(engine::Ease::OutBounce);
        engine::RotateTo(*part, rotation, PartSeconds).SetEase(engine::Ease::OutBounce);
        engine::ScaleTo(*part, scale, PartSeconds).SetEase(engine::Ease::OutBounce);
        co_await engine::NextFrame{};
    }
    // The wait matches PartSeconds, so the last part can land before the next step; lengthening
    // the flight means lengthening this too. A stage without parts still waits here.
    co_await engine::WaitSeconds{AfterPartsSeconds};
    UpgradeAnimationEnd();
}

void VehicleBuilderBase::UpgradeAnimationEnd() {
    animating = false;
    if (saveData.isBuilded) {
        FirstBuildPart();
        return;
    }
    InteractableAreaHelper* area = interactableAreaHelper.Get();
    if (area != nullptr) {
        area->Object().SetActive(false);
        area->isWork = true;
    }
    SetupUI();
    if (BlockerInfoUI* bubble = blockerInfoUI.Get()) {
        bubble->Show(BubbleShowSeconds);
    }
    // The callback holds a reference to the area and not the builder, and resolves it when it
    // fires, so an area that went away in the meantime is skipped.
    engine::Tweens::After(RearmSeconds, [ref = engine::Ref<InteractableAreaHelper>(area)] {
        if (InteractableAreaHelper* a = ref.Get()) {
            a->Object().SetActive(true);
        }
    });
}

void VehicleBuilderBase::FirstBuildPart() {
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        engine::ScaleTo(area->GetTransform(), 0.0f, BuiltSeconds).SetEase(engine::Ease::InBounce);
    }
    if (BlockerInfoUI* bubble = blockerInfoUI.Get()) {
        bubble->Hide(BuiltSeconds);
    }
    // Parts off and vehicle on happen in one call, with no frame in between that shows both or
    // neither.
    HideAllParts();
    if (engine::SceneObject* vehicle = VehicleObject()) {
        vehicle->SetActive(true);
    }
    VehicleShown();
    engine::Log::Info("{} '{}': built; the vehicle is shown", KindName(), Object().Name());
}
