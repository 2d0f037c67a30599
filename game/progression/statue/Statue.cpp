// Statue: wake, the wait for the clock, the record, the shown state and the bonus text. Paying,
// the stages' countdown and their completion are in StatueBuilding.cpp.

#include "game/progression/statue/Statue.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "game/foundation/clock/UserTimeTracker.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/progression/perks/Modifiers.h"
#include "game/progression/perks/ModifiersHelpData.h"

#include <algorithm>
#include <stdexcept>

// References set in the editor are kept; only empty ones are searched for among the children. This
// comes before the clock check because Init already uses the label, the bubble, the area and the
// countdown.
void Statue::OnWake() {
    engine::SceneObject& self = Object();
    if (interactableAreaHelper.Get() == nullptr) {
        interactableAreaHelper = self.FindInChildren<InteractableAreaHelper>(true);
    }
    if (blockerInfoUI.Get() == nullptr) {
        blockerInfoUI = self.FindInChildren<BlockerInfoUI>(true);
    }
    if (levelUI.Get() == nullptr) {
        levelUI = self.FindInChildren<StatueLevelUI>(true);
    }
    if (timer.Get() == nullptr) {
        timer = self.FindInChildren<StatueTimer>(true);
    }
    userTimeTracker = Singleton::TryGetSingleton<UserTimeTracker>();
    if (userTimeTracker == nullptr) {
        engine::Log::Error("statue '{}': no server clock is registered; it stays as authored",
                           self.Name());
        return;
    }
    // With a started clock Init runs inside this call, so the services it looks up must already be
    // registered by then.
    if (userTimeTracker->TimerInited()) {
        Init(userTimeTracker->InternetAvailable());
    } else {
        waitRoutine = StartRoutine(WaitForClock());
    }
}

engine::Routine Statue::WaitForClock() {
    engine::Ref<UserTimeTracker> clock = userTimeTracker;
    // The wait also ends when the clock is destroyed, otherwise the routine would never finish.
    // The check after it tells the two cases apart.
    co_await engine::WaitUntil{[clock] {
        return clock.Get() == nullptr || clock->TimerInited();
    }};
    if (UserTimeTracker* started = clock.Get()) {
        Init(started->InternetAvailable());
    } else {
        // userTimeTracker is a plain pointer and would dangle once its object is gone.
        userTimeTracker = nullptr;
        engine::Log::Error("statue '{}': the server clock went before it started", Object().Name());
    }
}

void Statue::OnDestroyed() {
    Unsubscribe();
    StopAllTransfers();
}

void Statue::Save() {
    if (!isLoaded || uniqueIdentificator.empty()) {
        return;
    }
    SaveLoadSystem::Save(uniqueIdentificator, data);
}

void Statue::Load() {
    // Set even when there is no id, since the defaults in data are then all there is. Save still
    // writes nothing in that case, as it tests the id itself.
    isLoaded = true;
    if (uniqueIdentificator.empty()) {
        engine::Log::Error("statue '{}': no unique id; its stages are not kept", Object().Name());
        return;
    }
    data = SaveLoadSystem::Load<SaveData>(uniqueIdentificator);
    // Only negative values are corrected, each on its own: level -1 with stage 2 becomes level 0
    // with stage 2. A level beyond the table is left alone and counts as finished.
    if (data.level < 0 || data.stage < 0) {
        engine::Log::Error("statue '{}': stored level {} stage {} is not a place in the table; "
                           "read as 0",
                           Object().Name(), data.level, data.stage);
        data.level = std::max(data.level, 0);
        data.stage = std::max(data.stage, 0);
    }
}

// The pointer leads into levelsData, so it must not be kept across a change of that table.
const StatueLevelData* Statue::CurrentLevel() const {
    if (data.level < 0 || static_cast<std::size_t>(data.level) >= levelsData.size()) {
        return nullptr;
    }
    return &levelsData[static_cast<std::size_t>(data.level)];
}

// The index is a stage of the current level only, because CreateBuildingCostTable fills the map
// for one level at a time. A stage past the last one, or a finished statue with its empty map,
// gives null.
const Statue::ResourceTable* Statue::StagePrice(int index) const {
    auto found = buildingCostTable.find(index);
    return found != buildingCostTable.end() ? &found->second : nullptr;
}

// The number comes from the table and not from the index. With levels numbered 1, 2 and 3, index 0
// shows 1, index 2 shows 3, and index 3, which is finished, still shows 3.
int Statue::ShownLevelNumber() const {
    if (const StatueLevelData* current = CurrentLevel()) {
        return current->level;
    }
    // Finished: the last level built.
    return levelsData.empty() ? 0 : levelsData.back().level;
}

