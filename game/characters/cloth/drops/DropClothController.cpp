/*
 * Runs a cloth drop from arming to landing. Initialization fills the marker's hit points, stores
 * the piece with the owner's callbacks and opens the marker; the marker's damage events then move
 * the bar, and its death event leads through DropCloth to a pooled pickup that flies to the spot
 * FindLandingPoint picked. Two flags guard this path: the marker's interactable flag decides
 * whether hits count, and isCollected limits an arming to one release. The marker subscriptions
 * must exist before hits arrive, so OnStart and Initialization both go through EnsureStarted.
 */
#include "game/characters/cloth/drops/DropClothController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/DropClothInteractableMarker.h"
#include "game/characters/cloth/AllPlayerClothData.h"
#include "game/characters/cloth/drops/DropClothItem.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/PrefabHolder.h"
#include "game/player/combat/Damagable.h"
#include "game/screens/hud/ProgressBar.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

COMPONENT_TYPE_DEFINITION(DropClothController);

namespace {
// Initialization gives this band to both the marker and its hit points, so the two must stay
// equal.
constexpr int DropBand = 10;
} // namespace

void DropClothController::OnStart() {
    EnsureStarted();
}

void DropClothController::EnsureStarted() {
    if (started) {
        return;
    }
    // Set before the marker check, so a drop without hit points logs its error once and later
    // armings do not repeat it.
    started = true;
    allPlayerClothData = Singleton::TryGetSingleton<AllPlayerClothData>();
    Hide();
    ::Damagable* hp =
        interactableMarker.Get() != nullptr ? interactableMarker->Damagable() : nullptr;
    if (hp == nullptr) {
        engine::Log::Error("cloth drop '{}': no marker with hit points; it can never be beaten",
                           Object().Name());
        return;
    }
    subscriptions.push_back(hp->OnDamage.SubscribeScoped([this](float) { OnMarkerDamage(); }));
    subscriptions.push_back(hp->OnDeath.SubscribeScoped([this](::Damagable&) { OnMarkerDeath(); }));
}

// The handlers capture this, so they must be unsubscribed before the component goes away.
void DropClothController::OnDestroyed() {
    subscriptions.clear();
}

// The armed state lives in the marker, not in this class; a drop without a marker counts as
// disarmed.
bool DropClothController::IsCollectable() const {
    const DropClothInteractableMarker* marker = interactableMarker.Get();
    return marker != nullptr && marker->IsCanInteractable();
}

void DropClothController::SetIsCollectable(bool value) {
    if (DropClothInteractableMarker* marker = interactableMarker.Get()) {
        marker->SetInteractabe(value);
    }
}

void DropClothController::Hide() {
    if (ProgressBar* bar = progressBar.Get()) {
        bar->Hide();
    }
    SetIsCollectable(false);
}

void DropClothController::Initialization(DropClothData piece, std::function<void()> OnDropCloth,
                                         std::function<void()> OnPieceWorn) {
    // An owner that arms the drop before its start (a character dying in its first frame) must
    // not have the start's Hide undo the arming.
    EnsureStarted();
    const auto need = static_cast<float>(interactableNeedCount);
    if (DropClothInteractableMarker* marker = interactableMarker.Get()) {
        marker->SetBandType(DropBand);
        if (::Damagable* hp = marker->Damagable()) {
            hp->Initialization(this, DropBand, need, need, 1.0f, nullptr);
        }
    }
    dropSkinData = std::move(piece);
    onDropCloth = std::move(OnDropCloth);
    onPieceWorn = std::move(OnPieceWorn);
    // Reopens DropCloth for the new piece; without this a drop that has released once would ignore
    // its next death.
    isCollected = false;
    const AllPlayerClothData::ClothData* entry =
        allPlayerClothData != nullptr
            ? allPlayerClothData->GetClothSettings(dropSkinData.skinType, dropSkinData.clothType)
            : nullptr;
    if (ProgressBar* bar = progressBar.Get()) {
        bar->Show();
        bar->Setup(0.0f, 0.0f, need);
        engine::AssetRef<engine::Texture> background;
        if (entry != nullptr) {
            for (const RarityBG& row : clothRarityProggressBarBG) {
                if (row.rarity == entry->rarity) {
                    background = row.sprite;
                    break;
                }
            }
        }
        bar->ChangeBG(std::move(background));
    }
    // The placing loop has no end of its own and Hide leaves it running, so a second arming would
    // otherwise add a second loop.
    StopRoutine(placeBarRoutine);
    placeBarRoutine = StartRoutine(PlaceBarRoutine());
    // The marker opens last, once hit points, piece, callbacks and bar belong to the same arming.
    SetIsCollectable(true);
    engine::Log::Info("cloth drop '{}': armed with skin {} slot {}, {} hits", Object().Name(),
                      EnumName(dropSkinData.skinType), static_cast<int>(dropSkinData.clothType),
                      interactableNeedCount);
}

// Looks the bar up again each frame, so a bar that has gone is skipped. With the controller
// upright the bar stands 2 m above it; with the controller lying on its side it stands 1 m up and
// 1 m sideways.
engine::Routine DropClothController::PlaceBarRoutine() {
    while (true) {
        if (ProgressBar* bar = progressBar.Get()) {
            const engine::Transform& own = GetTransform();
            bar->GetTransform().SetWorldPosition(own.WorldPosition() + glm::vec3(0.0f, 1.0f, 0.0f) +
                                                 own.Up());
        }
        co_await engine::NextFrame{};
    }
}

