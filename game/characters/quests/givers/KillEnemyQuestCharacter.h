#pragma once
// KillEnemyQuestCharacter: a quest character that asks the hero to kill one enemy. It wakes with
// its tile: both of its areas work only once the tile's decoration part is built (OnBuild when the
// tile opens in play, OnBuildImmidetaly or an already built part when it is open at load). The
// first time the hero steps close it gives the quest and, 1 s later (real time), hands the hero
// its weapon with the new-weapon presentation (a melee weapon as melee, any other as ranged; a
// weapon of a lower level than the one held is not equipped, the presentation plays all the
// same). Its close area then shuts until the target dies; then it shows its done sign and opens
// again, and the next time the hero steps in the reward reaches the hero and the giver leaves the
// story (at the earliest 3 s later, once out of the main camera's view).
//
// Record under uniqueIdentificator: {"isQuestAdd","isQuestComplete","isRewardCollect"}.
// | flags (given, complete, rewarded) | at start                                  | hero enters  |
// | false, false, false | new-quest sign; areas on once the decoration is built | quest given  |
// | true, false, false  | copy taken, target watched, close area shrunk to 0    | (area shut)  |
// | true, true, false   | copy taken, done sign                                 | reward       |
// | any, any, true      | the giver's object is switched off                    | nothing      |
//
// Events for the dialog enabler: OnPlayerEnterInLookArea / OnPlayerExitFromLookArea (only while
// the quest is not given), OnPlayerEnterInCloseArea (after the quest is given by that entry),
// OnPlayerExitFromCloseArea (not given), OnPlayerEnterInCloseAreaCompleteQuest (after the
// reward entry).
//
// Durability: the reward (every type of rewardResource, at once) is put into the hero's inventory
// in the same call that stores the rewarded flag and the registry's shorter list, with a forced
// flush; the icons flying from the giver only show it. A given quest without a copy in the
// registry is logged and starts as not given. A giver without a weapon to hand gives control and
// the camera (PlayerFollow) back 3 s after the quest is given, as the weapon show would (logged).

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/characters/quests/assets/KillEnemyQuestData.h"
#include "game/characters/quests/givers/QuestCharacterBase.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/save/SaveInterfaces.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/progression/weapons/WeaponStats.h"

#include <string>

class CameraController;
class Damagable;
class MoveResourceController;
class PlayerController;
class QuestController;

class KillEnemyQuestCharacter : public engine::Component,
                                public IGetUniqueId,
                                public QuestGiverFlags {
public:
    static constexpr float WeaponDelay = 1.0f;
    static constexpr float NoWeaponControlSeconds = 3.0f;
    static constexpr float AreaSeconds = 0.5f;
    static constexpr float LeaveWaitSeconds = 3.0f;
    static constexpr float RewardFlightSeconds = 1.0f;

    std::string uniqueIdentificator;
    engine::AssetRef<KillEnemyQuestData> addToPlayerQuest;
    engine::AssetRef<WeaponStatsBase> addWeaponInQuestStart;
    engine::Ref<Damagable> killTarget;
    engine::Ref<DecorationAnimationBulderPart> decorationAnimationBulderPart;
    engine::Ref<InteractableAreaHelper> lookInteractableArea;
    engine::Ref<InteractableAreaHelper> closeInteractableArea;
    engine::Ref<engine::Transform> newQuestSign;
    engine::Ref<engine::Transform> doneQuestSign;

    engine::Event<> OnPlayerEnterInLookArea;
    engine::Event<> OnPlayerExitFromLookArea;
    engine::Event<> OnPlayerEnterInCloseArea;
    engine::Event<> OnPlayerExitFromCloseArea;
    engine::Event<> OnPlayerEnterInCloseAreaCompleteQuest;

    engine::Component& ThisObject() override { return *this; }
    void SetUniqueIdentificator(std::string identificator) override {
        uniqueIdentificator = std::move(identificator);
    }
    const std::string& UniqueIdentificator() const override { return uniqueIdentificator; }

    void OnStart() override { Initialization(); }
    void OnDestroyed() override;

    void Initialization();
    void Load();
    void Save();
    void AddQuest();
    virtual void CheckToAddQuest();
    virtual void CheckToGiveReward();
    void MoveRewardResource();
    engine::RoutineHandle DestroyCharacter();

    KillEnemyQuestData* Copy() const { return addToPlayerQuestCopy; }

    FIELDS_FRIEND(KillEnemyQuestCharacter);

private:
    void LookArea_OnObjectAdd(InteractableObjectMarkerBase& marker);
    void LookArea_OnObjectRemove(InteractableObjectMarkerBase& marker);
    void CloseArea_OnObjectAdd(InteractableObjectMarkerBase& marker);
    void CloseArea_OnObjectRemove(InteractableObjectMarkerBase& marker);
    void AddToPlayerQuestCopy_OnQuestComplete();
    void DecorationAnimationBulderPart_OnBuild();
    void TakeCopy();
    void ReleaseCopy();
    void SetAreasWork(bool work);
    void ScaleCloseArea(float to);
    void HandWeapon();
    engine::Routine LeaveRoutine();

    QuestController* questController = nullptr;
    PlayerController* playerController = nullptr;
    CameraController* cameraController = nullptr;
    MoveResourceController* moveResourceController = nullptr;
    KillEnemyQuestData* addToPlayerQuestCopy = nullptr;
    engine::EventToken copyToken = 0;
    QuestAreaSubscription look;
    QuestAreaSubscription close;
    engine::Ref<DecorationAnimationBulderPart> subscribedPart;
    engine::EventToken buildToken = 0;
    engine::EventToken buildNowToken = 0;
};
RECORD_FIELDS(KillEnemyQuestCharacter, uniqueIdentificator, addToPlayerQuest, addWeaponInQuestStart,
              killTarget, decorationAnimationBulderPart, lookInteractableArea,
              closeInteractableArea, newQuestSign, doneQuestSign);
COMPONENT_TYPE_IN_SOURCE(KillEnemyQuestCharacter);
