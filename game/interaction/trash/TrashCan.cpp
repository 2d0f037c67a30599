/*
 * Runs a lootable can as a cycle: hits lower its hit points, an empty can closes, and a timed
 * refill opens it again. OnWake fills in child references, then OnStart runs Initialization, which
 * records the rotations, scales and drop pace that later steps rely on. Each hit arrives in
 * Damagable_OnDamage, which updates drops, pieces and door and restarts the Regeneration routine.
 * When full, that routine calls the same door and piece methods. Hit points live in the marker's
 * Damagable, while receivedDamage is counted here.
 */
#include "game/interaction/trash/TrashCan.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/drops/DropGenerator.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Coroutines.h"
#include "game/foundation/startup/Singleton.h"
#include "game/interaction/trash/TrashCanData.h"
#include "game/interaction/trash/TrashCanMarkers.h"
#include "game/player/combat/Damagable.h"
#include "game/player/drops/ResourceDropCounter.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/MoveResourceController.h"

#include <algorithm>
#include <cmath>
#include <limits>

COMPONENT_TYPE_DEFINITION(TrashCan);

namespace {

constexpr float trashScaleTime = 0.5f;
constexpr float doorTurnTime = 1.0f;
constexpr float doorCloseDelay = 0.7f;
constexpr float blockScaleTime = 0.7f;
constexpr float closingSoundDelay = 0.8f;
constexpr float shakeTime = 0.5f;

template <class Tag>
engine::Ref<engine::Transform> TaggedChild(const engine::SceneObject& root) {
    Tag* tag = root.FindInChildren<Tag>(true);
    return tag != nullptr ? engine::Ref<engine::Transform>(&tag->GetTransform()) : nullptr;
}

// Neither reference is checked, so both must be live; the sort in Initialization runs right after
// the list is filled from existing children.
bool Lower(const engine::Ref<engine::Transform>& a, const engine::Ref<engine::Transform>& b) {
    return a.Get()->WorldPosition().y < b.Get()->WorldPosition().y;
}

} // namespace

int TrashCan::MultipliedDropCount(int dropCount, float multiplier) {
    // In float: widened to double first, 0.7f x 5 would be 3.49999994 and round to 3, where the
    // float product is exactly 3.5. nearbyint rounds in the current mode, halves to even unless
    // someone changed it.
    const float product = multiplier * static_cast<float>(dropCount);
    if (!std::isfinite(product)) {
        return 1;
    }
    // 2^31 is the first float past INT_MAX.
    if (product >= 2147483648.0f) {
        return std::numeric_limits<int>::max();
    }
    // The inner max lifts a negative product to 0 before rounding, the outer one gives at least 1:
    // 0.5 x 5 = 2.5 becomes 2, 1.5 x 5 = 7.5 becomes 8, and 0.25 becomes 0 and then 1.
    return std::max(static_cast<int>(std::nearbyint(std::max(product, 0.0f))), 1);
}

void TrashCan::OnWake() {
    FindChildren();
    for (const engine::Ref<AnimationBuilderPart>& part : moveRenderers) {
        if (AnimationBuilderPart* p = part.Get()) {
            rederersStartScale[p] = p->GetTransform().LocalScale();
        }
    }
}

void TrashCan::FindChildren() {
    const engine::SceneObject& root = Object();
    if (!model) {
        model = root.FindInChildren<ModelMarker>(true);
    }
    if (!door) {
        door = TaggedChild<TrashCanDoorMarker>(root);
    }
    if (!doorOpenRotationTarget) {
        doorOpenRotationTarget = TaggedChild<TrashCanDoorOpenTargetMarker>(root);
    }
    if (!trashParrent) {
        trashParrent = TaggedChild<TrashCanTrashParrentMarker>(root);
    }
    if (!onDamageParticlesParrent) {
        onDamageParticlesParrent = TaggedChild<TrashCanDamageVFXParrentMarker>(root);
    }
    if (!interactableBlock) {
        interactableBlock = TaggedChild<TrashCanInteractableBlockMarker>(root);
    }
    if (!interactableObjectMarker) {
        interactableObjectMarker = root.FindInChildren<DamagableInteractableObjectMarker>(true);
    }
}

void TrashCan::OnStart() {
    // Characters and the nearest-resource search read the item marker as the can's resource.
    auto* item = Object().Find<ItemInteractableObjectMarker>();
    if (item != nullptr && canDropTable && !canDropTable->dropItems.empty()) {
        item->collectableResource = canDropTable->dropItems.front().resourceType;
    }
    Initialization();
}

