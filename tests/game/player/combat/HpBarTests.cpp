// The HP bar (fills, trailing fill, fading, numbers) and the floating damage numbers.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/player/combat/Damagable.h"
#include "game/player/combat/DamageText.h"
#include "game/player/combat/HpBar.h"
#include "game/progression/perks/ModifierKey.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// Added to waits so that an animation which ends exactly on the waited time has surely made its
// last step, whatever the rounding of the summed frames.
constexpr double Frame = 1.0 / 60.0;

// A number template as content makes it: outside every scene, its content group on itself, the
// label and the critical icon below it.
DamageText& MakeNumberTemplate(engine::Engine& engine, const std::string& name,
                               const std::string& format) {
    engine::SceneObject& root = engine.GetWorld().CreateDetached(name, nullptr);
    auto& text = root.Add<DamageText>();
    text.content = root.Add<engine::CanvasGroup>();
    text.damagetext =
        engine.GetWorld().CreateDetached("Label", &root.GetTransform()).Add<engine::TextLabel>();
    text.criticalDamageIcon = engine.GetWorld().CreateDetached("Skull", &root.GetTransform());
    // Copied into each number that is spawned from this template, so the text later shows which
    // template was used.
    text.damagetextFormat = format;
    return text;
}

// A bar wired by hand, with no Setup call yet: each test chooses the owner first and then calls
// Setup, which picks the fill to use.
class HpBarTest : public ::testing::Test {
protected:
    // Runs after all members are built, so the bar and both templates exist when the references
    // are filled in.
    HpBarTest() {
        bar.content = Child("Content").Add<engine::CanvasGroup>();
        bar.yellowFill = Child("Yellow").Add<engine::Image>();
        bar.greenFill = Child("Green").Add<engine::Image>();
        bar.redFill = Child("Red").Add<engine::Image>();
        bar.damageTextParrent = Child("Numbers").GetTransform();
        bar.playerDamageText = playerNumber;
        bar.enemyDamageText = enemyNumber;
    }

    // Parents the part to the bar, so it belongs to the bar's own hierarchy.
    engine::SceneObject& Child(const char* name) {
        return engine::SceneObject::Create(name, &bar.GetTransform());
    }
    // The numbers shown now under the bar, as text.
    std::vector<std::string> Numbers() const {
        std::vector<std::string> out;
        for (engine::Transform* child : bar.damageTextParrent->Children()) {
            // Numbers that have gone back to the pool are switched off, so inactive children are
            // passed over.
            if (child->Object().IsActiveSelf()) {
                // Reads the component without a check, so nothing but numbers may be placed active
                // under this parent.
                out.push_back(child->Object().Find<DamageText>()->damagetext->Text());
            }
        }
        return out;
    }

    GameTestWorld world;
    HpBar& bar = engine::SceneObject::Create("Bar").Add<HpBar>();
    // The two formats differ so that the text alone tells them apart: "-30" comes from the hero's
    // template, "30" from the enemy's.
    DamageText& playerNumber = MakeNumberTemplate(world.Engine(), "HeroNumber", "-{0}");
    DamageText& enemyNumber = MakeNumberTemplate(world.Engine(), "EnemyNumber", "{0}");
};

TEST_F(HpBarTest, SetupChoosesTheFillByOwnerFillsEverythingAndHidesTheFullBar) {
    // Both rounds use the same bar, so the second also shows that Setup switches off the fill
    // chosen by the first.
    for (bool isPlayer : {true, false}) {
        bar.isPlayer = isPlayer;
        // Starts from wrong values, a part-filled yellow and a visible bar, so the checks below
        // cannot pass unless Setup changes them.
        bar.yellowFill->SetFillAmount(0.3f);
        bar.content->SetAlpha(1.0f);
        bar.Setup(80.0f);
        engine::Image& chosen = isPlayer ? *bar.greenFill : *bar.redFill;
        engine::Image& other = isPlayer ? *bar.redFill : *bar.greenFill;
        SCOPED_TRACE(isPlayer ? "hero" : "enemy");
        EXPECT_EQ(bar.targetFillImage.Get(), &chosen);
        EXPECT_TRUE(chosen.Object().IsActiveSelf());
        EXPECT_FALSE(other.Object().IsActiveSelf());
        EXPECT_FLOAT_EQ(chosen.FillAmount(), 1.0f);
        EXPECT_FLOAT_EQ(bar.yellowFill->FillAmount(), 1.0f);
        EXPECT_FLOAT_EQ(bar.curHP, 80.0f);
        world.StepSeconds(0.5 + Frame);
        EXPECT_FLOAT_EQ(bar.content->Alpha(), 0.0f) << "a full bar is hidden";
    }
}

