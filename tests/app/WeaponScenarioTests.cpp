// The hero's knife in the shipped fight-the-guard script: its weapon holder puts the melee weapon's
// model in hand, its animation plays the melee attack with the weapon's own clip, the clip's
// moments reach the hero's relay at their times, loop after loop, and each hit lands on the guard
// at the clip's hit moment.

#include "tests/app/ScriptRun.h"

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "game/player/animation/AnimCatcher.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/CharactersWeaponController.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace app_tests {
namespace {

TEST(WeaponScenario, TheHerosKnifeSwingsWithTheClipsMomentsOnTimeAndHitsOnTheHitMoment) {
    TempFolder temp;
    std::string inHand;
    std::string clip;
    // Moment -> the game times the hero's relay raised it at.
    std::map<std::string, std::vector<double>> at;
    std::vector<engine::ScopedSubscription> heard;
    auto watch = [&] {
        PlayerController* hero = Singleton::TryGetSingleton<PlayerController>();
        CharacterAnimationController* animation =
            hero != nullptr ? hero->AnimationController() : nullptr;
        AnimCatcher* relay = animation != nullptr ? animation->GetAnimCatcher() : nullptr;
        if (relay == nullptr || !heard.empty()) {
            return;
        }
        auto on = [&](engine::Event<>& moment, const std::string& name) {
            heard.push_back(moment.SubscribeScoped(
                [&at, name] { at[name].push_back(engine::GameClock().Time()); }));
        };
        on(relay->OnMelleeAttackStartEvent, "swing starts");
        on(relay->OnAttackSoundEvent, "swing sound");
        on(relay->OnMelleeAttackEndEvent, "swing ends");
        // What the hero holds and plays at the moment a hit lands.
        heard.push_back(relay->OnMelleeAttackEvent.SubscribeScoped([&at, &inHand, &clip, hero] {
            at["hit"].push_back(engine::GameClock().Time());
            const CharactersWeaponController* holder = hero->PlayerWeaponController();
            inHand = holder != nullptr && holder->CurWeaponModel() != nullptr
                         ? holder->CurWeaponModel()->Object().Name()
                         : "nothing";
            const engine::Animator* animator = hero->Object().FindInChildren<engine::Animator>();
            clip = animator != nullptr && animator->CurrentClip(0) != nullptr
                       ? animator->CurrentClip(0)->name
                       : "none";
        }));
    };
    ScriptRun run(temp.Path() / "data", "fight-the-guard.json", 12.0, watch);
    heard.clear();
    ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
    EXPECT_EQ(run.summary.errors, 0u);

    EXPECT_EQ(inHand, "Knife");
    EXPECT_EQ(clip, "KnifeStab") << "the weapon's own clip in the melee attack's slot";
    // 12 hit points, the knife's 4 per hit: three swings, each landing one hit on the guard.
    ASSERT_EQ(at["swing starts"].size(), 3u);
    ASSERT_EQ(at["hit"].size(), 3u);
    ASSERT_EQ(at["swing sound"].size(), 3u);
    // The killing hit ends the state (no target is left) before its swing ends.
    ASSERT_GE(at["swing ends"].size(), 2u) << "every swing before the killing one ends";
    const double frame = 1.0 / 60.0 + 0.006; // a moment comes in the frame that passes it
    // The stab: starts at 0.1 s of its 0.8 s, sounds at 0.25, hits at 0.35, ends at 0.6.
    for (std::size_t loop = 0; loop < 3; ++loop) {
        SCOPED_TRACE(loop);
        const double start = at["swing starts"][loop];
        EXPECT_NEAR(at["swing sound"][loop] - start, 0.15, frame);
        EXPECT_NEAR(at["hit"][loop] - start, 0.25, frame);
        if (loop < at["swing ends"].size()) {
            EXPECT_NEAR(at["swing ends"][loop] - start, 0.5, frame);
        }
        if (loop > 0) {
            EXPECT_NEAR(start - at["swing starts"][loop - 1], 0.8, frame);
        }
    }
    // The three hit moments are the guard's three hits: the last one kills it.
    std::vector<std::string> hits = run.Containing("guard 'Guard': hit,");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NE(hits[2].find("0 hit points left"), std::string::npos) << hits[2];
}

} // namespace
} // namespace app_tests