DamagableInteractableObjectMarker* TrashCan::InteractableObjectMarker() const {
    return interactableObjectMarker.Get();
}

Damagable* TrashCan::HitPoints() const {
    DamagableInteractableObjectMarker* marker = interactableObjectMarker.Get();
    return marker != nullptr ? marker->Damagable() : nullptr;
}

// Also null when the first child has no emitter, even if a later child has one.
engine::ParticleEmitter* TrashCan::FirstHitParticles() const {
    return onDamageParticles.empty() ? nullptr : onDamageParticles.front().Get();
}

bool TrashCan::IsEmpty() const {
    const Damagable* hp = HitPoints();
    return hp != nullptr && hp->CurHPCount() <= 0.0f;
}

// Not the opposite of IsEmpty: at 15 of 30 hit points both are false, and the door check then
// starts no turn.
bool TrashCan::IsFull() const {
    const Damagable* hp = HitPoints();
    return hp == nullptr || hp->CurHPCount() == hp->MaxHP();
}

void TrashCan::UseRemoteSettings() {
    trashCanData = Singleton::TryGetSingleton<TrashCanData>();
    if (trashCanData == nullptr && (isRemoteRegenerationTime || isRemoteDropMultiplayer)) {
        engine::Log::Warning("trash can '{}': no TrashCanData service; its own values are used",
                             Name());
    }
    if (trashCanData != nullptr && isRemoteRegenerationTime) {
        regenerationTime = trashCanData->trashRegenerationTime;
    }
    if (!canDropTable) {
        engine::Log::Warning("trash can '{}' has no drop table: it drops nothing", Name());
        return;
    }
    if (trashCanData != nullptr && isRemoteDropMultiplayer) {
        // The asset is shared by every can that names it: the multiplied count goes into a copy,
        // always made from the shared table, so initialising again never multiplies twice.
        if (!sharedDropTable) {
            sharedDropTable = canDropTable;
        }
        // With a shared count of 5 and a multiplier of 2 the copy gets 10, and a second
        // Initialization gets 10 again, not 20.
        auto copy = std::make_shared<::DropTableData>(*sharedDropTable);
        copy->dropCount =
            MultipliedDropCount(sharedDropTable->dropCount, trashCanData->dropMultiplayer);
        canDropTable = copy;
    }
}

