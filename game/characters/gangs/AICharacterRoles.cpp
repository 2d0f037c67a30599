// The character's roles: its band, hiring, the region fights and new stats.

#include "engine/tween/Tweens.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/characters/gangs/AIEnemyStateController.h"
#include "game/characters/gangs/AttackEnemyClothController.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/combat/CharacterStats.h"
#include "game/player/combat/Damagable.h"

#include <utility>

// The field is written as well as the parts, because InitHitPoints passes it on again at each
// respawn; otherwise the character would come back with its old band.
void AICharacterController::ChangeBandType(int band) {
    bandType = band;
    if (::Damagable* hp = damagable.Get()) {
        hp->SetBandType(band);
    }
    if (AIEnemyStateController* states = aIEnemyStateController.Get()) {
        states->SetMyBandType(band);
    }
    if (CharacterInteractableObjectMarker* marker = myInteractableObject.Get()) {
        marker->SetBandType(band);
    }
}

void AICharacterController::Hire(const MarkerList& regionObjects) {
    // A working drifter may still be waiting inactive for its first start, whose chain build
    // would undo the hire: the chain is built now, and the start keeps it.
    Initialization();
    // The look area stops working, so a hired character takes its targets from the given region
    // list; StopAttackRegion turns the area on again.
    if (InteractableAreaHelper* area = lookArea.Get()) {
        area->isWork = false;
    }
    // The band goes to the state controller before the collecting work does, so the work starts
    // under the hired band.
    ChangeBandType(HiredDrifterBand);
    if (AIEnemyStateController* states = aIEnemyStateController.Get()) {
        states->SetCharacterToCollectTrash(regionObjects);
    }
    // The stop comes first so that a timer already started by OnStart is replaced, not doubled.
    StopReloadTimer();
    StartReloadTimer();
}

void AICharacterController::PrepareAttackRegion() {
    if (AttackEnemyClothController* cloth = clothController.Get()) {
        cloth->SetRandomCloth();
    }
    // Runs now, not with the delayed build, so the chain exists before the character is switched
    // on.
    Initialization();
    if (InteractableAreaHelper* area = lookArea.Get()) {
        area->isWork = false;
    }
    engine::Ref<AICharacterController> self(this);
    engine::Tweens::After(attackBuildDelay, [self] {
        if (AICharacterController* character = self.Get()) {
            character->BuildPartsImmediatly();
        }
    });
}

void AICharacterController::PrepareAllyAttackingRegion() {
    if (AIEnemyStateController* states = aIEnemyStateController.Get()) {
        states->PrepareAttackRegion();
    }
}

void AICharacterController::StartAttackRegion(const MarkerList& enemyCharacters) {
    if (AIEnemyStateController* states = aIEnemyStateController.Get()) {
        states->StartAttackRegion(enemyCharacters);
    }
}

void AICharacterController::StopAttackRegion() {
    if (InteractableAreaHelper* area = lookArea.Get()) {
        // Cleared before it works again, so the patrol starts without leftovers from the fight.
        area->ClearArea();
        area->isWork = true;
    }
    if (AIEnemyStateController* states = aIEnemyStateController.Get()) {
        states->SetState(StatesEnum::Patrol);
    }
}

// The new stats are taken as given once the character is initialised, since remote factors are
// applied only there. With 40 of 100 points left and a new hp of 150, the character has 150 of
// 150. isDeath is untouched, so a dead character still needs Respawn.
void AICharacterController::ReinitStats(engine::AssetRef<::CharacterStats> newStats) {
    characterStats = std::move(newStats);
    InitHitPoints();
}
