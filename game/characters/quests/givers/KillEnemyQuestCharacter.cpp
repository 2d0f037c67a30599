/*
 * Drives one kill quest from three saved flags (given, completed, rewarded), which the handlers
 * consult to decide what an entry or a build event means. Initialization finds the services,
 * subscribes to the decoration part and both areas, loads the flags and then makes the signs and
 * the close area match them. An entry into the close area puts the quest in the registry and
 * listens to the registry's copy; that copy's completion reopens the area, and the next entry pays
 * and starts the departure. Scale and isWork of the close area are separate states, so code that
 * opens or shuts it has to handle both.
 */
#include "game/characters/quests/givers/KillEnemyQuestCharacter.h"

#include "game/characters/quests/givers/QuestCopy.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/quests/assets/QuestController.h"
#include "game/characters/quests/givers/QuestCharacterBase.h"
#include "game/characters/quests/givers/QuestPayment.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/camera/CameraController.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/combat/Damagable.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"

COMPONENT_TYPE_DEFINITION(KillEnemyQuestCharacter);

namespace {

using CameraStates = CameraStateBase::CameraStates;

} // namespace

void KillEnemyQuestCharacter::Initialization() {
    questController = Singleton::TryGetSingleton<QuestController>();
    playerController = Singleton::TryGetSingleton<PlayerController>();
    cameraController = Singleton::TryGetSingleton<CameraController>();
    moveResourceController = Singleton::TryGetSingleton<MoveResourceController>();
    // Start-up goes on after this error: the areas are still subscribed, and CloseArea_OnObjectAdd
    // tests the same three values and returns. Look events are still raised.
    if (questController == nullptr || playerController == nullptr || !addToPlayerQuest) {
        engine::Log::Error("kill giver '{}': no quest registry, hero or quest; it gives no quest",
                           Object().Name());
    }
    SetAreasWork(false);
    if (DecorationAnimationBulderPart* part = decorationAnimationBulderPart.Get()) {
        // Remembers the part actually subscribed to, so OnDestroyed removes the tokens from that
        // one even if the public field has since been pointed elsewhere.
        subscribedPart = part;
        buildToken =
            part->OnBuild.Subscribe(*this, [this] { DecorationAnimationBulderPart_OnBuild(); });
        buildNowToken = part->OnBuildImmidetaly.Subscribe(
            *this, [this] { DecorationAnimationBulderPart_OnBuild(); });
    } else {
        engine::Log::Warning("kill giver '{}': no decoration part; its areas work from the start",
                             Object().Name());
        SetAreasWork(true);
    }
    look.Subscribe(
        *this, lookInteractableArea.Get(),
        [this](InteractableObjectMarkerBase& m) { LookArea_OnObjectAdd(m); },
        [this](InteractableObjectMarkerBase& m) { LookArea_OnObjectRemove(m); });
    close.Subscribe(
        *this, closeInteractableArea.Get(),
        [this](InteractableObjectMarkerBase& m) { CloseArea_OnObjectAdd(m); },
        [this](InteractableObjectMarkerBase& m) { CloseArea_OnObjectRemove(m); });
    Load();
    // A tile already open when the giver starts built its part before anyone listened. After the
    // load: a quest in progress keeps the close area shut.
    if (DecorationAnimationBulderPart* part = subscribedPart.Get();
        part != nullptr && part->isBuilded) {
        DecorationAnimationBulderPart_OnBuild();
    }
    // Both signs go dark first, and the branches below light at most one. Flags true, true, false
    // end with the done sign; false, false, false with the new-quest sign; true, false, false with
    // neither.
    QuestCharacterBase::SetSign(newQuestSign, false);
    QuestCharacterBase::SetSign(doneQuestSign, false);
    if (isRewardCollected) {
        Object().SetActive(false);
        return;
    }
    if (isQuestAdded) {
        // The completion callback is not part of the saved record, so it has to be attached again
        // after each load. A completed quest needs the copy too, since the reward table is read
        // from it.
        TakeCopy();
        if (addToPlayerQuestCopy == nullptr) {
            engine::Log::Warning("kill giver '{}': its record says the quest was given, but the "
                                 "quest registry holds no copy of it; it starts as not given",
                                 Object().Name());
            // Both flags must fall together. With isQuestCompleted left true, the next entry would
            // give the quest and pay its reward in the same call. The stored record keeps its old
            // values until the next Save.
            isQuestAdded = false;
            isQuestCompleted = false;
            // The catch-up above shut the close area for a quest in progress; open it again so
            // the next visit can give the quest anew.
            if (DecorationAnimationBulderPart* part = subscribedPart.Get();
                part != nullptr && part->isBuilded) {
                DecorationAnimationBulderPart_OnBuild();
            }
        } else {
            if (isQuestCompleted) {
                QuestCharacterBase::SetSign(doneQuestSign, true);
            } else {
                ScaleCloseArea(0.0f);
            }
            return;
        }
    }
    QuestCharacterBase::SetSign(newQuestSign, true);
}

