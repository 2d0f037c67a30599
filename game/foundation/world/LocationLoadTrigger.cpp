/*
 * Turns the hero's stay in an area into a scene change. The area's add and remove events reach
 * WaitAndLoad and StopWaitAndLoad, which start or cancel one routine; that routine fills the ring,
 * then hands a Plan to LoadAndPlace, which loads the location and teleports the hero. loadBegun
 * divides the two phases: before it is set, leaving cancels the wait, and afterwards both entry
 * points leave the routine alone. Because the load can destroy the trigger, the routines are
 * static and hold only Refs and copied values across each wait.
 */
#include "game/foundation/world/LocationLoadTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Coroutines.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/hero/PlayerController.h"

#include <utility>

namespace {

bool IsHero(const InteractableObjectMarkerBase& marker) {
    return marker.Object().Find<PlayerController>() != nullptr;
}

} // namespace

void LocationLoadTrigger::OnStart() {
    Initialize();
}

// A missing service or area is logged and the remaining steps still run, so a partly wired trigger
// can still show its name or react to the hero.
void LocationLoadTrigger::Initialize() {
    sceneController = Singleton::TryGetSingleton<SceneController>();
    playerController = Singleton::TryGetSingleton<PlayerController>();
    if (sceneController.Get() == nullptr) {
        engine::Log::Warning("travel ring '{}': no scene controller registered; it loads nothing",
                             Name());
    }
    // GetLocationSettings is called only when the table is registered. Otherwise locationData
    // keeps its default-constructed values, which SetupLocationName reads next.
    if (Singleton::TryGetSingleton<LocationData>() != nullptr) {
        locationData = LocationData::GetLocationSettings(loadLocationKey);
    } else {
        engine::Log::Warning("travel ring '{}': no location data registered; no name shown",
                             Name());
    }
    SetupLocationName();
    // The handler captures this, so the token is kept for OnDestroyed to take the subscription
    // back.
    languageToken =
        LocalizationHelper::OnChangeLanguage.Subscribe(*this, [this] { SetupLocationName(); });
    languageSubscribed = true;
    if (engine::Image* ring = fillImage.Get()) {
        ring->SetFillAmount(0.0f);
    }
    if (InteractableAreaHelper* area = interactableArea.Get()) {
        enterToken = area->OnObjectAdd.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { OnAreaEnter(marker); });
        exitToken = area->OnObjectRemove.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { OnAreaExit(marker); });
        areaSubscribed = true;
    } else {
        engine::Log::Warning("travel ring '{}': no area; the hero can never use it", Name());
    }
}

// The flags keep tokens that were never issued from being handed to Unsubscribe. If the area is
// already gone there is nothing to unsubscribe from, and only its flag is cleared.
void LocationLoadTrigger::OnDestroyed() {
    // The wait-and-load routine stays: once the load has begun it must finish on the host.
    if (InteractableAreaHelper* area = interactableArea.Get(); area != nullptr && areaSubscribed) {
        area->OnObjectAdd.Unsubscribe(enterToken);
        area->OnObjectRemove.Unsubscribe(exitToken);
    }
    areaSubscribed = false;
    if (languageSubscribed) {
        LocalizationHelper::OnChangeLanguage.Unsubscribe(languageToken);
        languageSubscribed = false;
    }
}

void LocationLoadTrigger::OnAreaEnter(InteractableObjectMarkerBase& marker) {
    if (IsHero(marker)) {
        engine::Log::Info("travel ring '{}': the hero stepped in, location {} in {:.0f} s", Name(),
                          loadLocationKey, fillSeconds);
        WaitAndLoad();
    }
}

void LocationLoadTrigger::OnAreaExit(InteractableObjectMarkerBase& marker) {
    if (IsHero(marker)) {
        StopWaitAndLoad();
    }
}

