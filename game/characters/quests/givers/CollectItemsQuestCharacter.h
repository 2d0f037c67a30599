#pragma once
// CollectItemsQuestCharacter: a quest giver that asks the hero to bring resources. The first time
// the hero walks into its close area it gives its quest (a 2 s scripted moment: the hero's control
// taken, the camera on the giver, a line in the bubble); on every later visit the resources the
// quest still needs flow from the hero's inventory in paced transfers, one per type, while the
// resources-needed bubble counts up. When the last missing unit arrives the quest is complete:
// the giver says a thank-you line, the hero does a happy jump, the reward reaches the hero, and
// the giver walks out of the story: it is switched off once it is out of the main camera's view
// (at the earliest 3 s after the jump) and stays gone in later runs.
//
// Record under uniqueIdentificator: {"isQuestAdd":..,"isQuestComplete":..,"isRewardCollect":..}
// (all false when missing). The quest's progress is the registry copy's own record.
//
// | flags at start (given, complete, rewarded) | at start                      | hero enters     |
// | false, false, false | bubble hidden, no sign                        | the quest is given  |
// | true, false, false  | copy taken, the bubble shows the progress     | payment starts      |
// | true, true, false   | copy taken, bubble hidden                     | the reward moment   |
// | any, any, true      | the giver's object is switched off            | nothing             |
//
// Durability, one flush per step: a paid step's removal from the hero and the copy's progress
// record are written in one call (the transfer's step callback); the step that covers the last
// target also stores the giver's complete flag and forces a flush. The reward (XP, resources at
// once) is granted together with the rewarded flag and the registry's shorter list at the end of
// the happy jump, in one call, with a forced flush; a run that ends during the reward moment
// starts the next one in the third row and the moment plays again. The flights only show it, so
// the reward is whole even when the giver is switched off while they fly.
//
// Faults mended: flags that say "given" while the registry holds no copy (a changed quest list or
// store) are logged and the giver starts as not given, so the next visit gives the quest anew.
// The leaving giver's visibility probe is its position against the main camera's view (in front
// of it and on screen); without a main camera it counts as out of view.
//
// Lines: onAddQuestDialog and onGiveRewardDialog are text codes, localised at start and on every
// language change; a code without a localisation is left out, and a random pick from an empty
// list is an empty line (the bubble shows it as empty text).

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/characters/dialogs/DialogBable.h"
#include "game/characters/quests/assets/CollectQuestData.h"
#include "game/characters/quests/givers/QuestCharacterBase.h"
#include "game/characters/quests/givers/QuestPayment.h"
#include "game/interaction/blockers/BlockerInfoUI.h"

#include <string>
#include <vector>

class MoveResourceController;

class CollectItemsQuestCharacter : public QuestCharacterBase {
public:
    static constexpr float AddQuestSeconds = 2.0f;
    static constexpr float BubbleShowSeconds = 0.5f;
    static constexpr float AreaHideSeconds = 0.5f;
    static constexpr float GiveCrossFade = 0.2f;
    static constexpr float GiveWaitSeconds = 0.5f;
    static constexpr float LeaveWaitSeconds = 3.0f;

    engine::AssetRef<CollectQuestData> addToPlayerQuest;
    engine::Ref<BlockerInfoUI> blockerInfoUI;
    std::string giveAnimationKey;
    engine::Ref<DialogBable> dialogBable;
    std::vector<std::string> onAddQuestDialog;
    std::vector<std::string> onGiveRewardDialog;

    void OnStart() override;
    void OnDestroyed() override;

    void Init() override;
    void Save() override;
    void Load() override;
    void CloseInteractableArea_OnObjectAdd(InteractableObjectMarkerBase& marker) override;
    void CloseInteractableArea_OnObjectRemove(InteractableObjectMarkerBase& marker) override;
    virtual void CheckToAddQuest();
    virtual void CheckToGiveReward();

    void AddQuest();
    void MoveResource();
    void GiveReward();
    engine::RoutineHandle DestroyCharacter();
    void Localize();

    // Whether the giver's position is in front of the main camera and on screen.
    bool IsSeenByMainCamera() const;

    CollectQuestData* Copy() const { return addToPlayerQuestCopy; }
    const quest_payment::Running& MoveResourceRoutine() const { return moveResourceRoutine; }
    const std::vector<std::string>& OnAddQuestDialogLocalized() const {
        return onAddQuestDialog_localized;
    }
    const std::vector<std::string>& OnGiveRewardDialogLocalized() const {
        return onGiveRewardDialog_localized;
    }

    FIELDS_FRIEND(CollectItemsQuestCharacter);

protected:
    void TakeCopy();
    void ReleaseCopy();
    void StopTransfers();
    void OnCopyComplete();
    engine::Routine RewardRoutine();
    engine::Routine LeaveRoutine();
    void FinishReward();
    static std::string PickLine(const std::vector<std::string>& lines);
    static std::vector<std::string> LocalizeCodes(const std::vector<std::string>& codes);

    std::vector<std::string> onAddQuestDialog_localized;
    std::vector<std::string> onGiveRewardDialog_localized;
    MoveResourceController* moveResourceController = nullptr;
    CollectQuestData* addToPlayerQuestCopy = nullptr;
    quest_payment::Running moveResourceRoutine;

private:
    engine::EventToken copyToken = 0;
    engine::EventToken languageToken = 0;
    bool languageSubscribed = false;
};
RECORD_FIELDS_DERIVED(CollectItemsQuestCharacter, QuestCharacterBase, addToPlayerQuest,
                      blockerInfoUI, giveAnimationKey, dialogBable, onAddQuestDialog,
                      onGiveRewardDialog);