void KillEnemyQuestCharacter::OnDestroyed() {
    look.Unsubscribe();
    close.Unsubscribe();
    // A part that no longer exists yields null here, and its tokens are simply left alone.
    if (DecorationAnimationBulderPart* part = subscribedPart.Get()) {
        part->OnBuild.Unsubscribe(buildToken);
        part->OnBuildImmidetaly.Unsubscribe(buildNowToken);
    }
    ReleaseCopy();
}

void KillEnemyQuestCharacter::Load() {
    LoadFlags(uniqueIdentificator);
}

void KillEnemyQuestCharacter::Save() {
    SaveFlags(uniqueIdentificator);
}

// Gets the registry's copy by the asset's identifier and registers the completion callback,
// leaving the pointer null if the registry has no such copy. Releasing first drops an earlier
// callback, so calling this twice does not leave two of them.
void KillEnemyQuestCharacter::TakeCopy() {
    ReleaseCopy();
    if (!addToPlayerQuest) {
        return;
    }
    addToPlayerQuestCopy = quest_copy::Take<KillEnemyQuestData>(
        questController, addToPlayerQuest->questIdentificator, *this,
        &KillEnemyQuestCharacter::AddToPlayerQuestCopy_OnQuestComplete, copyToken);
    // The target is a reference held by this giver, so it is handed to the copy on every taking,
    // after a load as well as when the quest is given.
    if (addToPlayerQuestCopy != nullptr) {
        addToPlayerQuestCopy->SetTarget(killTarget.Get());
    }
}

// Stops listening and forgets the pointer, but does not delete the copy, which the registry holds.
// A second call does nothing, because the pointer is null and the token 0 by then.
void KillEnemyQuestCharacter::ReleaseCopy() {
    quest_copy::Release(addToPlayerQuestCopy, copyToken);
    addToPlayerQuestCopy = nullptr;
}

void KillEnemyQuestCharacter::SetAreasWork(bool work) {
    for (InteractableAreaHelper* area : {lookInteractableArea.Get(), closeInteractableArea.Get()}) {
        if (area != nullptr) {
            area->isWork = work;
        }
    }
}

// Animates only the size, 0 for shut and 1 for open, over AreaSeconds; whether the area reports
// entries depends on isWork alone. InBack first moves slightly the opposite way, so a shrinking
// area swells for a moment.
void KillEnemyQuestCharacter::ScaleCloseArea(float to) {
    if (InteractableAreaHelper* area = closeInteractableArea.Get()) {
        engine::ScaleTo(area->GetTransform(), to, AreaSeconds).SetEase(engine::Ease::InBack);
    }
}

// Derives isWork from the flags alone, so it can be run repeatedly: by either build event, by the
// catch-up in Initialization, and again after the flags were reset there.
void KillEnemyQuestCharacter::DecorationAnimationBulderPart_OnBuild() {
    SetAreasWork(true);
    if (isQuestAdded && !isQuestCompleted) {
        // The close area stays shut until the target dies.
        if (InteractableAreaHelper* area = closeInteractableArea.Get()) {
            area->isWork = false;
        }
    }
}

void KillEnemyQuestCharacter::LookArea_OnObjectAdd(InteractableObjectMarkerBase& marker) {
    // Once the quest is given, both look events fall silent. A hero who enters the look area,
    // receives the quest and walks out causes an enter without a matching exit, so listeners must
    // not count on pairs.
    if (QuestCharacterBase::IsHero(marker) && !isQuestAdded) {
        OnPlayerEnterInLookArea.Raise();
    }
}

void KillEnemyQuestCharacter::LookArea_OnObjectRemove(InteractableObjectMarkerBase& marker) {
    if (QuestCharacterBase::IsHero(marker) && !isQuestAdded) {
        OnPlayerExitFromLookArea.Raise();
    }
}

