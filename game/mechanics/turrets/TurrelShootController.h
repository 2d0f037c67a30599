#pragma once
// TurrelShootController: one barrel of a turret (Turrel). While it has a target it fires bursts:
// one pooled bullet from each of its spawn points in list order, shootOneBulletColldown apart,
// then a pause of shootColldown, and again. Each bullet is placed at its point (position and
// rotation), plays Turret_Shot_01 at the barrel and is launched at the target's transform, 1
// unit up, with the barrel's band, attackDamage and the barrel's object as the damage's owner.
//
// - StartShoot(target): the target is kept and the firing routine starts afresh (a running one
//   is stopped first). StopShoot: no target, the routine stops. A burst ends early when the
//   target is gone.
// - Without a bullet template or without spawn points the barrel fires nothing, logged once.
// - Each burst is logged ("turret barrel 'B': burst of N at 'T'").
//
//   { "type": "TurrelShootController", "fields": { "bulletSpawnPoonts": [ { "ref": "muzzle",
//     "component": "Transform" } ], "shootBullet": { "prefab": "prefabs/TurretBullet.prefab.json",
//     "component": "BulletBase" }, "attackDamage": 2, "shootColldown": 1.5,
//     "shootOneBulletColldown": 0.2 } }

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"

#include <vector>

class BulletBase;

class TurrelShootController final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> bulletSpawnPoonts;
    engine::Ref<BulletBase> shootBullet;
    float attackDamage = 1.0f;
    float shootColldown = 1.0f;
    float shootOneBulletColldown = 0.1f;

    void Init(int bandData) { bandType = bandData; }
    void StartShoot(engine::Transform& target);
    void StopShoot();

    engine::Transform* CurTarget() const { return curTarget.Get(); }
    int BandType() const { return bandType; }
    bool IsFiring() const { return shootRoutine.IsRunning(); }
    int BulletsFired() const { return bulletsFired; }

    FIELDS_FRIEND(TurrelShootController);

private:
    engine::Routine ShootRoutine();
    // One burst; false when the target went during it.
    bool FireOne(engine::Transform& point, engine::Transform& target);

    engine::Ref<engine::Transform> curTarget;
    int bandType = 0;
    engine::RoutineHandle shootRoutine;
    int bulletsFired = 0;
};
RECORD_FIELDS(TurrelShootController, bulletSpawnPoonts, shootBullet, attackDamage, shootColldown,
              shootOneBulletColldown);
COMPONENT_TYPE_IN_SOURCE(TurrelShootController);