engine::RoutineHandle LocationLoadTrigger::WaitAndLoad() {
    // Entering again during the load must not restart the routine: stopping it here would lose the
    // placement that follows the load.
    if (loadBegun) {
        return waitAndLoadRoutine;
    }
    Coroutines::StopRoutine(waitAndLoadRoutine);
    // The fill starts from the ring's present amount, not from 0: a hero who returns while the
    // drain is at 0.3 sees it go from 0.3 to 1, still over the full 2 s.
    waitAndLoadRoutine =
        Coroutines::StartRoutine(WaitAndLoadRoutine(engine::Ref<LocationLoadTrigger>(this)));
    return waitAndLoadRoutine;
}

void LocationLoadTrigger::StopWaitAndLoad() {
    if (loadBegun) {
        return;
    }
    if (waitAndLoadRoutine.IsRunning()) {
        engine::Log::Info("travel ring '{}': the hero left, the ring drains", Name());
    }
    // The routine is stopped before FillTo kills the tween it awaits, so its own branch for an
    // unfinished fill does not run as well.
    Coroutines::StopRoutine(waitAndLoadRoutine);
    waitAndLoadRoutine = {};
    FillTo(0.0f, drainSeconds);
    // The stopped routine can no longer report the cancelled exit, so it is reported here.
    UIController::InvokeOnLocationLoadTrigger(false);
}

engine::Tween LocationLoadTrigger::FillTo(float value, float seconds) {
    engine::Image* ring = fillImage.Get();
    if (ring == nullptr) {
        return {};
    }
    // Only one tween may write the fill amount, or a drain and a new fill would pull against each
    // other. SetTarget below ties the new tween to the image so that the next call finds it here.
    engine::Tweens::KillTarget(*ring);
    engine::Ref<engine::Image> fill(ring);
    // The callbacks hold a Ref and look the image up at each use, so a tween that outlives the
    // image reads 0 and writes nothing.
    return engine::Tweens::Value<float>(
               [fill] { return fill.Get() != nullptr ? fill.Get()->FillAmount() : 0.0f; },
               [fill](const float& amount) {
                   if (engine::Image* image = fill.Get()) {
                       image->SetFillAmount(amount);
                   }
               },
               value, seconds)
        .SetTarget(*ring);
}

// Takes a Ref by value, which the coroutine frame keeps, instead of using this, which could dangle
// after a wait.
engine::Routine LocationLoadTrigger::WaitAndLoadRoutine(engine::Ref<LocationLoadTrigger> self) {
    LocationLoadTrigger* trigger = self.Get();
    if (trigger == nullptr) {
        co_return;
    }
    // The point is copied now because its transform may be unloaded with the old scene. Left
    // empty, it makes LoadAndPlace ask the placement query instead.
    std::optional<glm::vec3> targetPoint;
    if (const engine::Transform* point = trigger->teleportPosition.Get()) {
        targetPoint = point->WorldPosition();
    }
    UIController::InvokeOnLocationLoadTrigger(true);
    engine::Tween fill = trigger->FillTo(1.0f, fillSeconds);
    // Without a ring image FillTo returns a null tween, and a plain wait of the same 2 s takes its
    // place.
    if (fill) {
        co_await fill;
    } else {
        co_await engine::WaitSeconds{fillSeconds};
    }
    // The pointer taken before the wait may be stale, so the trigger is looked up again.
    trigger = self.Get();
    if (trigger == nullptr || (fill && !fill.IsCompleted())) {
        // The ring went away with its scene before it was full: no exit was taken, and the map
        // button, told that one was coming, must hear that none is.
        UIController::InvokeOnLocationLoadTrigger(false);
        co_return;
    }
    // Set before the load is awaited: from here StopWaitAndLoad returns early, so the hero leaving
    // the area cannot cut the load short.
    trigger->loadBegun = true;
    Plan plan{
        trigger->loadLocationKey,          trigger->isCheckEnemy,    targetPoint,
        trigger->NewPlayerPositionQuery(), trigger->sceneController, trigger->playerController};
    engine::Log::Info("travel ring '{}': full, loading location {}", trigger->Name(), plan.key);
    co_await LoadAndPlace(std::move(plan));
    if (LocationLoadTrigger* still = self.Get()) {
        // The target was the trigger's own location, or the load was refused.
        still->loadBegun = false;
    }
}

