// Registration of the characters folder's content types.

#include "game/characters/RegisterCharacters.h"

#include "engine/content/RefJson.h"
#include "engine/content/RegisterContent.h"
#include "engine/physics/Collider.h"
#include "game/characters/BandData.h"
#include "game/characters/CharactersData.h"
#include "game/characters/DropClothInteractableMarker.h"
#include "game/characters/RagdollEnabler.h"
#include "game/characters/TraderResourceLocationData.h"
#include "game/characters/cloth/AllPlayerClothData.h"
#include "game/characters/cloth/CharacterInventoryRenderer.h"
#include "game/characters/cloth/ClothSetsData.h"
#include "game/characters/cloth/PetClothInventoryData.h"
#include "game/characters/cloth/PetInventoryRenderer.h"
#include "game/characters/cloth/PlayerClothController.h"
#include "game/characters/cloth/PlayerClothInventoryData.h"
#include "game/characters/cloth/drops/BossDropClothData.h"
#include "game/characters/cloth/drops/DropClothController.h"
#include "game/characters/cloth/drops/DropClothHelper.h"
#include "game/characters/cloth/drops/DropClothItem.h"
#include "game/characters/cloth/drops/KilledBossClothAdder.h"
#include "game/characters/cloth/drops/PetDropClothItem.h"
#include "game/characters/dialogs/DialogBable.h"
#include "game/characters/drifters/HireDrifterCharacterController.h"
#include "game/characters/drifters/HireDrifterCharacterUI.h"
#include "game/characters/drops/DeathAnimateDrop.h"
#include "game/characters/drops/DeathDrop.h"
#include "game/characters/drops/DropGenerator.h"
#include "game/characters/drops/DropTableData.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/characters/gangs/AIEnemyMoveController.h"
#include "game/characters/gangs/AIEnemyStateController.h"
#include "game/characters/gangs/AiCharacterClothController.h"
#include "game/characters/gangs/AttackEnemyClothController.h"
#include "game/characters/gangs/EnemySpawner.h"
#include "game/characters/gangs/NuckedClothEnemyRunPath.h"
#include "game/characters/pet/DogCage.h"
#include "game/characters/pet/DogIKController.h"
#include "game/characters/pet/PetAdder.h"
#include "game/characters/pet/PetAnimationController.h"
#include "game/characters/pet/PetClothController.h"
#include "game/characters/pet/PetClothPartUI.h"
#include "game/characters/pet/PetController.h"
#include "game/characters/pet/PetData.h"
#include "game/characters/pet/PetInteractableObjectMarker.h"
#include "game/characters/pet/PetSoundsController.h"
#include "game/characters/pet/PetStateController.h"
#include "game/characters/pet/PetStates.h"
#include "game/characters/quests/assets/AllQuestData.h"
#include "game/characters/quests/assets/CollectQuestData.h"
#include "game/characters/quests/assets/GetShovelQuestData.h"
#include "game/characters/quests/assets/KillEnemyQuestData.h"
#include "game/characters/quests/assets/QuestController.h"
#include "game/characters/quests/givers/CollectItemsQuestCharacter.h"
#include "game/characters/quests/givers/CollectQuestUI.h"
#include "game/characters/quests/givers/GetShovelQuestCharacter.h"
#include "game/characters/quests/givers/KillEnemyQuestCharacter.h"
#include "game/characters/quests/givers/ShelterCollectItemQuestCharacter.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/CharacterStats.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/screens/hud/ProgressBar.h"

