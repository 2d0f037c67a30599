/*
 * Carries a giver through its saved states: offer a quest, take payment for it over visits, play
 * the reward moment, then stay idle until the next start. Init loads the record and InitLoadedData
 * turns it into a sign, a panel or a reward still owed. After that the hero's entry into the close
 * area picks AddQuest, MoveResource or GiveReward from the flags, and leaving stops the transfers.
 * The registry's quest copy holds the paid amounts, and its completion event leads from the last
 * payment into the reward. Each change of state must reach the flags before Save, which writes
 * them out as they are.
 */
#include "game/characters/quests/givers/ShelterCollectItemQuestCharacter.h"

#include "game/characters/quests/givers/QuestCopy.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/quests/assets/QuestController.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/emotions/PlayerEmotions.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"

using CameraStates = CameraStateBase::CameraStates;

// The copy is released before the base teardown, so its completion event no longer calls into a
// giver that is going away.
void ShelterCollectItemQuestCharacter::OnDestroyed() {
    ReleaseCopy();
    QuestCharacterBase::OnDestroyed();
}

void ShelterCollectItemQuestCharacter::Init() {
    sceneController = Singleton::TryGetSingleton<SceneController>();
    moveResourceController = Singleton::TryGetSingleton<MoveResourceController>();
    QuestCharacterBase::Init();
    if (sceneController == nullptr) {
        engine::Log::Error("shelter '{}': no scene controller is registered; no quest is offered",
                           Object().Name());
    }
    for (const RandomQuestPart& row : randomQuests) {
        if (!row.collectQuestData) {
            engine::Log::Error("shelter '{}': a quest row has no quest; it is never offered",
                               Object().Name());
        }
    }
    // Hidden before the record is read, so that the panel is on screen at the start only if
    // InitLoadedData shows it for a quest still being paid.
    if (CollectQuestUI* panel = questInfoUI.Get()) {
        panel->Hide(0.01f);
    }
    Load();
    InitLoadedData();
}

// Only the three flags are mirrored here. The quest id lives in saveData itself, so AddQuest has
// to write it there before it calls Save.
void ShelterCollectItemQuestCharacter::Save() {
    saveData.isQuestAdded = isQuestAdded;
    saveData.isQuestCompleted = isQuestCompleted;
    saveData.isRewardCollected = isRewardCollected;
    SaveLoadSystem::Save(uniqueIdentificator, saveData);
}

void ShelterCollectItemQuestCharacter::Load() {
    saveData = SaveLoadSystem::Load<SaveData>(uniqueIdentificator);
    isQuestAdded = saveData.isQuestAdded;
    isQuestCompleted = saveData.isQuestCompleted;
    isRewardCollected = saveData.isRewardCollected;
}

void ShelterCollectItemQuestCharacter::ShowNewSign(bool shown) {
    SetSign(newQuestSign, shown);
}

void ShelterCollectItemQuestCharacter::InitLoadedData() {
    const RandomQuestPart* row = nullptr;
    // The saved id is matched against the rows, so reordering the list between runs does not lose
    // the quest, while removing its row or changing its id makes the giver start over.
    for (const RandomQuestPart& candidate : randomQuests) {
        if (candidate.collectQuestData && candidate.QuestId() == saveData.curAddedQuest) {
            row = &candidate;
            break;
        }
    }
    if (row == nullptr || isRewardCollected) {
        // A new run after a reward (or before any quest): the next quest is up.
        isQuestAdded = false;
        isQuestCompleted = false;
        isRewardCollected = false;
        ShowNewSign(true);
        // curAddedQuest is left as it was, so GetRandomQuest still skips the quest just rewarded
        // when the hero next enters.
        Save();
        return;
    }
    if (!isQuestAdded) {
        ShowNewSign(true);
        return;
    }
    // The copy is taken before the completed flag is looked at, because a replayed reward moment
    // needs both the row for its spoken line and the copy that grants the reward.
    if (!TakeCopy(*row)) {
        engine::Log::Warning("shelter '{}': its record says the quest '{}' was given, but the "
                             "quest registry holds no copy of it; it starts as not given",
                             Object().Name(), saveData.curAddedQuest);
        isQuestAdded = false;
        isQuestCompleted = false;
        // The quest was lost, not finished: the next entry gives the same one anew rather than
        // skipping it as the last given.
        givenAnew = row;
        ShowNewSign(true);
        return;
    }
    if (isQuestCompleted) {
        // Ended inside its reward moment: the next entry plays it again.
        return;
    }
    // SetupPanel fills in the targets and rewards first. The loop then puts the amounts already
    // paid on top, and only then is the panel shown.
    SetupPanel();
    if (CollectQuestUI* panel = questInfoUI.Get()) {
        for (const auto& [type, amount] : questCopy->AddedResources()) {
            panel->UpdateResourcesUI(type, amount);
        }
        panel->Show(0.01f);
    }
}