// Works from the plan alone, since the trigger may be gone once LoadLocation is under way.
engine::Routine LocationLoadTrigger::LoadAndPlace(Plan plan) {
    if (SceneController* scenes = plan.scenes.Get()) {
        co_await scenes->LoadLocation(plan.key);
    }
    // Raised whatever the load's outcome, to match the true raised when the wait began.
    UIController::InvokeOnLocationLoadTrigger(false);
    co_await engine::WaitRealSeconds{placeDelaySeconds};
    // Both services are looked up again after the waits, as either may have gone meanwhile.
    SceneController* scenes = plan.scenes.Get();
    PlayerController* hero = plan.hero.Get();
    if (scenes == nullptr || hero == nullptr) {
        co_return;
    }
    // The key alone does not prove success. A failed load from 2 to 3 leaves the key at 2 and is
    // caught by the comparison, but a failed load of the current location leaves a matching key
    // and is caught by the null controller. IsLoading catches another load started during the
    // delay.
    if (scenes->IsLoading() || scenes->curLocationKey != plan.key ||
        scenes->CurLocationController() == nullptr) {
        engine::Log::Info("travel ring: location {} did not load, the hero is not moved", plan.key);
        co_return;
    }
    // The target point is only where the spawn point search starts, not the destination itself.
    // Both branches arrive 1 unit above the point found: (4, 0, 7) becomes (4, 1, 7).
    const glm::vec3 position =
        plan.targetPoint
            ? scenes->GetClosestPlayerSpawnPoint(*plan.targetPoint, plan.isCheckEnemy) +
                  glm::vec3(0.0f, 1.0f, 0.0f)
            : plan.newPosition(plan.isCheckEnemy);
    engine::Log::Info("travel ring: the hero arrives in location {}", plan.key);
    hero->TeleportPlayer(position);
}

// The lambda captures copies of the two Refs and not this, so it can be called after the trigger
// is destroyed. The hero's position is read at the call, not when the query is made.
LocationLoadTrigger::PositionQuery LocationLoadTrigger::NewPlayerPositionQuery() const {
    engine::Ref<SceneController> scenes = sceneController;
    engine::Ref<PlayerController> hero = playerController;
    return [scenes, hero](bool checkEnemy) {
        const SceneController* controller = scenes.Get();
        const PlayerController* player = hero.Get();
        if (controller == nullptr || player == nullptr) {
            // Without a scene controller the hero's own position is the answer; without a hero it
            // is the origin.
            return player != nullptr ? player->GetPosition() : glm::vec3(0.0f);
        }
        return controller->GetClosestPlayerSpawnPoint(player->GetPosition(), checkEnemy) +
               glm::vec3(0.0f, 1.0f, 0.0f);
    };
}

void LocationLoadTrigger::TeleportPlayer(glm::vec3 position) {
    if (PlayerController* hero = playerController.Get()) {
        hero->TeleportPlayer(position);
    }
}

// Runs at the start and again at each language change. When the location code has no translation,
// the default name from the settings is shown.
void LocationLoadTrigger::SetupLocationName() {
    engine::TextLabel* label = locationName.Get();
    if (label == nullptr) {
        return;
    }
    LocalizedMessage message = LocalizationHelper::GetLocalizedMessage(locationData.locationCode);
    label->SetText(message.hasLocalization ? std::move(message.text)
                                           : locationData.defaultLocationName);
}

const NamedKeyList& LocationLoadTrigger::GetLocationoKeys() {
    return SceneControllerData::GetLocationoKeys();
}
