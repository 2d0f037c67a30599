// BridgeUpgrade: the level cost, the records, the level step and the sections.

#include "game/interaction/blockers/BridgeUpgrade.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/tools/SimpleTypeExtentions.h"
#include "game/player/camera/CameraController.h"
#include "game/player/hero/PlayerController.h"
#include "game/shop_ads/AnalyticsController.h"

#include <algorithm>

// Zero without a cost asset, which lets callers treat a missing asset and an empty one alike.
int BridgeUpgrade::LevelCount() const {
    return upgradeCostProgression ? static_cast<int>(upgradeCostProgression->upgradeData.size())
                                  : 0;
}

// Null for an index outside the list, so callers need no range check of their own.
const BridgeUpgradeData::UpgradeLevel* BridgeUpgrade::Level(int level) const {
    if (level < 0 || level >= LevelCount()) {
        return nullptr;
    }
    return &upgradeCostProgression->upgradeData[static_cast<std::size_t>(level)];
}

void BridgeUpgrade::TakeLevelCost() {
    // Every level paid: the last level's cost stands (the bridge is open by then).
    if (const auto* level = Level(std::min(currentUpgradeLevel, LevelCount() - 1))) {
        TakeCost(level->resources);
    }
}

void BridgeUpgrade::Awake() {
    WakeCommon();
    addedResources.Clear();
    if (!uniqueIdentificator.empty() && SaveLoadSystem::HasKey(AutoSaveKey())) {
        const auto saved = SaveLoadSystem::Load<SaveAutoData>(AutoSaveKey());
        currentUpgradeLevel = saved.currentUpgradeLevel;
        for (const auto& [type, count] : saved.ResourceData.GetAllResources()) {
            if (count > 0) {
                // Entries of the same type add up, and those of zero or less are dropped.
                int& paid = addedResources[type];
                paid = SimpleTypeExtentions::AddClamped(paid, count);
            }
        }
    }
    const int levels = LevelCount();
    if (levels == 0) {
        // Nothing is known about the cost: the bridge stays closed rather than open for free.
        isCostKnown = false;
        engine::Log::Error("bridge '{}': no upgrade level; it stays closed", Object().Name());
    }
    if (static_cast<int>(appearingElements.size()) < levels) {
        engine::Log::Error("bridge '{}': {} sections for {} levels; a level without one shows "
                           "nothing",
                           Object().Name(), appearingElements.size(), levels);
    }
    // Has to precede the cost lookup and the loop over paid levels, which both rely on the range.
    // With three levels, a stored 7 becomes 3 and a stored -1 becomes 0.
    const int clamped = std::clamp(currentUpgradeLevel, 0, levels);
    if (clamped != currentUpgradeLevel) {
        engine::Log::Error("bridge '{}': stored level {} is outside 0..{}; it counts as {}",
                           Object().Name(), currentUpgradeLevel, levels, clamped);
        currentUpgradeLevel = clamped;
    }
    TakeLevelCost();
    // All sections are hidden before the paid ones appear; the other way round, Hide would stop
    // the appearances just started. At level 2 of 3, sections 0 and 1 play and section 2 stays
    // hidden.
    for (const engine::Ref<BridgeAppearingHolder>& section : appearingElements) {
        if (BridgeAppearingHolder* s = section.Get()) {
            s->Hide();
        }
    }
    for (int level = 0; level < currentUpgradeLevel; ++level) {
        UpdateVizual(level);
    }
}

void BridgeUpgrade::UpdateVizual(int level) {
    if (level < 0 || level >= static_cast<int>(appearingElements.size())) {
        return;
    }
    if (BridgeAppearingHolder* section = appearingElements[static_cast<std::size_t>(level)].Get()) {
        section->Appear();
    }
}

void BridgeUpgrade::Load() {
    // Makes a repeated call harmless to the area and bubble: the set-up below runs only on the
    // first load.
    if (isLoaded) {
        return;
    }
    BlockerBase::Load();
    if (data.isOpen) {
        if (InteractableAreaHelper* area = interactableArea.Get()) {
            area->Object().SetActive(false);
        }
        HideBubble(bubbleHideSeconds);
    }
}

