// TNTController: start-up, the area, the press, the death and the record. The count-down, the
// fuse, the flash and the blast are in TNTControllerBlast.cpp.

#include "game/interaction/puzzles/TNTController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/interaction/puzzles/TNTTimeUI.h"
#include "game/player/combat/Damagable.h"
#include "game/player/hero/PlayerController.h"

#include <algorithm>

COMPONENT_TYPE_DEFINITION(TNTController);

namespace {

// Main thread only.
std::vector<TNTController::RunEntry>& RunCharges() {
    // Built on the first call and kept for the rest of the process, so entries outlive their
    // charges until ResetRunCharges empties the list.
    static std::vector<TNTController::RunEntry> charges;
    return charges;
}

} // namespace

// Gives a live view, not a copy. A charge that starts later may make the vector reallocate, so
// don't keep iterators or element references across frames.
const std::vector<TNTController::RunEntry>& TNTController::ChargesThisRun() {
    return RunCharges();
}

void TNTController::ResetRunCharges() {
    RunCharges().clear();
}

// Called at start and again from Blast. The lookup by id means a charge loaded twice in a run
// updates its entry instead of adding another. The "or" keeps a blast on record: a fresh instance
// with exploded still false can't turn a true entry back.
void TNTController::Note() {
    std::vector<RunEntry>& charges = RunCharges();
    auto found = std::find_if(charges.begin(), charges.end(),
                              [this](const RunEntry& entry) { return entry.id == uniqueID; });
    if (found == charges.end()) {
        charges.push_back({uniqueID, exploded});
    } else {
        found->exploded = found->exploded || exploded;
    }
}

void TNTController::OnStart() {
    uIController = Singleton::TryGetSingleton<UIController>();
    if (TNTTimeUI* label = tNTTimeUI.Get()) {
        label->Init();
    }
    if (DamagableInteractableObjectMarker* marker = damagableInteractableObjectMarker.Get()) {
        marker->Initialization(0, hp, MaxDamagePerHit);
        if (Damagable* hitPoints = marker->Damagable()) {
            deathSubscription =
                hitPoints->OnDeath.SubscribeScoped([this](Damagable&) { OnDeath(); });
        }
    } else {
        engine::Log::Error("charge '{}': no damage marker; it cannot be set off by hits",
                           Object().Name());
    }
    if (engine::MeshView* model = tntMeshRenderer.Get(); model != nullptr && tntExplosionMaterial) {
        // The flash changes this material's alpha, so the charge needs its own copy; writing to
        // the shared asset would make other users of it flash too.
        explosionMaterial = tntExplosionMaterial->Copy();
        explosionMaterial->SetMainColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
        model->AddMaterial(explosionMaterial);
    }
    if (PlayerController* hero = Singleton::TryGetSingleton<PlayerController>()) {
        heroDeath = hero->OnDeath.SubscribeScoped([this] {
            if (heroInArea) {
                heroInArea = false;
                UIController::InvokeOnHideActivateUI();
            }
        });
    }
    if (InteractableAreaHelper* area = interactableArea.Get()) {
        areaSubscriptions.push_back(area->OnObjectAdd.SubscribeScoped(
            [this](InteractableObjectMarkerBase& marker) { OnAreaAdd(marker); }));
        areaSubscriptions.push_back(area->OnObjectRemove.SubscribeScoped(
            [this](InteractableObjectMarkerBase& marker) { OnAreaRemove(marker); }));
    }
    // The marker, hero and area are already connected here, so a charge without an id can still be
    // lit and blow. It just loads no record, and Save skips it.
    if (uniqueID.empty()) {
        engine::Log::Error("charge '{}': no unique id; its blast cannot be saved", Object().Name());
        return;
    }
    saveData = SaveLoadSystem::Load<SaveData>(uniqueID);
    Note();
    if (saveData.isExplosion) {
        engine::Log::Info("charge '{}': loaded exploded; it blows again", Object().Name());
        // The blast comes a frame later, so use is turned off first; otherwise a hero entering the
        // area in between would be offered the button.
        isCanUse = false;
        Explosion();
    }
}

void TNTController::OnDestroyed() {
    // These callbacks capture a raw this, so they must not stay subscribed after the component is
    // gone.
    areaSubscriptions.clear();
    deathSubscription.Reset();
    heroDeath.Reset();
}

void TNTController::OnAreaAdd(InteractableObjectMarkerBase& marker) {
    if (PlayerController::HeroOf(marker) == nullptr || !isCanUse) {
        return;
    }
    heroInArea = true;
    engine::Transform& anchor = activateUIPosition ? *activateUIPosition.Get() : GetTransform();
    // The button may keep this callback longer than the charge exists. The Ref is looked up at the
    // press, so a press after the blast does nothing.
    engine::Ref<TNTController> self(this);
    UIController::InvokeOnShowActivateUI(anchor, [self] {
        if (TNTController* charge = self.Get()) {
            charge->StartExplosion();
        }
    });
}

void TNTController::OnAreaRemove(InteractableObjectMarkerBase& marker) {
    if (PlayerController::HeroOf(marker) != nullptr) {
        heroInArea = false;
        UIController::InvokeOnHideActivateUI();
    }
}

void TNTController::StartExplosion() {
    if (!isCanUse) {
        return;
    }
    // Cleared before the count-down starts, so a second press returns at the check above and can't
    // restart the clock.
    isCanUse = false;
    UIController::InvokeOnHideActivateUI();
    if (InteractableAreaHelper* area = interactableArea.Get()) {
        area->Object().SetActive(false);
    }
    engine::Log::Info("charge '{}': lit, it blows in {} s", Object().Name(), waitTime);
    StartCountdown(waitTime);
}

void TNTController::OnDeath() {
    // Damagable raises death again on every hit of a dead object: one reaction only.
    if (deathHandled || exploded) {
        return;
    }
    deathHandled = true;
    UIController::InvokeOnHideActivateUI();
    areaSubscriptions.clear();
    const double now = engine::GameClock().Time();
    // With waitTime 5, a charge destroyed 4.5 s after lighting has 0.5 s left, which is within 1
    // s, so the running count goes on. Destroyed after 2 s it has 3 s left, and the 1 s count
    // replaces it. A death can therefore bring the blast forward but not delay it.
    if (countingDown && countdownEnd <= now + DeathCountdown) {
        engine::Log::Info("charge '{}': destroyed while counting down; it blows as counted",
                          Object().Name());
        return;
    }
    engine::Log::Info("charge '{}': destroyed, it blows in {} s", Object().Name(), DeathCountdown);
    StartCountdown(DeathCountdown);
}

void TNTController::StartCountdown(float time) {
    // One count-down runs at a time: without this stop, the replaced Timer would go on writing its
    // own numbers to the label.
    StopRoutine(countdown);
    countingDown = true;
    countdownEnd = engine::GameClock().Time() + time;
    countdown = StartRoutine(Timer(time));
}

engine::RoutineHandle TNTController::Explosion() {
    // While a blast is pending, further calls share its routine. Once that has finished a call
    // would start a new one, and the exploded check in Blast makes it do nothing.
    if (blast.IsNull() || !blast.IsRunning()) {
        blast = StartRoutine(BlastRoutine());
    }
    return blast;
}

void TNTController::Save() {
    if (uniqueID.empty()) {
        return;
    }
    SaveLoadSystem::Save(uniqueID, saveData);
}
