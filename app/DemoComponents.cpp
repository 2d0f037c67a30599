/*
 * Connects objects of the demo content to the game's events and services and writes what happens
 * to the log. The location log only listens, while the guard acts: its trigger area changes the
 * marker list of its state controller, and each change makes the state chain choose again. The
 * guard's death arrives through the hit point events and switches off its marker, its area and its
 * chain in turn. Event handlers are subscribed with the component itself as their owner. The
 * registration at the end ties each class to the name it is registered under and has to run before
 * content using those names is loaded.
 */
#include "app/DemoComponents.h"

#include "app/DemoTaxiStop.h"
#include "app/Runner.h"
#include "engine/content/RegisterContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/characters/gangs/AIEnemyStateController.h"
#include "game/characters/taxi/TaxiDriverController.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/remote/AssetBundleEvents.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/Extensions.h"
#include "game/foundation/world/LocationController.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/combat/Damagable.h"
#include "game/player/parts/TargetLineShower.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <limits>
#include <memory>
#include <typeinfo>
#include <vector>

namespace drifters {

using engine::Log;

// Without a scene controller nothing is subscribed, not even the interface and download events
// further down, which do not depend on it.
void DemoLocationLog::OnWake() {
    auto* controller = Singleton::TryGetSingleton<SceneController>();
    if (controller == nullptr) {
        Log::Warning("{}: no scene controller to follow", Name());
        return;
    }
    controller->OnLocationLoadStartEvent.Subscribe(
        *this, [](int key) { Log::Info("location {}: load started", key); });
    controller->OnLocationLoadProggressEvent.Subscribe(*this, [this](float progress) {
        // Whole tenths only, so a long load does not flood the log.
        float tenth = std::floor(progress * 10.0f) / 10.0f;
        // The exact comparison works because both sides come from the same rounding: 0.37 and 0.39
        // both become 0.3, so the second is not logged. The starting value of -1 equals no tenth
        // from 0 up, so the first report of a load gets through.
        if (tenth != lastProgress) {
            lastProgress = tenth;
            Log::Info("location load progress {:.1f}", tenth);
        }
    });
    controller->OnTileOpenedImmediatlyEvent.Subscribe(
        *this, [](int key) { Log::Info("tile {}: shown open", key); });
    controller->OnTileOpened.Subscribe(*this, [](int key) { Log::Info("tile {}: opened", key); });
    controller->OnLocationChanged.Subscribe(*this, [](LocationController& location) {
        Log::Info("location {}: controller ready with {} tiles", location.locationKey,
                  location.AllLocationTiles().Size());
    });
    controller->OnLocationLoadEndEvent.Subscribe(*this, [this, controller](int key) {
        // Without this reset, a next load whose first tenth equals the last one logged would lose
        // that line.
        lastProgress = -1.0f;
        // The loaded location's own open tiles, ascending, as the report lists them. Not the scene
        // controller's OpenedTiles: that list only grows during a run (each load appends the
        // location's open tiles again), so after a reload or a trip it repeats keys and holds
        // tiles of locations no longer loaded.
        std::vector<int> open;
        // With no current location the list stays empty, and the line is still logged.
        if (const LocationController* location = controller->CurLocationController()) {
            for (const auto& [tileKey, tile] : location->AllLocationTiles()) {
                if (location->IsOpenTile(tileKey)) {
                    open.push_back(tileKey);
                }
            }
        }
        std::sort(open.begin(), open.end());
        Log::Info("location {}: loaded, open tiles: {}", key, Extensions::Print(open));
    });
    controller->OnInited.Subscribe(*this,
                                   [] { Log::Info("scene controller: first location in place"); });
    UIController::OnEnterLocation.Subscribe(
        *this, [](int key) { Log::Info("location {}: entered", key); });
    AssetBundleEvents::OnLocationDownloadStarted.Subscribe(
        *this, [] { Log::Info("location download started"); });
    AssetBundleEvents::OnLocationDownloadEnded.Subscribe(
        *this, [] { Log::Info("location download ended"); });
    AssetBundleEvents::OnLocaltionDownloadFailed.Subscribe(
        *this, [](const DownloadingErrorStatus& status) {
            Log::Warning("location download of '{}' failed: {}", status.assetBundleFullPath,
                         status.message);
        });
}

void DemoLineStarter::OnStart() {
    StartRoutine(StartLater());
}

// The line is looked up after the wait and not before it, so what counts is whether it exists at
// the moment it should start.
engine::Routine DemoLineStarter::StartLater() {
    co_await engine::WaitSeconds{delay};
    if (TargetLineShower* shower = line.Get()) {
        shower->StartShowLine();
    } else {
        Log::Warning("{}: no guide line to start", Name());
    }
}

namespace {

// The state's class name as written in the source, for the log.
std::string StateClassName(const StateBase& state) {
    // The compiler's type name is encoded. The demangling call returns a buffer from malloc, so
    // the pointer that owns it releases it with std::free and not with delete. If decoding fails,
    // the encoded name is logged as it is.
    const char* mangled = typeid(state).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && plain != nullptr ? std::string(plain.get()) : std::string(mangled);
}

} // namespace

// The steps depend on their order: the chain is built first, then the events that use it are
// subscribed, then the first state is chosen. An early return leaves the guard without
// subscriptions, and Entered, Left and Evaluate rely on that, as they use the state controller
// without testing it.
void DemoGuard::OnStart() {
    if (!stateController || !meleeArea) {
        Log::Warning("guard '{}': needs a state controller and a melee area", Name());
        return;
    }
    try {
        stateController->Initialization(band);
    } catch (const std::exception& e) {
        Log::Error("guard '{}': cannot build its state chain: {}", Name(), e.what());
        return;
    }
    BecomeMortal();
    meleeArea->OnObjectAdd.Subscribe(*this,
                                     [this](InteractableObjectMarkerBase& m) { Entered(m); });
    meleeArea->OnObjectRemove.Subscribe(*this,
                                        [this](InteractableObjectMarkerBase& m) { Left(m); });
    // Picks a first state at once, without waiting for a marker to enter.
    Evaluate();
}

const StateBase* DemoGuard::CurrentState() const {
    return stateController ? stateController->CurState() : nullptr;
}

void DemoGuard::Entered(InteractableObjectMarkerBase& other) {
    // The area reports a marker once per touching collider; the list holds it once.
    MarkerList& list = stateController->MelleeAreaObjects();
    engine::Ref<InteractableObjectMarkerBase> entry(&other);
    if (std::find(list.begin(), list.end(), entry) != list.end()) {
        return;
    }
    list.push_back(entry);
    // Reached only when the list has changed, so repeated reports of one marker do not make the
    // chain choose again.
    Evaluate();
}

void DemoGuard::Left(InteractableObjectMarkerBase& other) {
    // std::erase returns how many entries it removed. A marker touching with two colliders may be
    // reported leaving twice; the first report removes its one entry, the second finds 0 and
    // changes nothing.
    if (std::erase(stateController->MelleeAreaObjects(),
                   engine::Ref<InteractableObjectMarkerBase>(&other)) == 0) {
        return;
    }
    Evaluate();
}

// Being mortal is optional. With the default of 0 hit points, or without a marker that has hit
// points, no handler is added and Died is never called.
void DemoGuard::BecomeMortal() {
    Damagable* hp = marker ? marker->Damagable() : nullptr;
    if (hitPoints <= 0.0f || hp == nullptr) {
        return;
    }
    // No cap per hit: a weapon's damage counts in full.
    marker->Initialization(band, hitPoints, std::numeric_limits<float>::infinity());
    hp->OnDamage.Subscribe(*this, [this, hp](float) {
        // Hits on a guard already dead are not logged. The count is held at 0 from below, so 30
        // points less a hit of 50 reads as 0 and not as -20.
        if (!dead) {
            Log::Info("guard '{}': hit, {:g} hit points left", Name(),
                      std::max(0.0f, hp->CurHPCount()));
        }
    });
    // This handler only names the killer, or "nobody" when the event carries no owner. The change
    // to the dead state belongs to the OnDeath handler.
    hp->OnDeathWithOwner.Subscribe(*this, [this](engine::SceneObject* owner) {
        Log::Info("guard '{}': killed by '{}'", Name(),
                  owner != nullptr ? owner->Name() : std::string("nobody"));
    });
    hp->OnDeath.Subscribe(*this, [this](Damagable&) { Died(); });
}

void DemoGuard::Died() {
    if (dead) {
        return;
    }
    // Set before the steps below, so a second death event raised during them returns at once. Each
    // reference is then tested on its own, and a guard lacking a body or an area still dies.
    dead = true;
    if (body) {
        body->isDeath = true;
    }
    if (marker) {
        marker->SetInteractabe(false);
    }
    if (meleeArea) {
        // Switches off the object that carries the area, not just the component. It comes before
        // the chain is settled, so if this makes markers leave and Evaluate run, the default state
        // set at the end still has the last word.
        meleeArea->Object().SetActive(false);
    }
    Log::Info("guard '{}': died at ({:.2f}, {:.2f}, {:.2f})", Name(),
              GetTransform().WorldPosition().x, GetTransform().WorldPosition().y,
              GetTransform().WorldPosition().z);
    // A dead character chooses no more states: its chain goes to its default state and stays
    // there, as a gang member's does at its death (its re-evaluation loop keeps running and would
    // otherwise pick the attack again whenever the hero, still listed in the reach, comes back).
    if (AIEnemyStateController* states = stateController.Get()) {
        states->SetState();
        states->SetIsCanChangeStates(false);
    }
}

// Lets the chain choose and logs the result only when it differs from the last state logged. A
// null state is neither logged nor remembered, so going from one state to null and back to the
// same one logs nothing new. The remembered pointer is only compared, never read through.
void DemoGuard::Evaluate() {
    stateController->CalculateState();
    const StateBase* state = stateController->CurState();
    if (state != nullptr && state != loggedState) {
        loggedState = state;
        Log::Info("guard '{}': state {}", Name(), StateClassName(*state));
    }
}

void DemoWalker::OnUpdate() {
    engine::Transform& t = GetTransform();
    glm::vec3 at = t.WorldPosition();
    glm::vec3 toGo = destination - at;
    float left = std::sqrt(toGo.x * toGo.x + toGo.y * toGo.y + toGo.z * toGo.z);
    // Besides ending the walk, this keeps the division by `left` below away from zero.
    if (left <= 0.0f) {
        return;
    }
    float step = speed * engine::GameClock().DeltaTime();
    // With 10 units left and a step of 0.5 the object moves 0.05 of the way. When the step covers
    // the rest, the destination itself is set, so the walker neither overshoots nor misses it by
    // rounding, and the next frame finds 0 left.
    t.SetWorldPosition(step >= left ? destination : at + toGo * (step / left));
}

void RegisterDemoTypes() {
    engine::RegisterContentComponent<DemoLocationLog>("DemoLocationLog");
    engine::RegisterContentComponent<DemoLineStarter>("DemoLineStarter");
    engine::RegisterContentComponent<DemoGuard>("DemoGuard");
    engine::RegisterContentComponent<DemoWalker>("DemoWalker");
    engine::RegisterContentComponent<DemoTaxiStop>("DemoTaxiStop");
}

} // namespace drifters