void KillEnemyQuestCharacter::CloseArea_OnObjectRemove(InteractableObjectMarkerBase& marker) {
    // AddQuest sets isQuestAdded during the entry, so this exit is raised only when that entry did
    // not give the quest.
    if (QuestCharacterBase::IsHero(marker) && !isQuestAdded) {
        OnPlayerExitFromCloseArea.Raise();
    }
}

void KillEnemyQuestCharacter::CloseArea_OnObjectAdd(InteractableObjectMarkerBase& marker) {
    // These checks are the precondition for AddQuest, CheckToGiveReward and MoveRewardResource,
    // which use the registry, the hero and the quest asset without testing them. Any other caller
    // has to ensure the same.
    if (!QuestCharacterBase::IsHero(marker) || isRewardCollected || questController == nullptr ||
        playerController == nullptr || !addToPlayerQuest) {
        return;
    }
    // The two tests are independent: flags false, false give the quest, true, false do nothing,
    // and true, true pay. Each event is raised after its step, so listeners already see the new
    // flags.
    if (!isQuestAdded) {
        CheckToAddQuest();
        OnPlayerEnterInCloseArea.Raise();
    }
    if (isQuestCompleted) {
        CheckToGiveReward();
        OnPlayerEnterInCloseAreaCompleteQuest.Raise();
    }
}

void KillEnemyQuestCharacter::CheckToAddQuest() {
    if (!isQuestAdded) {
        AddQuest();
    }
}

void KillEnemyQuestCharacter::AddQuest() {
    engine::Log::Info("kill giver '{}': gives the quest '{}'", Object().Name(),
                      addToPlayerQuest->questIdentificator);
    // The registry must receive the quest before TakeCopy, which looks the copy up there by
    // identifier.
    questController->AddQuest(*addToPlayerQuest, true);
    TakeCopy();
    playerController->PlayerAIControll(false);
    if (cameraController != nullptr) {
        cameraController->SetState(CameraStates::NewWeapon);
    }
    // Has to be set before Save below, which writes the current flags; otherwise the record would
    // still say the quest was not given.
    isQuestAdded = true;
    if (InteractableAreaHelper* area = closeInteractableArea.Get()) {
        area->isWork = false;
    }
    ScaleCloseArea(0.0f);
    // The delayed call holds a Ref instead of the bare pointer, because the giver may be gone when
    // the second has passed; the call then does nothing.
    engine::Ref<KillEnemyQuestCharacter> self(this);
    engine::Tweens::After(WeaponDelay, [self] {
        if (KillEnemyQuestCharacter* giver = self.Get()) {
            giver->HandWeapon();
        }
    });
    QuestCharacterBase::SetSign(newQuestSign, false);
    QuestCharacterBase::SetSign(doneQuestSign, false);
    Save();
}

void KillEnemyQuestCharacter::HandWeapon() {
    CharactersWeaponController* weapons =
        playerController != nullptr ? playerController->PlayerWeaponController() : nullptr;
    if (!addWeaponInQuestStart || weapons == nullptr) {
        engine::Log::Info("kill giver '{}': no weapon to hand; control and the camera come back "
                          "as the weapon show would",
                          Object().Name());
        engine::Ref<KillEnemyQuestCharacter> self(this);
        // This method runs WeaponDelay after the quest was given, so that time is subtracted: 3.0
        // - 1.0 leaves 2.0 s more, and control returns 3 s after the giving.
        engine::Tweens::After(NoWeaponControlSeconds - WeaponDelay, [self] {
            KillEnemyQuestCharacter* giver = self.Get();
            if (giver == nullptr) {
                return;
            }
            if (giver->playerController != nullptr) {
                giver->playerController->PlayerAIControll(true);
            }
            if (giver->cameraController != nullptr) {
                giver->cameraController->SetState(CameraStates::PlayerFollow);
            }
        });
        return;
    }
    // The weapon's runtime type selects the melee or the ranged path. In both, the stats are
    // handed over before the presentation is started.
    if (auto melee = std::dynamic_pointer_cast<MelleeWeaponStats>(addWeaponInQuestStart)) {
        engine::Log::Info("kill giver '{}': hands the melee weapon '{}'", Object().Name(),
                          melee->weaponUniqueIdentificator);
        weapons->ChangeMeleeWeaponStats(melee);
        weapons->NewMelleeWeaponAnimation({});
    } else if (auto ranged = std::dynamic_pointer_cast<RangeWeaponStats>(addWeaponInQuestStart)) {
        engine::Log::Info("kill giver '{}': hands the ranged weapon '{}'", Object().Name(),
                          ranged->weaponUniqueIdentificator);
        weapons->ChangeRangeWeaponStats(ranged);
        weapons->NewRangeWeaponAnimation({});
    }
}

