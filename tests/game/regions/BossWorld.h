#pragma once
// Fixture of the region boss tests: a game test world with a 60 x 60 floor and navigation mesh at
// y = 0, a gang table (the boss's band 2 is hostile to the hero's 5 and to 7; band 3 is neutral),
// the remote character factors, and bosses built in code: a kinematic body with its capsule,
// hit points, marker, agent and build part; a model child with one ragdoll limb and the name
// label; a 20 x 20 box trigger area; a recording attack pattern on a child. Other characters are
// markers with hit points and a small trigger box, placed by one call.

#include "engine/camera/CameraImpulse.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Waits.h"
#include "engine/ui/TextLabel.h"
#include "game/characters/BandData.h"
#include "game/characters/CharactersData.h"
#include "game/characters/RagdollEnabler.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/combat/Damagable.h"
#include "game/regions/bosses/RegionBossAttackBase.h"
#include "game/regions/bosses/RegionBossControllerBase.h"
#include "tests/support/NavFloor.h"
#include "tests/support/game/GameTestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace boss_tests {

constexpr int BossBand = 2;
constexpr int HeroBand = 5;
constexpr int HostileBand = 7;
constexpr int NeutralBand = 3;

// A pattern that records each attack and lasts `duration` seconds, run on the boss like the
// slam patterns.
class RecordingAttack final : public RegionBossAttackBase {
public:
    float duration = 1.0f;
    int inits = 0;
    std::vector<double> attackTimes;
    std::function<void()> onAttack;

    void Init(RegionBossControllerBase& boss) override {
        ++inits;
        RegionBossAttackBase::Init(boss);
    }
    engine::RoutineHandle Attack(RegionBossControllerBase& boss) override {
        regionBossControllerBase = &boss;
        attackTimes.push_back(engine::GameClock().Time());
        if (onAttack) {
            onAttack();
        }
        return boss.StartRoutine(Body());
    }

private:
    // Stands still while it strikes, as every pattern does.
    engine::Routine Body() {
        RegionBossControllerBase* boss = regionBossControllerBase.Get();
        if (engine::NavMeshAgent* agent = boss->NavMeshAgent()) {
            agent->SetIsStopped(true);
        }
        co_await engine::WaitSeconds{duration};
        if (engine::NavMeshAgent* agent = boss->NavMeshAgent()) {
            agent->SetIsStopped(false);
        }
    }
};

struct Boss {
    engine::SceneObject* root = nullptr;
    RegionBossControllerBase* boss = nullptr;
    Damagable* hp = nullptr;
    CharacterInteractableObjectMarker* marker = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::Collider* body = nullptr;
    CharacterAnimationBuilderPart* build = nullptr;
    RagdollEnabler* ragdoll = nullptr;
    InteractableAreaHelper* area = nullptr;
    RecordingAttack* attack = nullptr;
    RegionBossTextHelper* label = nullptr;
    std::shared_ptr<RegionBossCharacterStats> asset;
};

struct BossOptions {
    glm::vec3 at{0.0f};
    float hp = 300.0f;
    float damage = 10.0f;
    float attackRadius = 2.0f;
    float moveSpeed = 4.0f;
    bool remoteHp = true;
    bool remoteAttack = true;
    // Shown at once after the start, as on a tile loaded open.
    bool build = true;
    // Runs before the boss's object is switched on (before it wakes and starts).
    std::function<void(Boss&)> beforeStart;
    // False leaves the boss switched off: a template that copies are made of.
    bool activate = true;
};