// Drops the copy held so far, then looks up the registry's copy by the row's id and hooks its
// completion to this giver. The quest must already be in the registry, so AddQuest adds it first.
bool ShelterCollectItemQuestCharacter::TakeCopy(const RandomQuestPart& row) {
    ReleaseCopy();
    questCopy = quest_copy::Take<CollectQuestData>(
        questController, row.QuestId(), *this,
        &ShelterCollectItemQuestCharacter::AddToPlayerQuestCopy_OnQuestComplete, copyToken);
    if (questCopy == nullptr) {
        return false;
    }
    // This points into randomQuests, as givenAnew does, so the list must not be resized or
    // reordered while the giver runs.
    addToPlayerQuestCopy = &row;
    return true;
}

void ShelterCollectItemQuestCharacter::ReleaseCopy() {
    quest_copy::Release(questCopy, copyToken);
}

void ShelterCollectItemQuestCharacter::SetupPanel() {
    if (CollectQuestUI* panel = questInfoUI.Get(); panel != nullptr && questCopy != nullptr) {
        panel->Initialization(questCopy->targetResources.GetAllResources(),
                              questCopy->rewardedResources.GetAllResources(),
                              questCopy->rewardedXP);
    }
}

// Takes the first row that fits, skipping those with the last given id. With rows A (minimum 0), B
// (minimum 1) and C (minimum 3) and a furthest location of 1, the result is B after A, and A after
// B. If A is the sole row within reach and was given last, the result is null.
const RandomQuestPart* ShelterCollectItemQuestCharacter::GetRandomQuest() {
    if (sceneController == nullptr) {
        return nullptr;
    }
    const int maximum = sceneController->GetMaximumLocation();
    for (const RandomQuestPart& row : randomQuests) {
        if (row.collectQuestData && row.minLocationToShow <= maximum &&
            row.QuestId() != saveData.curAddedQuest) {
            return &row;
        }
    }
    return nullptr;
}

void ShelterCollectItemQuestCharacter::CloseInteractableArea_OnObjectAdd(
    InteractableObjectMarkerBase& marker) {
    // Past this check both controllers are non-null, which AddQuest and MoveResource rely on when
    // they use them unchecked. rewardMomentStarted is not cleared again here, so once the reward
    // has begun, entries do nothing for the rest of the run.
    if (!IsHero(marker) || questController == nullptr || playerController == nullptr ||
        rewardMomentStarted) {
        return;
    }
    if (!isQuestAdded) {
        AddQuest();
    } else if (isQuestCompleted) {
        // Reached when the record was loaded as complete but not rewarded. In a run that pays the
        // last unit itself, the completion handler has already started the moment.
        GiveReward();
    } else {
        MoveResource();
    }
}

void ShelterCollectItemQuestCharacter::CloseInteractableArea_OnObjectRemove(
    InteractableObjectMarkerBase& marker) {
    // Steps already paid stay booked on the copy, and the next entry pays only what is still due.
    if (IsHero(marker)) {
        StopTransfers();
    }
}

void ShelterCollectItemQuestCharacter::StopTransfers() {
    quest_payment::Stop(moveResourceController, moveResourceRoutine);
}

