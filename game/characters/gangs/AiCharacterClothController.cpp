/*
 * Makes a character lose its clothes one piece per death and, once nothing is left, flee along a
 * path and vanish when the player comes into its look area. Initialization ties this to the base
 * character's events and then applies the stored outfit. A piece moves from allDropCloth to
 * releasedPieces in PieceDropped and leaves the record in PieceWorn. Save writes both lists, so a
 * dropped piece counts as the character's own until PieceWorn has run.
 */
#include "game/characters/gangs/AiCharacterClothController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/RagdollEnabler.h"
#include "game/characters/cloth/drops/DropClothController.h"
#include "game/characters/gangs/AIEnemyMoveController.h"
#include "game/characters/gangs/AIEnemyStateController.h"
#include "game/characters/gangs/AttackEnemyClothController.h"
#include "game/characters/gangs/NuckedClothEnemyRunPath.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/animation/AnimationKeys.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/CharacterStats.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/combat/Damagable.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"

#include <algorithm>
#include <memory>

COMPONENT_TYPE_DEFINITION(AiCharacterClothController);

void AiCharacterClothController::Initialization() {
    AICharacterController::Initialization();
    // The base initialisation runs on every call, but the part below runs once. A second pass
    // would double the subscriptions, and one death would then ask for two drops.
    if (clothInited) {
        return;
    }
    clothInited = true;
    if (NuckedClothEnemyRunPath* path = nuckedClothEnemyRunPath.Get()) {
        path->Initialization();
    }
    clothSubscriptions.push_back(OnDeath.SubscribeScoped([this] { DropCloth(); }));
    clothSubscriptions.push_back(
        OnEnterInLookArea.SubscribeScoped([this](InteractableObjectMarkerBase& marker) {
            // Other characters' markers raise this event too, so only an object with a
            // PlayerController counts. NackedRun itself turns the call down while any clothing is
            // left.
            if (marker.Object().Find<PlayerController>() != nullptr) {
                NackedRun();
            }
        }));
    clothSubscriptions.push_back(OnRespawn.SubscribeScoped([this] {
        if (DropClothController* drop = dropClothController.Get()) {
            drop->Hide();
        }
    }));
    // Comes last because it may destroy this object.
    Load();
}

void AiCharacterClothController::OnDestroyed() {
    AICharacterController::OnDestroyed();
    clothSubscriptions.clear();
}

void AiCharacterClothController::Load() {
    if (uniqueIdentificator.empty()) {
        engine::Log::Error("cloth character '{}': no unique id; what it wears is not saved",
                           Name());
        return;
    }
    SaveData stored;
    // No record means the character was never saved, so it keeps the full editor outfit. That
    // differs from a record with an empty list, which means everything was taken.
    if (!SaveLoadSystem::TryLoad(uniqueIdentificator, stored)) {
        engine::Log::Info("cloth character '{}': wears {} pieces", Name(), allDropCloth.size());
        return;
    }
    data = stored;
    if (stored.allDropCloth.empty()) {
        engine::Log::Info("cloth character '{}': stripped and gone in an earlier run; removed",
                          Name());
        engine::Destroy(Object());
        return;
    }
    // With pieces A, B and C in the editor and A and C stored, B is erased and its mesh hidden.
    // Stored pieces that the editor list lacks are ignored. The match uses type and skin alone,
    // the two values Save writes, so two pieces sharing both are kept by a single stored entry.
    std::erase_if(allDropCloth, [&](const DropClothData& piece) {
        const bool kept = std::any_of(stored.allDropCloth.begin(), stored.allDropCloth.end(),
                                      [&](const SavedDropCloth& saved) {
                                          return saved.clothType == piece.clothType &&
                                                 saved.skinType == piece.skinType;
                                      });
        if (!kept) {
            if (engine::Renderer* worn = piece.meshInBody.Get()) {
                worn->Object().SetActive(false);
            }
        }
        return !kept;
    });
    engine::Log::Info("cloth character '{}': wears {} pieces (as stored)", Name(),
                      allDropCloth.size());
}

void AiCharacterClothController::Save() {
    if (uniqueIdentificator.empty()) {
        return;
    }
    data.allDropCloth.clear();
    // With two pieces worn and one released, three entries are written. If the program ends before
    // the released piece reaches PieceWorn, the next Load leaves it on the body.
    for (const std::vector<DropClothData>* list : {&allDropCloth, &releasedPieces}) {
        for (const DropClothData& piece : *list) {
            data.allDropCloth.push_back({piece.clothType, piece.skinType});
        }
    }
    SaveLoadSystem::Save(uniqueIdentificator, data);
}