// Can run again: the lists are rebuilt from empty and the hit subscription is replaced rather than
// doubled. Settings come first because the drop count depends on them, and the marker gets maxHP
// before the pieces and the door are set from the hit points.
void TrashCan::Initialization() {
    moveResourceController = Singleton::TryGetSingleton<MoveResourceController>();
    dropGenerator = Singleton::TryGetSingleton<DropGenerator>();
    UseRemoteSettings();
    // Written as a negation so that NaN is caught too; the later divisions need maxHP above 0.
    if (!(maxHP > 0.0f)) {
        engine::Log::Warning("trash can '{}': maxHP {} is not above 0; 1 is used", Name(), maxHP);
        maxHP = 1.0f;
    }
    int dropCount = canDropTable ? canDropTable->dropCount : 1;
    if (dropCount < 1) {
        engine::Log::Warning("trash can '{}': a drop count of {} gives 1 drop per full can", Name(),
                             dropCount);
        dropCount = 1;
    } else if (dropCount > maxDropCount) {
        engine::Log::Warning("trash can '{}': {} drops per full can are more than {}; {} are used",
                             Name(), dropCount, maxDropCount, maxDropCount);
        dropCount = maxDropCount;
        // The private copy tells the count in use; the shared table is never written.
        if (sharedDropTable && canDropTable != sharedDropTable) {
            // Skipped when no private copy exists: the table then keeps its own count, and just
            // dropsPerFullCan and dropEveryHP carry the cut.
            canDropTable->dropCount = dropCount;
        }
    }
    dropsPerFullCan = dropCount;
    hasDropRows =
        canDropTable && std::any_of(canDropTable->dropItems.begin(), canDropTable->dropItems.end(),
                                    [](const DropItemsChance& row) {
                                        return DropGenerator::Tickets(row.dropWeight) > 0;
                                    });
    if (canDropTable && !hasDropRows) {
        engine::Log::Warning("trash can '{}': its drop table has no row with a positive weight; "
                             "it drops nothing",
                             Name());
    }
    receivedDamage = 0.0f;
    // dropCount is at least 1 here, so the division is defined: 30 hit points and 5 drops give one
    // drop per 6 damage.
    dropEveryHP = maxHP / static_cast<float>(dropCount);

    if (engine::Transform* d = door.Get()) {
        doorClosedRotation = d->WorldRotation();
    }
    if (engine::Transform* target = doorOpenRotationTarget.Get()) {
        doorOpenRotation = target->WorldRotation();
    } else {
        // With no target the door turns from its closed rotation to the same one: nothing visibly
        // moves, but the turn's completion still runs OnDoorOpened.
        doorOpenRotation = doorClosedRotation;
    }

    trash.clear();
    trashStartScale.clear();
    if (engine::Transform* parent = trashParrent.Get()) {
        for (engine::Transform* piece : parent->Children()) {
            trash.emplace_back(piece);
            trashStartScale[piece] = piece->LocalScale();
        }
        // ShowTrashForHitPoints shows the front part of this list, so this order makes the highest
        // pieces vanish first. Equal heights keep their child order.
        std::stable_sort(trash.begin(), trash.end(), Lower);
    }
    onDamageParticles.clear();
    if (engine::Transform* parent = onDamageParticlesParrent.Get()) {
        for (engine::Transform* child : parent->Children()) {
            onDamageParticles.emplace_back(child->Object().Find<engine::ParticleEmitter>());
        }
    }

    if (DamagableInteractableObjectMarker* marker = interactableObjectMarker.Get()) {
        marker->Initialization(bandType, maxHP, std::numeric_limits<float>::infinity());
        SubscribeToHits();
        if (marker->Damagable() == nullptr) {
            engine::Log::Warning("trash can '{}': its marker has no hit points; it cannot be hit",
                                 Name());
        }
    } else {
        engine::Log::Warning("trash can '{}' has no damage marker; it cannot be hit", Name());
    }

    ShowTrashForHitPoints();
    CheckToOpenCloseDoor(false);
    // A new can starts open, interactable and damageable, not on its way there. Completed
    // through a copy: the completion runs the arrival, which must not pull the handle from under
    // the call.
    engine::Tween opening = doorTween;
    opening.Complete();
}

// Leaves the previous Damagable before joining the current one; otherwise a repeated
// Initialization could leave two handlers and each hit would count its damage twice.
// subscribedHitPoints is kept so that the token goes back to the Damagable that issued it.
void TrashCan::SubscribeToHits() {
    if (Damagable* hp = subscribedHitPoints.Get()) {
        hp->OnDamageOwner.Unsubscribe(hitSubscription);
    }
    subscribedHitPoints.Reset(HitPoints());
    if (Damagable* hp = subscribedHitPoints.Get()) {
        hitSubscription =
            hp->OnDamageOwner.Subscribe(*this, [this](engine::SceneObject* owner, float damage) {
                Damagable_OnDamage(owner, damage);
            });
    }
}

void TrashCan::Damagable_OnDamage(engine::SceneObject* owner, float damage) {
    if (const Damagable* hp = HitPoints()) {
        engine::Log::Info("trash can '{}': hit by '{}' for {:g}, {:g} of {:g} hit points left",
                          Name(), owner != nullptr ? owner->Name() : "nobody", damage,
                          std::max(0.0f, hp->CurHPCount()), hp->MaxHP());
    }
    lastDamagedObject.Reset(owner);
    receivedDamage += damage;
    // Must come before CheckToOpenCloseDoor: it finishes the tweens on the door, so run afterwards
    // it would cut short a closing turn that had just begun.
    PlayHitAnimation();
    DropHandling();
    ShowTrashForHitPoints();
    CheckToOpenCloseDoor(true);
    for (const engine::Ref<engine::ParticleEmitter>& particle : onDamageParticles) {
        if (engine::ParticleEmitter* p = particle.Get()) {
            p->Play();
        }
    }
    RestartRegeneration();
    PlayLootingSound();
    // Set after PlayLootingSound, which needs the time of the previous hit; set earlier, the
    // measured pause would be 0 and the container sound would not play.
    lastDamageTime = engine::GameClock().Time();
}

