/*
 * Counts switches and opens or closes a lid, holding back the item inside until the lid is fully
 * open. Use and Disuse change the count and pass through CheckToOpen, which calls Open or Close;
 * both return early when the state already matches. isOpened changes as soon as a movement begins,
 * while itemFree becomes true only after the opening ends, so the two differ while the lid is
 * rising.
 */
#include "game/interaction/mechanisms/ClosedChest.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/player/drops/DropPredefinedItemPrefab.h"

#include <algorithm>

void ClosedChest::OnWake() {
    if (engine::Transform* lid = chestLid.Get()) {
        startLidPos = lid->LocalPosition();
        startLidRot = lid->LocalRotation();
    }
    if (engine::Transform* target = chestLidOpenTarget.Get()) {
        targetLidPos = target->LocalPosition();
        targetLidRot = target->LocalRotation();
    } else {
        // Without a target the open pose equals the closed one: the lid stays in place, yet the
        // item still comes free after the 0.5 s tween.
        targetLidPos = startLidPos;
        targetLidRot = startLidRot;
    }
    if (itemInChest.Get() == nullptr) {
        engine::Log::Warning("chest '{}': no item inside", Object().Name());
    }
    // Passes itemFree instead of a plain false, because a chest without a lid can open and free
    // its item within the 0.1 s, and false would lock it again. With a lid the opening takes 0.5
    // s, so the flag is still false here.
    engine::Ref<ClosedChest> self(this);
    engine::Tweens::After(HoldItemDelay, [self] {
        if (ClosedChest* chest = self.Get()) {
            // An opening that began within the delay has not freed the item yet either.
            chest->SetItemCollectable(chest->itemFree);
        }
    }).SetTarget(*this);
}

void ClosedChest::Use() {
    // The inner max keeps the upper limit from going below 0. With a useCountToOpen of 0 the count
    // stays at 0, and the first Use or Disuse opens the chest.
    curUseCount = std::min(curUseCount + 1, std::max(useCountToOpen, 0));
    engine::Log::Info("chest '{}': used, {} of {}", Object().Name(), curUseCount, useCountToOpen);
    CheckToOpen();
}

void ClosedChest::Disuse() {
    // Stopping at 0 means a surplus Disuse is not owed later: Disuse at 0 followed by Use gives 1.
    curUseCount = std::max(curUseCount - 1, 0);
    engine::Log::Info("chest '{}': disused, {} of {}", Object().Name(), curUseCount,
                      useCountToOpen);
    CheckToOpen();
}

void ClosedChest::CheckToOpen() {
    if (curUseCount < useCountToOpen) {
        Close();
    } else {
        Open();
    }
}

void ClosedChest::Open() {
    if (isOpened) {
        return;
    }
    isOpened = true;
    engine::Log::Info("chest '{}': opens", Object().Name());
    if (engine::ParticleEmitter* particle = onOpenPartiicle.Get()) {
        particle->Play();
    }
    engine::Transform* lid = chestLid.Get();
    engine::Ref<ClosedChest> self(this);
    // Runs at the end of the turn, or directly when there is no lid. It tests isOpened again so
    // that a chest closed in the meantime does not free its item.
    auto opened = [self] {
        ClosedChest* chest = self.Get();
        if (chest == nullptr || !chest->isOpened) {
            return;
        }
        if (engine::ParticleEmitter* particle = chest->onOpenedPartiicle.Get()) {
            particle->Play();
        }
        chest->SetItemCollectable(true);
        engine::Log::Info("chest '{}': open, its item can be taken", chest->Object().Name());
    };
    if (lid == nullptr) {
        opened();
        return;
    }
    // Stops a closing still in progress, otherwise two sets of tweens would pull the lid towards
    // different poses. The completion hangs on the turn alone, so it runs once for the pair.
    engine::Tweens::KillTarget(*lid);
    engine::MoveTo(*lid, targetLidPos, LidSeconds, engine::Space::Local)
        .SetEase(engine::Ease::OutBounce);
    engine::RotateTo(*lid, targetLidRot, LidSeconds, engine::Space::Local)
        .SetEase(engine::Ease::OutBounce)
        .OnComplete(opened);
}

void ClosedChest::Close() {
    if (!isOpened) {
        return;
    }
    // Cleared before anything else, so the opened step of an unfinished opening finds the chest
    // closed and does nothing.
    isOpened = false;
    engine::Log::Info("chest '{}': closes", Object().Name());
    SetItemCollectable(false);
    if (engine::ParticleEmitter* particle = onOpenedPartiicle.Get()) {
        particle->Stop();
    }
    if (engine::ParticleEmitter* particle = onClosePartiicle.Get()) {
        particle->Play();
    }
    if (engine::Transform* lid = chestLid.Get()) {
        engine::Tweens::KillTarget(*lid);
        engine::MoveTo(*lid, startLidPos, LidSeconds, engine::Space::Local)
            .SetEase(engine::Ease::OutBounce);
        engine::RotateTo(*lid, startLidRot, LidSeconds, engine::Space::Local)
            .SetEase(engine::Ease::OutBounce);
    }
}

void ClosedChest::SetItemCollectable(bool value) {
    // Stored even when there is no item, since IsItemFree and the delayed call from OnWake read
    // the flag.
    itemFree = value;
    if (DropPredefinedItemPrefab* item = itemInChest.Get()) {
        item->SetIsCanCollect(value);
    }
}
