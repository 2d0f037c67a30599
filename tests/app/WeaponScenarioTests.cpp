// The sparring drifter of the bundled slums location: its weapon holder puts its melee weapon's
// model in hand, its animation plays the melee attack with the weapon's own clip, and the clip's
// moments reach the relay at their times, loop after loop.

#include "tests/app/AppTestSupport.h"

#include "app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/CharactersWeaponController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace app_tests {
namespace {

TEST(WeaponScenario, TheSparringDrifterSwingsItsKnifeWithTheClipsMomentsOnTime) {
    TempFolder temp;
    drifters::RunOptions options;
    options.content = DemoContent();
    options.data = temp.Path() / "data";
    options.seconds = 3.0;
    std::string inHand;
    std::string clip;
    options.afterFrame = [&](std::int64_t) {
        for (auto* holder : engine::FindAllOfType<CharactersWeaponController>()) {
            if (holder->Object().Name() == "Sparring Drifter" && holder->CurWeaponModel()) {
                inHand = holder->CurWeaponModel()->Object().Name();
                const engine::Animator* animator =
                    holder->Object().FindInChildren<engine::Animator>();
                clip = animator != nullptr && animator->CurrentClip(0) != nullptr
                           ? animator->CurrentClip(0)->name
                           : "";
            }
        }
    };
    engine::LogCapture log;
    drifters::RunSummary summary;
    std::ostringstream errors;
    ASSERT_EQ(drifters::Run(options, summary, errors), drifters::ExitOk) << errors.str();

    EXPECT_EQ(inHand, "Knife");
    EXPECT_EQ(clip, "KnifeStab") << "the weapon's own clip in the melee attack's slot";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "demo fighter 'Sparring Drifter': takes 'knife_1' in hand"));
    // Moment -> the game times it was logged at.
    std::map<std::string, std::vector<double>> at;
    const std::string prefix = "demo fighter 'Sparring Drifter': ";
    for (const std::string& line : log.Messages(engine::LogLevel::Info)) {
        const auto where = line.find(prefix);
        const auto when = line.rfind(" at ");
        if (where == std::string::npos || when == std::string::npos) {
            continue;
        }
        const std::string moment = line.substr(where + prefix.size(), when - where - prefix.size());
        at[moment].push_back(std::stod(line.substr(when + 4)));
    }
    ASSERT_GE(at["swing starts"].size(), 3u);
    const double frame = 1.0 / 60.0 + 0.006; // a moment comes in the frame that passes it
    // The stab: starts at 0.1 s of its 0.8 s, sounds at 0.25, hits at 0.35, ends at 0.6.
    for (std::size_t loop = 0; loop < 3; ++loop) {
        SCOPED_TRACE(loop);
        const double start = at["swing starts"][loop];
        EXPECT_NEAR(at["swing sound"][loop] - start, 0.15, frame);
        EXPECT_NEAR(at["hit"][loop] - start, 0.25, frame);
        EXPECT_NEAR(at["swing ends"][loop] - start, 0.5, frame);
        if (loop > 0) {
            EXPECT_NEAR(start - at["swing starts"][loop - 1], 0.8, frame);
        }
    }
    EXPECT_EQ(summary.errors, 0u);
}

} // namespace
} // namespace app_tests
