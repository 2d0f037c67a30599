#pragma once
// The weapon assets: one editor-made data asset per weapon, melee or ranged. They carry what
// combat reads (damage, knock-back, area attack, reach, ammunition), what upgrade screens compare
// (power), the weapon's level in the upgrade progression, its icon and sounds, and the model put
// in a character's hand. Read-only while the game runs; every field is read through a property
// of the same name with a capital first letter.
//
//   { "type": "MelleeWeaponStats", "fields": { "weaponPurchaseType": 0, "weaponKey": 100,
//     "weaponUniqueIdentificator": "knife_1", "weaponLevel": 1, "weaponPower": 10,
//     "weaponDamage": 4, "weaponOnAttackForce": 2, "isAreaAttackWeapon": false,
//     "areaAttackRadius": 0, "weaponAttackRange": 1.5,
//     "weaponModel": { "prefab": "prefabs/Knife.prefab.json" },
//     "weaponSprite": { "asset": "..." }, "weaponAnimation": { "asset": "anim/Stab.clip.json" },
//     "weaponSounds": [ 600 ] } }
//
// RangeWeaponStats adds bulletType (the ammunition's resource type), useBulletPerShoot (at least
// that many are taken per shot), cameraOffset and the bullet template.

#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/serial/Fields.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/tools/NamedKeys.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

class BulletBase;
class WeaponModelBase;

enum class WeaponPurchaseTypeEnum : int {
    Usual = 0,
    Uniqe = 1,
};
std::string EnumName(WeaponPurchaseTypeEnum type);

class WeaponStatsBase : public engine::DataAsset {
public:
    WeaponPurchaseTypeEnum weaponPurchaseType = WeaponPurchaseTypeEnum::Usual;
    int weaponKey = 0;
    std::string weaponUniqueIdentificator;
    float weaponLevel = 0.0f;
    float weaponPower = 0.0f;
    float weaponDamage = 0.0f;
    float weaponOnAttackForce = 0.0f;
    bool isAreaAttackWeapon = false;
    float areaAttackRadius = 0.0f;
    float weaponAttackRange = 0.0f;
    engine::Ref<WeaponModelBase> weaponModel;
    engine::AssetRef<engine::Texture> weaponSprite;
    engine::AssetRef<engine::AnimationClip> weaponAnimation;
    std::vector<AudioKey> weaponSounds;

    WeaponPurchaseTypeEnum WeaponPurchaseType() const { return weaponPurchaseType; }
    int WeaponKey() const { return weaponKey; }
    const std::string& WeaponUniqueIdentificator() const { return weaponUniqueIdentificator; }
    float WeaponLevel() const { return weaponLevel; }
    float WeaponPower() const { return weaponPower; }
    float WeaponDamage() const { return weaponDamage; }
    float WeaponOnAttackForce() const { return weaponOnAttackForce; }
    bool IsAreaAttackWeapon() const { return isAreaAttackWeapon; }
    float AreaAttackRadius() const { return areaAttackRadius; }
    float WeaponAttackRange() const { return weaponAttackRange; }
    WeaponModelBase* WeaponModel() const { return weaponModel.Get(); }
    const engine::AssetRef<engine::Texture>& WeaponSprite() const { return weaponSprite; }
    const engine::AssetRef<engine::AnimationClip>& WeaponAnimation() const {
        return weaponAnimation;
    }
    const std::vector<AudioKey>& WeaponSounds() const { return weaponSounds; }

    // The weapon keys of the registered catalogue, for choosing a key in the editor.
    static const NamedKeyList& GetWeaponKeys();

protected:
    WeaponStatsBase() = default;
};
RECORD_FIELDS(WeaponStatsBase, weaponPurchaseType, weaponKey, weaponUniqueIdentificator,
              weaponLevel, weaponPower, weaponDamage, weaponOnAttackForce, isAreaAttackWeapon,
              areaAttackRadius, weaponAttackRange, weaponModel, weaponSprite, weaponAnimation,
              weaponSounds);

class MelleeWeaponStats final : public WeaponStatsBase {};
RECORD_FIELDS_DERIVED(MelleeWeaponStats, WeaponStatsBase);

class RangeWeaponStats final : public WeaponStatsBase {
public:
    int bulletType = 0;
    int useBulletPerShoot = 1;
    glm::vec3 cameraOffset{0.0f};
    engine::Ref<BulletBase> bullet;

    int BulletType() const { return bulletType; }
    int UseBulletPerShoot() const { return useBulletPerShoot; }
    glm::vec3 CameraOffset() const { return cameraOffset; }
    BulletBase* Bullet() const { return bullet.Get(); }
};
RECORD_FIELDS_DERIVED(RangeWeaponStats, WeaponStatsBase, bulletType, useBulletPerShoot,
                      cameraOffset, bullet);
