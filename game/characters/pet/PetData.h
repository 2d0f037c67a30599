#pragma once
// PetData: the registry of pet kinds (one row each), of the pets the hero owns and of the one pet
// spawned in the world. A registered service (a data asset) that lives for the run.
//
// Record under uniqueIdentificator: {playerPets: [kinds in the owned set's order], selectedPet:
// the spawned kind when written}; an empty list and None when nothing is stored. Every write
// holds the whole owned set and the spawned kind.
//
// Registration: the record is read (the owned set becomes the saved list), the pet names are
// localised (and again on every language change), and the pet skin collection is read back from
// its own record, so the saved skins are owned again before any pet is spawned.
//
// Spawning SpawnPlayerPet(kind, target): None and a kind without a row give none and write
// nothing; the kind already spawned gives its controller (nothing new, nothing written);
// otherwise the kind becomes owned (written when new), the row's template is cloned at the target
// (its agent off while it is placed, on again after), the new pet is initialised and becomes the
// spawned one, the skin inventory's selection follows it and the record is written. At most one
// pet is ever spawned; PetData never despawns it. The hero's waking calls SpawnPlayerPet(), so
// the saved selectedPet comes back beside the hero on every start.
//
// A placed pet that is not on the navigation mesh is moved to the nearest mesh point within 10 m
// (else to the hero); with no mesh at all yet it stays where it is and joins the hero at the
// hero's first teleport (PetController).
//
// Without a uniqueIdentificator nothing is read or written (one error at the first write).

#include "engine/content/ContentFolder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "game/characters/cloth/ClothTypes.h"
#include "game/foundation/startup/Singleton.h"

#include <glm/vec3.hpp>

#include <string>
#include <utility>
#include <vector>

class PetController;
class PetClothInventoryData;

struct PetDataPart {
    engine::Ref<PetController> petController;
    engine::Ref<engine::SceneObject> petInventoryRenderer;
    std::string petSprite;
    std::string petName_key;
    std::string petName_default;
    std::string petName_localized;
};
RECORD_FIELDS(PetDataPart, petController, petInventoryRenderer, petSprite, petName_key,
              petName_default);

class PetData final : public engine::DataAsset, public ISingletonObject {
public:
    using PetType = ::PetType;

    struct PetRow {
        PetType key = PetType::None;
        PetDataPart value;
    };
    struct SaveData {
        std::vector<PetType> playerPets;
        PetType selectedPet = PetType::None;
    };

    std::string uniqueIdentificator;
    engine::AssetRef<PetClothInventoryData> petClothInventoryData;
    std::vector<PetRow> petsData;

    void OnSingletonCreate() override;

    PetController* SpawnPlayerPet(PetType pet, engine::Transform& targetPos);
    PetController* SpawnPlayerPet(PetType pet, glm::vec3 targetPos);
    PetController* SpawnPlayerPet(PetType pet);
    // The saved selectedPet at the hero (none when None is saved).
    PetController* SpawnPlayerPet();

    void AddPet(PetType pet);
    void RemovePet(PetType pet);
    bool HasPet(PetType pet) const;
    bool IsSpawnedPet(PetType pet) const { return spawnedType == pet; }
    PetType SpawnedPetType() const { return spawnedType; }
    PetController* SpawnedPetController() const { return spawnedController.Get(); }
    // The spawned pet, or none when none is or its object is gone.
    PetController* GetSpawnedPet() const { return spawnedController.Get(); }
    const PetDataPart* GetPetSettings(PetType pet) const;
    const std::vector<PetType>& PlayerPets() const { return playerPets; }
    const SaveData& Record() const { return saveData; }

private:
    PetController* Spawn(PetType pet, glm::vec3 position, const glm::quat* rotation);
    void Save();
    void Localize();

    std::vector<PetType> playerPets;
    PetType spawnedType = PetType::None;
    engine::Ref<PetController> spawnedController;
    SaveData saveData;
    bool reportedNoId = false;
    engine::ScopedSubscription languageSubscription;
};
RECORD_FIELDS(PetData::PetRow, key, value);
RECORD_FIELDS(PetData::SaveData, playerPets, selectedPet);
RECORD_FIELDS(PetData, uniqueIdentificator, petClothInventoryData, petsData);
