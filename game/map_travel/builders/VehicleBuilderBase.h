#pragma once
// VehicleBuilderBase: what the twin builders share (BoatBuilder raises the boat used from a dock,
// PalletTrackBuilder the pallet truck). A vehicle is raised in stages that the hero pays for in
// its pay area, over any number of visits and runs; each completed stage's parts fly into place,
// and after the last the parts go and the finished vehicle stands in their place.
//
// Record SaveLoadData under uniqueIdentificator (no suffix): {curUpgradeLevel, isBuilded,
// addedResource}; curUpgradeLevel is the number of completed stages (the current stage's index).
// Read at start (a missing key: stage 0, nothing paid). A stored level at or past the number of
// stages loads as built, a negative one as 0, each said once; nothing reads past the stage list or
// the parts list, and a stage without its levelsVisual entry shows no parts (said once).
//
// Start (Init), in order: the services; the vehicle off; the stage costs keyed 0, 1, ...; every
// part off; the record read, its paid list copied; the parts of the completed stages on; the
// twin's start step (the boat's dock areas off); when built: the vehicle on, the parts off, the
// twin's built step, the area's object off; the bubble set up from the current stage's cost and
// what was paid; the area followed.
//
// Paying: the hero entering (a character marker on the PlayerController's object) raises the area
// and shakes the bubble, then one transfer per type the current stage still needs, for the smaller
// of what he holds and what is missing (types the stage does not need are never taken; running
// transfers are stopped first). Each batch, taken from the inventory, flies one icon, is added
// and shown, the stage checked, and the record saved with the paid list in the same call, with a
// forced flush: the batch is on disk either still in the inventory or in the record, never both
// or neither. Leaving stops every transfer; what was paid stays.
//
// A completed stage: the area reports nothing, the stage's parts fly in (each from its twin's
// start, 1 s out-bounce, one frame apart), the paid list emptied, the bubble hidden (0.5 s),
// curUpgradeLevel up; after the last stage isBuilded and the twin's last-stage step (the dock's
// areas on at once); the record saved. The parts' routine ends 1 s after its last part started;
// then, when built, the area shrinks to nothing (1 s, in-bounce), the bubble hides (1 s), the parts
// go and the vehicle is shown (and the twin's shown step); otherwise the area's object goes off,
// reports again, the bubble is set up for the new stage and shown (1 s), and 0.1 s later
// (unscaled) the area's object comes back, so a hero who stays is reported entering and pays on.

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/foundation/save/SaveInterfaces.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}
class BlockerInfoUI;
class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class MoveResourceController;
class PlayerController;

// One stage's parts: they appear when that stage is completed.
struct BoatLevelVisual {
    std::vector<engine::Ref<engine::Transform>> levelParts;
};
RECORD_FIELDS(BoatLevelVisual, levelParts);

struct LevelVisual {
    std::vector<engine::Ref<engine::Transform>> levelParts;
};
RECORD_FIELDS(LevelVisual, levelParts);

struct SaveLoadData {
    int curUpgradeLevel = 0;
    bool isBuilded = false;
    ResourcesHelpData::SavedResourceData addedResource;
};
RECORD_FIELDS(SaveLoadData, curUpgradeLevel, isBuilded, addedResource);

class VehicleBuilderBase : public engine::Component, public IGetUniqueId {
public:
    using ResourceTable = ResourcesHelpData::ResourceTable;

    static constexpr float PartSeconds = 1.0f;
    static constexpr float AfterPartsSeconds = 1.0f;
    static constexpr float BubbleHideSeconds = 0.5f;
    static constexpr float BubbleShowSeconds = 1.0f;
    static constexpr float RearmSeconds = 0.1f;
    static constexpr float BuiltSeconds = 1.0f;

    std::string uniqueIdentificator;
    engine::Ref<InteractableAreaHelper> interactableAreaHelper;
    engine::Ref<BlockerInfoUI> blockerInfoUI;
    std::vector<ResourcesHelpData::SavedResourceData> openCost;
    engine::Ref<engine::Transform> moveResourcePoint;

    void OnStart() override { Init(); }
    void Init();

    engine::Component& ThisObject() override { return *this; }
    const std::string& UniqueIdentificator() const override { return uniqueIdentificator; }
    void SetUniqueIdentificator(std::string id) override { uniqueIdentificator = std::move(id); }

    int StageCount() const { return static_cast<int>(openCost.size()); }
    const SaveLoadData& Data() const { return saveData; }
    // What was paid into the current stage, by type.
    const engine::OrderedMap<int, int>& AddedResources() const { return addedResources; }
    bool IsAnimating() const { return animating; }
    // "boat yard" or "truck bay", for the log and the report.
    virtual const char* KindName() const = 0;
    virtual engine::SceneObject* VehicleObject() const = 0;

protected:
    // The twin's parts of a stage; null when the stage has no entry.
    virtual const std::vector<engine::Ref<engine::Transform>>*
    LevelParts(std::size_t stage) const = 0;
    virtual std::size_t VisualCount() const = 0;
    virtual void BeforeInit() {}
    virtual void AtStart() {}
    virtual void LoadedBuilt() {}
    virtual void LastStagePaid() {}
    virtual void VehicleShown() {}
    // Puts a part at its start, given its place (world position and rotation).
    virtual void PlacePartAtStart(engine::Transform& part, glm::vec3 position,
                                  glm::quat rotation) = 0;

private:
    void Load();
    void Save();
    void SetupUI();
    void MoveResource();
    void StopTransfers();
    void PayBatch(int type, int count);
    void AddResource(int type, int count);
    void UpdateResourcesUI(int type);
    void CheckToUpgrate();
    engine::RoutineHandle AnimatePart(int stage);
    engine::Routine PartRoutine(int stage);
    void UpgradeAnimationEnd();
    void FirstBuildPart();
    void ShowStageParts(int stages);
    void HideAllParts();
    const std::vector<engine::Ref<engine::Transform>>* PartsOf(int stage) const;
    void OnAreaAdd(InteractableObjectMarkerBase& marker);
    void OnAreaRemove(InteractableObjectMarkerBase& marker);

    std::map<int, ResourceTable> openCostDict;
    engine::OrderedMap<int, int> addedResources;
    engine::OrderedMap<int, engine::RoutineHandle> moveResourceRoutine;
    engine::Ref<MoveResourceController> moveResourceController;
    engine::Ref<PlayerController> playerController;
    SaveLoadData saveData;
    bool initialised = false;
    bool loaded = false;
    bool animating = false;
};
RECORD_FIELDS(VehicleBuilderBase, uniqueIdentificator, interactableAreaHelper, blockerInfoUI,
              openCost, moveResourcePoint);