TEST_F(HpBarTest, TheColouredFillLeadsAndTheYellowOneTrailsByHalfASecond) {
    bar.Setup(100.0f);
    bar.UpdateValues(40.0f, 100.0f, false);
    world.StepSeconds(0.4);
    // 0.4 s into a half-second move from 1 to 0.4, a steady fall would stand at 0.52.
    EXPECT_LT(bar.redFill->FillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(bar.yellowFill->FillAmount(), 1.0f) << "yellow has not moved yet";
    world.StepSeconds(0.1 + Frame);
    EXPECT_FLOAT_EQ(bar.redFill->FillAmount(), 0.4f);
    // Yellow waits the half second the coloured fill needs and then takes as long itself, so both
    // have arrived about one second after the hit.
    world.StepSeconds(0.5 + Frame);
    EXPECT_FLOAT_EQ(bar.yellowFill->FillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(bar.content->Alpha(), 1.0f) << "a damaged, living object shows its bar";

    // A second hit while yellow trails: yellow jumps to where the coloured fill is now.
    bar.UpdateValues(30.0f, 100.0f, false);
    // No frame runs between the two calls, so the coloured fill still stands at 0.4 and has not
    // started toward 0.3. Yellow goes to that shown value and not to the earlier target.
    bar.UpdateValues(20.0f, 100.0f, false);
    EXPECT_FLOAT_EQ(bar.yellowFill->FillAmount(), 0.4f);
    world.StepSeconds(1.0 + 2 * Frame);
    EXPECT_FLOAT_EQ(bar.redFill->FillAmount(), 0.2f);
    EXPECT_FLOAT_EQ(bar.yellowFill->FillAmount(), 0.2f);
}

// Hidden at or below zero and at the maximum, shown for everything between, down to a single lost
// point of 100. Setup itself hides the bar, so for 50 and 99 the fade in has to win over that.
TEST_F(HpBarTest, FullAndEmptyBarsFadeOutOthersFadeIn) {
    struct VisibilityCase {
        float hp;
        float maxHp;
        float alpha;
    };
    const std::vector<VisibilityCase> cases = {{100.0f, 100.0f, 0.0f},
                                               {0.0f, 100.0f, 0.0f},
                                               {-5.0f, 100.0f, 0.0f},
                                               {50.0f, 100.0f, 1.0f},
                                               {99.0f, 100.0f, 1.0f}};
    for (const VisibilityCase& c : cases) {
        bar.Setup(c.maxHp);
        // Starts at the opposite of the expected alpha, so a bar that does not fade at all fails.
        bar.content->SetAlpha(c.alpha == 0.0f ? 1.0f : 0.0f);
        bar.UpdateValues(c.hp, c.maxHp, false);
        world.StepSeconds(1.0 + 2 * Frame);
        EXPECT_FLOAT_EQ(bar.content->Alpha(), c.alpha) << "hp " << c.hp;
    }
}

TEST_F(HpBarTest, OnlyLossesSpawnNumbersInTheOwnersStyle) {
    bar.isPlayer = false;
    bar.Setup(100.0f);
    // The number is the drop from the bar's last known HP: 100 - 87.4 = 12.6, shown as 13.
    bar.UpdateValues(87.4f, 100.0f, false);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"13"}));
    bar.UpdateValues(95.0f, 100.0f, false);
    EXPECT_EQ(Numbers().size(), 1u) << "healing shows no number";
    EXPECT_FLOAT_EQ(bar.curHP, 95.0f);
    // The healing moved the baseline up to 95, so this is a loss of 5. Measured from the old 87.4
    // it would look like a gain and show nothing.
    bar.UpdateValues(90.0f, 100.0f, false);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"13", "5"}));

    bar.isPlayer = true;
    bar.Setup(100.0f);
    bar.UpdateValues(70.0f, 100.0f, false);
    // No time has passed, so the enemy's numbers are still there and the newest child comes last.
    EXPECT_EQ(Numbers().back(), "-30") << "the hero's template";
    EXPECT_EQ(engine::ObjectPool::Shared().SpawnedCount(playerNumber.Object()), 1);
}

