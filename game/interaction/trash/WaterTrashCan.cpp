/*
 * Holds hits back until their summed damage overfills a bar, then lets one through to the ordinary
 * trash can handling. OnHit adds the damage, sets the counting flag and either returns the hit
 * points or leaves them taken. Damagable_OnDamage reads that flag, so it has to run after OnHit
 * for the same hit: it ignores a hit that was given back, or runs the base handling and empties
 * the bar. Showing and hiding the bar is separate, driven by the show area and by death.
 */
#include "game/interaction/trash/WaterTrashCan.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/combat/Damagable.h"
#include "game/player/drops/ResourceDropCounter.h"
#include "game/player/hero/PlayerController.h"
#include "game/screens/hud/ProgressBar.h"

#include <algorithm>

COMPONENT_TYPE_DEFINITION(WaterTrashCan);

void WaterTrashCan::Initialization() {
    // Without this, a second initialisation would leave the old handlers attached and add one hit
    // to the counter twice.
    subscriptions.clear();
    damageCounter = 0.0f;
    counting = false;
    if (ProgressBar* bar = progressBar.Get()) {
        bar->Setup(0.0f, 0.0f, static_cast<float>(proggressBarUseCount));
    }
    if (InteractableAreaHelper* area = proggressBarShowArea.Get()) {
        subscriptions.push_back(area->OnObjectAdd.SubscribeScoped(
            [this](InteractableObjectMarkerBase& marker) { OnShowAreaAdd(marker); }));
        subscriptions.push_back(area->OnObjectRemove.SubscribeScoped(
            [this](InteractableObjectMarkerBase& marker) { OnShowAreaRemove(marker); }));
    }
    if (Damagable* hp = HitPoints()) {
        // Raised before the Damagable looks for a death: the give-back comes first.
        subscriptions.push_back(
            hp->OnDamage.SubscribeScoped([this](float taken) { OnHit(taken); }));
        subscriptions.push_back(hp->OnDeath.SubscribeScoped([this](Damagable&) { HideBar(); }));
    }
    TrashCan::Initialization();
    lootSounds = {AudioKey::Fishing_Pull_Out_Fish_01, AudioKey::Fishing_Pull_Out_Fish_02};
}

void WaterTrashCan::OnHit(float damage) {
    damageCounter += damage;
    // With a use count of 2 and hits of 1 damage, the counter goes 1, 2, 3: two hits are given
    // back and the third counts.
    counting = damageCounter > static_cast<float>(proggressBarUseCount);
    if (ProgressBar* bar = progressBar.Get()) {
        bar->UpdateValue(damageCounter);
    }
    if (counting) {
        engine::Log::Info("fishing spot '{}': the bar is full ({} of {}), the catch counts", Name(),
                          damageCounter, proggressBarUseCount);
        return;
    }
    if (Damagable* hp = HitPoints()) {
        hp->GiveBack(damage);
    }
    engine::Log::Info("fishing spot '{}': the bar fills, {} of {}", Name(), damageCounter,
                      proggressBarUseCount);
}

void WaterTrashCan::Damagable_OnDamage(engine::SceneObject* owner, float damage) {
    if (!counting) {
        return;
    }
    // Cleared before the base handling, so one overfill lets a single call through.
    counting = false;
    ++catches;
    // The base gets this hit's damage alone, not the sum in damageCounter.
    TrashCan::Damagable_OnDamage(owner, damage);
    damageCounter = 0.0f;
    if (ProgressBar* bar = progressBar.Get()) {
        bar->UpdateValue(0.0f);
    }
}

float WaterTrashCan::HitPointsLeft() const {
    const Damagable* hp = HitPoints();
    return hp != nullptr ? std::max(0.0f, hp->CurHPCount()) : 0.0f;
}

void WaterTrashCan::OnShowAreaAdd(InteractableObjectMarkerBase& marker) {
    const DamagableInteractableObjectMarker* own = InteractableObjectMarker();
    if (marker.Object().Find<PlayerController>() == nullptr || own == nullptr ||
        !own->IsCanInteractable() || isProgressBarShowed) {
        return;
    }
    if (ProgressBar* bar = progressBar.Get()) {
        bar->Show();
    }
    isProgressBarShowed = true;
}

void WaterTrashCan::OnShowAreaRemove(InteractableObjectMarkerBase& marker) {
    // The can's own marker is not checked here, so a bar already shown still hides once the can
    // stops being interactable.
    if (marker.Object().Find<PlayerController>() != nullptr && isProgressBarShowed) {
        HideBar();
    }
}

// After a death the hero may still stand in the area; the bar then stays hidden until the area
// reports an add again.
void WaterTrashCan::HideBar() {
    if (ProgressBar* bar = progressBar.Get()) {
        bar->Hide();
    }
    isProgressBarShowed = false;
}

void WaterTrashCan::PlayLootingSound() {
    if (!lootSounds.empty()) {
        const int pick = engine::GameRandom().Range(0, static_cast<int>(lootSounds.size()));
        AudioService::PlaySound(lootSounds[static_cast<std::size_t>(pick)], &GetTransform());
    }
    AudioService::PlaySound(AudioKey::Boat_Mount, &GetTransform());
}

void WaterTrashCan::PlayRespawnSound() {
    AudioService::PlaySound(AudioKey::Boat_Mount, &GetTransform());
    if (engine::ParticleEmitter* first = FirstHitParticles()) {
        first->Play();
    }
}

void WaterTrashCan::PlayClosingSound() {}

void WaterTrashCan::OnDestroyed() {
    // The handlers capture this object, so they are released before the base cleans up.
    subscriptions.clear();
    TrashCan::OnDestroyed();
}