void TrashCan::PlayHitAnimation() {
    if (ModelMarker* m = model.Get()) {
        engine::Transform& t = m->GetTransform();
        // Finishes a running shake first, so the new one starts from the rest pose and quick hits
        // do not add up to a lasting tilt.
        engine::Tweens::KillTarget(t, true);
        engine::ShakeRotation(t, shakeTime, engine::Strength(5.0f, 10.0f, 90.0f, true));
        engine::ShakeScale(t, shakeTime, engine::Strength(0.1f, 10.0f, 90.0f, true));
    }
    if (engine::Transform* d = door.Get()) {
        // Finishing lands an opening door where it was going, so the shake starts from rest.
        engine::Tweens::KillTarget(*d, true);
        engine::ShakeRotation(*d, shakeTime, {glm::vec3(40.0f, 0.0f, 0.0f), 1.0f, 90.0f, true});
    }
}

// Runs every 0.1 s during a refill while a shake lasts 0.5 s, so each step ends the shake before
// it; finishing it returns the model to rest each time.
void TrashCan::PlayRegenerationAnimation() {
    if (ModelMarker* m = model.Get()) {
        engine::Transform& t = m->GetTransform();
        engine::Tweens::KillTarget(t, true);
        engine::ShakeRotation(t, shakeTime, engine::Strength(1.0f, 1.0f, 90.0f, true));
        engine::ShakeScale(t, shakeTime, {glm::vec3(0.0f, 0.15f, 0.0f), 1.0f, 90.0f, true});
    }
}

void TrashCan::ShowTrashForHitPoints() {
    const Damagable* hp = HitPoints();
    float share =
        hp != nullptr && maxHP > 0.0f ? std::clamp(hp->CurHPCount() / maxHP, 0.0f, 1.0f) : 1.0f;
    // The cast cuts the fraction off: 8 pieces at 20 of 30 hit points give 5.33, so 5 stay; at 3
    // of 30 the product is 0.8 and none is left although the can is not empty.
    const std::size_t shown = static_cast<std::size_t>(static_cast<float>(trash.size()) * share);
    for (std::size_t i = 0; i < trash.size(); ++i) {
        engine::Transform* piece = trash[i].Get();
        if (piece == nullptr) {
            continue;
        }
        // Stopped without finishing, so the piece scales on from its present size, and a shrink
        // still under way cannot switch off a piece that is to be shown again.
        engine::Tweens::KillTarget(*piece);
        if (i < shown) {
            piece->Object().SetActive(true);
            auto scale = trashStartScale.find(piece);
            engine::ScaleTo(*piece,
                            scale != trashStartScale.end() ? scale->second : glm::vec3(1.0f),
                            trashScaleTime);
        } else {
            engine::Ref<engine::Transform> ref(piece);
            engine::ScaleTo(*piece, 0.0f, trashScaleTime).OnComplete([ref] {
                if (engine::Transform* p = ref.Get()) {
                    p->Object().SetActive(false);
                }
            });
        }
    }
}

// Closing takes effect at once and opening only on arrival: an empty can refuses hits before its
// door moves, while a full one accepts them when OnDoorOpened runs. Between empty and full no turn
// starts and isOpenedDoor keeps its value.
void TrashCan::CheckToOpenCloseDoor(bool withSound) {
    // Only the door's own turn is stopped: a hit's shake, started just before, plays on.
    doorTween.Kill();
    engine::Transform* d = door.Get();
    if (d == nullptr && !reportedNoDoor) {
        reportedNoDoor = true;
        engine::Log::Warning("trash can '{}' has no door; it opens and closes at once", Name());
    }
    DamagableInteractableObjectMarker* marker = interactableObjectMarker.Get();
    Damagable* hp = HitPoints();
    engine::Transform* block = interactableBlock.Get();
    if (IsEmpty()) {
        engine::Log::Info("trash can '{}': empty, its door closes", Name());
        isOpenedDoor = false;
        if (marker != nullptr) {
            marker->SetInteractabe(false);
        }
        if (hp != nullptr) {
            hp->SetIsGoodMode(true);
        }
        if (d != nullptr) {
            doorTween = engine::RotateTo(*d, doorClosedRotation, doorTurnTime)
                            .SetDelay(doorCloseDelay)
                            .SetEase(engine::Ease::OutBounce);
        }
        if (block != nullptr) {
            engine::Tweens::KillTarget(*block);
            engine::ScaleTo(*block, 0.0f, blockScaleTime).SetEase(engine::Ease::InBack);
        }
        PlayClosingSound();
    } else if (IsFull()) {
        if (block != nullptr) {
            engine::Tweens::KillTarget(*block);
            engine::ScaleTo(*block, 1.0f, blockScaleTime).SetEase(engine::Ease::OutBack);
        }
        if (d != nullptr) {
            engine::Ref<TrashCan> self(this);
            doorTween = engine::RotateTo(*d, doorOpenRotation, doorTurnTime)
                            .SetEase(engine::Ease::OutBounce)
                            .OnComplete([self] {
                                if (TrashCan* can = self.Get()) {
                                    can->OnDoorOpened();
                                }
                            });
        } else {
            // No turn will complete without a door, so the arrival is run directly; otherwise a
            // refilled can would stay closed and refuse hits.
            OnDoorOpened();
        }
        if (withSound) {
            PlayRespawnSound();
        }
    }
}