void DropClothController::OnMarkerDamage() {
    if (!IsCollectable()) {
        return;
    }
    // The marker needs no null check here, because IsCollectable has just returned true and is
    // false without one.
    const ::Damagable* hp = interactableMarker->Damagable();
    // Turns hit points left into hits taken: with 3 needed and 2 left the bar goes to |2 - 3| = 1.
    const float taken = std::fabs(hp->CurHPCount() - static_cast<float>(interactableNeedCount));
    if (ProgressBar* bar = progressBar.Get()) {
        bar->UpdateValue(taken);
    }
    engine::Log::Info("cloth drop '{}': {} of {} hits", Object().Name(), taken,
                      interactableNeedCount);
}

void DropClothController::OnMarkerDeath() {
    // Hide disarms: hit points that run out on a hidden drop release nothing.
    if (!IsCollectable()) {
        return;
    }
    // Closed before the release, so a death event raised again during it fails the check above.
    SetIsCollectable(false);
    DropCloth();
}

// Returns a template to spawn from, not an instance to move or change. The shared holder stores a
// whole scene object, so the component is looked up on it, and that lookup may also give null.
const DropClothItem* DropClothController::PickupTemplate() const {
    if (const DropClothItem* own = dropClothItemPrefab.Get()) {
        return own;
    }
    const PrefabHolder* holder = Singleton::TryGetSingleton<PrefabHolder>();
    const engine::SceneObject* shared = holder != nullptr ? holder->dropClothItem.Get() : nullptr;
    return shared != nullptr ? shared->Find<DropClothItem>() : nullptr;
}

void DropClothController::DropCloth() {
    if (isCollected) {
        return;
    }
    // Set before the owner's callback runs, so a call that comes back into DropCloth from there
    // returns at once.
    isCollected = true;
    if (ProgressBar* bar = progressBar.Get()) {
        bar->Hide();
    }
    // The piece beaten out is the one armed now: the owner's callback may edit its lists (and
    // the arming with them), so the piece and its wear callback are taken first.
    const DropClothData beaten = dropSkinData;
    const auto wornCallback = onPieceWorn;
    if (onDropCloth) {
        // Kept alive while it runs: the owner may drop its list, and this callback with it.
        std::function<void()> callback = onDropCloth;
        callback();
    }
    // A callback that armed the drop again has reopened the marker through Initialization; this
    // closes it before the beaten piece flies.
    SetIsCollectable(false);

    const DropClothItem* prefab = PickupTemplate();
    if (prefab == nullptr) {
        engine::Log::Error("cloth drop '{}': no pickup template; skin {} slot {} is lost",
                           Object().Name(), EnumName(beaten.skinType),
                           static_cast<int>(beaten.clothType));
        return;
    }
    const glm::vec3 start = GetTransform().WorldPosition() + glm::vec3(0.0f, 1.0f, 0.0f);
    DropClothItem& pickup =
        engine::ObjectPool::Shared().Spawn(*prefab, start, prefab->GetTransform().WorldRotation());
    pickup.Object().SetActive(true);
    const glm::vec3 landing = FindLandingPoint();
    pickup.Initialization(beaten.clothType, beaten.skinType);
    // Must follow the pickup's Initialization, which clears OnWorn.
    pickup.OnWorn = wornCallback;
    // The reference is empty for a piece built from slot and skin alone; then there is no mesh on
    // a body to hide.
    if (engine::Renderer* worn = beaten.meshInBody.Get()) {
        worn->Object().SetActive(false);
    }
    lastPickup = engine::Ref<DropClothItem>(&pickup);
    engine::Log::Info("cloth drop '{}': skin {} slot {} flies out to ({:.2f}, {:.2f}, {:.2f})",
                      Object().Name(), EnumName(beaten.skinType),
                      static_cast<int>(beaten.clothType), landing.x, landing.y, landing.z);

    // With the controller at (0, 0, 0) the start is (0, 1, 0); a landing at (2, 0, 0) gives the
    // midpoint (1, 0.5, 0), raised to (1, 2.5, 0).
    const glm::vec3 middle = (landing + start) * 0.5f + glm::vec3(0.0f, FlightRise, 0.0f);
    engine::PathOptions options;
    options.shape = engine::PathShape::CatmullRom;
    options.resolution = FlightResolution;
    // The flight may outlast the pickup, so its end goes through a reference that reads null once
    // the item is destroyed.
    engine::Ref<DropClothItem> landed(&pickup);
    engine::FollowPath(pickup.GetTransform(), {middle, landing}, FlightSeconds, options)
        .OnComplete([landed] {
            if (DropClothItem* item = landed.Get()) {
                item->SetIsCanCollect(true);
            }
        });
}

glm::vec3 DropClothController::FindLandingPoint() const {
    const glm::vec3 origin = GetTransform().WorldPosition();
    engine::Random& random = engine::GameRandom();
    for (int i = 0; i < LandingTries; ++i) {
        const auto degrees = static_cast<float>(random.Range(0, 360));
        const float distance = random.Range(minMaxDropOffset.x, minMaxDropOffset.y);
        // Turns world forward about the vertical: 90 degrees gives (1, 0, 0), so a distance of 1.5
        // from a controller at (4, 0, 4) aims at (5.5, 0, 4) before the scatter.
        const glm::vec3 direction =
            glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)) *
            glm::vec3(0.0f, 0.0f, 1.0f);
        // The scatter is a full sphere, so the point may lie above or below the ground; the mesh
        // search brings it onto the surface.
        const glm::vec3 point =
            origin + direction * distance + random.InsideUnitSphere() * dropSphereRadius;
        engine::NavMeshHit hit;
        // The search radius is far wider than the default drop offsets, so where the mesh is
        // sparse the piece may land well beyond minMaxDropOffset.
        if (engine::NavMesh::SamplePosition(point, MeshSearchDistance, hit)) {
            return hit.position;
        }
    }
    return origin;
}