void Statue::Init(bool internetAvailable) {
    // The record has to be read first: the label and the pieces below both depend on data.level.
    Load();
    if (StatueLevelUI* label = levelUI.Get()) {
        label->SetLevelText(ShownLevelNumber());
    }
    modifiers = Singleton::TryGetSingleton<Modifiers>();
    ActivateBuildedParts();
    if (!internetAvailable) {
        isOffline = true;
        if (engine::TextLabel* text = noInternetText.Get()) {
            LocalizedMessage message = LocalizationHelper::GetLocalizedMessage(noInternet_code);
            text->SetText(message.hasLocalization ? message.text : noInternet_default);
            text->Object().SetActive(true);
        }
        if (StatueTimer* countdown = timer.Get()) {
            // The end action is replaced by an empty one, so a countdown that ends while offline
            // advances no stage.
            countdown->OnTimeIsOver = [] {
            };
            if (engine::SceneObject* content = countdown->content.Get()) {
                content->SetActive(false);
            }
        }
        engine::Log::Info("statue '{}': no internet; it shows level {} as built and takes nothing",
                          Object().Name(), ShownLevelNumber());
        isInited = true;
        // Returning here skips the price table, the subscription and the bonus display, so the
        // area's events never reach an offline statue.
        return;
    }
    if (engine::TextLabel* text = noInternetText.Get()) {
        text->Object().SetActive(false);
    }
    moveResourceController = Singleton::TryGetSingleton<MoveResourceController>();
    playerController = Singleton::TryGetSingleton<PlayerController>();
    CreateBuildingCostTable();
    CheckIfStillUpgrading();
    // Taken after CheckIfStillUpgrading so that the working copy matches the record as that step
    // leaves it. SetupUI then needs both this copy and the price table.
    spentResources = data.spentResources.GetAllResources();
    SetupUI();
    // An empty table also counts as finished, since level 0 is not below a size of 0.
    if (IsFinished()) {
        ShowArea(false);
        if (BlockerInfoUI* bubble = blockerInfoUI.Get()) {
            bubble->HideImmediatly();
        }
    } else {
        Subscribe();
    }
    SetupModifiers();
    isInited = true;
    engine::Log::Info("statue '{}': level {} stage {}{}", Object().Name(), ShownLevelNumber(),
                      data.stage,
                      IsFinished()              ? ", every level built"
                      : data.isUpgradingProcess ? ", building"
                                                : "");
}

void Statue::ActivateBuildedParts() {
    // Every piece hidden first, then the built ones shown: a piece that a later stage lists again
    // (a stage building on it) stays shown once an earlier stage has built it.
    for (const StatueLevelData& level : levelsData) {
        for (const BuildingStages& stage : level.buildStages) {
            for (const engine::Ref<engine::Transform>& part : stage.visualParts) {
                if (engine::Transform* piece = part.Get()) {
                    piece->Object().SetActive(false);
                }
            }
        }
    }
    for (std::size_t l = 0; l < levelsData.size(); ++l) {
        const std::vector<BuildingStages>& stages = levelsData[l].buildStages;
        for (std::size_t s = 0; s < stages.size(); ++s) {
            // With level 1 and stage 2 in the record, all stages of level 0 and stages 0 and 1 of
            // level 1 are shown, while stage 2 and everything later stay hidden. Both indices
            // count from 0.
            const bool built =
                static_cast<int>(l) < data.level ||
                (static_cast<int>(l) == data.level && static_cast<int>(s) < data.stage);
            if (!built) {
                continue;
            }
            for (const engine::Ref<engine::Transform>& part : stages[s].visualParts) {
                if (engine::Transform* piece = part.Get()) {
                    piece->Object().SetActive(true);
                }
            }
        }
    }
}

// Has to run again whenever data.level changes, or StagePrice would answer with the former level's
// prices. Past the last level the map is simply left empty.
void Statue::CreateBuildingCostTable() {
    buildingCostTable.clear();
    if (const StatueLevelData* current = CurrentLevel()) {
        for (std::size_t i = 0; i < current->buildStages.size(); ++i) {
            buildingCostTable[static_cast<int>(i)] =
                current->buildStages[i].requiredResources.GetAllResources();
        }
    }
}

void Statue::SetupUI() {
    BlockerInfoUI* bubble = blockerInfoUI.Get();
    const ResourceTable* price = StagePrice(data.stage);
    if (bubble == nullptr || price == nullptr) {
        return;
    }
    // The full price goes in first and the amounts already paid are applied on top, so a half-paid
    // stage comes back with its progress after a load.
    bubble->Initialization(*price);
    for (const auto& [type, paid] : spentResources) {
        bubble->UpdateResourcesUI(type, paid);
    }
}

