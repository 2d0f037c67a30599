#pragma once
// The hero with a ranged chain (AttackRange, then Idle) in the world of locations, placed, under
// the player's control and with its ranged weapon selected: the hero world with the perks
// service, the joystick holder and the range visualiser on the hero (a ring, a ripple, a target
// zone and a no-bullets sign). The weapon is a copy of the demo pistol (bullets of type 310, the
// demo bullet template, 3 damage, 6 m of reach) with the shot's bullet count and the level the
// test asks for; it is the hero's default ranged weapon, so the hero equips it when it starts.
// Header only.

#include "tests/support/game/HeroWorld.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/ParticleEmitter.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/player/combat/BulletBase.h"
#include "game/player/movement/ControllsController.h"
#include "game/player/parts/PlayerRangeVizualizer.h"
#include "game/player/states/PlayerStates.h"
#include "game/progression/perks/Modifiers.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace game_tests {

struct RangeSetup {
    int perShot = 1;
    float level = 1.0f;
    int bullets = 20;
};

class RangeWorld {
public:
    static constexpr double Frame = 1.0 / 60.0;
    static constexpr int BulletType = 310;
    static constexpr int EnemyBand = 2;

    explicit RangeWorld(RangeSetup setup = {}) {
        // A run of its own: the lines said once a run are said again.
        RunOnce::ForgetAll();
        w.Start();
        w.rig->states->possibleStates = {{StatesEnum::AttackRange, true}, {StatesEnum::Idle, true}};
        pistol = std::make_shared<RangeWeaponStats>(
            *w.demo->LoadAssetOf<RangeWeaponStats>("data/weapons/Pistol.asset.json"));
        pistol->useBulletPerShoot = setup.perShot;
        pistol->weaponLevel = setup.level;
        Weapons().defaulPlayerRangeWeapon = pistol;

        Modifiers& made = engine::SceneObject::Create("Modifiers").Add<Modifiers>();
        made.help = std::make_shared<ModifiersHelpData>();
        made.upgrades = std::make_shared<ModifiersUpgradesData>();
        Singleton::AddSingleton(made);
        perks = &made;
        engine::SceneObject::Create("Controls").Add<ControllsController>();
        AddVizualizer();

        placed = w.world.StepUntilLoaded() &&
                 w.StepUntil([&] { return w.Hero().TeleportedOnce(); }, 3.0);
        w.rig->inventory->AddResource(BulletType, setup.bullets);
        Weapons().TakeRangeWeapon();
        Step(2);
    }
    ~RangeWorld() {
        engine::Joystick::Release();
        EXPECT_EQ(w.world.log.Count(engine::LogLevel::Error), 0u) << "the hero logged no error";
        EXPECT_EQ(w.world.log.Count(engine::LogLevel::Warning, "ranged"), 0u)
            << "the ranged state found what it needs";
    }

    // Where the hero stands, at the height of its root.
    glm::vec3 At(float x, float z) const {
        const glm::vec3 hero = w.rig->hero->GetPosition();
        return {hero.x + x, hero.y, hero.z + z};
    }

    // A character of a band hostile to the hero's states, with 100 hit points, a trigger box of
    // 0.8 x `height` x 0.8 standing on the ground and a look point at 1.5 m. Bullets aim 1 m up,
    // so one lower than about 0.8 m is flown over.
    CharacterInteractableObjectMarker& Enemy(const std::string& name, float x, float z,
                                             float height = 2.0f, float hp = 100.0f) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetWorldPosition(At(x, z));
        engine::Collider& box = object.Add<engine::Collider>();
        box.SetTrigger(true);
        box.SetSize({0.8f, height, 0.8f});
        box.SetCenter({0.0f, height / 2.0f, 0.0f});
        Damagable& hitPoints = object.Add<Damagable>();
        engine::SceneObject& points = engine::SceneObject::Create(name + " Look Points");
        points.GetTransform().SetParent(&object.GetTransform(), engine::ParentMode::KeepLocal);
        engine::SceneObject& point = engine::SceneObject::Create(name + " Look Point");
        point.GetTransform().SetParent(&points.GetTransform(), engine::ParentMode::KeepLocal);
        point.GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
        auto& marker = object.Add<CharacterInteractableObjectMarker>();
        marker.damagable = engine::Ref<Damagable>(&hitPoints);
        marker.lookPointController =
            engine::Ref<LookPointController>(&points.Add<LookPointController>());
        marker.Initialization(EnemyBand, hp, std::numeric_limits<float>::infinity());
        hitPoints.OnDeath.Subscribe(marker,
                                    [&marker](Damagable&) { marker.SetInteractabe(false); });
        return marker;
    }

    StateBase* Running() const { return w.rig->states->CurState(); }
    PlayerRangeAttackState* Ranged() const {
        return dynamic_cast<PlayerRangeAttackState*>(Running());
    }
    bool StepUntilShooting(double seconds) {
        return w.StepUntil([&] { return Ranged() != nullptr; }, seconds);
    }
    void Step(int frames = 1) { w.world.StepFrames(frames, Frame); }
    double Now() { return w.Now(); }

    int Bullets() const { return w.rig->inventory->GetResource(BulletType); }
    // Bullets of the pistol out in the world.
    int Flying() const {
        return engine::ObjectPool::Shared().SpawnedCount(pistol->Bullet()->Object());
    }
    AnimCatcher& Catcher() const { return *w.rig->body.catcher; }
    CharactersWeaponController& Weapons() const { return *w.rig->body.weapons; }
    float Scale(const engine::Component* part) const { return part->GetTransform().LocalScale().x; }
    float SignScale() const { return sign->LocalScale().x; }

    HeroWorld w;
    std::shared_ptr<RangeWeaponStats> pistol;
    Modifiers* perks = nullptr;
    PlayerRangeVizualizer* vizualizer = nullptr;
    engine::ParticleEmitter* ring = nullptr;
    engine::ParticleEmitter* ripple = nullptr;
    engine::ParticleEmitter* targetZone = nullptr;
    engine::Transform* sign = nullptr;
    bool placed = false;

private:
    void AddVizualizer() {
        engine::Transform& hero = w.rig->body.root->GetTransform();
        auto part = [&](const char* name) -> engine::SceneObject& {
            engine::SceneObject& made = engine::SceneObject::Create(name);
            made.GetTransform().SetParent(&hero, engine::ParentMode::KeepLocal);
            return made;
        };
        ring = &part("Range Border").Add<engine::ParticleEmitter>();
        ripple = &part("Range Ripple").Add<engine::ParticleEmitter>();
        targetZone = &part("Target Zone").Add<engine::ParticleEmitter>();
        sign = &part("No Bullets").GetTransform();
        vizualizer = &w.rig->body.root->Add<PlayerRangeVizualizer>();
        vizualizer->borderZoneParticle = ring;
        vizualizer->zoneRippleParticle = ripple;
        vizualizer->enemyZone = targetZone;
        vizualizer->noArrowsParent = sign;
        // As content sets it: the hero woke before this part was added.
        w.rig->hero->playerRangeVizualizer = vizualizer;
    }
};

} // namespace game_tests
