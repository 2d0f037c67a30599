/*
 * Turns the first death event of each life into one drawn loot grant and one thrown pick-up. Died
 * draws the type and packs all that the throw needs into a PendingDrop, which a closure carries
 * either to the UI hub's callback or to a timer. DropStep later works from that copy alone, and it
 * and Grant are static, so neither depends on the component still existing. The deathArmed flag is
 * shared by reference with the damage handler added in OnStart, which is why OnDestroyed drops the
 * subscriptions.
 */
#include "game/characters/drops/DeathAnimateDrop.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/drops/DeathDropSupport.h"
#include "game/characters/drops/DropGenerator.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "sdk/ZellKit.h"
#include "sdk/ZellKitGameConfig.h"

#include <glm/trigonometric.hpp>

#include <cmath>

void DeathAnimateDrop::OnStart() {
    // A registered hero replaces whatever player held; without one the field keeps its value, and
    // an empty one shows up only as Grant's warning.
    if (PlayerController* hero = Singleton::TryGetSingleton<PlayerController>()) {
        player = engine::Ref<PlayerController>(hero);
    }
    Damagable* hp = death_drops::WatchedDamagable(*this, damagable);
    if (hp == nullptr) {
        return;
    }
    death_drops::ArmOnLivingHits(*hp, deathArmed, subscriptions);
    subscriptions.push_back(
        hp->OnDeathWithOwner.SubscribeScoped([this](engine::SceneObject*) { Died(); }));
}

void DeathAnimateDrop::OnDestroyed() {
    subscriptions.clear();
}

void DeathAnimateDrop::Died() {
    // TakeDeath has to stand first: it clears the flag as a side effect, so a disabled drop still
    // uses up this life's death.
    if (!death_drops::TakeDeath(deathArmed) || dropDisabled) {
        return;
    }
    const DropTableData* table = dropTable.get();
    DropGenerator* generator = death_drops::GeneratorFor(*this, table);
    // A non-null generator also means the table is non-null, so the table is dereferenced below
    // without a check of its own.
    if (generator == nullptr) {
        return;
    }
    PendingDrop drop;
    // One draw covers the whole count: with dropCount 3 the hero gets three of the same type.
    drop.type = generator->GenerateDrop(*table);
    drop.count = table->dropCount;
    drop.diedAt = GetTransform().WorldPosition();
    drop.body = engine::Ref<engine::Transform>(GetTransform());
    drop.itemTemplate = dropItemPrefab;
    drop.hero = player;
    drop.minMaxOffset = minMaxDropOffset;
    drop.sphereRadius = dropSphereRadius;
    if (dropImmediate) {
        Grant(player.Get(), drop.type, drop.count);
        // Tells DropStep not to grant a second time; it records that the grant was made here,
        // whatever Grant found.
        drop.granted = true;
    }

    // Captures the copy and not this, because the closure can outlive the component.
    auto step = [drop] {
        DropStep(drop);
    };
    const bool byMap = !dropWithDelay && ZellKit::gameConfig().IsMapEnabled != 0;
    if (byMap && UIController::OnAddDeathDropCallback.HandlerCount() > 0) {
        UIController::InvokeOnAddDeathDropCallback(step);
        return;
    }
    if (byMap) {
        engine::Log::Warning("death drop '{}': no world map to hold the drop; it drops after "
                             "the delay instead",
                             Object().Name());
    }
    engine::Tweens::After(dropTimeout, step, engine::TweenClock::Real);
}

void DeathAnimateDrop::Grant(PlayerController* hero, int type, int count) {
    InventoryDataHolder* inventory = hero != nullptr ? hero->Inventory() : nullptr;
    if (inventory == nullptr) {
        engine::Log::Warning("death drop: no hero inventory to take {} of resource {}", count,
                             type);
        return;
    }
    inventory->AddResource(type, count);
}

glm::vec3 DeathAnimateDrop::LandingPoint(glm::vec3 origin, glm::vec2 minMaxOffset,
                                         float sphereRadius) {
    engine::Random& random = engine::GameRandom();
    for (int attempt = 0; attempt < LandingTries; ++attempt) {
        // The integer range leaves out its upper end, so 0 and 360 are not both drawn. Angle,
        // distance and ball point are drawn in this order from the seeded source; reordering them
        // changes what a seeded run produces.
        const float degrees = static_cast<float>(random.Range(0, 360));
        const float distance = random.Range(minMaxOffset.x, minMaxOffset.y);
        const float radians = glm::radians(degrees);
        // Angle 0 points along +z and 90 along +x, so 90 degrees at distance 2 tries origin + (2,
        // 0, 0), before the ball offset.
        const glm::vec3 direction(std::sin(radians), 0.0f, std::cos(radians));
        const glm::vec3 tried =
            origin + direction * distance + random.InsideUnitSphere() * sphereRadius;
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(tried, NavMeshSearchDistance, hit)) {
            return hit.position;
        }
    }
    return origin;
}

void DeathAnimateDrop::DropStep(const PendingDrop& drop) {
    const DropItemPrefab* itemTemplate = drop.itemTemplate.Get();
    // This return comes before the grant, so without a template a drop that was not immediate
    // gives no resource either.
    if (itemTemplate == nullptr) {
        return;
    }
    const engine::Transform* body = drop.body.Get();
    const glm::vec3 bodyAt = body != nullptr ? body->WorldPosition() : drop.diedAt;
    DropItemPrefab& item = engine::Clone(*itemTemplate);
    item.Object().SetActive(true);
    item.GetTransform().SetWorldPosition(bodyAt);
    if (!drop.granted) {
        Grant(drop.hero.Get(), drop.type, drop.count);
    }
    const glm::vec3 landing = LandingPoint(bodyAt, drop.minMaxOffset, drop.sphereRadius);
    item.Initialization(drop.type, drop.count);
    engine::Log::Info("death drop: {} of resource {} thrown from ({:.2f}, {:.2f}, {:.2f}) to "
                      "({:.2f}, {:.2f}, {:.2f})",
                      drop.count, drop.type, bodyAt.x, bodyAt.y, bodyAt.z, landing.x, landing.y,
                      landing.z);
    // For a body at (0, 0, 0) and a landing at (4, 0, 0) this is (4, 1, 0) * 0.5 + (0, 2, 0) = (2,
    // 2.5, 0).
    const glm::vec3 midpoint = (landing + bodyAt + BodyLift) * 0.5f + ArcLift;
    engine::PathOptions options;
    options.shape = engine::PathShape::CatmullRom;
    options.resolution = FlightResolution;
    engine::Ref<DropItemPrefab> flying(&item);
    engine::FollowPath(item.GetTransform(), {midpoint, landing}, FlightSeconds, options)
        .OnComplete([flying] {
            // The item may be destroyed during its flight, so the reference is resolved again on
            // landing.
            if (DropItemPrefab* landed = flying.Get()) {
                const glm::vec3 at = landed->GetTransform().WorldPosition();
                engine::Log::Info("death drop: resource {} landed at ({:.2f}, {:.2f}, {:.2f}), "
                                  "ready to pick up",
                                  landed->dropResource, at.x, at.y, at.z);
                landed->SetIsCanCollect(true);
            }
        });
}
