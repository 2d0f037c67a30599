// Tweens of shader properties through the per-renderer helper.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/tools/TweenExtentions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace game_tests {
namespace {

// Both names are only keys for the overrides set in these tests; nothing is drawn with them.
constexpr const char* Cut = "_CuttoffSize";
constexpr const char* Tint = "_Color";

class TweenExtentionsTest : public ::testing::Test {
protected:
    // The scene object holds the renderer, so the returned reference is good only until that
    // object is destroyed.
    engine::MeshView& MakeRenderer(const char* name) {
        return engine::SceneObject::Create(name).Add<engine::MeshView>();
    }
    // What the renderer's overrides hold now, read through a fresh helper.
    static float FloatOn(engine::Renderer& renderer, const char* property) {
        // A new helper has no values of its own from the test, so what it returns was really
        // written to the renderer.
        return MaterialPropertyBlockHelper(renderer).GetFloat(property);
    }

    GameTestWorld world;
};

TEST_F(TweenExtentionsTest, AnimateFloatGoesFromTheCurrentValueToTheEnd) {
    engine::MeshView& renderer = MakeRenderer("tile");
    MaterialPropertyBlockHelper helper(renderer);
    helper.SetFloat(Cut, 2.0f);
    engine::Tween tween = TweenExtentions::AnimateFloat(helper, 10.0f, Cut, 1.0f);
    // Linear, so that half of the time means half of the way.
    tween.SetEase(engine::Ease::Linear);
    helper.SetFloat(Cut, 4.0f); // the start is read when the tween begins, not when it is made
    EXPECT_TRUE(tween.IsActive());

    world.StepSeconds(0.5);
    // From 4 to 10, half way is 7; a start read when the tween was made would give 6. The
    // tolerance leaves room for one frame, which moves the value by 6/60 = 0.1.
    EXPECT_NEAR(FloatOn(renderer, Cut), 7.0f, 0.15f);
    world.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(FloatOn(renderer, Cut), 10.0f);
    EXPECT_TRUE(tween.IsCompleted());
    // A tween that has completed is no longer counted or stopped.
    EXPECT_EQ(TweenExtentions::StopAnimations(helper, true), 0) << "nothing left running";
}

TEST_F(TweenExtentionsTest, AnimateColorMovesEveryChannelAndKeepsOtherOverrides) {
    engine::MeshView& renderer = MakeRenderer("house");
    MaterialPropertyBlockHelper helper(renderer);
    // The start alpha of 1 falls to 0 while red and green rise, so the channels have to move
    // independently of each other.
    helper.SetColor(Tint, {0.0f, 0.0f, 0.0f, 1.0f});
    // Another property on the same renderer. A tween that replaced all overrides with only its own
    // colour would lose it.
    helper.SetFloat(Cut, 3.0f);
    TweenExtentions::AnimateColor(helper, {1.0f, 0.5f, 0.0f, 0.0f}, Tint, 1.0f)
        .SetEase(engine::Ease::Linear);

    world.StepSeconds(0.5);
    engine::Color half = MaterialPropertyBlockHelper(renderer).GetColor(Tint);
    // The tolerance is just above one frame's step of 1/60 for a channel that travels the full
    // range.
    EXPECT_NEAR(half.r, 0.5f, 0.02f);
    EXPECT_NEAR(half.g, 0.25f, 0.02f);
    EXPECT_NEAR(half.a, 0.5f, 0.02f);
    world.StepSeconds(0.6);
    engine::Color end = MaterialPropertyBlockHelper(renderer).GetColor(Tint);
    EXPECT_EQ(end, (engine::Color{1.0f, 0.5f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(FloatOn(renderer, Cut), 3.0f) << "the other override is kept";
}

TEST_F(TweenExtentionsTest, StopAnimationsStopsOnlyTheHelpersTweensAndCountsThem) {
    engine::MeshView& first = MakeRenderer("first");
    engine::MeshView& second = MakeRenderer("second");
    MaterialPropertyBlockHelper a(first);
    // Tweens belong to the helper that made them, not to the renderer. This helper on the same
    // renderer is there to show the difference.
    MaterialPropertyBlockHelper sameRenderer(first);
    MaterialPropertyBlockHelper b(second);
    engine::Tween cut = TweenExtentions::AnimateFloat(a, 1.0f, Cut, 2.0f);
    engine::Tween tint = TweenExtentions::AnimateColor(a, {1, 1, 1, 1}, Tint, 2.0f);
    engine::Tween other = TweenExtentions::AnimateFloat(sameRenderer, 5.0f, "_Other", 2.0f);
    engine::Tween elsewhere = TweenExtentions::AnimateFloat(b, 1.0f, Cut, 2.0f);
    // Two and not three: the tween of the other helper on this renderer is left out.
    EXPECT_EQ(TweenExtentions::ActiveAnimations(a), 2);
    world.StepSeconds(0.5);

    // With true the tweens jump to their end values and count as completed, although 1.5 of the 2
    // seconds are still to go.
    EXPECT_EQ(TweenExtentions::StopAnimations(a, true), 2);
    EXPECT_TRUE(cut.IsCompleted());
    EXPECT_TRUE(tint.IsCompleted());
    EXPECT_FLOAT_EQ(FloatOn(first, Cut), 1.0f) << "completed: at the end value";
    EXPECT_TRUE(other.IsActive()) << "another helper on the same renderer";
    EXPECT_TRUE(elsewhere.IsActive());
    EXPECT_EQ(TweenExtentions::StopAnimations(a, true), 0);

    // The value on the way is remembered to show that stopping with false neither finishes the
    // tween nor takes it back.
    float reached = FloatOn(second, Cut);
    EXPECT_GT(reached, 0.0f);
    EXPECT_EQ(TweenExtentions::StopAnimations(b, false), 1);
    EXPECT_FALSE(elsewhere.IsActive());
    EXPECT_FALSE(elsewhere.IsCompleted());
    // A tween that was still running would change the value in these frames.
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(FloatOn(second, Cut), reached) << "killed where it was";
}

TEST_F(TweenExtentionsTest, ACompletionThatStartsANewTweenIsNotCountedAndKeepsRunning) {
    engine::MeshView& renderer = MakeRenderer("pulse");
    MaterialPropertyBlockHelper helper(renderer);
    // Declared before the tween whose callback assigns it, since the callback holds it by
    // reference.
    engine::Tween next;
    TweenExtentions::AnimateFloat(helper, 1.0f, Cut, 1.0f).OnComplete([&] {
        next = TweenExtentions::AnimateFloat(helper, 0.0f, Cut, 1.0f);
    });
    // The completion callback runs inside this call and adds a tween to the same helper. Only the
    // tweens that were there when the call began are stopped, otherwise a callback like this one
    // would have its new tween ended at once.
    EXPECT_EQ(TweenExtentions::StopAnimations(helper, true), 1);
    EXPECT_TRUE(next.IsActive());
    EXPECT_EQ(TweenExtentions::ActiveAnimations(helper), 1);
}

TEST_F(TweenExtentionsTest, TheTweenOutlivesItsHelperAndStopsWithItsRenderer) {
    engine::MeshView& renderer = MakeRenderer("door");
    engine::Tween tween;
    {
        // On the heap and in its own block, so the helper is gone before the first frame of the
        // tween.
        auto helper = std::make_unique<MaterialPropertyBlockHelper>(renderer);
        tween = TweenExtentions::AnimateFloat(*helper, 8.0f, Cut, 0.5f);
    }
    // Longer than the 0.5 s of the tween, which therefore reaches its end without the helper.
    world.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(FloatOn(renderer, Cut), 8.0f);

    MaterialPropertyBlockHelper helper(renderer);
    engine::Tween stopped = TweenExtentions::AnimateFloat(helper, 0.0f, Cut, 1.0f);
    world.StepFrames(2);
    engine::Destroy(renderer.Object());
    world.StepFrames(2);
    // Losing the renderer ends the tween without completing it, so waiting for a completion is not
    // a way to notice the end.
    EXPECT_FALSE(stopped.IsActive());
    EXPECT_FALSE(stopped.IsCompleted());
    // Stopping is allowed after the renderer is gone and simply finds nothing, whereas starting a
    // new tween throws.
    EXPECT_EQ(TweenExtentions::StopAnimations(helper, true), 0);
    EXPECT_THROW(TweenExtentions::AnimateFloat(helper, 1.0f, Cut, 1.0f),
                 engine::MissingObjectError);
}

// A helper is known by the identity it got when it was made: its copies and moves are the same
// helper (a helper kept in a growing list is moved), and a new helper is another one even where
// it takes the old one's place in memory.
TEST_F(TweenExtentionsTest, CopiesAndMovesKeepTheHelpersTweensANewHelperInheritsNone) {
    engine::MeshView& renderer = MakeRenderer("gate");
    MaterialPropertyBlockHelper original(renderer);
    engine::Tween cut = TweenExtentions::AnimateFloat(original, 1.0f, Cut, 2.0f);
    MaterialPropertyBlockHelper copy(original);
    // The copy was made after the tween began and still counts it, because the identity is copied
    // along.
    EXPECT_EQ(TweenExtentions::ActiveAnimations(copy), 1);
    MaterialPropertyBlockHelper moved(std::move(copy));
    EXPECT_EQ(TweenExtentions::ActiveAnimations(moved), 1);
    std::vector<MaterialPropertyBlockHelper> kept;
    kept.push_back(moved);
    // Asking for more than the present capacity forces the vector to reallocate, which gives its
    // element a new address.
    kept.reserve(kept.capacity() + 8); // moved to new storage
    // The tween was started through the first helper and is stopped through the one in the list,
    // several copies and moves later.
    EXPECT_EQ(TweenExtentions::StopAnimations(kept.front(), false), 1);
    EXPECT_FALSE(cut.IsActive());

    std::optional<MaterialPropertyBlockHelper> slot(std::in_place, renderer);
    engine::Tween earlier = TweenExtentions::AnimateFloat(*slot, 1.0f, Cut, 2.0f);
    // Only compared later, never read through, as the helper it points to is replaced.
    const MaterialPropertyBlockHelper* address = &*slot;
    // Destroys the old helper and builds a new one in the same storage.
    slot.emplace(renderer);
    // Without the same address the counts of zero below would not show that identity, and not the
    // place in memory, decides.
    ASSERT_EQ(&*slot, address) << "the new helper sits where the old one was";
    EXPECT_EQ(TweenExtentions::ActiveAnimations(*slot), 0);
    EXPECT_EQ(TweenExtentions::StopAnimations(*slot, true), 0);
    EXPECT_TRUE(earlier.IsActive()) << "the earlier helper's tween runs on";
}

TEST_F(TweenExtentionsTest, KillingTheRendererTargetStopsTheTweensToo) {
    engine::MeshView& renderer = MakeRenderer("wall");
    MaterialPropertyBlockHelper helper(renderer);
    TweenExtentions::AnimateFloat(helper, 1.0f, Cut, 1.0f);
    // The tweens are also registered under their renderer, so the general call reaches them
    // without knowing the helper. True completes them here as well, which leaves the value at 1.
    EXPECT_EQ(engine::Tweens::KillTarget(renderer, true), 1);
    EXPECT_FLOAT_EQ(FloatOn(renderer, Cut), 1.0f);
    EXPECT_EQ(TweenExtentions::ActiveAnimations(helper), 0);
}

} // namespace
} // namespace game_tests