bool AiCharacterClothController::DropCloth() {
    DropClothController* drop = dropClothController.Get();
    if (allDropCloth.empty() || drop == nullptr) {
        return false;
    }
    // The upper end is excluded, so three pieces give an index from 0 to 2. The empty case has
    // already returned above.
    const int index = engine::GameRandom().Range(0, static_cast<int>(allDropCloth.size()));
    // A copy, because the callbacks keep the piece after PieceDropped has erased it from the list.
    // Nothing is removed here: the piece counts as worn until that callback runs.
    const DropClothData piece = allDropCloth[static_cast<std::size_t>(index)];
    // The drop may call back after the character is destroyed; the reference then resolves to null
    // and the callback does nothing.
    engine::Ref<AiCharacterClothController> self(this);
    engine::Log::Info("cloth character '{}': leaves a cloth drop of skin {} slot {}", Name(),
                      EnumName(piece.skinType), static_cast<int>(piece.clothType));
    drop->Initialization(
        piece,
        [self, piece] {
            if (AiCharacterClothController* character = self.Get()) {
                character->PieceDropped(piece);
            }
        },
        [self, piece] {
            if (AiCharacterClothController* character = self.Get()) {
                character->PieceWorn(piece);
            }
        });
    return true;
}

void AiCharacterClothController::PieceWorn(const DropClothData& piece) {
    // Erased before saving, so that the new record no longer has the piece. When it was the last
    // one, the record becomes empty and the next Load removes the character.
    std::erase_if(releasedPieces,
                  [&](const DropClothData& released) { return released.SamePiece(piece); });
    Save();
}

// Does not save, because moving a piece between the two lists leaves what Save would write
// unchanged.
void AiCharacterClothController::PieceDropped(const DropClothData& piece) {
    std::erase_if(allDropCloth, [&](const DropClothData& worn) { return worn.SamePiece(piece); });
    releasedPieces.push_back(piece);
    engine::Log::Info("cloth character '{}': lost skin {} slot {}, {} pieces left", Name(),
                      EnumName(piece.skinType), static_cast<int>(piece.clothType),
                      allDropCloth.size());
}

bool AiCharacterClothController::NackedRun() {
    // isRunning is not reset anywhere here, so a character flees at most once, and a player who
    // leaves and enters again does not start a second run.
    if (!allDropCloth.empty() || IsDeath() || isRunning) {
        return false;
    }
    NackedRunAnimation();
    OnNackedEnterInLookArea.Raise();
    return true;
}

void AiCharacterClothController::NackedRunAnimation() {
    // Set before the routine starts, so that another look-area event during the start delay is
    // refused.
    isRunning = true;
    engine::Log::Info("cloth character '{}': stripped, runs away", Name());
    StartRoutine(RunRoutine());
}

engine::Routine AiCharacterClothController::RunRoutine() {
    // The path moves the transform directly, so the character's own control is switched off before
    // anything else.
    EnemyAIControll(false);
    EnemyComponentsControll(false);
    CharacterAnimationController* animation = AnimationController();
    if (animation != nullptr) {
        animation->SetAnimation(AnimationKeys::Run);
    }
    co_await engine::WaitSeconds{RunStartDelay};
    if (animation != nullptr) {
        animation->SetPlayerSpeed(1.0f);
    }
    const NuckedClothEnemyRunPath* path = nuckedClothEnemyRunPath.Get();
    // Without a usable path the run could not finish, so the character is removed at once and the
    // routine ends here.
    if (path == nullptr || path->GetPath().empty()) {
        engine::Log::Warning("cloth character '{}': no escape path; removed where it stands",
                             Name());
        engine::Destroy(Object());
        co_return;
    }
    engine::PathOptions options;
    options.shape = engine::PathShape::CatmullRom;
    options.resolution = NuckedClothEnemyRunPath::RunPathResolution;
    options.lookAhead = RunLookAhead;
    // Shared by the completion callback and the wait condition, so the flag lives as long as
    // either of them holds it.
    auto arrived = std::make_shared<bool>(false);
    engine::FollowPath(GetTransform(), path->GetPath(), 1.0f, options)
        .SetSpeed(RunSpeed)
        .SetEase(engine::Ease::Linear)
        .OnComplete([arrived] { *arrived = true; });
    co_await engine::WaitUntil{[arrived] {
        return *arrived;
    }};
    engine::Log::Info("cloth character '{}': reached the end of its escape path; gone", Name());
    engine::Destroy(Object());
}
