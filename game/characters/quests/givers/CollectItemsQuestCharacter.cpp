/*
 * Runs a giver through three steps, given, completed and rewarded, each marked by a flag that
 * decides what the hero's next entry does. AddQuest registers the quest and takes the registry's
 * copy, MoveResource pays into that copy, and the copy's completion event leads through
 * OnCopyComplete to the reward routine. FinishReward grants the reward and starts the departure.
 * The copy belongs to the registry, so the giver keeps only a plain pointer and must let go of it
 * before the registry drops the copy.
 */
#include "game/characters/quests/givers/CollectItemsQuestCharacter.h"

#include "game/characters/quests/givers/QuestCopy.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/quests/assets/QuestController.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/emotions/PlayerEmotions.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"

#include <utility>

using CameraStates = CameraStateBase::CameraStates;

void CollectItemsQuestCharacter::OnStart() {
    QuestCharacterBase::OnStart();
    Localize();
    languageToken = LocalizationHelper::OnChangeLanguage.Subscribe(*this, [this] { Localize(); });
    languageSubscribed = true;
}

void CollectItemsQuestCharacter::OnDestroyed() {
    // The flag is set only by OnStart, so a giver destroyed before it started has no language
    // subscription to remove.
    if (languageSubscribed) {
        LocalizationHelper::OnChangeLanguage.Unsubscribe(languageToken);
        languageSubscribed = false;
    }
    ReleaseCopy();
    QuestCharacterBase::OnDestroyed();
}

void CollectItemsQuestCharacter::Init() {
    QuestCharacterBase::Init();
    moveResourceController = Singleton::TryGetSingleton<MoveResourceController>();
    // The flags must be read before the branches below, which choose the starting state from them.
    Load();
    if (!addToPlayerQuest) {
        engine::Log::Error("quest giver '{}': no quest to give", Object().Name());
    }
    if (BlockerInfoUI* bubble = blockerInfoUI.Get()) {
        // The bubble is set up with the full targets first; progress from an earlier run is laid
        // over them further down.
        bubble->Initialization(addToPlayerQuest
                                   ? addToPlayerQuest->targetResources.GetAllResources()
                                   : BlockerInfoUI::CostTable{});
        bubble->Hide(0.01f);
    }
    if (isRewardCollected) {
        Object().SetActive(false);
        return;
    }
    if (!isQuestAdded) {
        return;
    }
    TakeCopy();
    if (addToPlayerQuestCopy == nullptr) {
        engine::Log::Warning("quest giver '{}': its record says the quest '{}' was given, but the "
                             "quest registry holds no copy of it; it starts as not given",
                             Object().Name(),
                             addToPlayerQuest ? addToPlayerQuest->questIdentificator : "");
        // Only the flags in memory are reset here; the stored record keeps its old values until
        // the next Save.
        isQuestAdded = false;
        isQuestCompleted = false;
        return;
    }
    // A completed quest has nothing left to pay, so its bubble stays hidden and the next entry
    // goes straight to the reward.
    if (!isQuestCompleted) {
        if (BlockerInfoUI* bubble = blockerInfoUI.Get()) {
            for (const auto& [type, amount] : addToPlayerQuestCopy->AddedResources()) {
                bubble->UpdateResourcesUI(type, amount);
            }
            bubble->Show(0.01f);
        }
    }
}

void CollectItemsQuestCharacter::Save() {
    SaveFlags(uniqueIdentificator);
}

void CollectItemsQuestCharacter::Load() {
    LoadFlags(uniqueIdentificator);
}

void CollectItemsQuestCharacter::TakeCopy() {
    // Any earlier copy is released first, so taking one again does not leave the old completion
    // handler subscribed.
    ReleaseCopy();
    if (!addToPlayerQuest) {
        return;
    }
    addToPlayerQuestCopy = quest_copy::Take<CollectQuestData>(
        questController, addToPlayerQuest->questIdentificator, *this,
        &CollectItemsQuestCharacter::OnCopyComplete, copyToken);
}

void CollectItemsQuestCharacter::ReleaseCopy() {
    quest_copy::Release(addToPlayerQuestCopy, copyToken);
    addToPlayerQuestCopy = nullptr;
}

void CollectItemsQuestCharacter::CloseInteractableArea_OnObjectAdd(
    InteractableObjectMarkerBase& marker) {
    // AddQuest and MoveResource use the registry, the hero and the quest asset without checking
    // them again, so this guard has to cover all three.
    if (!IsHero(marker) || isRewardCollected || questController == nullptr ||
        playerController == nullptr || !addToPlayerQuest) {
        return;
    }
    // One entry takes one branch. With flags (true, false) it pays; with (true, true) it resumes a
    // reward that an earlier run did not finish.
    if (!isQuestAdded) {
        CheckToAddQuest();
    } else if (!isQuestCompleted) {
        MoveResource();
    } else {
        CheckToGiveReward();
    }
}

