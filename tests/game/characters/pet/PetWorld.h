#pragma once
// The hero placed on location 2's tile 201 (its spawn point at the origin) over a 60 m navigation
// floor (or the floor alone, its mesh built when the test asks), with the demo's pet registry, pet
// skin catalogue and dog template read from the shipped content (the registry is registered by
// Register(), so a test can set it up first). Header only.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/characters/cloth/AllPlayerClothData.h"
#include "game/characters/cloth/PetClothInventoryData.h"
#include "game/characters/pet/PetAnimationController.h"
#include "game/characters/pet/PetController.h"
#include "game/characters/pet/PetData.h"
#include "game/characters/pet/PetSoundsController.h"
#include "game/characters/pet/PetStateController.h"
#include "game/characters/pet/PetStates.h"
#include "tests/support/NavFloor.h"
#include "tests/support/game/HeroWorld.h"

#include <glm/geometric.hpp>

#include <memory>

namespace game_tests {

class PetWorld {
public:
    using Key = PetStateBase::PetStateKey;

    // Without the mesh the floor stands but no navigation mesh is built until BuildMesh().
    explicit PetWorld(bool withMesh = true) {
        hw.StartAndPlace();
        test_support::MakeFloor(60.0f);
        if (withMesh) {
            BuildMesh();
        }
        hw.world.StepFrames(2);
        catalogue = hw.demo->LoadAssetOf<AllPetClothData>("data/AllPetClothData.asset.json");
        Singleton::AddSingleton(*catalogue);
        pets = hw.demo->LoadAssetOf<PetData>("data/PetData.asset.json");
        dogTemplate = pets->GetPetSettings(PetType::Dog)->petController.Get();
        // No random shift of run targets: the distances below are exact.
        dogTemplate->petStateController.Get()->petStateContext.targetPointMoveRandomOffset = 0.0f;
        log.Clear(); // the test world's own set-up lines
    }

    void Register() { Singleton::AddSingleton(*pets); }
    void BuildMesh() { test_support::MakeNavSurface(); }
    engine::PreferenceStore& Store() { return hw.world.Store(); }
    glm::vec3 HeroAt() { return hw.Hero().GetTransform().WorldPosition(); }
    float ToHero(const PetController& pet) { return glm::distance(HeroAt(), pet.Position()); }
    Key StateOf(const PetController& pet) { return pet.petStateController.Get()->CurStateKey(); }
    template <class Condition>
    bool StepUntil(Condition condition, double seconds) {
        return hw.StepUntil(condition, seconds);
    }
    int CountPets() { return static_cast<int>(engine::FindAllOfType<PetController>().size()); }

    HeroWorld hw;
    engine::LogCapture log;
    std::shared_ptr<AllPetClothData> catalogue;
    std::shared_ptr<PetData> pets;
    PetController* dogTemplate = nullptr;
};

} // namespace game_tests
