/*
 * Takes a cloth pickup from its setup to being worn. Initialization stores the piece, shows its
 * model and listens to the pickup area, which stays off until SetIsCanCollect(true). A hero
 * reported by the area reaches Collect through HeroEntered; Collect attaches the pickup to the
 * hero and starts the flight, whose callback, SinkEnded, puts the cloth on and runs OnWorn. The
 * collecting flag keeps this to one pass.
 */
#include "game/characters/cloth/drops/DropClothItem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/cloth/PlayerClothController.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/drops/PickupFlight.h"
#include "game/player/hero/PlayerController.h"
#include "game/shop_ads/AnalyticsController.h"
#include "sdk/ZellKit.h"

#include <glm/gtc/quaternion.hpp>

COMPONENT_TYPE_DEFINITION(DropClothItem);

// The first row of a rarity wins; a row whose reference is empty gives null, just like a missing
// row, so callers check once.
engine::ParticleEmitter* FindRarityParticles(const std::vector<RarityParticles>& map,
                                             ClothRarityEnum rarity) {
    for (const RarityParticles& row : map) {
        if (row.key == rarity) {
            return row.value.Get();
        }
    }
    return nullptr;
}

void DropClothItem::Initialization(ClothType cloth, SkinType skin) {
    clothType = cloth;
    skinType = skin;
    // Drops the callback of an earlier setup, so a caller has to assign OnWorn after this call.
    OnWorn = {};
    player = engine::Ref<PlayerController>(Singleton::TryGetSingleton<PlayerController>());
    allPlayerClothData = Singleton::TryGetSingleton<AllPlayerClothData>();
    // Switched off before the area is followed below, so a hero standing at the spawn point does
    // not collect a piece still in flight.
    SetIsCanCollect(false);
    const AllPlayerClothData::ClothData* entry =
        allPlayerClothData != nullptr ? allPlayerClothData->GetClothSettings(skin, cloth) : nullptr;
    hasEntry = entry != nullptr;
    // Kept as a copy, with defaults when the entry is missing, so SinkEnded can read the rarity
    // either way.
    clothData = hasEntry ? *entry : AllPlayerClothData::ClothData{};
    if (!hasEntry) {
        engine::Log::Warning("cloth pickup '{}': the catalogue has no skin {} slot {}; no model",
                             Object().Name(), EnumName(skin), static_cast<int>(cloth));
    }
    ShowModel();
    pickupArea.Follow(interactableArea.Get(), "cloth pickup", Object().Name(),
                      [this](PlayerController& hero) { HeroEntered(hero); });
}

void DropClothItem::SetIsCanCollect(bool value) {
    PickupArea::SetCollectable(interactableArea.Get(), value);
}

void DropClothItem::OnDestroyed() {
    pickupArea.Stop();
}

// The order matters: scale, rotation and mesh shape the bounds, so they are set before the bounds
// are measured.
void DropClothItem::ShowModel() {
    engine::Transform* modelTransform = clothModel.Get();
    engine::MeshView* renderer = modelRenderer.Get();
    if (modelTransform == nullptr || renderer == nullptr || !hasEntry) {
        return;
    }
    modelTransform->SetLocalScale(glm::vec3(1.0f));
    modelTransform->SetLocalRotation(glm::quat(glm::radians(glm::vec3(-90.0f, 0.0f, 0.0f))));
    renderer->SetSharedMesh(clothData.mesh);
    renderer->SetSharedMaterials(clothData.materials);
    modelTransform->SetLocalPosition(glm::vec3(0.0f));
    if (model.Get() == nullptr) {
        if (ModelMarker* found = Object().FindInChildren<ModelMarker>(true)) {
            model = engine::Ref<ModelMarker>(found);
        }
    }
    const engine::Transform& root = model.Get() != nullptr ? model->GetTransform() : GetTransform();
    const float lowest = renderer->Bounds().Min().y;
    // With the root at height 2.0 and the lowest point at 1.7 the model rises by 0.3; a lowest
    // point above the root gives a negative value and lowers it.
    const float raise = root.WorldPosition().y - lowest;
    modelTransform->SetWorldPosition(modelTransform->WorldPosition() +
                                     glm::vec3(0.0f, raise, 0.0f));
    // Added after the levelling, which would otherwise cancel the vertical part of the offset.
    modelTransform->SetLocalPosition(modelTransform->LocalPosition() + modelSpawnOffset);
    if (engine::ParticleEmitter* glow =
            FindRarityParticles(glowRarityParticles, clothData.rarity)) {
        glow->Object().SetActive(true);
        // The bounds are read afresh, because the model has moved since they were measured.
        glow->GetTransform().SetWorldPosition(renderer->Bounds().center);
    }
}