TEST_F(HpBarTest, TheFirstHitOnAPerkedHeroShowsWhatItTook) {
    bar.isPlayer = true;
    Modifier perk(0.0f, 200.0f);
    perk.SetValue(20.0f);
    Damagable& hp = bar.Object().Add<Damagable>();
    // Linked before Initialization so that the bar starts from the full 120 HP with the perk in
    // it. The hit then goes from 120 to 90 and shows 30; from a baseline of 100 it would show 10.
    hp.hpBar = bar;
    hp.Initialization(nullptr, 1, 100.0f, 100.0f, std::numeric_limits<float>::infinity(), &perk);
    hp.Damage(30.0f, false);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"-30"}));

    perk.SetValue(30.0f); // 100 of 130 now
    // 100 - 5 = 95. Had the baseline stayed at the 90 from before the perk rose, this hit would
    // pass for healing and show no number.
    hp.Damage(5.0f, false);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"-30", "-5"}))
        << "the raised maximum moved the bar's baseline with the HP";
    world.StepSeconds(0.5 + Frame);
    EXPECT_NEAR(bar.greenFill->FillAmount(), 95.0f / 130.0f, 1e-5f);
}

struct FormatCase {
    const char* format;
    float damage;
    const char* expected;
};

// Halves go up, 12.5 to 13, and the minus sign comes from the format, not from the value. Both
// "{0}" and "{}" are replaced, a format without a complete placeholder gives just the number, and
// thousands are not separated.
TEST(DamageTextFormat, DamageIsRoundedToAWholeNumberInTheFormat) {
    const std::vector<FormatCase> cases = {
        {"{0}", 12.6f, "13"},    {"{0}", 12.4f, "12"}, {"-{0}", 12.5f, "-13"},
        {"{} HP", 0.2f, "0 HP"}, {"{x", 7.0f, "7"},    {"{0}", 1234.0f, "1234"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(DamageText::FormatDamage(c.format, c.damage), c.expected)
            << c.format << " " << c.damage;
    }
}

TEST_F(HpBarTest, ANumberPopsRisesFadesAndGoesBackToThePool) {
    struct StyleCase {
        bool critical;
        float scale;
        engine::Color color;
        bool icon;
    };
    // The colours are read from the template, as the spawned copy carries the same ones.
    const std::vector<StyleCase> cases = {
        {false, 1.0f, enemyNumber.defaultTextColor, false},
        {true, 1.5f, enemyNumber.criticalTextColor, true},
    };
    engine::ObjectPool& pool = engine::ObjectPool::Shared();
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.critical ? "critical" : "plain");
        DamageText& text = pool.Spawn(enemyNumber, {0.0f, 2.0f, 0.0f}, glm::quat(1, 0, 0, 0),
                                      bar.damageTextParrent.Get());
        // Has to reset everything the last use left behind: the second round gets the number used
        // in the first, now with another colour, size and icon.
        text.Setup(12.6f, c.critical);
        EXPECT_EQ(text.damagetext->Text(), "13");
        EXPECT_EQ(text.damagetext->GetColor(), c.color);
        EXPECT_EQ(text.criticalDamageIcon->IsActiveSelf(), c.icon);
        // Both alpha and scale start at zero, so the number is not seen at full size before its
        // animation begins.
        EXPECT_FLOAT_EQ(text.content->Alpha(), 0.0f);
        EXPECT_EQ(text.content->GetTransform().LocalScale(), glm::vec3(0.0f));

        // Half a second in, the number has its full size, is opaque and has risen from 2.0 to 2.3.
        // The critical one ends half as large again.
        world.StepFrames(30);
        EXPECT_NEAR(text.content->GetTransform().LocalScale().x, c.scale, 0.02f);
        EXPECT_FLOAT_EQ(text.content->Alpha(), 1.0f);
        EXPECT_NEAR(text.GetTransform().WorldPosition().y, 2.3f, 1e-4f) << "risen 0.3";

        // 63 frames in all, a little over one second, after which the number has returned itself
        // without a call from the test.
        world.StepFrames(33);
        EXPECT_FALSE(text.Object().IsActiveSelf()) << "back in the pool";
        // Still one after the second round: the free number was taken again and no second one was
        // made.
        EXPECT_EQ(pool.FreeCount(enemyNumber.Object()), 1);
        EXPECT_EQ(pool.SpawnedCount(enemyNumber.Object()), 0);
    }
}

} // namespace
} // namespace game_tests
