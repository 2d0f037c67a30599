/*
 * Keeps the owned pets, clones the chosen one into the world and writes both facts to one record.
 * Registration loads that record and prepares names and skins, and has to run before any spawn.
 * The public spawn calls differ only in how they find kind, position and rotation, and all end in
 * Spawn. There the order matters: ownership, placing on the mesh, marking as spawned, Init, skin
 * selection, then the final write.
 */
#include "game/characters/pet/PetData.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/characters/cloth/PetClothInventoryData.h"
#include "game/characters/pet/PetClothController.h"
#include "game/characters/pet/PetController.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/player/hero/PlayerController.h"

#include <algorithm>

void PetData::OnSingletonCreate() {
    // Runtime state is reset before the read, so a repeated registration does not carry over the
    // former pet.
    spawnedType = PetType::None;
    spawnedController = {};
    saveData = {};
    if (!uniqueIdentificator.empty()) {
        saveData = SaveLoadSystem::Load<SaveData>(uniqueIdentificator);
    }
    // A saved list of Dog, Dog becomes a single Dog, in order of first appearance. RemovePet
    // relies on this, as it erases one entry only.
    playerPets.clear();
    for (PetType pet : saveData.playerPets) {
        if (std::find(playerPets.begin(), playerPets.end(), pet) == playerPets.end()) {
            playerPets.push_back(pet);
        }
    }
    // Called once directly, because the subscription below covers only later language changes.
    Localize();
    languageSubscription =
        LocalizationHelper::OnChangeLanguage.SubscribeScoped([this] { Localize(); });
    if (PetClothInventoryData* skins = petClothInventoryData.get()) {
        skins->Init();
    }
}

void PetData::Localize() {
    for (PetRow& row : petsData) {
        PetDataPart& part = row.value;
        // This field is not among the recorded ones, so it is rebuilt here; a key without a
        // message falls back to petName_default.
        part.petName_localized =
            LocalizationHelper::HasLocalizedMessage(part.petName_key)
                ? LocalizationHelper::GetLocalizedMessage(part.petName_key).text
                : part.petName_default;
    }
}

PetController* PetData::SpawnPlayerPet(PetType pet, engine::Transform& targetPos) {
    const glm::quat rotation = targetPos.WorldRotation();
    return Spawn(pet, targetPos.WorldPosition(), &rotation);
}

PetController* PetData::SpawnPlayerPet(PetType pet, glm::vec3 targetPos) {
    // Without a rotation the clone keeps the one it got from its template.
    return Spawn(pet, targetPos, nullptr);
}

PetController* PetData::SpawnPlayerPet(PetType pet) {
    PlayerController* hero = Singleton::TryGetSingleton<PlayerController>();
    if (hero == nullptr) {
        engine::Log::Warning("PetData: no hero to spawn pet {} beside", static_cast<int>(pet));
        return nullptr;
    }
    return SpawnPlayerPet(pet, hero->GetTransform());
}

PetController* PetData::SpawnPlayerPet() {
    // The kind is passed by value, so a Save during the spawn can rewrite saveData.selectedPet
    // without changing which pet is made.
    return SpawnPlayerPet(saveData.selectedPet);
}

PetController* PetData::Spawn(PetType pet, glm::vec3 position, const glm::quat* rotation) {
    if (pet == PetType::None) {
        return nullptr;
    }
    // A request for the kind already spawned ignores the position and rotation: the pet is not
    // moved.
    if (pet == spawnedType) {
        return spawnedController.Get();
    }
    const PetDataPart* row = GetPetSettings(pet);
    // Tested before AddPet, so a spawn never makes the hero own a kind that has no template.
    if (row == nullptr || row->petController.Get() == nullptr) {
        engine::Log::Warning("PetData: no pet template for kind {}; nothing spawned",
                             static_cast<int>(pet));
        return nullptr;
    }
    // For a new kind this already writes the record, still with the previous spawnedType; the Save
    // at the end puts the new kind into selectedPet.
    AddPet(pet);
    const PetController& source = *row->petController.Get();
    PetController& made = engine::Clone(source);
    // The pet lives for the run: it follows the hero through every location load.
    engine::KeepAcrossLoads(made.Object());
    // The agent stays off while the transform is set from outside, and is on again for PlaceAt,
    // which tries its Warp first.
    engine::NavMeshAgent* agent = made.Agent();
    if (agent != nullptr) {
        agent->SetEnabled(false);
    }
    made.GetTransform().SetWorldPosition(position);
    if (rotation != nullptr) {
        made.GetTransform().SetWorldRotation(*rotation);
    }
    if (agent != nullptr) {
        agent->SetEnabled(true);
    }
    // Onto the mesh before the states aim (a warp drops the agent's path).
    made.PlaceAt(position);
    // Set before Init, so code that asks for the spawned pet while the companions start finds this
    // one, and a nested request for the same kind does not clone a second.
    spawnedType = pet;
    spawnedController = engine::Ref<PetController>(&made);
    made.Init();
    if (PetClothInventoryData* skins = petClothInventoryData.get()) {
        skins->SelectedPlayerPet = pet;
        // Read after Init, because the worn skin is known only once the cloth companion has loaded
        // its own record.
        if (const PetClothController* cloth = made.Cloth()) {
            skins->SelectedPetCloth = cloth->OutfitType();
        }
    }
    engine::Log::Info("PetData: pet {} spawned at ({:.1f}, {:.1f}, {:.1f})", static_cast<int>(pet),
                      made.Position().x, made.Position().y, made.Position().z);
    Save();
    return &made;
}

void PetData::AddPet(PetType pet) {
    if (HasPet(pet)) {
        return;
    }
    playerPets.push_back(pet);
    Save();
}

void PetData::RemovePet(PetType pet) {
    auto found = std::find(playerPets.begin(), playerPets.end(), pet);
    if (found == playerPets.end()) {
        return;
    }
    playerPets.erase(found);
    Save();
}

bool PetData::HasPet(PetType pet) const {
    return std::find(playerPets.begin(), playerPets.end(), pet) != playerPets.end();
}

// If two rows share a key, the first wins. The pointer leads into petsData and holds only while
// that vector is unchanged.
const PetDataPart* PetData::GetPetSettings(PetType pet) const {
    for (const PetRow& row : petsData) {
        if (row.key == pet) {
            return &row.value;
        }
    }
    return nullptr;
}

void PetData::Save() {
    // The in-memory record is updated before the id is checked, so Record() is current even when
    // nothing can be written.
    saveData.playerPets = playerPets;
    saveData.selectedPet = spawnedType;
    if (uniqueIdentificator.empty()) {
        if (!reportedNoId) {
            reportedNoId = true;
            engine::Log::Error("PetData: no unique id; the hero's pets are not saved");
        }
        return;
    }
    SaveLoadSystem::Save(uniqueIdentificator, saveData);
}
