/*
 * Shows a pet skin lying in the world and hands it to the matching pet once the hero steps into
 * its area. Initialization must come first: it fills in what the later steps read, shows the mesh
 * and starts following the area. From there control is driven by callbacks: the area calls
 * HeroEntered, which checks the spawned pet and goes on to Collect; the flight started there calls
 * SinkEnded, which plays the burst, puts the skin on and plays the sound. The collecting flag
 * makes this a one-way trip.
 */
#include "game/characters/cloth/drops/PetDropClothItem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/cloth/AllPlayerClothData.h"
#include "game/characters/pet/PetClothController.h"
#include "game/characters/pet/PetController.h"
#include "game/characters/pet/PetData.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/drops/PickupFlight.h"
#include "game/player/hero/PlayerController.h"

#include <glm/gtc/quaternion.hpp>

COMPONENT_TYPE_DEFINITION(PetDropClothItem);

// The pet, the skin and the catalogue have to be set before ShowModel, which looks the mesh up by
// them. The area's object is left switched off, so the spawner has to call SetIsCanCollect(true)
// when the piece may be taken.
void PetDropClothItem::Initialization(PetType target, PetSkinType skin) {
    targetPet = target;
    petSkinType = skin;
    player = engine::Ref<PlayerController>(Singleton::TryGetSingleton<PlayerController>());
    allPetClothData = Singleton::TryGetSingleton<AllPetClothData>();
    petData = Singleton::TryGetSingleton<PetData>();
    SetIsCanCollect(false);
    ShowModel();
    // The callback holds a bare this, which is why OnDestroyed stops the area.
    pickupArea.Follow(interactableArea.Get(), "pet skin pickup", Object().Name(),
                      [this](PlayerController&) { HeroEntered(); });
}

void PetDropClothItem::SetIsCanCollect(bool value) {
    PickupArea::SetCollectable(interactableArea.Get(), value);
}

void PetDropClothItem::OnDestroyed() {
    pickupArea.Stop();
}

// Stands the mesh on the ground whatever its pivot. Scale, rotation and mesh are set before the
// bounds are read, because the bounds depend on all three. If the model, the renderer or the
// catalogue entry is absent, nothing is changed.
void PetDropClothItem::ShowModel() {
    engine::Transform* modelTransform = clothModel.Get();
    engine::MeshView* renderer = modelRenderer.Get();
    const AllPetClothData::ClothData* entry =
        allPetClothData != nullptr ? allPetClothData->GetClothSettings(targetPet, petSkinType)
                                   : nullptr;
    if (modelTransform == nullptr || renderer == nullptr || entry == nullptr) {
        return;
    }
    modelTransform->SetLocalScale(glm::vec3(1.0f));
    // Minus 90 degrees about X turns the mesh's local +Z to +Y, so a mesh built with Z up stands
    // upright.
    modelTransform->SetLocalRotation(glm::quat(glm::radians(glm::vec3(-90.0f, 0.0f, 0.0f))));
    renderer->SetSharedMesh(entry->mesh);
    modelTransform->SetLocalPosition(glm::vec3(0.0f));
    if (model.Get() == nullptr) {
        if (ModelMarker* found = Object().FindInChildren<ModelMarker>(true)) {
            model = engine::Ref<ModelMarker>(found);
        }
    }
    const engine::Transform& root = model.Get() != nullptr ? model->GetTransform() : GetTransform();
    // The distance from the mesh's lowest point to the root's height. With the root at y = 2.0 and
    // the lowest point at 1.6 the model goes up by 0.4; a mesh that floats gives a negative value
    // and is lowered.
    const float raise = root.WorldPosition().y - renderer->Bounds().Min().y;
    modelTransform->SetWorldPosition(modelTransform->WorldPosition() +
                                     glm::vec3(0.0f, raise, 0.0f));
    // Added after the levelling, which would otherwise cancel the vertical part of the offset.
    modelTransform->SetLocalPosition(modelTransform->LocalPosition() + modelSpawnOffset);
    if (engine::ParticleEmitter* glow = glowParticles.Get()) {
        glow->GetTransform().SetWorldPosition(renderer->Bounds().center);
    }
}

void PetDropClothItem::HeroEntered() {
    if (collecting) {
        return;
    }
    PetController* spawned = petData != nullptr ? petData->GetSpawnedPet() : nullptr;
    // Without petData, spawned is null as well, so the test ends before petData is used.
    if (spawned == nullptr || petData->SpawnedPetType() != targetPet) {
        engine::Log::Info("pet skin pickup '{}': waits for pet {} to be spawned", Object().Name(),
                          static_cast<int>(targetPet));
        return;
    }
    Collect(*spawned);
}

void PetDropClothItem::Collect(PetController& spawned) {
    collecting = true;
    pet = engine::Ref<PetController>(&spawned);
    engine::Log::Info("pet skin pickup '{}': collected onto pet '{}' (skin {})", Object().Name(),
                      spawned.Object().Name(), static_cast<int>(petSkinType));
    engine::Transform& own = GetTransform();
    // Done before the path is worked out: the raised point and PathEnd are local positions, so
    // under the pet they move along with it while the piece flies.
    own.SetParent(&spawned.GetTransform());
    if (InteractableAreaHelper* area = interactableArea.Get()) {
        area->isWork = false;
    }
    // A tween still running on this transform would compete with the flight for its position.
    engine::Tweens::KillTarget(own);
    const glm::vec3 raised = pickup_flight::RaisedPoint(own.LocalPosition());
    // The flight's end comes later, when the pickup may already be destroyed; the Ref then gives
    // null and the ending is skipped.
    engine::Ref<PetDropClothItem> self(this);
    pickup_flight::Fly(*this, raised, PathEnd, [self] {
        if (PetDropClothItem* landed = self.Get()) {
            landed->SinkEnded();
        }
    });
}

// The pet is read again through its Ref because it may have vanished during the flight. In that
// case the burst is spawned without a parent and the skin is not worn, but the sound still plays.
void PetDropClothItem::SinkEnded() {
    PetController* spawned = pet.Get();
    engine::Transform* petTransform = spawned != nullptr ? &spawned->GetTransform() : nullptr;
    if (const engine::ParticleEmitter* burst = destroyParticles.Get()) {
        engine::ObjectPool& pool = engine::ObjectPool::Shared();
        engine::SceneObject& spawnedBurst =
            pool.Spawn(burst->Object(), GetTransform().WorldPosition(),
                       burst->GetTransform().WorldRotation(), petTransform);
        spawnedBurst.SetActive(true);
        pool.Despawn(spawnedBurst, BurstSeconds);
    }
    PetClothController* cloth = spawned != nullptr ? spawned->Cloth() : nullptr;
    if (cloth == nullptr) {
        engine::Log::Error("pet skin pickup '{}': the pet is gone or has no skin slot; skin {} is "
                           "not worn",
                           Object().Name(), static_cast<int>(petSkinType));
    } else {
        cloth->SetCloth(petSkinType);
        engine::Log::Info("pet skin pickup '{}': skin {} worn by pet '{}'", Object().Name(),
                          static_cast<int>(petSkinType), spawned->Object().Name());
    }
    AudioService::PlaySound(AudioKey::Interactions_Item_Consume, &GetTransform());
}