void CollectItemsQuestCharacter::CloseInteractableArea_OnObjectRemove(
    InteractableObjectMarkerBase& marker) {
    // Walking away stops the running transfers; units already added remain in the quest copy, and
    // the next entry continues from there.
    if (IsHero(marker)) {
        StopTransfers();
    }
}

void CollectItemsQuestCharacter::CheckToAddQuest() {
    if (!isQuestAdded) {
        AddQuest();
    }
}

// Reached both from the completing payment and from a later visit, so it checks the flags itself
// instead of relying on the caller.
void CollectItemsQuestCharacter::CheckToGiveReward() {
    if (isQuestCompleted && !isRewardCollected) {
        GiveReward();
    }
}

void CollectItemsQuestCharacter::AddQuest() {
    engine::Log::Info("quest giver '{}': gives the quest '{}'", Object().Name(),
                      addToPlayerQuest->questIdentificator);
    // The registry must hold its copy before TakeCopy looks for it by id.
    questController->AddQuest(*addToPlayerQuest, true);
    TakeCopy();
    playerController->PlayerAIControll(false);
    // The area is off while the hero has no control; the delayed call below turns both back on
    // together.
    SetAreaWork(false);
    SetCameraState(CameraStates::NewWeapon);
    if (DialogBable* bubble = dialogBable.Get()) {
        bubble->ClearAndAddDialog(PickLine(onAddQuestDialog_localized));
    }
    SetSign(newQuestSign, true);
    SetSign(doneQuestSign, false);
    isQuestAdded = true;
    // The delayed call holds a Ref instead of this, because the giver may be gone when the two
    // seconds are over; it then does nothing.
    engine::Ref<CollectItemsQuestCharacter> self(this);
    engine::Tweens::After(AddQuestSeconds, [self] {
        CollectItemsQuestCharacter* giver = self.Get();
        if (giver == nullptr) {
            return;
        }
        if (giver->playerController != nullptr) {
            giver->playerController->PlayerAIControll(true);
        }
        giver->SetAreaWork(true);
        giver->SetCameraState(CameraStates::PlayerFollow);
        if (BlockerInfoUI* needs = giver->blockerInfoUI.Get()) {
            needs->Show(BubbleShowSeconds);
        }
        engine::Log::Info("quest giver '{}': the hero has control again", giver->Object().Name());
    });
    OnQuestAdded.Raise();
    // Runs after isQuestAdded is set, so the record says "given" at once, without waiting for the
    // scripted moment to end.
    Save();
}

void CollectItemsQuestCharacter::StopTransfers() {
    quest_payment::Stop(moveResourceController, moveResourceRoutine);
}

void CollectItemsQuestCharacter::MoveResource() {
    // Both lambdas receive the giver and capture nothing. The copy is read from the giver on each
    // call, so a copy released in the meantime shows up as null rather than as a stale pointer.
    quest_payment::PayFromHero(
        *this, moveResourceController, playerController->Inventory(), "quest giver",
        [](CollectItemsQuestCharacter& giver) { return giver.addToPlayerQuestCopy; },
        [](CollectItemsQuestCharacter& giver, int type, int amount, int total) {
            quest_payment::ShowStep(*giver.moveResourceController,
                                    giver.playerController->Inventory(), giver,
                                    giver.blockerInfoUI.Get(), "quest giver", type, amount, total);
        },
        isQuestCompleted, moveResourceRoutine);
}

void CollectItemsQuestCharacter::OnCopyComplete() {
    if (addToPlayerQuestCopy != nullptr) {
        // Unsubscribes at once so that one copy completes the giver only once. The copy pointer
        // itself is kept, since FinishReward still needs it.
        addToPlayerQuestCopy->RemoveOnQuestComplete(copyToken);
        copyToken = 0;
    }
    engine::Log::Info("quest giver '{}': the quest '{}' is complete", Object().Name(),
                      addToPlayerQuest ? addToPlayerQuest->questIdentificator : "");
    // Must precede CheckToGiveReward, which does nothing while this flag is false.
    isQuestCompleted = true;
    OnQuestCompleteed.Raise();
    CheckToGiveReward();
    Save();
    SaveLoadSystem::ForseSave();
}

void CollectItemsQuestCharacter::GiveReward() {
    // Switched off first so that the hero's presence cannot start a second reward moment while
    // this one plays.
    SetAreaWork(false);
    if (InteractableAreaHelper* area = closeInteractableArea.Get()) {
        engine::ScaleTo(area->GetTransform(), 0.0f, AreaHideSeconds).SetEase(engine::Ease::InBack);
    }
    if (BlockerInfoUI* needs = blockerInfoUI.Get()) {
        needs->Hide(AreaHideSeconds);
    }
    StartRoutine(RewardRoutine());
    OnQuestRewardAdded.Raise();
    // Stores completed but not yet rewarded: isRewardCollected changes only in FinishReward, after
    // the routine's wait and jump.
    Save();
}