void DropClothItem::HeroEntered(PlayerController& hero) {
    // Reports already queued in this step may still arrive after the area stopped reporting.
    if (!collecting) {
        Collect(hero);
    }
}

void DropClothItem::Collect(PlayerController& hero) {
    collecting = true;
    player = engine::Ref<PlayerController>(&hero);
    engine::Log::Info("cloth pickup '{}': collected by '{}' (skin {}, slot {})", Object().Name(),
                      hero.Object().Name(), EnumName(skinType), static_cast<int>(clothType));
    if (AnalyticsController* analytics = AnalyticsController::Find()) {
        analytics->Item(skinType, SourceType::Free);
    }
    engine::Transform& own = GetTransform();
    // Must come before RaisedPoint below, which needs the pickup's position in the hero's space.
    own.SetParent(&hero.GetTransform());
    if (InteractableAreaHelper* area = interactableArea.Get()) {
        area->isWork = false;
    }
    // Ends tweens still moving the pickup, which would pull against the new flight; done after
    // Fly, it could stop that flight too.
    engine::Tweens::KillTarget(own);

    const glm::vec3 raised = pickup_flight::RaisedPoint(own.LocalPosition());
    engine::Ref<DropClothItem> self(this);
    pickup_flight::Fly(*this, raised, PathEnd, [self] {
        if (DropClothItem* landed = self.Get()) {
            landed->SinkEnded();
        }
    });
}

// The hero may be gone by now: the burst then spawns without a parent, the piece is logged as not
// worn and OnWorn does not run, but the sound still plays.
void DropClothItem::SinkEnded() {
    PlayerController* hero = player.Get();
    engine::Transform* heroTransform = hero != nullptr ? &hero->GetTransform() : nullptr;
    if (const engine::ParticleEmitter* burst =
            FindRarityParticles(destroyRarityParticlesPrefabs, clothData.rarity)) {
        engine::ObjectPool& pool = engine::ObjectPool::Shared();
        engine::SceneObject& spawned =
            pool.Spawn(burst->Object(), GetTransform().WorldPosition(),
                       burst->GetTransform().WorldRotation(), heroTransform);
        spawned.SetActive(true);
        // The burst is handed back with a delay, so it can play out independently of this pickup,
        // which is destroyed sooner.
        pool.Despawn(spawned, BurstSeconds);
    }
    PlayerClothController* cloth = hero != nullptr ? hero->ClothController() : nullptr;
    if (cloth == nullptr) {
        engine::Log::Error("cloth pickup '{}': the hero has no cloth controller; skin {} slot {} "
                           "is not worn",
                           Object().Name(), EnumName(skinType), static_cast<int>(clothType));
    } else {
        // Worn before OnWorn runs, so the callback already sees the hero with the new cloth.
        cloth->SetCloth(skinType, clothType);
        engine::Log::Info("cloth pickup '{}': skin {} slot {} worn by '{}'", Object().Name(),
                          EnumName(skinType), static_cast<int>(clothType), hero->Object().Name());
        if (OnWorn) {
            // Moved out and cleared before the call, so it runs once and may itself assign a new
            // OnWorn; a moved-from std::function is not guaranteed to be empty, hence the explicit
            // reset.
            std::function<void()> worn = std::move(OnWorn);
            OnWorn = {};
            worn();
        }
    }
    AudioService::PlaySound(AudioKey::Interactions_New_Cloth, &GetTransform());
}
