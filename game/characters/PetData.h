#pragma once
// PetData: the pet catalogue and spawner, in its first form. No pet exists yet, so there is
// never a pet out: SpawnPlayerPet and GetSpawnedPet answer none. The catalogue, the saved
// selection and the pet itself come with the pet work.

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"

class PetController;

class PetData final : public engine::DataAsset, public ISingletonObject {
public:
    void OnSingletonCreate() override {}

    // The spawned pet's controller, or none (always none until pets exist).
    PetController* SpawnPlayerPet() { return nullptr; }
    PetController* GetSpawnedPet() const { return nullptr; }
};
RECORD_NO_FIELDS(PetData);
