// Registration of the player folder's content types.

#include "game/player/hero/RegisterPlayer.h"

#include "engine/animation/AnimatorController.h"
#include "engine/content/RegisterContent.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/animation/AnimCatcher.h"
#include "game/player/animation/AnimationData.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/BulletBase.h"
#include "game/player/combat/CharacterStats.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/hero/PlayerSpawnPointMarker.h"
#include "game/player/hero/PlayerStateController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/ResourcesHelpData.h"

void RegisterPlayerTypes() {
    engine::RegisterAnimationTypes();
    RegisterHitPointsTypes();
    engine::RegisterContentAsset<AnimationData>("AnimationData");
    engine::RegisterContentComponent<CharacterAnimationController>("CharacterAnimationController");
    engine::RegisterContentComponent<AnimCatcher>("AnimCatcher");
    engine::RegisterContentComponent<AnimCather>("AnimCather");
    engine::RegisterContentComponent<BulletBase>("BulletBase");
    engine::RegisterContentComponent<FlyBullet>("FlyBullet");
    engine::RegisterContentComponent<CharactersWeaponController>("CharactersWeaponController");
    engine::RegisterContentComponent<PlayerController>("PlayerController");
    engine::RegisterContentComponent<PlayerStateController>("PlayerStateController");
    engine::RegisterContentComponent<PlayerSpawnPointMarker>("PlayerSpawnPointMarker");
    engine::RegisterContentComponent<InventoryDataHolder>("InventoryDataHolder");
    engine::RegisterContentAsset<ResourcesHelpData>("ResourcesHelpData");
    engine::RegisterContentAsset<LocationResourceData>("LocationResourceData");
}
