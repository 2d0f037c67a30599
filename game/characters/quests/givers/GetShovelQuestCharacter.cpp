/*
 * Runs a quest giver as a small state machine over three saved flags: given, completed and
 * rewarded. The hero entering the close area selects the step from those flags, and leaving it
 * stops a running payment. Progress lives in a quest copy taken from the quest controller, and the
 * copy's completion event normally leads straight to the reward. Giving the quest and handing over
 * the shovel both take control away from the hero, then continue in a timer or a routine. The
 * flags are saved without waiting for those presentations, so a restart resumes from the flags and
 * not from the middle of a scene.
 */
#include "game/characters/quests/givers/GetShovelQuestCharacter.h"

#include "game/characters/quests/givers/QuestCopy.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/quests/assets/QuestController.h"
#include "game/characters/quests/givers/QuestCharacterBase.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/PrefabHolder.h"
#include "game/player/camera/CameraController.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/progression/weapons/WeaponModels.h"

#include <utility>

namespace {

using CameraStates = CameraStateBase::CameraStates;

// Puts the resource name in place of every "{0}". The search resumes behind the inserted text, so
// a name that contains "{0}" itself cannot loop forever: "Bring {0}" with "{0} wood" is replaced
// at 6, the next search starts at 6 + 8 = 14, the end of the line, and stops.
std::string ReplaceResource(std::string line, const std::string& resource) {
    const std::string placeholder = "{0}";
    for (std::size_t at = line.find(placeholder); at != std::string::npos;
         at = line.find(placeholder, at + resource.size())) {
        line.replace(at, placeholder.size(), resource);
    }
    return line;
}

std::string PickLine(const std::vector<std::string>& lines) {
    // An empty list gives an empty line; without this check the index below would have no valid
    // value.
    if (lines.empty()) {
        return std::string();
    }
    // Relies on Range leaving out its upper bound: three lines give Range(0, 3), and only indexes
    // 0 to 2 exist.
    return lines[static_cast<std::size_t>(
        engine::GameRandom().Range(0, static_cast<int>(lines.size())))];
}

} // namespace

void GetShovelQuestCharacter::Initialization() {
    questController = Singleton::TryGetSingleton<QuestController>();
    playerController = Singleton::TryGetSingleton<PlayerController>();
    cameraController = Singleton::TryGetSingleton<CameraController>();
    moveResourceController = Singleton::TryGetSingleton<MoveResourceController>();
    // Only logged, not returned from: the signs, bubble and saved state are still set up, and
    // CloseArea_OnObjectAdd tests the same three conditions before it acts.
    if (questController == nullptr || playerController == nullptr || !addToPlayerQuest) {
        engine::Log::Error("shovel giver '{}': no quest registry, hero or quest; it gives no quest",
                           Object().Name());
    }
    closeSubscription.Subscribe(
        *this, closeInteractableArea.Get(),
        [this](InteractableObjectMarkerBase& m) { CloseArea_OnObjectAdd(m); },
        [this](InteractableObjectMarkerBase& m) { CloseArea_OnObjectRemove(m); });
    // The flags must be loaded before the branches below, which choose the starting state from
    // them.
    Load();
    InitLocalization();
    languageToken =
        LocalizationHelper::OnChangeLanguage.Subscribe(*this, [this] { InitLocalization(); });
    // Tells OnDestroyed that languageToken is real, so a giver destroyed before its initialization
    // does not unsubscribe with the initial token.
    languageSubscribed = true;
    // Both signs start hidden; only the path that reaches the end of this method shows the
    // new-quest sign.
    QuestCharacterBase::SetSign(newQuestSign, false);
    QuestCharacterBase::SetSign(doneQuestSign, false);
    if (BlockerInfoUI* bubble = blockerInfoUI.Get()) {
        bubble->Initialization(addToPlayerQuest
                                   ? addToPlayerQuest->targetResources.GetAllResources()
                                   : BlockerInfoUI::CostTable{});
        bubble->Hide(0.01f);
    }
    // Tested before isQuestAdded because a rewarded giver has that flag set too, and it must not
    // take a copy again.
    if (isRewardCollected) {
        Object().SetActive(false);
        return;
    }
    if (isQuestAdded) {
        TakeCopy();
        if (addToPlayerQuestCopy == nullptr) {
            engine::Log::Warning("shovel giver '{}': its record says the quest was given, but the "
                                 "quest registry holds no copy of it; it starts as not given",
                                 Object().Name());
            // Both flags are reset together, since a completed quest that was never given would be
            // contradictory. Nothing is saved here, so the stored record keeps its old values
            // until the next Save, for example the one in AddQuest.
            isQuestAdded = false;
            isQuestCompleted = false;
        } else {
            if (BlockerInfoUI* bubble = blockerInfoUI.Get()) {
                // The bubble was filled with the full targets above, so the amounts already
                // brought are applied to it before it is shown.
                for (const auto& [type, amount] : addToPlayerQuestCopy->AddedResources()) {
                    bubble->UpdateResourcesUI(type, amount);
                }
                bubble->Show(0.01f);
            }
            return;
        }
    }
    QuestCharacterBase::SetSign(newQuestSign, true);
}

