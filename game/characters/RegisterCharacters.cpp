// Registration of the characters folder's content types.

#include "game/characters/RegisterCharacters.h"

#include "engine/content/RefJson.h"
#include "engine/content/RegisterContent.h"
#include "game/characters/AICharacterController.h"
#include "game/characters/AIEnemyStateController.h"
#include "game/characters/BandData.h"
#include "game/characters/CharactersData.h"
#include "game/characters/DropClothInteractableMarker.h"
#include "game/characters/PetData.h"
#include "game/characters/PlayerClothController.h"
#include "game/characters/RagdollEnabler.h"
#include "game/characters/TraderResourceLocationData.h"
#include "game/characters/drops/DeathAnimateDrop.h"
#include "game/characters/drops/DeathDrop.h"
#include "game/characters/drops/DropGenerator.h"
#include "game/characters/drops/DropTableData.h"
#include "game/characters/gangs/AIEnemyMoveController.h"
#include "game/characters/gangs/EnemySpawner.h"

void RegisterCharacterTypes() {
    engine::RegisterContentAsset<BandData>("BandData");
    engine::RegisterContentAsset<CharactersData>("CharactersData");
    engine::RegisterContentAsset<DropTableData>("DropTableData");
    engine::RegisterContentComponent<DropGenerator>("DropGenerator");
    engine::RegisterContentComponent<DeathDrop>("DeathDrop");
    engine::RegisterContentComponent<DeathAnimateDrop>("DeathAnimateDrop");
    engine::RegisterContentAsset<TraderResourceLocationData>("TraderResourceLocationData");
    engine::RegisterContentComponent<DropClothInteractableMarker>("DropClothInteractableMarker");
    engine::RegisterContentComponent<AIEnemyStateController>("AIEnemyStateController");
    engine::RegisterContentComponent<AICharacterController>("AICharacterController");
    engine::RegisterContentComponent<AIEnemyMoveController>("AIEnemyMoveController");
    engine::RegisterContentComponent<EnemySpawner>("EnemySpawner");
    engine::RegisterContentComponent<RagdollEnabler>("RagdollEnabler");
    engine::RegisterContentComponent<PlayerClothController>("PlayerClothController");
    engine::RegisterContentAsset<PetData>("PetData");
}