void Statue::Subscribe() {
    InteractableAreaHelper* area = interactableAreaHelper.Get();
    if (area == nullptr) {
        engine::Log::Error("statue '{}': no paying area; nobody can pay it", Object().Name());
        return;
    }
    // Subscribing again to the same area would handle each marker twice, so a repeated call ends
    // here. For a different area the old subscription is dropped first.
    if (subscribedArea.Get() == area) {
        return;
    }
    Unsubscribe();
    // Kept apart from the editor-set reference because the tokens belong to this very area, and
    // Unsubscribe must hand them back to it.
    subscribedArea = area;
    addToken = area->OnObjectAdd.Subscribe(*this, [this](InteractableObjectMarkerBase& marker) {
        InteractableAreaHelper_OnObjectAdd(marker);
    });
    removeToken =
        area->OnObjectRemove.Subscribe(*this, [this](InteractableObjectMarkerBase& marker) {
            InteractableAreaHelper_OnObjectRemove(marker);
        });
}

void Statue::Unsubscribe() {
    if (InteractableAreaHelper* area = subscribedArea.Get()) {
        area->OnObjectAdd.Unsubscribe(addToken);
        area->OnObjectRemove.Unsubscribe(removeToken);
    }
    // With the reference cleared, a second Unsubscribe does nothing, even though the tokens keep
    // their old values.
    subscribedArea = nullptr;
}

std::string Statue::BonusText(const std::vector<StatueLevelData>& levels, int level) {
    if (levels.empty()) {
        return "";
    }
    // The level index is included in the sum, hence the + 1: in a table of 3 levels, index 1
    // counts 2 levels and index 3 is capped at 3. A negative index is treated as 0 and counts one
    // level.
    const std::size_t counted =
        std::min(levels.size(), static_cast<std::size_t>(std::max(level, 0)) + 1);
    float sum = 0.0f;
    for (std::size_t i = 0; i < counted; ++i) {
        const ModifierUpgrade& bonus = levels[i].modifierUpgrade;
        // AddedValue converts each bonus to what the perk really gains. Three levels of 10 at
        // index 1 sum to 20, or to 10 if the key is Speed.
        sum += Modifiers::AddedValue(bonus.key, bonus.addValue);
    }
    const bool isPercent = levels.front().modifierUpgrade.key != ModifierKey::MaxHp;
    return "+" + ModifiersHelpData::FormatNumber(sum) + (isPercent ? "%" : "");
}

void Statue::SetupModifiers() {
    // The text is set before the sprite is checked, so a statue without an icon still shows its
    // bonus.
    if (engine::TextLabel* text = modifiersPercentText.Get()) {
        text->SetText(BonusText(levelsData, data.level));
    }
    engine::SpriteView* sprite = modifiersSprite.Get();
    if (sprite == nullptr || levelsData.empty()) {
        return;
    }
    // The help data of the perk service comes first; the registered one is used only if the
    // service or its data is missing.
    const ModifiersHelpData* help = modifiers != nullptr ? modifiers->help.get() : nullptr;
    if (help == nullptr) {
        help = Singleton::TryGetSingleton<ModifiersHelpData>();
    }
    const ModifierKey key = levelsData.front().modifierUpgrade.key;
    try {
        if (help != nullptr) {
            sprite->SetSprite(help->GetModifierIconByKey(key));
        }
    } catch (const std::out_of_range&) {
        engine::Log::Warning("statue '{}': perk {} has no icon", Object().Name(), EnumName(key));
    }
}

void Statue::ShowArea(bool shown) {
    if (InteractableAreaHelper* area = interactableAreaHelper.Get()) {
        // An area on the statue's own object is only switched, never hidden with the statue.
        if (&area->Object() != &Object()) {
            area->Object().SetActive(shown);
        } else {
            area->isWork = shown;
        }
    }
    if (engine::Transform* marking = areaUI.Get()) {
        marking->Object().SetActive(shown);
    }
    // A finished statue keeps showing the level it reached.
    if (StatueLevelUI* label = levelUI.Get()) {
        if (engine::Transform* content = label->content.Get()) {
            content->Object().SetActive(shown || IsFinished());
        }
    }
}

// Payments are counted in spentResources, while Save writes data. This copy has to come before a
// Save, or the record would miss the latest payments.
void Statue::StoreSpentResources() {
    data.spentResources.SetResource(spentResources);
}

// Entries of ended transfers may still be in the map, so its size could exceed the number that are
// really running.
int Statue::RunningTransfers() const {
    return static_cast<int>(
        std::count_if(moveResourceRoutine.begin(), moveResourceRoutine.end(),
                      [](const auto& entry) { return entry.second.IsRunning(); }));
}
