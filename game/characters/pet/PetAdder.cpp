/*
 * Runs one routine per start that decides whether the dog joins the hero and, if it does, plays a
 * short camera introduction. The routine reads the region records, spawns through PetData, which
 * also records the ownership, and gives the resulting controller to the camera before switching
 * its state. All the checks come before control is taken from the hero, so an early exit leaves
 * hero and camera untouched.
 */
#include "game/characters/pet/PetAdder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/routine/Waits.h"
#include "game/characters/pet/PetController.h"
#include "game/characters/pet/PetData.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/camera/CameraController.h"
#include "game/player/hero/PlayerController.h"
#include "game/regions/records/RegionDataController.h"

#include <algorithm>

void PetAdder::OnStart() {
    StartRoutine(Run());
}

engine::Routine PetAdder::Run() {
    RegionDataController& regions = Singleton::GetSingleton<RegionDataController>();
    PetData& pets = Singleton::GetSingleton<PetData>();
    PlayerController& hero = Singleton::GetSingleton<PlayerController>();
    CameraController& camera = Singleton::GetSingleton<CameraController>();
    co_await engine::WaitSeconds{1.0f};
    if (pets.HasPet(PetType::Dog)) {
        co_return;
    }
    // Held by value in the routine: region and killed point into this copy, not into a list that
    // belongs to the region controller.
    const auto all = regions.GetAllRegions().regionDataList;
    const auto region =
        std::find_if(all.begin(), all.end(), [](const auto& r) { return r.type == RegionType; });
    if (region == all.end()) {
        co_return;
    }
    const auto& killed = region->killedRegionDefenceBosses;
    if (std::find(killed.begin(), killed.end(), BossType) == killed.end()) {
        co_return;
    }
    acted = true;
    engine::Log::Info("PetAdder: region {} boss {} is dead and the dog is not the hero's; the dog "
                      "comes",
                      RegionType, BossType);
    hero.PlayerAIControll(false);
    // The offset has length 3 in a random direction, so the point may lie in the air or under the
    // ground; the spawn settles it through PlaceAt.
    const glm::vec3 at =
        hero.GetTransform().WorldPosition() + engine::GameRandom().OnUnitSphere() * SpawnRadius;
    PetController* pet = pets.SpawnPlayerPet(PetType::Dog, at);
    camera.SetPet(pet);
    camera.SetState(CameraStateBase::CameraStates::PetFollow);
    co_await engine::WaitSeconds{3.0f};
    camera.SetState(CameraStateBase::CameraStates::PlayerFollow);
    hero.PlayerAIControll(true);
}