// Undoes the three registrations that refer to this object: the area handlers, the language
// handler and the completion handler on the quest copy.
void GetShovelQuestCharacter::OnDestroyed() {
    closeSubscription.Unsubscribe();
    if (languageSubscribed) {
        LocalizationHelper::OnChangeLanguage.Unsubscribe(languageToken);
    }
    ReleaseCopy();
}

// Gives exactly one line per code, keeping positions, even where no text is found. With two
// untranslated codes and one default, the second line is empty, and PickLine can still choose it.
std::vector<std::string>
GetShovelQuestCharacter::LocalizeLines(const std::vector<std::string>& codes,
                                       const std::vector<std::string>& defaults,
                                       bool withResource) const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        LocalizedMessage message = LocalizationHelper::GetLocalizedMessage(codes[i]);
        std::string line;
        if (message.hasLocalization) {
            line = std::move(message.text);
        } else if (i < defaults.size()) {
            line = defaults[i];
        } else {
            engine::Log::Warning("shovel giver '{}': no text and no default for '{}'",
                                 Object().Name(), codes[i]);
        }
        lines.push_back(withResource ? ReplaceResource(std::move(line), addQuestDialog_resource)
                                     : std::move(line));
    }
    return lines;
}

// Runs at start and on every language change. The dialogs pick from these lists when they open, so
// a change affects the next line picked, while text already handed to the bubble is not touched
// here.
void GetShovelQuestCharacter::InitLocalization() {
    onAddQuestDialog_localized = LocalizeLines(onAddQuestDialog, onAddQuestDialog_default, true);
    onGiveRewardDialog_localized =
        LocalizeLines(onGiveRewardDialog, onGiveRewardDialog_default, false);
}

void GetShovelQuestCharacter::Load() {
    LoadFlags(uniqueIdentificator);
}

void GetShovelQuestCharacter::Save() {
    SaveFlags(uniqueIdentificator);
}

// Releases any earlier copy first, so that a repeated call does not leave a second completion
// handler behind. The copy pointer stays null if there is no quest asset.
void GetShovelQuestCharacter::TakeCopy() {
    ReleaseCopy();
    if (!addToPlayerQuest) {
        return;
    }
    addToPlayerQuestCopy = quest_copy::Take<GetShovelQuestData>(
        questController, addToPlayerQuest->questIdentificator, *this,
        &GetShovelQuestCharacter::OnCopyComplete, copyToken);
}

void GetShovelQuestCharacter::ReleaseCopy() {
    quest_copy::Release(addToPlayerQuestCopy, copyToken);
    // MoveResource reads this pointer through a callback, so clearing it keeps later payment steps
    // from reaching a released copy.
    addToPlayerQuestCopy = nullptr;
}

void GetShovelQuestCharacter::SetAreaWork(bool work) {
    if (InteractableAreaHelper* area = closeInteractableArea.Get()) {
        area->isWork = work;
    }
}

void GetShovelQuestCharacter::ShrinkArea() {
    if (InteractableAreaHelper* area = closeInteractableArea.Get()) {
        engine::ScaleTo(area->GetTransform(), 0.0f, AreaHideSeconds).SetEase(engine::Ease::InBack);
    }
}

void GetShovelQuestCharacter::CloseArea_OnObjectAdd(InteractableObjectMarkerBase& marker) {
    // These checks also protect the steps below: AddQuest uses the quest, the registry and the
    // hero without testing them, and MoveResource does the same with the hero.
    if (!QuestCharacterBase::IsHero(marker) || isRewardCollected || questController == nullptr ||
        playerController == nullptr || !addToPlayerQuest) {
        return;
    }
    // The order follows the quest's progress. The last branch serves a giver whose record says
    // completed but not yet rewarded, for which no completion event need come again.
    if (!isQuestAdded) {
        CheckToAddQuest();
    } else if (!isQuestCompleted) {
        MoveResource();
    } else {
        CheckToGiveReward();
    }
}