class BossWorld : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60.0;

    void SetUp() override {
        test_support::MakeNavFloor(60.0f);
        bands = std::make_shared<BandData>();
        bands->bandEnemesEditor = {
            {BossBand, {HeroBand, HostileBand}}, {HeroBand, {BossBand}}, {HostileBand, {BossBand}}};
        Singleton::AddSingleton(*bands);
        factors = std::make_shared<CharactersData>();
        Singleton::AddSingleton(*factors);
        world.StepFrames(1);
    }

    static engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& made = engine::SceneObject::Create(name);
        made.GetTransform().SetParent(&parent.GetTransform(), engine::ParentMode::KeepLocal);
        return made;
    }

    Boss MakeBoss(const std::string& name, const BossOptions& options = {}) {
        Boss b;
        b.root = &engine::SceneObject::Create(name);
        b.root->SetActive(false);
        b.root->GetTransform().SetWorldPosition(options.at);
        auto& rigid = b.root->Add<engine::Rigidbody>();
        rigid.SetKinematic(true);
        rigid.SetUseGravity(false);
        b.body = &b.root->Add<engine::Collider>();
        b.body->SetShape(engine::ColliderShape::Capsule);
        b.hp = &b.root->Add<Damagable>();
        b.marker = &b.root->Add<CharacterInteractableObjectMarker>();
        b.marker->damagable = b.hp;
        b.agent = &b.root->Add<engine::NavMeshAgent>();
        b.build = &b.root->Add<CharacterAnimationBuilderPart>();

        engine::SceneObject& model = Child(*b.root, "Model");
        engine::SceneObject& limb = Child(model, "Limb");
        limb.Add<engine::Rigidbody>();
        limb.Add<engine::Collider>().SetRadius(0.2f);
        b.ragdoll = &model.Add<RagdollEnabler>();
        engine::SceneObject& nameObject = Child(model, "Name");
        nameObject.Add<engine::TextLabel>().SetText("Big Joe");
        b.label = &nameObject.Add<RegionBossTextHelper>();

        engine::SceneObject& areaObject = Child(*b.root, "Boss Area");
        areaObject.Add<engine::Rigidbody>();
        auto& box = areaObject.Add<engine::Collider>();
        box.SetShape(engine::ColliderShape::Box);
        box.SetSize({20.0f, 4.0f, 20.0f});
        box.SetTrigger(true);
        b.area = &areaObject.Add<InteractableAreaHelper>();

        b.attack = &Child(*b.root, "Attack").Add<RecordingAttack>();

        b.boss = &b.root->Add<RegionBossControllerBase>();
        RegionBossControllerBase& c = *b.boss;
        c.myBandType = BossBand;
        c.isRemoteHP = options.remoteHp;
        c.isRemoteAttack = options.remoteAttack;
        c.bossArea = b.area;
        c.bossAttackType = b.attack;
        c.characterCollider = b.body;
        b.asset = std::make_shared<RegionBossCharacterStats>();
        b.asset->hp = options.hp;
        b.asset->damage = options.damage;
        b.asset->attackRadius = options.attackRadius;
        b.asset->moveSpeed = options.moveSpeed;
        c.stats = b.asset;
        if (options.beforeStart) {
            options.beforeStart(b);
        }
        if (!options.activate) {
            return b;
        }
        b.root->SetActive(true);
        world.StepFrames(1); // starts
        if (options.build) {
            b.build->BuildPartsImmediatly();
            StepSeconds(0.6); // the agent comes on 0.5 s later
        }
        return b;
    }

    // A character marker with hit points and a trigger box: what the boss's area notices.
    CharacterInteractableObjectMarker& Other(const std::string& name, int band, glm::vec3 at,
                                             float hitPoints = 100.0f) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetWorldPosition(at);
        auto& rigid = object.Add<engine::Rigidbody>();
        rigid.SetKinematic(true);
        rigid.SetUseGravity(false);
        auto& box = object.Add<engine::Collider>();
        box.SetShape(engine::ColliderShape::Box);
        box.SetSize({0.4f, 0.4f, 0.4f});
        box.SetTrigger(true);
        auto& hp = object.Add<Damagable>();
        auto& marker = object.Add<CharacterInteractableObjectMarker>();
        marker.damagable = &hp;
        marker.Initialization(band, hitPoints, std::numeric_limits<float>::infinity());
        return marker;
    }

    void StepSeconds(double seconds) { world.StepSeconds(seconds, Frame); }
    // Removes a boss and the area it detached from itself.
    void Remove(const Boss& b) {
        engine::Destroy(b.area->Object());
        engine::Destroy(*b.root);
        world.StepFrames(1);
    }
    double Now() { return world.Engine().GetClock().Time(); }

    game_tests::GameTestWorld world;
    std::shared_ptr<BandData> bands;
    std::shared_ptr<CharactersData> factors;
};

inline bool Contains(const MarkerList& list, const InteractableObjectMarkerBase& marker) {
    for (const engine::Ref<InteractableObjectMarkerBase>& entry : list) {
        if (entry.Get() == &marker) {
            return true;
        }
    }
    return false;
}

} // namespace boss_tests
