// Registration of the regions folder's content types.

#include "game/regions/RegisterRegions.h"

#include "engine/camera/CameraImpulse.h"
#include "engine/content/RefJson.h"
#include "engine/content/RegisterContent.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "game/characters/RagdollEnabler.h"
#include "game/characters/dialogs/DialogBable.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/regions/attacks/CharacterGenerator.h"
#include "game/regions/attacks/RegionAttackController.h"
#include "game/regions/bosses/AimedBossAttacks.h"
#include "game/regions/bosses/BossPresentation.h"
#include "game/regions/bosses/ChargingBossAttacks.h"
#include "game/regions/bosses/GroundBossAttacks.h"
#include "game/regions/bosses/HammerBossAttack.h"
#include "game/regions/bosses/RegionBossAttackBase.h"
#include "game/regions/bosses/RegionBossBullet.h"
#include "game/regions/bosses/RegionBossControllerBase.h"
#include "game/regions/capture/LootBaseInteractableObjectMarker.h"
#include "game/regions/capture/RegionController.h"
#include "game/regions/capture/RegionInventoryDataHolder.h"
#include "game/regions/capture/TestEaseNavMeshPath.h"
#include "game/regions/income/OfflineIncomeController.h"
#include "game/regions/income/OfflineIncomeData.h"
#include "game/regions/panels/AttackRegionWinUI.h"
#include "game/regions/panels/EnemyRegionInfo.h"
#include "game/regions/panels/LargeRegionAttackUI.h"
#include "game/regions/panels/PlayerRegionResourceInfo.h"
#include "game/regions/panels/RegionCatchUI.h"
#include "game/regions/panels/RegionResourceVisualizePart.h"
#include "game/regions/panels/RegionUICharacterPart.h"
#include "game/regions/records/RegionDataController.h"
#include "game/regions/records/RegionDefenceBossHelper.h"

// Ties the type names written in content, as in { "type": "RegionAttackController" }, to the
// classes that implement them. The compiler checks the class in the angle brackets but not the
// string, so a misspelt string builds and only matters once content uses the name. Every string
// here equals its class name; renaming a class must leave the string alone or change the content
// with it. A new type needs its header included above and one call here.
void RegisterRegionTypes() {
    engine::RegisterContentComponent<RegionDataController>("RegionDataController");
    // Registered as an asset, not a component, like OfflineIncomeData and RegionBossCharacterStats
    // below. The two kinds use different calls, so a type moved from one to the other needs its
    // call changed too.
    engine::RegisterContentAsset<RegionData>("RegionData");
    engine::RegisterContentComponent<RegionDefenceBossHelper>("RegionDefenceBossHelper");
    engine::RegisterContentComponent<RegionController>("RegionController");
    engine::RegisterContentComponent<RegionInventoryDataHolder>("RegionInventoryDataHolder");
    // This covers only the content name. Becoming a service, also under
    // RegionAttackControllerBase, happens separately in the class's OnSingletonCreate, and its
    // attackLocations field is declared by RECORD_FIELDS in its header.
    engine::RegisterContentComponent<RegionAttackController>("RegionAttackController");
    engine::RegisterContentComponent<CharacterGenerator>("CharacterGenerator");
    // Registered unconditionally like the rest, whatever its name suggests; content that names it
    // depends on this line.
    engine::RegisterContentComponent<TestEaseNavMeshPath>("TestEaseNavMeshPath");
    engine::RegisterContentComponent<EnemyRegionInfo>("EnemyRegionInfo");
    engine::RegisterContentComponent<RegionUICharacterPart>("RegionUICharacterPart");
    engine::RegisterContentComponent<PlayerRegionResourceInfo>("PlayerRegionResourceInfo");
    engine::RegisterContentComponent<RegionResourceVisualizePart>("RegionResourceVisualizePart");
    engine::RegisterContentComponent<RegionCatchUI>("RegionCatchUI");
    engine::RegisterContentComponent<AttackRegionWinUI>("AttackRegionWinUI");
    engine::RegisterContentComponent<LargeRegionAttackUI>("LargeRegionAttackUI");
    engine::RegisterContentComponent<LootBaseInteractableObjectMarker>(
        "LootBaseInteractableObjectMarker");
    // The data asset and the controller that follows are separate entries, and registering one
    // does not make the other available to content.
    engine::RegisterContentAsset<OfflineIncomeData>("OfflineIncomeData");
    engine::RegisterContentComponent<OfflineIncomeController>("OfflineIncomeController");
    // Despite the Base in its name, this class is registered itself, so content can name it
    // directly.
    engine::RegisterContentComponent<RegionBossControllerBase>("RegionBossControllerBase");
    engine::RegisterContentComponent<RegionBossTextHelper>("RegionBossTextHelper");
    engine::RegisterContentAsset<RegionBossCharacterStats>("RegionBossCharacterStats");
    engine::RegisterContentComponent<RegionBossAttackAreaCatcher>("RegionBossAttackAreaCatcher");
    engine::RegisterContentComponent<RegionBossBullet>("RegionBossBullet");
    // A registration covers just the class it names, so this bullet needs its own line beside
    // RegionBossBullet. The same goes for FiremanShootRegionBossAttack and ShootRegionBossAttack
    // below.
    engine::RegisterContentComponent<FiremanRegionBossBullet>("FiremanRegionBossBullet");
    engine::RegisterContentComponent<CircleRegionBossAttack>("CircleRegionBossAttack");
    engine::RegisterContentComponent<CircleBulletRegionBossAttack>("CircleBulletRegionBossAttack");
    engine::RegisterContentComponent<RotateRegionBossAttack>("RotateRegionBossAttack");
    engine::RegisterContentComponent<ShootRegionBossAttack>("ShootRegionBossAttack");
    engine::RegisterContentComponent<FiremanShootRegionBossAttack>("FiremanShootRegionBossAttack");
    // The next four names differ by little more than Some or Run, yet stand for four separate
    // classes. A wrong pairing of class and string would still compile and give content a
    // different attack from the one it names.
    engine::RegisterContentComponent<LineRegionBossAttack>("LineRegionBossAttack");
    engine::RegisterContentComponent<SomeLineRegionBossAttack>("SomeLineRegionBossAttack");
    engine::RegisterContentComponent<LineRunRegionBossAttack>("LineRunRegionBossAttack");
    // The underscores belong to the name and have to appear in content as well.
    engine::RegisterContentComponent<LineRun_SomeLine_RegionBossAttack>(
        "LineRun_SomeLine_RegionBossAttack");
    // Hummer is the spelling content must use, although the header is called HammerBossAttack.h.
    // Correcting the string alone would cut off content written with this name.
    engine::RegisterContentComponent<BendHummerRegionBossAttack>("BendHummerRegionBossAttack");
    engine::RegisterContentComponent<FirstBossAnimationTrigger>("FirstBossAnimationTrigger");
    engine::RegisterContentComponent<LastBossShower>("LastBossShower");
    engine::RegisterContentComponent<BossTrophies>("BossTrophies");
}