void TrashCan::OnDoorOpened() {
    isOpenedDoor = true;
    if (Damagable* hp = HitPoints()) {
        hp->SetIsGoodMode(false);
    }
    if (DamagableInteractableObjectMarker* marker = interactableObjectMarker.Get()) {
        marker->SetInteractabe(true);
    }
}

// Each accepted hit throws away the running wait or refill. With a time of 8 s, hits at 0 s and 5
// s start the refill at 13 s.
void TrashCan::RestartRegeneration() {
    Coroutines::StopRoutine(regenerationRoutine);
    regenerationRoutine = Coroutines::StartRoutine(Regeneration(engine::Ref<TrashCan>(this)));
}

engine::Routine TrashCan::Regeneration(engine::Ref<TrashCan> self) {
    // On the global host, so that a can switched off still fills up; the destroy handler stops
    // it, and every resume checks the can is still there.
    co_await engine::WaitSeconds{regenerationTime};
    while (true) {
        // Looked up afresh on each pass, because the can or its hit points may have gone during
        // the wait; pointers must not be kept across co_await.
        TrashCan* can = self.Get();
        Damagable* hp = can != nullptr ? can->HitPoints() : nullptr;
        if (hp == nullptr) {
            co_return;
        }
        // Tested before each step, so a can that is already full skips healing. From 0 of 30 it
        // takes 30 steps 0.1 s apart, about 3 s.
        if (hp->CurHPCount() >= hp->MaxHP()) {
            break;
        }
        can->PlayRegenerationAnimation();
        hp->Regeneration(regenerationPerStep);
        co_await engine::WaitSeconds{regenerationStep};
    }
    if (TrashCan* can = self.Get()) {
        engine::Log::Info("trash can '{}': full again, its door opens", can->Name());
        // A part of a drop left over from this round is discarded, so the next round counts its
        // damage from 0.
        can->receivedDamage = 0.0f;
        can->CheckToOpenCloseDoor(true);
        can->ShowTrashForHitPoints();
    }
}

void TrashCan::PlayLootingSound() {
    if (!lootSounds.empty()) {
        int pick = engine::GameRandom().Range(0, static_cast<int>(lootSounds.size()));
        AudioService::PlaySound(lootSounds[static_cast<std::size_t>(pick)], &GetTransform());
    }
    // Adds the container's own sound to the first hit after a pause longer than the cooldown.
    // lastDamageTime starts at -10, so a hit at time 0 sees a pause of 10 s and passes the 2 s
    // default.
    if (engine::GameClock().Time() - lastDamageTime > firstLootingCooldown) {
        AudioService::PlaySound(AudioKey::Trash_Container_Hit, &GetTransform());
    }
}

void TrashCan::PlayRespawnSound() {
    AudioService::PlaySound(AudioKey::Trash_Container_Ready, &GetTransform());
}

void TrashCan::PlayClosingSound() {
    // The delayed call is not cancelled in OnDestroyed and can fire after the can is gone, so it
    // carries a reference and tests it.
    engine::Ref<engine::Transform> at(&GetTransform());
    engine::Tweens::After(closingSoundDelay, [at] {
        if (engine::Transform* t = at.Get()) {
            AudioService::PlaySound(AudioKey::Trash_Container_Hit, t);
        }
    });
}

// Both must end here: the routine runs on the global host and does not stop with the can, and the
// hit handler captures this.
void TrashCan::OnDestroyed() {
    Coroutines::StopRoutine(regenerationRoutine);
    regenerationRoutine = {};
    if (Damagable* hp = subscribedHitPoints.Get()) {
        hp->OnDamageOwner.Unsubscribe(hitSubscription);
    }
}