engine::Routine CollectItemsQuestCharacter::RewardRoutine() {
    engine::Log::Info("quest giver '{}': hands the reward", Object().Name());
    SetCameraState(CameraStates::NewWeapon);
    if (playerController != nullptr) {
        playerController->PlayerAIControll(false);
    }
    if (DialogBable* bubble = dialogBable.Get()) {
        bubble->ClearAndAddDialog(PickLine(onGiveRewardDialog_localized));
    }
    if (engine::Animator* body = animator.Get(); body != nullptr && !giveAnimationKey.empty()) {
        body->CrossFade(giveAnimationKey, GiveCrossFade);
    }
    co_await engine::WaitSeconds{GiveWaitSeconds};
    PlayerEmotions* emotions = playerController != nullptr ? playerController->Emotions() : nullptr;
    engine::Ref<CollectItemsQuestCharacter> self(this);
    // Without emotions there is no jump and so no callback to continue from; this branch returns
    // control and camera itself and finishes immediately.
    if (emotions == nullptr) {
        engine::Log::Warning("quest giver '{}': the hero has no emotions; no happy jump",
                             Object().Name());
        if (playerController != nullptr) {
            playerController->PlayerAIControll(true);
        }
        SetCameraState(CameraStates::PlayerFollow);
        FinishReward();
        co_return;
    }
    // The jump may outlast the giver, so the callback checks its Ref before finishing.
    emotions->PlayHappyJumpAnimation([self] {
        if (CollectItemsQuestCharacter* giver = self.Get()) {
            giver->FinishReward();
        }
    });
}

void CollectItemsQuestCharacter::FinishReward() {
    // Keeps a repeated call from granting the reward twice.
    if (isRewardCollected) {
        return;
    }
    // Saved in a local because ReleaseCopy clears the member. The order matters: unsubscribe,
    // grant from the copy, and only then let the registry drop it.
    CollectQuestData* copy = addToPlayerQuestCopy;
    ReleaseCopy();
    if (copy != nullptr) {
        copy->GiveReward();
    } else {
        engine::Log::Warning("quest giver '{}': no quest copy to reward", Object().Name());
    }
    if (questController != nullptr && addToPlayerQuest) {
        questController->QuestRewardedCollected(*addToPlayerQuest);
    }
    // Set after the grant and before Save, so the stored flag and the reward belong to the same
    // call, which the forced save then flushes.
    isRewardCollected = true;
    Save();
    SaveLoadSystem::ForseSave();
    DestroyCharacter();
}

// Despite its name it destroys nothing: the routine it starts ends by switching the object off.
engine::RoutineHandle CollectItemsQuestCharacter::DestroyCharacter() {
    return StartRoutine(LeaveRoutine());
}

engine::Routine CollectItemsQuestCharacter::LeaveRoutine() {
    if (InteractableAreaHelper* area = closeInteractableArea.Get()) {
        engine::ScaleTo(area->GetTransform(), 0.0f, AreaHideSeconds).SetEase(engine::Ease::InBack);
    }
    SetSign(newQuestSign, false);
    SetSign(doneQuestSign, false);
    co_await engine::WaitSeconds{LeaveWaitSeconds};
    // The view is checked only after the fixed wait. A hero who looks away after 1 s still sees
    // the giver leave at 3 s; one who watches until 5 s delays it until then.
    co_await engine::WaitWhile{[this] {
        return IsSeenByMainCamera();
    }};
    engine::Log::Info("quest giver '{}': leaves the story", Object().Name());
    Object().SetActive(false);
}

bool CollectItemsQuestCharacter::IsSeenByMainCamera() const {
    return quest_payment::InMainCameraView(GetTransform());
}

std::string CollectItemsQuestCharacter::PickLine(const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return std::string();
    }
    // The upper bound is treated as exclusive: three lines give Range(0, 3) and an index from 0 to
    // 2. An empty list has no valid index, hence the early return.
    const int pick = engine::GameRandom().Range(0, static_cast<int>(lines.size()));
    return lines[static_cast<std::size_t>(pick)];
}

// Codes without a text are skipped, so the result can be shorter than the input: three codes with
// one missing give two texts, and positions no longer match the codes.
std::vector<std::string>
CollectItemsQuestCharacter::LocalizeCodes(const std::vector<std::string>& codes) {
    std::vector<std::string> texts;
    for (const std::string& code : codes) {
        LocalizedMessage message = LocalizationHelper::GetLocalizedMessage(code);
        if (message.hasLocalization) {
            texts.push_back(std::move(message.text));
        }
    }
    return texts;
}

// Replaces both lists whole, so a language change affects the next line picked, not one already
// handed to the bubble.
void CollectItemsQuestCharacter::Localize() {
    onAddQuestDialog_localized = LocalizeCodes(onAddQuestDialog);
    onGiveRewardDialog_localized = LocalizeCodes(onGiveRewardDialog);
}
