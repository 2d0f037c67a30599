// Registration of the player folder's content types.

#include "game/player/hero/RegisterPlayer.h"

#include "engine/animation/AnimatorController.h"
#include "engine/camera/CameraTypes.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/RegisterContent.h"
#include "engine/ik/FullBodyIk.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/CameraView.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "game/characters/RagdollEnabler.h"
#include "game/characters/cloth/PlayerClothController.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/animation/AnimCatcher.h"
#include "game/player/animation/AnimationData.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/camera/CameraXRayController.h"
#include "game/player/combat/BulletBase.h"
#include "game/player/combat/CharacterStats.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/combat/Damagable.h"
#include "game/player/combat/PlayerLargeAttackMarker.h"
#include "game/player/drops/RegisterDrops.h"
#include "game/player/emotions/PlayerEmotions.h"
#include "game/player/emotions/PlayerIconEmotionController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/hero/PlayerSpawnPointMarker.h"
#include "game/player/hero/PlayerStateController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/player/movement/ControllsController.h"
#include "game/player/movement/PlatformMovablePartBase.h"
#include "game/player/movement/PlayerMoveController.h"
#include "game/player/parts/CharacterShadow.h"
#include "game/player/parts/FootPoofController.h"
#include "game/player/parts/PlayerIKController.h"
#include "game/player/parts/PlayerRangeVizualizer.h"
#include "game/player/parts/TargetLineShower.h"
#include "game/progression/levels/PlayerLevelController.h"

// The string is the name content files use, and the template argument is the class behind it. The
// two are spelled alike throughout, but only the string ties content to the code: a class can be
// renamed freely while its string stays, whereas a changed string leaves existing content naming
// an unknown type. Calling this twice is harmless only as long as each call made here tolerates
// repetition, which also goes for calls added later.
void RegisterPlayerTypes() {
    engine::RegisterAnimationTypes();
    engine::RegisterIkTypes();
    engine::RegisterCameraTypes();
    RegisterHitPointsTypes();
    RegisterDropTypes();
    // Data assets and components go through different calls. AnimationData, ResourcesHelpData and
    // LocationResourceData are the assets of this list.
    engine::RegisterContentAsset<AnimationData>("AnimationData");
    engine::RegisterContentComponent<CharacterAnimationController>("CharacterAnimationController");
    engine::RegisterContentComponent<AnimCatcher>("AnimCatcher");
    // A class of its own next to AnimCatcher, one letter apart, not a second name for it. Merging
    // the two entries would leave content that uses one of the names without its type.
    engine::RegisterContentComponent<AnimCather>("AnimCather");
    engine::RegisterContentComponent<BulletBase>("BulletBase");
    // No header above is named after this class, so its declaration arrives through another
    // include; the same is true of LocationResourceData, PlayerPlatformMovablePart and
    // BecomeVisibleChecker. Removing an include that looks unrelated can therefore break this
    // list.
    engine::RegisterContentComponent<FlyBullet>("FlyBullet");
    engine::RegisterContentComponent<CharactersWeaponController>("CharactersWeaponController");
    engine::RegisterContentComponent<PlayerLargeAttackMarker>("PlayerLargeAttackMarker");
    engine::RegisterContentComponent<PlayerController>("PlayerController");
    // Content supplies only possibleStates, the one field in the class's record. The references to
    // the hero's parts are not recorded and are set by Initialization at run time.
    engine::RegisterContentComponent<PlayerStateController>("PlayerStateController");
    // Recorded without fields, so content can place the marker but has nothing to set on it; its
    // transform carries the position.
    engine::RegisterContentComponent<PlayerSpawnPointMarker>("PlayerSpawnPointMarker");
    engine::RegisterContentComponent<InventoryDataHolder>("InventoryDataHolder");
    engine::RegisterContentAsset<ResourcesHelpData>("ResourcesHelpData");
    engine::RegisterContentAsset<LocationResourceData>("LocationResourceData");
    engine::RegisterContentComponent<MoveResourceController>("MoveResourceController");
    engine::RegisterContentComponent<PlayerMoveController>("PlayerMoveController");
    engine::RegisterContentComponent<ControllsController>("ControllsController");
    engine::RegisterContentComponent<PlayerPlatformMovablePart>("PlayerPlatformMovablePart");
    engine::RegisterContentComponent<FootPoofController>("FootPoofController");
    engine::RegisterContentComponent<PlayerIKController>("PlayerIKController");
    engine::RegisterContentComponent<CharacterShadow>("CharacterShadow");
    // Unusual spellings, here and in ControllsController, are part of the content names, so
    // correcting a string means changing the content along with it.
    engine::RegisterContentComponent<PlayerRangeVizualizer>("PlayerRangeVizualizer");
    engine::RegisterContentComponent<BecomeVisibleChecker>("BecomeVisibleChecker");
    engine::RegisterContentComponent<CameraController>("CameraController");
    engine::RegisterContentComponent<CameraXRayController>("CameraXRayController");
    engine::RegisterContentComponent<TargetLineShower>("TargetLineShower");
    engine::RegisterContentComponent<PlayerIconEmotionController>("PlayerIconEmotionController");
    engine::RegisterContentComponent<PlayerEmotions>("PlayerEmotions");
}