void GetShovelQuestCharacter::CloseArea_OnObjectRemove(InteractableObjectMarkerBase& marker) {
    if (QuestCharacterBase::IsHero(marker)) {
        // Works on the same handle that MoveResource passes to PayFromHero, so it stops the
        // payment that this giver started.
        quest_payment::Stop(moveResourceController, moveResourceRoutine);
    }
}

void GetShovelQuestCharacter::CheckToAddQuest() {
    // The flag is tested again because this method is public and virtual and can be reached
    // without the area handler; a second call must not add the quest twice.
    if (!isQuestAdded) {
        AddQuest();
    }
}

void GetShovelQuestCharacter::CheckToGiveReward() {
    if (isQuestCompleted && !isRewardCollected) {
        GiveReward();
    }
}

void GetShovelQuestCharacter::AddQuest() {
    engine::Log::Info("shovel giver '{}': gives the quest '{}'", Object().Name(),
                      addToPlayerQuest->questIdentificator);
    // The quest has to be registered before TakeCopy, which asks the registry for the copy by the
    // quest's identifier.
    questController->AddQuest(*addToPlayerQuest, true);
    TakeCopy();
    playerController->PlayerAIControll(false);
    SetAreaWork(false);
    if (cameraController != nullptr) {
        cameraController->SetState(CameraStates::NewWeapon);
    }
    if (DialogBable* bubble = dialogBable.Get()) {
        bubble->ClearAndAddDialog(PickLine(onAddQuestDialog_localized));
    }
    QuestCharacterBase::SetSign(newQuestSign, false);
    QuestCharacterBase::SetSign(doneQuestSign, false);
    // Set now and not in the delayed callback, so that a hero entering during the two seconds
    // cannot be given the quest again.
    isQuestAdded = true;
    // The callback holds a Ref and not a bare this, because the giver may be gone when the timer
    // fires; it then does nothing.
    engine::Ref<GetShovelQuestCharacter> self(this);
    engine::Tweens::After(AddQuestSeconds, [self] {
        GetShovelQuestCharacter* giver = self.Get();
        if (giver == nullptr) {
            return;
        }
        if (giver->playerController != nullptr) {
            giver->playerController->PlayerAIControll(true);
        }
        giver->SetAreaWork(true);
        if (giver->cameraController != nullptr) {
            giver->cameraController->SetState(CameraStates::PlayerFollow);
        }
        if (BlockerInfoUI* needs = giver->blockerInfoUI.Get()) {
            needs->Show(BubbleShowSeconds);
        }
    });
    // Saved while the introduction is still playing, so quitting during those two seconds keeps
    // the quest as given.
    Save();
}

void GetShovelQuestCharacter::MoveResource() {
    quest_payment::PayFromHero(
        *this, moveResourceController, playerController->Inventory(), "shovel giver",
        [](GetShovelQuestCharacter& giver) { return giver.addToPlayerQuestCopy; },
        [](GetShovelQuestCharacter& giver, int type, int amount, int total) {
            quest_payment::ShowStep(*giver.moveResourceController,
                                    giver.playerController->Inventory(), giver,
                                    giver.blockerInfoUI.Get(), "shovel giver", type, amount, total);
        },
        isQuestCompleted, moveResourceRoutine);
}

void GetShovelQuestCharacter::OnCopyComplete() {
    if (addToPlayerQuestCopy != nullptr) {
        // The handler is removed and its token zeroed before the reward step, which releases the
        // copy with that same token.
        addToPlayerQuestCopy->RemoveOnQuestComplete(copyToken);
        copyToken = 0;
    }
    engine::Log::Info("shovel giver '{}': the quest is complete, the hero owns a shovel",
                      Object().Name());
    // Must be set before CheckToGiveReward, which does nothing while this flag is false.
    isQuestCompleted = true;
    CheckToGiveReward();
    Save();
    // Comes after the reward step, so the forced save covers the rewarded flag as well as the
    // completion.
    SaveLoadSystem::ForseSave();
}