// Each row ties a class to the text that content files give as "type", and in every row that text
// is the class name. The files depend on the text, not on the class: when a class is renamed,
// either keep its old text or change the files with it. A new class compiles without a row, but
// this function then gives content files no name for it.
void RegisterCharacterTypes() {
    engine::RegisterContentAsset<BandData>("BandData");
    // The numbers in a file are not final: OnSingletonCreate lets the remote text overwrite them,
    // so a factor in play can differ from the one in the asset.
    engine::RegisterContentAsset<CharactersData>("CharactersData");
    engine::RegisterContentAsset<DropTableData>("DropTableData");
    // The table above is an asset, while the generator and the two death drops are components that
    // sit on scene objects, hence the two different calls.
    engine::RegisterContentComponent<DropGenerator>("DropGenerator");
    engine::RegisterContentComponent<DeathDrop>("DeathDrop");
    engine::RegisterContentComponent<DeathAnimateDrop>("DeathAnimateDrop");
    // Find takes the first row that matches. With the rows { 2, [1, 4] } and { 2, [7] }, location
    // 2 answers [1, 4] and the second row is never reached, so a location's resources belong in
    // one row.
    engine::RegisterContentAsset<TraderResourceLocationData>("TraderResourceLocationData");
    // Adds no fields of its own: what a file sets under this name are the fields recorded for
    // DamagableInteractableObjectMarker.
    engine::RegisterContentComponent<DropClothInteractableMarker>("DropClothInteractableMarker");
    // This controller fills the start data of the enemy states by their class, so a change to a
    // state's needed types in EnemyStates.cpp has to be matched there.
    engine::RegisterContentComponent<AIEnemyStateController>("AIEnemyStateController");
    engine::RegisterContentComponent<AICharacterController>("AICharacterController");
    engine::RegisterContentComponent<AIEnemyMoveController>("AIEnemyMoveController");
    engine::RegisterContentComponent<AttackEnemyClothController>("AttackEnemyClothController");
    engine::RegisterContentComponent<EnemySpawner>("EnemySpawner");
    // The base controller has a row of its own, so a file can name it directly. No include above
    // carries its name: the class arrives through one of the other headers, so take care when
    // trimming the includes.
    engine::RegisterContentComponent<StateControllerBase>("StateControllerBase");
    // Records no fields, so a file gives only the type. It finds its parts when it wakes: the
    // animator on its own object, the colliders and bodies there and on the children. It therefore
    // belongs on the object that holds the animator, above the limbs.
    engine::RegisterContentComponent<RagdollEnabler>("RagdollEnabler");
    engine::RegisterContentComponent<PlayerClothController>("PlayerClothController");
    engine::RegisterContentComponent<DropClothController>("DropClothController");
    // The two cloth items are registered apart, each under its exact class name; a row for one
    // class does not make another class nameable.
    engine::RegisterContentComponent<DropClothItem>("DropClothItem");
    engine::RegisterContentComponent<PetDropClothItem>("PetDropClothItem");
    engine::RegisterContentComponent<DropClothHelper>("DropClothHelper");
    engine::RegisterContentComponent<KilledBossClothAdder>("KilledBossClothAdder");
    // An asset between components. The call follows from what the class is, not from the rows
    // around it, so check the base class before copying a neighbouring row.
    engine::RegisterContentAsset<BossDropClothData>("BossDropClothData");
    engine::RegisterContentComponent<AiCharacterClothController>("AiCharacterClothController");
    engine::RegisterContentComponent<NuckedClothEnemyRunPath>("NuckedClothEnemyRunPath");
    engine::RegisterContentComponent<CharacterInventoryRenderer>("CharacterInventoryRenderer");
    engine::RegisterContentComponent<PetInventoryRenderer>("PetInventoryRenderer");
    engine::RegisterContentAsset<PetData>("PetData");
    engine::RegisterContentAsset<AllPlayerClothData>("AllPlayerClothData");
    // Like StateControllerBase, this class has no include of its own name above and comes in
    // through another header.
    engine::RegisterContentAsset<AllPetClothData>("AllPetClothData");
    engine::RegisterContentAsset<ClothSetsData>("ClothSetsData");
    engine::RegisterContentAsset<PlayerClothInventoryData>("PlayerClothInventoryData");
    engine::RegisterContentAsset<PetClothInventoryData>("PetClothInventoryData");
    engine::RegisterContentComponent<PetController>("PetController");
    engine::RegisterContentComponent<PetInteractableObjectMarker>("PetInteractableObjectMarker");
    engine::RegisterContentComponent<PetStateController>("PetStateController");
    // Each pet state is a component with its own row beside PetStateController. A further state
    // class needs a row here too before a file can name it.
    engine::RegisterContentComponent<PetIdleState>("PetIdleState");
    engine::RegisterContentComponent<PetRunToPlayerState>("PetRunToPlayerState");
    engine::RegisterContentComponent<PetRunFromPlayerState>("PetRunFromPlayerState");
    engine::RegisterContentComponent<PetAnimationController>("PetAnimationController");
    engine::RegisterContentComponent<PetSoundsController>("PetSoundsController");
    engine::RegisterContentComponent<DogIKController>("DogIKController");
    engine::RegisterContentComponent<PetClothController>("PetClothController");
    engine::RegisterContentComponent<PetClothPartUI>("PetClothPartUI");
    engine::RegisterContentComponent<DogCage>("DogCage");
    engine::RegisterContentComponent<PetAdder>("PetAdder");
    engine::RegisterContentComponent<HireDrifterCharacterController>(
        "HireDrifterCharacterController");
    engine::RegisterContentComponent<HireDrifterCharacterUI>("HireDrifterCharacterUI");
    engine::RegisterContentComponent<DialogBable>("DialogBable");
    // From here on quest assets and quest components alternate: the data types use the asset call,
    // while the controller, the quest characters and the UI use the component call. A new kind of
    // quest that has both data and a character needs one row of each sort.
    engine::RegisterContentAsset<CollectQuestData>("CollectQuestData");
    engine::RegisterContentAsset<AllQuestData>("AllQuestData");
    engine::RegisterContentComponent<QuestController>("QuestController");
    engine::RegisterContentComponent<CollectItemsQuestCharacter>("CollectItemsQuestCharacter");
    engine::RegisterContentAsset<GetShovelQuestData>("GetShovelQuestData");
    engine::RegisterContentComponent<GetShovelQuestCharacter>("GetShovelQuestCharacter");
    engine::RegisterContentAsset<KillEnemyQuestData>("KillEnemyQuestData");
    engine::RegisterContentComponent<KillEnemyQuestCharacter>("KillEnemyQuestCharacter");
    engine::RegisterContentComponent<CollectQuestUI>("CollectQuestUI");
    engine::RegisterContentComponent<ShelterCollectItemQuestCharacter>(
        "ShelterCollectItemQuestCharacter");
}
