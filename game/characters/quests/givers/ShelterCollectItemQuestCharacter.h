#pragma once
// ShelterCollectItemQuestCharacter: the quest giver that never runs out of work. It holds a list
// of collect quests (randomQuests) and offers one of them per run of the game: the first row, in
// list order, whose minimum location the hero's furthest location reaches and whose quest is not
// the one it gave last (there is no randomness). Given, the quest is paid in over visits like the
// collect giver's, while the quest panel (CollectQuestUI) counts up the needs and shows the reward
// (resources, then the experience floored). After the reward the shelter stays in place with its
// close area shut until the next start, which offers the next quest. A quest not finished in its
// run carries over to the next runs.
//
// Record under uniqueIdentificator (its own names, unlike the other givers'):
//   {"curAddedQuest":"<id of the quest last given, empty at first>","isQuestAdded":..,
//    "isQuestCompleted":..,"isRewardCollected":..}
//
// | record at start                       | shown                   | hero enters            |
// | no row has curAddedQuest, or rewarded | flags reset and stored, | next eligible quest    |
// |                                       | new-quest sign          | given                  |
// | row found, not given                  | new-quest sign          | next eligible quest    |
// |                                       |                         | given                  |
// | given, not complete                   | panel with progress     | payment transfers      |
// | given and complete, not rewarded      | copy taken, no panel    | the reward moment      |
//
// Durability, one flush per step:
// - Giving: the registry's list, the copy's progress record (empty, see below) and the giver's
//   record are written in the one call.
// - Paying: each paced step removes its amount from the hero and stores the copy's progress in
//   one call; the step that covers the last target also stores the complete flag and forces a
//   flush.
// - The reward (XP and resources at once) is granted with the rewarded flag and the registry's
//   shorter list at the end of the hero's happy jump, in one call, with a forced flush. The
//   rewarded flag is therefore not stored when the reward moment starts: a run that ends inside
//   the moment starts the next one in the last row above, and the moment plays again (the
//   reward once). OnQuestRewardAdded is still raised when the moment starts, before
//   OnQuestCompleteed.
// - A quest given again (its id was given in an earlier run) starts from no progress, stored at
//   once on the copy the giver takes (an older copy still held, which GetQuest finds first, is
//   the one taken and cleared): a restart before any payment never reads back the earlier,
//   complete progress.
//
// Faults mended: a record that says "given" while the registry holds no copy is logged and starts
// as not given (the next entry gives that same quest anew, from no progress). Without a scene
// controller no row is eligible (logged at start). No eligible row: an entry does nothing, the
// new-quest sign stays.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/characters/dialogs/DialogBable.h"
#include "game/characters/quests/assets/CollectQuestData.h"
#include "game/characters/quests/assets/RandomQuestPart.h"
#include "game/characters/quests/givers/CollectQuestUI.h"
#include "game/characters/quests/givers/QuestCharacterBase.h"
#include "game/characters/quests/givers/QuestPayment.h"

#include <string>
#include <vector>

class MoveResourceController;
class SceneController;

class ShelterCollectItemQuestCharacter : public QuestCharacterBase {
public:
    static constexpr float AddQuestSeconds = 2.0f;
    static constexpr float PanelShowSeconds = 0.5f;
    static constexpr float AreaHideSeconds = 0.5f;
    static constexpr float GiveCrossFade = 0.2f;
    static constexpr float GiveWaitSeconds = 0.5f;

    struct SaveData {
        std::string curAddedQuest;
        bool isQuestAdded = false;
        bool isQuestCompleted = false;
        bool isRewardCollected = false;
    };

    std::vector<RandomQuestPart> randomQuests;
    engine::Ref<CollectQuestUI> questInfoUI;
    engine::Ref<DialogBable> dialogBable;
    std::string giveAnimationKey;

    void OnDestroyed() override;
    void Init() override;
    void Save() override;
    void Load() override;
    void CloseInteractableArea_OnObjectAdd(InteractableObjectMarkerBase& marker) override;
    void CloseInteractableArea_OnObjectRemove(InteractableObjectMarkerBase& marker) override;

    void InitLoadedData();
    void AddQuest();
    // The row to offer next, or null.
    const RandomQuestPart* GetRandomQuest();
    void MoveResource();
    void GiveReward();

    const std::string& CurAddedQuest() const { return saveData.curAddedQuest; }
    const RandomQuestPart* AddToPlayerQuestCopy() const { return addToPlayerQuestCopy; }
    CollectQuestData* Copy() const { return questCopy; }
    const quest_payment::Running& MoveResourceRoutine() const { return moveResourceRoutine; }
    // Whether the reward moment of this run has begun.
    bool IsRewardMomentStarted() const { return rewardMomentStarted; }

    FIELDS_FRIEND(ShelterCollectItemQuestCharacter);

private:
    // Holds the row and the registry's copy of its quest (null when none is held).
    bool TakeCopy(const RandomQuestPart& row);
    void ReleaseCopy();
    void StopTransfers();
    void SetupPanel();
    void AddToPlayerQuestCopy_OnQuestComplete();
    engine::Routine RewardRoutine();
    void FinishReward();
    void ShowNewSign(bool shown);
    static std::string PickLine(const std::vector<std::string>& lines);

    SceneController* sceneController = nullptr;
    MoveResourceController* moveResourceController = nullptr;
    const RandomQuestPart* addToPlayerQuestCopy = nullptr;
    const RandomQuestPart* givenAnew = nullptr; // a given quest whose copy was lost at the start
    CollectQuestData* questCopy = nullptr;
    quest_payment::Running moveResourceRoutine;
    SaveData saveData;
    engine::EventToken copyToken = 0;
    bool rewardMomentStarted = false;
};
RECORD_FIELDS(ShelterCollectItemQuestCharacter::SaveData, curAddedQuest, isQuestAdded,
              isQuestCompleted, isRewardCollected);
RECORD_FIELDS_DERIVED(ShelterCollectItemQuestCharacter, QuestCharacterBase, randomQuests,
                      questInfoUI, dialogBable, giveAnimationKey);