void ShelterCollectItemQuestCharacter::AddQuest() {
    const RandomQuestPart* row = givenAnew != nullptr ? givenAnew : GetRandomQuest();
    // Cleared as soon as it is read, so the lost quest takes precedence over the usual choice for
    // one entry only.
    givenAnew = nullptr;
    if (row == nullptr) {
        engine::Log::Info("shelter '{}': no quest to offer", Object().Name());
        return;
    }
    const std::string id = row->QuestId();
    engine::Log::Info("shelter '{}': gives the quest '{}'", Object().Name(), id);
    questController->AddQuest(*row->collectQuestData, true);
    if (!TakeCopy(*row)) {
        engine::Log::Error("shelter '{}': the quest registry holds no copy of '{}' after adding "
                           "it; nothing is given",
                           Object().Name(), id);
        return;
    }
    // A quest given again starts from nothing, stored now: its earlier, complete progress must
    // not come back at the next start.
    questCopy->SetAddedResources({});
    questCopy->Save();
    // The hero loses control and the area stops working while the camera shows the giver. The
    // timer below undoes all three after AddQuestSeconds (2 s).
    playerController->PlayerAIControll(false);
    SetAreaWork(false);
    SetCameraState(CameraStates::NewWeapon);
    if (DialogBable* bubble = dialogBable.Get()) {
        bubble->ClearAndAddDialog(PickLine(row->onAddQuestDialog));
    }
    isQuestAdded = true;
    isQuestCompleted = false;
    isRewardCollected = false;
    saveData.curAddedQuest = id;
    SetupPanel();
    // The panel already has its contents but is kept hidden during the camera shot. The timer
    // shows it once the camera is back on the hero.
    if (CollectQuestUI* panel = questInfoUI.Get()) {
        panel->Hide(0.01f);
    }
    // The timer can outlast this object, so it holds a Ref and does nothing if the giver has gone
    // by then.
    engine::Ref<ShelterCollectItemQuestCharacter> self(this);
    engine::Tweens::After(AddQuestSeconds, [self] {
        ShelterCollectItemQuestCharacter* giver = self.Get();
        if (giver == nullptr) {
            return;
        }
        if (giver->playerController != nullptr) {
            giver->playerController->PlayerAIControll(true);
        }
        giver->SetAreaWork(true);
        giver->SetCameraState(CameraStates::PlayerFollow);
        if (CollectQuestUI* panel = giver->questInfoUI.Get()) {
            panel->Show(PanelShowSeconds);
        }
        engine::Log::Info("shelter '{}': the hero has control again", giver->Object().Name());
    });
    ShowNewSign(false);
    OnQuestAdded.Raise();
    Save();
}

// The lambdas get the giver as an argument at each step and capture nothing. isQuestCompleted is
// read by reference, so it has to be the member itself: once a step sets it, no further transfers
// start. With 6 already booked and a step of 3, the panel shows 9 and then the copy books the 3.
void ShelterCollectItemQuestCharacter::MoveResource() {
    quest_payment::PayFromHero(
        *this, moveResourceController, playerController->Inventory(), "shelter",
        [](ShelterCollectItemQuestCharacter& giver) { return giver.questCopy; },
        [](ShelterCollectItemQuestCharacter& giver, int type, int amount, int total) {
            quest_payment::ShowStep(*giver.moveResourceController,
                                    giver.playerController->Inventory(), giver, nullptr, "shelter",
                                    type, amount, total);
            // Shown before the booking: the booking that completes the quest hides the panel,
            // and a count shown after it would shake the hidden panel open.
            if (CollectQuestUI* panel = giver.questInfoUI.Get()) {
                panel->UpdateResourcesUI(type, total);
            }
        },
        isQuestCompleted, moveResourceRoutine);
}