void GetShovelQuestCharacter::GiveReward() {
    SetAreaWork(false);
    ShrinkArea();
    if (BlockerInfoUI* needs = blockerInfoUI.Get()) {
        needs->Hide(AreaHideSeconds);
    }
    // Drops the handler and the pointer before the registry is told that the quest is finished, so
    // this giver holds nothing of the copy while the registry updates itself.
    ReleaseCopy();
    if (questController != nullptr) {
        questController->QuestRewardedCollected(*addToPlayerQuest);
    }
    isRewardCollected = true;
    // The rewarded flag is recorded before the hand-over starts, so quitting halfway through does
    // not bring the reward back on the next start.
    Save();
    StartRoutine(HandOverRoutine());
    Save();
}

engine::Routine GetShovelQuestCharacter::HandOverRoutine() {
    engine::Log::Info("shovel giver '{}': hands its shovel over", Object().Name());
    if (cameraController != nullptr) {
        cameraController->SetState(CameraStates::NewWeapon);
    }
    if (playerController != nullptr) {
        playerController->PlayerAIControll(false);
    }
    if (DialogBable* bubble = dialogBable.Get()) {
        bubble->ClearAndAddDialog(PickLine(onGiveRewardDialog_localized));
    }
    // An empty key means that no giving animation is set; the rest of the hand-over goes on
    // without it.
    if (engine::Animator* body = animator.Get();
        body != nullptr && !giveShovelAnimationKey.empty()) {
        body->CrossFade(giveShovelAnimationKey, GiveCrossFade);
    }
    if (engine::Transform* shovel = shovelModel.Get()) {
        engine::ScaleTo(*shovel, 0.0f, AreaHideSeconds).SetEase(engine::Ease::InBack);
    }
    // Lasts as long as the shrinking above, 0.5 s each, so the giver's own shovel is gone by the
    // time the hero receives one.
    co_await engine::WaitSeconds{GiveWaitSeconds};
    CharactersWeaponController* weapons =
        playerController != nullptr ? playerController->PlayerWeaponController() : nullptr;
    auto* prefabs = Singleton::TryGetSingleton<PrefabHolder>();
    engine::SceneObject* model = prefabs != nullptr ? prefabs->shovelModel.Get() : nullptr;
    const WeaponModelBase* shovel = model != nullptr ? model->Find<WeaponModelBase>() : nullptr;
    // Any missing link, from the hero's weapon controller to the model component, ends here.
    // Control and camera are restored on the spot because the weapon animation that would continue
    // the scene is never started, and the giver still leaves.
    if (weapons == nullptr || shovel == nullptr) {
        engine::Log::Warning("shovel giver '{}': no hero weapons or shovel model; the hand-over "
                             "is not shown",
                             Object().Name());
        if (playerController != nullptr) {
            playerController->PlayerAIControll(true);
        }
        if (cameraController != nullptr) {
            cameraController->SetState(CameraStates::PlayerFollow);
        }
        DestroyCharacter();
        co_return;
    }
    weapons->TakeSomeMelleeWeapon(*shovel);
    engine::Ref<GetShovelQuestCharacter> self(this);
    // The weapon controller holds this callback, so it carries a Ref and skips the departure if
    // the giver no longer exists.
    weapons->NewMelleeWeaponAnimation([self] {
        if (GetShovelQuestCharacter* giver = self.Get()) {
            giver->DestroyCharacter();
        }
    });
}

// Starts the departure as a routine of its own and returns at once; the giver remains active until
// that routine ends.
engine::RoutineHandle GetShovelQuestCharacter::DestroyCharacter() {
    return StartRoutine(LeaveRoutine());
}

engine::Routine GetShovelQuestCharacter::LeaveRoutine() {
    // Repeats the shrink from GiveReward, where the scale is already heading to 0; it matters when
    // DestroyCharacter is called directly.
    ShrinkArea();
    QuestCharacterBase::SetSign(newQuestSign, false);
    QuestCharacterBase::SetSign(doneQuestSign, false);
    co_await engine::WaitSeconds{LeaveWaitSeconds};
    co_await engine::WaitWhile{[this] {
        return quest_payment::InMainCameraView(GetTransform());
    }};
    engine::Log::Info("shovel giver '{}': leaves the story", Object().Name());
    // The object is switched off, not destroyed. On the next start the saved rewarded flag makes
    // Initialization switch it off again.
    Object().SetActive(false);
}
