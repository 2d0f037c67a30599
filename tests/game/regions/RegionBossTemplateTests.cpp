// The boss templates under content/prefabs/bosses: each one loads with its pattern, walks up to a
// hero and hurts it with its first move.

#include "tests/game/regions/BossWorld.h"

#include "engine/content/ContentFolder.h"
#include "engine/core/Clone.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/regions/bosses/AimedBossAttacks.h"
#include "game/regions/bosses/ChargingBossAttacks.h"
#include "game/regions/bosses/HammerBossAttack.h"

#include <functional>
#include <string>
#include <vector>

namespace boss_tests {
namespace {

// Runs each boss template from its prefab to its first hit, one case after another in the same
// world. A case clones the prefab at the origin, checks the type of its attack, builds its parts
// and lets it settle before a hero appears five units away. The boss then gets up to 480 frames to
// reach the hero, whose damage event fills the list that ends the wait. The case's objects are
// destroyed at its end, so that the next boss meets only its own hero.
TEST_F(BossWorld, EachBossTemplateWalksUpToAHeroAndHurtsItWithItsFirstMove) {
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavigationTypes();
    engine::RegisterUiTypes();
    RegisterGameTypes();
    engine::ContentFolder content(DRIFTERS_SOURCE_DIR "/content");
    struct Case {
        const char* prefab;
        // The check is a dynamic_cast, so a null attack gives false and fails the case, while a
        // class derived from the named one would pass.
        std::function<bool(const RegionBossAttackBase*)> isPattern;
        float firstHit; // the brute's damage of 25, times 3 for the hammer's smash
    };
    const std::vector<Case> cases = {
        {"RegionBossFireman",
         [](const RegionBossAttackBase* p) {
             return dynamic_cast<const FiremanShootRegionBossAttack*>(p) != nullptr;
         },
         25.0f},
        {"RegionBossLine",
         [](const RegionBossAttackBase* p) {
             return dynamic_cast<const LineRegionBossAttack*>(p) != nullptr;
         },
         25.0f},
        {"RegionBossSomeLine",
         [](const RegionBossAttackBase* p) {
             return dynamic_cast<const SomeLineRegionBossAttack*>(p) != nullptr;
         },
         25.0f},
        {"RegionBossChargeSlam",
         [](const RegionBossAttackBase* p) {
             return dynamic_cast<const LineRun_SomeLine_RegionBossAttack*>(p) != nullptr;
         },
         25.0f},
        {"RegionBossHammers",
         [](const RegionBossAttackBase* p) {
             return dynamic_cast<const BendHummerRegionBossAttack*>(p) != nullptr;
         },
         75.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        const engine::SceneObject& prefab =
            content.LoadPrefab(std::string("prefabs/bosses/") + c.prefab + ".prefab.json");
        engine::SceneObject& copy =
            engine::Clone(prefab, {0.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
        auto* boss = copy.Find<RegionBossControllerBase>();
        ASSERT_NE(boss, nullptr);
        EXPECT_TRUE(c.isPattern(boss->bossAttackType.Get()));
        world.StepFrames(1);
        boss->characterAnimationBuilderPart->BuildPartsImmediatly();
        StepSeconds(0.6);
        // The 10000 health is far above the largest expected hit of 75, so the hero outlives the
        // blow being measured.
        auto& hero = Other("Hero", HeroBand, {0.0f, 0.0f, 5.0f}, 10000.0f);
        std::vector<float> hits;
        hero.Damagable()->OnDamage.Subscribe([&hits](float amount) { hits.push_back(amount); });
        // The wait ends with the first frame that brings a hit, and only hits[0] is compared, so
        // later blows do not matter.
        for (int frame = 0; frame < 8 * 60 && hits.empty(); ++frame) {
            world.StepFrames(1, Frame);
        }
        // This has to be a fatal check, because hits[0] below may not be read from an empty list.
        ASSERT_FALSE(hits.empty()) << "walked up and struck";
        EXPECT_FLOAT_EQ(hits[0], c.firstHit);
        engine::Destroy(hero.Object());
        // The area is reached through the boss component, so it goes before the copy that owns
        // that component.
        engine::Destroy(boss->bossArea->Object());
        engine::Destroy(copy);
        world.StepFrames(2);
    }
}

} // namespace
} // namespace boss_tests