void ShelterCollectItemQuestCharacter::AddToPlayerQuestCopy_OnQuestComplete() {
    ReleaseCopy();
    engine::Log::Info("shelter '{}': the quest '{}' is complete", Object().Name(),
                      saveData.curAddedQuest);
    // Set before GiveReward, which saves the record. It also tells a payment loop still starting
    // transfers that the quest is finished.
    isQuestCompleted = true;
    GiveReward();
    OnQuestCompleteed.Raise();
    Save();
    SaveLoadSystem::ForseSave();
}

void ShelterCollectItemQuestCharacter::GiveReward() {
    // Both the completion handler and an entry can lead here, and this check lets the moment start
    // only once.
    if (rewardMomentStarted || isRewardCollected) {
        return;
    }
    rewardMomentStarted = true;
    SetAreaWork(false);
    if (InteractableAreaHelper* area = closeInteractableArea.Get()) {
        engine::ScaleTo(area->GetTransform(), 0.0f, AreaHideSeconds).SetEase(engine::Ease::InBack);
    }
    if (CollectQuestUI* panel = questInfoUI.Get()) {
        panel->Hide(AreaHideSeconds);
    }
    StartRoutine(RewardRoutine());
    OnQuestRewardAdded.Raise();
    // Stores the quest as complete but not yet rewarded, which is the state that makes the next
    // start play the moment again.
    Save();
}

engine::Routine ShelterCollectItemQuestCharacter::RewardRoutine() {
    engine::Log::Info("shelter '{}': hands the reward", Object().Name());
    SetCameraState(CameraStates::NewWeapon);
    if (playerController != nullptr) {
        playerController->PlayerAIControll(false);
    }
    if (DialogBable* bubble = dialogBable.Get()) {
        bubble->ClearAndAddDialog(addToPlayerQuestCopy != nullptr
                                      ? PickLine(addToPlayerQuestCopy->onGiveRewardDialog)
                                      : std::string());
    }
    if (engine::Animator* body = animator.Get(); body != nullptr && !giveAnimationKey.empty()) {
        body->CrossFade(giveAnimationKey, GiveCrossFade);
    }
    co_await engine::WaitSeconds{GiveWaitSeconds};
    PlayerEmotions* emotions = playerController != nullptr ? playerController->Emotions() : nullptr;
    // With no jump there is no callback to wait for, so control, camera and reward are all settled
    // here.
    if (emotions == nullptr) {
        engine::Log::Warning("shelter '{}': the hero has no emotions; no happy jump",
                             Object().Name());
        if (playerController != nullptr) {
            playerController->PlayerAIControll(true);
        }
        SetCameraState(CameraStates::PlayerFollow);
        FinishReward();
        co_return;
    }
    engine::Ref<ShelterCollectItemQuestCharacter> self(this);
    emotions->PlayHappyJumpAnimation([self] {
        if (ShelterCollectItemQuestCharacter* giver = self.Get()) {
            giver->FinishReward();
        }
    });
}

void ShelterCollectItemQuestCharacter::FinishReward() {
    // Keeps a second call from granting the reward twice.
    if (isRewardCollected) {
        return;
    }
    // Kept in a local because the member is cleared before the reward is granted through it.
    CollectQuestData* copy = questCopy;
    ReleaseCopy();
    questCopy = nullptr;
    addToPlayerQuestCopy = nullptr;
    if (copy != nullptr) {
        copy->GiveReward();
        questController->QuestRewardedCollected(*copy);
    } else {
        engine::Log::Warning("shelter '{}': no quest copy to reward", Object().Name());
    }
    // Set after the grant and before Save, so the stored record says rewarded only once the reward
    // has been handed out.
    isRewardCollected = true;
    Save();
    SaveLoadSystem::ForseSave();
    engine::Log::Info("shelter '{}': rewarded; it waits for the next run", Object().Name());
}

std::string ShelterCollectItemQuestCharacter::PickLine(const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return std::string();
    }
    // The result is used directly as an index, so this relies on Range leaving out its upper
    // bound: three lines give 0, 1 or 2.
    const int pick = engine::GameRandom().Range(0, static_cast<int>(lines.size()));
    return lines[static_cast<std::size_t>(pick)];
}