void BridgeUpgrade::SetupLoadedData() {
    isUnlocked = data.isOpen;
    if (isUnlocked) {
        engine::Log::Info("bridge '{}': loaded open at level {} of {}", Object().Name(),
                          currentUpgradeLevel, LevelCount());
    }
    // The blocker record decides the paid amounts: the wake's are replaced, shown as 0 first.
    std::vector<int> shown;
    // The types are collected first because Clear discards them, and the bubble rows still need to
    // be refreshed to 0 before the saved rows are applied.
    for (const auto& [type, paid] : addedResources) {
        shown.push_back(type);
    }
    addedResources.Clear();
    for (int type : shown) {
        UpdateBubble(type);
    }
    ApplySavedRows();
    OnLoadingEnd.Raise();
}

void BridgeUpgrade::InteractableArea_OnObjectAdd(InteractableObjectMarkerBase& marker) {
    // Only a marker whose object has a PlayerController is kept. It is not cleared when the hero
    // leaves, so it says who the hero is, not whether the hero is inside; isPlayerInArea tells
    // that.
    if (marker.Object().Find<PlayerController>() != nullptr) {
        heroMarker = &marker;
    }
    BlockerBase::InteractableArea_OnObjectAdd(marker);
}

void BridgeUpgrade::InteractableArea_OnObjectRemove(InteractableObjectMarkerBase& marker) {
    BlockerBase::InteractableArea_OnObjectRemove(marker);
    // Before loading, the members do not yet hold the stored state, so leaving the area then
    // writes nothing.
    if (isLoaded) {
        Save();
    }
}

void BridgeUpgrade::Save() {
    BlockerBase::Save();
    // The level record needs an id for its key and loaded state to write. The base call comes
    // first and is not covered by this test.
    if (uniqueIdentificator.empty() || !isLoaded) {
        return;
    }
    SaveAutoData saved;
    saved.currentUpgradeLevel = currentUpgradeLevel;
    saved.ResourceData.SetResource(addedResources);
    SaveLoadSystem::Save(AutoSaveKey(), saved);
}

// Takes at most one level per call. Loading comes first because the tests below read the record
// and the paid amounts. isOpening turns away calls that come back here while a level is being
// processed.
void BridgeUpgrade::CheckIsOpened() {
    EnsureLoaded();
    if (isUnlocked || data.isOpen || isOpening || !isCostKnown || !IsCostCovered()) {
        return;
    }
    const int levels = LevelCount();
    isOpening = true;
    // Raised before the cost is taken, so TakeLevelCost reads the next level. With three levels,
    // going from 0 to 1 loads the cost at index 1, while going from 2 to 3 takes the opening
    // branch.
    currentUpgradeLevel = std::clamp(currentUpgradeLevel + 1, 0, levels);
    bool replayHero = false;
    if (currentUpgradeLevel < levels) {
        engine::Log::Info("bridge '{}': level {} of {} paid", Object().Name(), currentUpgradeLevel,
                          levels);
        TakeLevelCost();
        // The live amounts and the record's rows are emptied together; rows left behind would
        // count towards the new level after a reload.
        addedResources.Clear();
        data.addedResource.clear();
        if (BlockerInfoUI* bubble = resourceCountBable.Get()) {
            bubble->Initialization(openCost);
        }
        if (AnalyticsController* analytics = AnalyticsController::Find()) {
            analytics->SendBridgeTileOpen(currentUpgradeLevel);
        }
        // The hero, not whatever marker entered last: a pet or a gang member reported after it
        // would otherwise leave the hero paying nothing until it walked out and back.
        replayHero = isPlayerInArea && heroMarker.Get() != nullptr;
    } else {
        engine::Log::Info("bridge '{}': last level paid, it opens", Object().Name());
        StopAllTransfers();
        HideBubble(bubbleHideSeconds);
        HideArea(areaHideSeconds);
        OpenNewLocation();
        if (cameraController != nullptr) {
            cameraController->SetState(CameraStateBase::CameraStates::PlayerFollow);
        }
        isUnlocked = true;
        data.isOpen = true;
    }
    // The level is already raised, so the section just paid for is one below it: reaching level 1
    // plays section 0.
    UpdateVizual(currentUpgradeLevel - 1);
    // Cleared before the hero enters again, since a check set off by that entry would otherwise
    // return at once.
    isOpening = false;
    // The level (or the opening with its tiles) with the batch that paid it, in one flush.
    Save();
    SaveLoadSystem::ForseSave();
    if (replayHero) {
        InteractableObjectMarkerBase& hero = *heroMarker.Get();
        // Leaving and entering go through the same handlers as a real walk out and back, so the
        // leave also saves.
        InteractableArea_OnObjectRemove(hero);
        InteractableArea_OnObjectAdd(hero);
    }
}
