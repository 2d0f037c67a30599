#pragma once
// GetShovelQuestCharacter: the character that holds a shovel and asks for resources. The hero
// pays them in over one or more visits exactly as to a collect giver; the moment the last unit
// arrives the global shovel flag is set (by the quest copy, in that payment step) and the giver
// hands its shovel over: its own shovel shrinks away, the hero holds one in the new-weapon
// presentation, and the giver leaves the story (at the earliest 3 s after the presentation's
// callback and only once out of the main camera's view). No resources, no experience.
//
// Record under uniqueIdentificator: {"isQuestAdd","isQuestComplete","isRewardCollect"}.
// | flags (given, complete, rewarded) | at start                                | hero enters   |
// | false, false, false | new-quest sign                                  | quest given   |
// | true, false, false  | copy taken, bubble shows the progress, no sign  | payment       |
// | any, any, true      | the giver's object is switched off              | nothing       |
// The completion and the rewarded flag are stored in the payment step that covers the last unit,
// together with the progress, the shovel flag and the registry's shorter list, with a forced
// flush; the hand-over only shows it. A given quest without a copy in the registry (a changed
// quest list or store) is logged and starts as not given.
//
// Lines: each code's text in the current language, or the default at the same position (an
// empty default past the end of the defaults list, logged once). The add-quest lines have "{0}"
// replaced by addQuestDialog_resource; the hand-over lines are used as they are.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/characters/dialogs/DialogBable.h"
#include "game/characters/quests/assets/GetShovelQuestData.h"
#include "game/characters/quests/givers/QuestCharacterBase.h"
#include "game/characters/quests/givers/QuestPayment.h"
#include "game/foundation/save/SaveInterfaces.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/interaction/blockers/BlockerInfoUI.h"

#include <string>
#include <vector>

class CameraController;
class PlayerController;
class QuestController;

class GetShovelQuestCharacter : public engine::Component,
                                public IGetUniqueId,
                                public QuestGiverFlags {
public:
    static constexpr float AddQuestSeconds = 2.0f;
    static constexpr float BubbleShowSeconds = 0.5f;
    static constexpr float AreaHideSeconds = 0.5f;
    static constexpr float GiveCrossFade = 0.2f;
    static constexpr float GiveWaitSeconds = 0.5f;
    static constexpr float LeaveWaitSeconds = 3.0f;

    std::string uniqueIdentificator;
    engine::AssetRef<GetShovelQuestData> addToPlayerQuest;
    engine::Ref<InteractableAreaHelper> closeInteractableArea;
    engine::Ref<engine::Transform> newQuestSign;
    engine::Ref<engine::Transform> doneQuestSign;
    engine::Ref<engine::Animator> animator;
    engine::Ref<BlockerInfoUI> blockerInfoUI;
    engine::Ref<engine::Transform> shovelModel;
    std::string giveShovelAnimationKey;
    engine::Ref<DialogBable> dialogBable;
    std::string addQuestDialog_resource;
    std::vector<std::string> onAddQuestDialog;
    std::vector<std::string> onGiveRewardDialog;
    std::vector<std::string> onAddQuestDialog_default;
    std::vector<std::string> onGiveRewardDialog_default;

    engine::Component& ThisObject() override { return *this; }
    void SetUniqueIdentificator(std::string identificator) override {
        uniqueIdentificator = std::move(identificator);
    }
    const std::string& UniqueIdentificator() const override { return uniqueIdentificator; }

    void OnStart() override { Initialization(); }
    void OnDestroyed() override;

    void Initialization();
    void InitLocalization();
    void Load();
    void Save();
    void AddQuest();
    virtual void CheckToAddQuest();
    virtual void CheckToGiveReward();
    void MoveResource();
    void GiveReward();
    engine::RoutineHandle DestroyCharacter();

    GetShovelQuestData* Copy() const { return addToPlayerQuestCopy; }
    const quest_payment::Running& MoveResourceRoutine() const { return moveResourceRoutine; }
    const std::vector<std::string>& OnAddQuestDialogLocalized() const {
        return onAddQuestDialog_localized;
    }
    const std::vector<std::string>& OnGiveRewardDialogLocalized() const {
        return onGiveRewardDialog_localized;
    }

    FIELDS_FRIEND(GetShovelQuestCharacter);

private:
    void CloseArea_OnObjectAdd(InteractableObjectMarkerBase& marker);
    void CloseArea_OnObjectRemove(InteractableObjectMarkerBase& marker);
    void OnCopyComplete();
    void TakeCopy();
    void ReleaseCopy();
    void SetAreaWork(bool work);
    void ShrinkArea();
    engine::Routine HandOverRoutine();
    engine::Routine LeaveRoutine();
    std::vector<std::string> LocalizeLines(const std::vector<std::string>& codes,
                                           const std::vector<std::string>& defaults,
                                           bool withResource) const;

    std::vector<std::string> onAddQuestDialog_localized;
    std::vector<std::string> onGiveRewardDialog_localized;
    QuestController* questController = nullptr;
    PlayerController* playerController = nullptr;
    CameraController* cameraController = nullptr;
    MoveResourceController* moveResourceController = nullptr;
    GetShovelQuestData* addToPlayerQuestCopy = nullptr;
    quest_payment::Running moveResourceRoutine;
    QuestAreaSubscription closeSubscription;
    engine::EventToken copyToken = 0;
    engine::EventToken languageToken = 0;
    bool languageSubscribed = false;
};
RECORD_FIELDS(GetShovelQuestCharacter, uniqueIdentificator, addToPlayerQuest, closeInteractableArea,
              newQuestSign, doneQuestSign, animator, blockerInfoUI, shovelModel,
              giveShovelAnimationKey, dialogBable, addQuestDialog_resource, onAddQuestDialog,
              onGiveRewardDialog, onAddQuestDialog_default, onGiveRewardDialog_default);
