#pragma once
// Statue: the base statue, raised level by level, each level in stages. For a stage the hero
// walks into the statue's area and pays the stage's price from its inventory, one paced transfer
// per resource type, in as many visits as needed. Once the price is covered the stage's pieces
// fly into place, the area closes and a countdown of the stage's build time runs with a building
// effect. When it ends the area opens for the next stage; after a level's last stage the level's
// perk bonus is added for good (Modifiers::UpgradeModifier) and the next level begins.
//
// Record: SaveData under uniqueIdentificator exactly ({level, stage, endTimeTicks,
// isUpgradingProcess, spentResources}), written after every paid batch and at every stage change.
// `stage` already counts the stage being built while its countdown runs.
//
// Rules the code keeps (see also the comments at the operations):
//   - The deadline is stamped on the server-based clock (UserTimeTracker) and compared with it,
//     so neither a device's time zone nor its hand-set clock moves a stage's end.
//   - Nothing starts before the clock has: the record is read when it has. Without internet at
//     that moment the statue only shows what is built and the no-internet text; it takes no
//     payment, resumes no countdown and shows no bonus, and it writes nothing.
//   - After the table's last level the statue is finished: `level` equals the number of levels
//     (as stored), its area, marking and bubble stay hidden, it takes nothing and grants nothing
//     again; the label shows the last level's number and the bonus text the whole table's sum.
//     Every lookup by `level` is guarded, also against a stored record past a shortened table.
//   - A stage of 0 minutes completes at once: its record is written before the countdown starts,
//     so the countdown ending inside its start finds the stage counted and opens the area again.
//   - A level bonus of Speed counts at half in the bonus text, as the perk itself gains.
//   - A stage without a price is covered as soon as the hero walks in.
//   - The built pieces are shown by hiding every piece first and then showing the built ones, so
//     a piece that a later stage lists again stays shown once an earlier stage built it.
//
//   { "type": "Statue", "fields": { "uniqueIdentificator": "base_statue",
//     "levelsData": [ { "level": 1, "modifierUpgrade": { "key": 20, "addValue": 10 },
//       "buildStages": [ { "buildTime": 1, "visualParts": [ { "ref": "piece" } ],
//         "requiredResources": { "savedData": [ { "resourceType": 1, "resourceCount": 4 } ] } }
//       ] } ],
//     "interactableAreaHelper": { "ref": "area", "component": "InteractableAreaHelper" }, ... } }

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/save/SaveInterfaces.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/interaction/blockers/BlockerInfoUI.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/progression/perks/ModifiersUpgradesData.h"
#include "game/progression/statue/StatueDisplays.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class InteractableObjectMarkerBase;
class Modifiers;
class MoveResourceController;
class PlayerController;
class UserTimeTracker;

// One stage of a statue level.
struct BuildingStages {
    // Not read: every stage runs its countdown.
    bool hasTimer = true;
    // Minutes.
    int buildTime = 0;
    std::vector<engine::Ref<engine::Transform>> visualParts;
    ResourcesHelpData::SavedResourceData requiredResources;
};
RECORD_FIELDS(BuildingStages, hasTimer, buildTime, visualParts, requiredResources);

// One level of the statue's table.
struct StatueLevelData {
    // The number shown while this level is being built.
    int level = 0;
    // Granted when the level is complete.
    ModifierUpgrade modifierUpgrade;
    std::vector<BuildingStages> buildStages;
};
RECORD_FIELDS(StatueLevelData, level, modifierUpgrade, buildStages);

class Statue final : public engine::Component, public IGetUniqueId {
public:
    using ResourceTable = ResourcesHelpData::ResourceTable;

    struct SaveData {
        int level = 0;
        int stage = 0;
        // Server-clock date-time ticks.
        std::int64_t endTimeTicks = 0;
        bool isUpgradingProcess = false;
        ResourcesHelpData::SavedResourceData spentResources;
    };

    static constexpr float bubbleHideSeconds = 0.5f;
    static constexpr float bubbleShowSeconds = 1.0f;
    static constexpr float areaGrowSeconds = 0.4f;
    static constexpr float pieceFlySeconds = 1.0f;
    static constexpr float pieceScatterRadius = 2.0f;
    static constexpr float effectMinDelay = 0.5f;
    static constexpr float effectMaxDelay = 4.0f;
    static constexpr float effectWanderRadius = 0.5f;