void KillEnemyQuestCharacter::AddToPlayerQuestCopy_OnQuestComplete() {
    if (addToPlayerQuestCopy != nullptr) {
        // Detaches at once, so completion is handled a single time. The copy pointer stays,
        // because MoveRewardResource reads the reward from it later; ReleaseCopy then finds token
        // 0 and has nothing left to detach.
        addToPlayerQuestCopy->RemoveOnQuestComplete(copyToken);
        copyToken = 0;
    }
    engine::Log::Info("kill giver '{}': its target is dead", Object().Name());
    // Must be true before the area works again, since CloseArea_OnObjectAdd pays only on this
    // flag.
    isQuestCompleted = true;
    QuestCharacterBase::SetSign(newQuestSign, false);
    QuestCharacterBase::SetSign(doneQuestSign, true);
    if (InteractableAreaHelper* area = closeInteractableArea.Get()) {
        area->isWork = true;
    }
    ScaleCloseArea(1.0f);
    // Save puts the flags into the record and ForseSave flushes afterwards; in the opposite order
    // the flush would miss this change.
    Save();
    SaveLoadSystem::ForseSave();
}

void KillEnemyQuestCharacter::CheckToGiveReward() {
    if (!isQuestCompleted || isRewardCollected) {
        return;
    }
    // Set before anything is paid, so a repeated call returns at the guard above and cannot pay
    // twice.
    isRewardCollected = true;
    // The order matters: the reward is read from the copy, so it is paid before the copy is
    // released, and the copy is released before the registry is told that the quest is over.
    MoveRewardResource();
    ReleaseCopy();
    questController->QuestRewardedCollected(*addToPlayerQuest);
    DestroyCharacter();
    Save();
    SaveLoadSystem::ForseSave();
}

void KillEnemyQuestCharacter::MoveRewardResource() {
    InventoryDataHolder* inventory = playerController->Inventory();
    if (inventory == nullptr) {
        engine::Log::Warning("kill giver '{}': the hero has no inventory; the reward is lost",
                             Object().Name());
        return;
    }
    // The copy's table is preferred, with the quest asset as the fallback when no copy is held.
    const engine::OrderedMap<int, int> reward = addToPlayerQuestCopy != nullptr
                                                    ? addToPlayerQuestCopy->RewardTable()
                                                    : addToPlayerQuest->RewardTable();
    for (const auto& [type, count] : reward) {
        // Types with a zero or negative count are skipped: a table of 5 for one type and 0 for
        // another adds 5 of the first and starts no flight for the second.
        if (count <= 0) {
            continue;
        }
        // The full count is credited before any icon flies, so a missing moveResourceController
        // costs only the animation.
        inventory->AddResource(type, count);
        engine::Log::Info("kill giver '{}': the hero is rewarded {} of resource {}",
                          Object().Name(), count, type);
        if (moveResourceController != nullptr) {
            moveResourceController->MoveManyResourceAnimation(
                type, count, RewardFlightSeconds, GetTransform(), inventory->GetTransform(),
                glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f), glm::vec3(0.0f, 2.0f, 0.0f), true);
        }
    }
}

// Only starts the departure and returns its handle; despite the name, the object is switched off
// at the end, not destroyed.
engine::RoutineHandle KillEnemyQuestCharacter::DestroyCharacter() {
    return StartRoutine(LeaveRoutine());
}

engine::Routine KillEnemyQuestCharacter::LeaveRoutine() {
    if (InteractableAreaHelper* area = closeInteractableArea.Get()) {
        area->isWork = false;
    }
    ScaleCloseArea(0.0f);
    QuestCharacterBase::SetSign(newQuestSign, false);
    QuestCharacterBase::SetSign(doneQuestSign, false);
    co_await engine::WaitSeconds{LeaveWaitSeconds};
    // The view is tested only after the fixed wait. A giver out of view by then leaves at 3 s; one
    // that stays in view until 8 s leaves at about 8 s.
    co_await engine::WaitWhile{[this] {
        return quest_payment::InMainCameraView(GetTransform());
    }};
    engine::Log::Info("kill giver '{}': leaves the story", Object().Name());
    Object().SetActive(false);
}