    // Editor-set.
    std::vector<StatueLevelData> levelsData;
    std::string uniqueIdentificator;
    engine::Ref<InteractableAreaHelper> interactableAreaHelper;
    engine::Ref<BlockerInfoUI> blockerInfoUI;
    engine::Ref<StatueLevelUI> levelUI;
    engine::Ref<StatueTimer> timer;
    engine::Ref<engine::Transform> areaUI;
    engine::Ref<engine::Transform> moveResourcePoint;
    engine::Ref<engine::ParticleEmitter> buildingParticle;
    engine::Ref<engine::Transform> particleParent;
    engine::Ref<engine::TextLabel> modifiersPercentText;
    engine::Ref<engine::SpriteView> modifiersSprite;
    engine::Ref<engine::TextLabel> noInternetText;
    std::string noInternet_code;
    std::string noInternet_default;
    std::vector<AudioKey> buildingSounds{
        AudioKey::Building_Hammer_Hit_01, AudioKey::Building_Hammer_Hit_02,
        AudioKey::Building_Hammer_Hit_03, AudioKey::Building_Hammer_Hit_04};

    // Finds the area, bubble, label and countdown among the descendants where left empty; waits
    // for the clock (at once when it has started).
    void OnWake() override;
    void OnDestroyed() override;

    void Save();
    void Load();

    // A paid amount: booked, shown on the bubble, and the stage checked for completion.
    void AddResource(int type, int count);
    // The end of a stage's build (the countdown's end action).
    void Upgraded();

    void InteractableAreaHelper_OnObjectAdd(InteractableObjectMarkerBase& marker);
    void InteractableAreaHelper_OnObjectRemove(InteractableObjectMarkerBase& marker);

    // The bonus text for a table and a level index: "+" and the sum of the values of levels 0 to
    // `level` (all of them past the table), Speed at the half the perk gains, and "%" unless the
    // first level's key is MaxHp. Empty for an empty table.
    static std::string BonusText(const std::vector<StatueLevelData>& levels, int level);

    // Read-only state.
    const SaveData& Data() const { return data; }
    bool IsInited() const { return isInited; }
    bool IsOffline() const { return isOffline; }
    // Every level of the table is built.
    bool IsFinished() const { return static_cast<std::size_t>(data.level) >= levelsData.size(); }
    const ResourceTable& SpentResources() const { return spentResources; }
    int RunningTransfers() const;

    engine::Component& ThisObject() override { return *this; }
    void SetUniqueIdentificator(std::string identificator) override {
        uniqueIdentificator = std::move(identificator);
    }
    const std::string& UniqueIdentificator() const override { return uniqueIdentificator; }

    FIELDS_FRIEND(Statue);

private:
    void Init(bool internetAvailable);
    engine::Routine WaitForClock();
    // The level being built, or null once finished (or for a record past the table).
    const StatueLevelData* CurrentLevel() const;
    // The price of stage `index` of the current level, or null.
    const ResourceTable* StagePrice(int index) const;
    int ShownLevelNumber() const;
    void ActivateBuildedParts();
    void CreateBuildingCostTable();
    void CheckIfStillUpgrading();
    void SetupUI();
    void Subscribe();
    void Unsubscribe();
    void SetupModifiers();
    void MoveResource();
    void StopAllTransfers();
    void PayBatch(int type, int count);
    void UpdateResourcesUI(int type);
    void CheckToNextStage();
    void AnimatePart(int stageIndex);
    engine::Routine AnimateParts(std::vector<engine::Ref<engine::Transform>> parts);
    static void FlyIn(engine::Transform& part);
    void SetTimer();
    void UpgradeAnimationEnd();
    void PlayBuildingParticles();
    void StopBuildingParticles();
    engine::Routine BuildingEffect();
    void PlayBuildingSound();
    // Shows or hides the paying area, its marking and the level label together (the label stays
    // shown once the statue is finished).
    void ShowArea(bool shown);
    void StoreSpentResources();

    SaveData data;
    std::map<int, ResourceTable> buildingCostTable;
    ResourceTable spentResources;
    engine::OrderedMap<int, engine::RoutineHandle> moveResourceRoutine;
    UserTimeTracker* userTimeTracker = nullptr;
    MoveResourceController* moveResourceController = nullptr;
    Modifiers* modifiers = nullptr;
    PlayerController* playerController = nullptr;
    engine::RoutineHandle buildingRoutine;
    engine::RoutineHandle waitRoutine;
    engine::Ref<InteractableAreaHelper> subscribedArea;
    engine::EventToken addToken = 0;
    engine::EventToken removeToken = 0;
    // The record has been read: until then `data` holds the defaults, and writing them would
    // lose what is stored.
    bool isLoaded = false;
    bool isInited = false;
    bool isOffline = false;
};
RECORD_FIELDS(Statue::SaveData, level, stage, endTimeTicks, isUpgradingProcess, spentResources);
RECORD_FIELDS(Statue, levelsData, uniqueIdentificator, interactableAreaHelper, blockerInfoUI,
              levelUI, timer, areaUI, moveResourcePoint, buildingParticle, particleParent,
              modifiersPercentText, modifiersSprite, noInternetText, noInternet_code,
              noInternet_default, buildingSounds);
