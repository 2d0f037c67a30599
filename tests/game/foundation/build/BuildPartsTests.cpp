// Build parts: the grouping rule, the landing of pieces per kind, the immediate show and hide,
// and the parts' events; pieces destroyed since authoring and parts without pieces.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "game/foundation/build/LocationBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The group size is 0.016 / (time / n), cut to a whole number and at least 1. The group count is n
// / size, also at least 1, and one extra step takes the rest. For 100 parts in 0.5 s the quotient
// is 3.2, which gives groups of 3, 33 full steps and a last step of 1.
TEST(BuildGrouping, GroupsAndStepsFollowTheSinglePrecisionRule) {
    struct Case {
        int n;
        float time;
        int partsInGroup;
        int groupCount;
        // Equal to partsInGroup except when the whole is smaller than one group: 2 parts with
        // groups of 32 give a first step of 2.
        int firstStep;
        int lastStep; // the extra step after the full groups
    };
    // The row with 64 parts guards the rounding: 0.016 / 0.004 must come out as 4. A quotient just
    // below that would be cut to 3 and give 21 groups with 1 left over.
    const Case cases[] = {
        {100, 0.5f, 3, 33, 3, 1},  // 0.016 / 0.005 = 3.2
        {1, 0.5f, 1, 1, 1, 0},     // one part, then an empty step
        {10, 0.0f, 1, 10, 1, 0},   // no time: one per step
        {7, -1.0f, 1, 7, 1, 0},    // a negative time likewise
        {30, 0.1f, 4, 7, 4, 2},    // 4.8 truncated
        {5, 1.0f, 1, 5, 1, 0},     // fewer parts than T / 0.016
        {2, 0.001f, 32, 1, 2, 0},  // one group larger than the whole: it takes what there is
        {64, 0.256f, 4, 16, 4, 0}, // a whole quotient, no remainder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << ", T " << c.time);
        BuildGrouping grouping = BuildGrouping::For(c.n, c.time);
        EXPECT_EQ(grouping.partsInGroup, c.partsInGroup);
        EXPECT_EQ(grouping.groupCount, c.groupCount);
        // There is always one step more than there are groups, even if it is empty. This has to
        // stop the test on failure, because front and back must not be called on an empty list.
        ASSERT_EQ(grouping.stepSizes.size(), static_cast<std::size_t>(c.groupCount + 1));
        EXPECT_EQ(grouping.stepSizes.front(), c.firstStep);
        EXPECT_EQ(grouping.stepSizes.back(), c.lastStep);
        // The steps together hand out each part exactly once, whatever the rounding did.
        EXPECT_EQ(std::accumulate(grouping.stepSizes.begin(), grouping.stepSizes.end(), 0), c.n);
        EXPECT_LE(*std::max_element(grouping.stepSizes.begin(), grouping.stepSizes.end()),
                  grouping.partsInGroup);
    }
}

class BuildPartsTest : public ::testing::Test {
protected:
    // A piece at a height under the part, authored at scale 2, with a mesh renderer unless told.
    AnimationBuilderPart& AddPiece(AnimationBulderPartBase& part, float y,
                                   bool withRenderer = true) {
        // The number in the name is the size of the list before the piece is added, so the first
        // one is "Piece 0".
        engine::SceneObject& object = engine::SceneObject::Create(
            "Piece " + std::to_string(part.moveRenderers.size()), &part.GetTransform());
        // The part stands at height 0, so this local height is also the world height that Y
        // returns.
        object.GetTransform().SetLocalPosition({0.0f, y, 0.0f});
        // Set before the piece is added to the part. The 2 is easy to tell from the hidden scale
        // and from a plain 1, so tests can see that the authored scale came back.
        object.GetTransform().SetLocalScale(glm::vec3(2.0f));
        auto& piece = object.Add<AnimationBuilderPart>();
        if (withRenderer) {
            auto& view = object.Add<engine::MeshView>();
            view.SetMesh("Piece"); // a view with no mesh draws nothing, so no camera sees it
            piece.renderer = &view;
        }
        part.AddMoveRenderers(piece);
        return piece;
    }
    template <class Part>
    Part& MakePart(int pieces, float time = 0.5f) {
        engine::SceneObject& object = engine::SceneObject::Create("Part");
        object.GetTransform().SetWorldPosition({5.0f, 0.0f, 0.0f});
        auto& part = object.Add<Part>();
        part.animationTime = time;
        for (int i = 0; i < pieces; ++i) {
            AddPiece(part, static_cast<float>(i));
        }
        return part;
    }
    // One frame of 0.0167 s is slightly longer than the 0.016 s pause between steps, so each frame
    // lets a build advance by one step.
    void Frames(int count) { engine.StepFrames(count, 1.0 / 60.0); }
    static float Y(const AnimationBuilderPart& piece) {
        return piece.GetTransform().WorldPosition().y;
    }
    // Call it only for pieces that were given a renderer, as the reference is followed without a
    // check.
    static bool RendererOn(const AnimationBuilderPart& piece) {
        return piece.renderer.Get()->IsEnabled();
    }

    engine::Engine engine;
};

// What the kinds do differently, observed on a hidden part of one piece at height 0.
struct KindCase {
    std::string name;
    std::function<AnimationBulderPartBase&(BuildPartsTest&)> make;
    // True when the piece is lifted to its start within the BuildPart call. Otherwise it shows at
    // its place for one frame and is lifted after that.
    bool landsInItsStep;
    // Where the move begins, relative to the place: 100 drops in from above, -100 rises from
    // below.
    float startOffset;
    bool overshoots; // back-out: passes its place before settling
    bool onBuild;    // OnBuild and isBuilded at the end
};

class BuildPartKindsTest : public BuildPartsTest {
protected:
    std::vector<KindCase> Kinds() {
        // Turns a type into a factory. The type travels as an empty tag value, since a generic
        // lambda can deduce it only from an argument.
        auto of = [](auto tag) {
            using Part = typename decltype(tag)::type;
            return [](BuildPartsTest& test) -> AnimationBulderPartBase& {
                // MakePart is protected in the base fixture, so it can be reached from here only
                // through this derived type. The cast is unchecked, so these factories may be used
                // only with this fixture.
                return static_cast<BuildPartKindsTest&>(test).MakePart<Part>(1);
            };
        };
        return {
            {"base", of(std::type_identity<AnimationBulderPartBase>{}), false, 100.0f, false, true},
            {"decoration", of(std::type_identity<DecorationAnimationBulderPart>{}), false, 100.0f,
             false, true},
            {"house", of(std::type_identity<HouseAnimationBulderPart>{}), false, 100.0f, true,
             false},
            {"ground", of(std::type_identity<GroundAnimationBulderPart>{}), false, -100.0f, true,
             false},
            {"character", of(std::type_identity<CharacterAnimationBuilderPart>{}), true, 100.0f,
             true, false},
        };
    }
};

TEST_F(BuildPartKindsTest, EachKindLandsItsPiecesInItsOwnWay) {
    for (const KindCase& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        AnimationBulderPartBase& part = kind.make(*this);
        AnimationBuilderPart& piece = *part.moveRenderers[0].Get();
        // Hides the piece first, so that the renderer and scale checks below see the work of the
        // build and not the authored state.
        part.DestroyPartImmediatly();
        int built = 0;
        auto token = part.OnBuild.SubscribeScoped([&built] { ++built; });

        // The first step runs inside this call, which is why the renderer can be checked before
        // any frame has passed.
        engine::RoutineHandle handle = part.BuildPart();
        EXPECT_TRUE(RendererOn(piece)) << "switched on in its step";
        if (kind.landsInItsStep) {
            EXPECT_FLOAT_EQ(Y(piece), kind.startOffset);
            EXPECT_FLOAT_EQ(piece.GetTransform().LocalScale().x, 2.0f);
        } else {
            EXPECT_FLOAT_EQ(Y(piece), 0.0f) << "waits a frame with its renderer on";
            Frames(1);
            EXPECT_FLOAT_EQ(piece.GetTransform().LocalScale().x, 2.0f);
            // Lifted to its start and already on its way back (the move is stepped this frame).
            EXPECT_GT(Y(piece) / kind.startOffset, 0.8f);
        }

        float furthestPast = 0.0f; // beyond the place, on the far side from the start
        // 40 frames are about 0.67 s, enough for the 0.5 s move and the frame waited before it.
        for (int frame = 0; frame < 40; ++frame) {
            Frames(1);
            // Counts only the far side of the place. For a start at 100, a height of -5 gives 5.
            // For a start at -100, a height of 5 gives 5. On the near side the value is negative
            // and the maximum stays 0.
            furthestPast = std::max(furthestPast, -Y(piece) * (kind.startOffset > 0 ? 1 : -1));
        }
        EXPECT_NEAR(Y(piece), 0.0f, 1e-4f) << "ends at its place after T";
        EXPECT_FALSE(handle.IsRunning());
        if (kind.overshoots) {
            EXPECT_GT(furthestPast, 0.5f) << "back-out overshoot";
        } else {
            EXPECT_LT(furthestPast, 1e-4f) << "the default easing never passes the place";
        }
        EXPECT_EQ(built, kind.onBuild ? 1 : 0);
        EXPECT_EQ(part.isBuilded, kind.onBuild);
        // The next kind starts only after this part has been destroyed and a frame has passed, as
        // all kinds share one engine.
        engine::Destroy(part.Object());
        Frames(1);
    }
}

TEST_F(BuildPartKindsTest, EveryKindSkipsDestroyedPiecesAndEndsAtOnceWithoutPieces) {
    for (const KindCase& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        AnimationBulderPartBase& part = kind.make(*this);
        AnimationBuilderPart& kept = AddPiece(part, 3.0f);
        part.DestroyPartImmediatly();
        // The list still refers to the destroyed piece when the build starts, so the build has to
        // pass over it and go on to the one at height 3.
        engine::Destroy(part.moveRenderers[0].Get()->Object());
        Frames(1);

        engine::RoutineHandle handle = part.BuildPart();
        Frames(40);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_FLOAT_EQ(kept.GetTransform().LocalScale().x, 2.0f);
        EXPECT_NEAR(Y(kept), 3.0f, 1e-4f);
        EXPECT_EQ(part.moveRenderers.size(), 1u) << "the destroyed piece is dropped";

        engine::Destroy(kept.Object());
        Frames(1);
        int built = 0;
        auto token = part.OnBuild.SubscribeScoped([&built] { ++built; });
        int animationEnds = 0;
        // Declared outside the branch so that the subscription lasts until the end of the loop
        // body. For the other kinds it stays empty.
        engine::ScopedSubscription characterToken;
        if (auto* character = dynamic_cast<CharacterAnimationBuilderPart*>(&part)) {
            characterToken =
                character->OnBuildAnimationEndEvent.SubscribeScoped([&] { ++animationEnds; });
        }
        // No piece is left now, so the build has nothing to wait for, and the events are checked
        // before any frame runs.
        handle = part.BuildPart();
        EXPECT_EQ(built, kind.onBuild ? 1 : 0) << "an empty part ends in the call";
        EXPECT_EQ(animationEnds, kind.name == "character" ? 1 : 0);
        Frames(1);
        EXPECT_FALSE(handle.IsRunning());
        engine::Destroy(part.Object());
        Frames(1);
    }
}

// One piece gives the step sizes 1 and 0, each followed by a pause. The first step runs in the
// call, so OnBuild comes two frames later.
TEST_F(BuildPartsTest, OnePieceMovesInTheFirstStepAndOnBuildFollowsTheSecondPause) {
    auto& part = MakePart<AnimationBulderPartBase>(1);
    part.DestroyPartImmediatly();
    int built = 0;
    auto token = part.OnBuild.SubscribeScoped([&built] { ++built; });

    engine::RoutineHandle handle = part.BuildPart();
    Frames(1); // 0.0167 s: first pause over, the second (empty) step runs
    EXPECT_EQ(built, 0);
    EXPECT_FALSE(part.isBuilded);
    Frames(1); // 0.033 s: second pause over
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(part.isBuilded);
    EXPECT_FALSE(handle.IsRunning()) << "ends while the piece still moves";
    // OnBuild and isBuilded mean that the last step has been started, not that the pieces have
    // landed. This one is still above height 1.
    EXPECT_GT(Y(*part.moveRenderers[0].Get()), 1.0f);
    Frames(60);
    EXPECT_EQ(built, 1) << "once";
}

TEST_F(BuildPartsTest, PiecesComeInLowestFirstOnePerStepWhenFew) {
    // Three pieces in 1 s give 0.016 / 0.333, which is below 1 and becomes one piece per step.
    // Adding them as 3, 1, 2 makes the order below the result of sorting.
    auto& part = MakePart<AnimationBulderPartBase>(0, 1.0f);
    AnimationBuilderPart& top = AddPiece(part, 3.0f);
    AnimationBuilderPart& bottom = AddPiece(part, 1.0f);
    AnimationBuilderPart& middle = AddPiece(part, 2.0f);
    part.DestroyPartImmediatly();

    part.BuildPart();
    EXPECT_TRUE(RendererOn(bottom));
    EXPECT_FALSE(RendererOn(middle));
    EXPECT_FALSE(RendererOn(top));
    Frames(1);
    EXPECT_TRUE(RendererOn(middle));
    EXPECT_FALSE(RendererOn(top));
    Frames(1);
    EXPECT_TRUE(RendererOn(top));
    // The build sorts the part's own list, so code that relies on positions in moveRenderers must
    // expect them to change after a build.
    EXPECT_EQ(part.moveRenderers[0].Get(), &bottom) << "the sorted order is kept";
    EXPECT_EQ(part.moveRenderers[2].Get(), &top);
}

TEST_F(BuildPartsTest, APieceNoCameraSeesIsShownInPlaceAndOneWithoutRendererMoves) {
    auto& part = MakePart<HouseAnimationBulderPart>(0);
    AnimationBuilderPart& unseen = AddPiece(part, 0.0f);
    AnimationBuilderPart& bare = AddPiece(part, 1.0f, false);
    auto& dust = part.Object().Add<engine::ParticleEmitter>();
    dust.Stop();
    // Taken after the emitter is added and stopped, so only the plays raised by the build count.
    int playsBefore = dust.PlayCount();
    part.onFallParticle = &dust;
    unseen.renderer.Get()->SetVisibleToCamera(false);
    part.DestroyPartImmediatly();

    part.BuildPart();
    // The unseen piece is lower and takes the first step in the call. The bare one starts after
    // the first frame and is lifted in the second, so it is still high up here.
    Frames(2);
    EXPECT_FLOAT_EQ(Y(unseen), 0.0f);
    EXPECT_FLOAT_EQ(unseen.GetTransform().LocalScale().x, 2.0f);
    EXPECT_GT(Y(bare), 50.0f) << "no renderer counts as visible";
    Frames(40);
    EXPECT_NEAR(Y(bare), 1.0f, 1e-4f);
    // The unseen piece raises no dust, so two pieces give one play.
    EXPECT_EQ(dust.PlayCount() - playsBefore, 1) << "once per visible piece, when it lands";
}

TEST_F(BuildPartsTest, ImmediateShowAndHidePerKind) {
    auto& base = MakePart<AnimationBulderPartBase>(2);
    auto& decoration = MakePart<DecorationAnimationBulderPart>(2);
    // Decorations shrink to this scale when hidden, while the base kind goes to 1 / 999.
    decoration.minTargetScale = glm::vec3(0.5f);
    struct Case {
        AnimationBulderPartBase* part;
        float hiddenScale;
    };
    for (Case c : {Case{&base, 1.0f / 999.0f}, Case{&decoration, 0.5f}}) {
        int immediate = 0;
        auto token = c.part->OnBuildImmidetaly.SubscribeScoped([&immediate] { ++immediate; });
        c.part->DestroyPartImmediatly();
        for (const auto& piece : c.part->moveRenderers) {
            EXPECT_FLOAT_EQ(piece.Get()->GetTransform().LocalScale().y, c.hiddenScale);
            EXPECT_FALSE(RendererOn(*piece.Get()));
        }
        EXPECT_FALSE(c.part->isBuilded);

        c.part->BuildPartsImmediatly();
        for (const auto& piece : c.part->moveRenderers) {
            EXPECT_FLOAT_EQ(piece.Get()->GetTransform().LocalScale().y, 2.0f);
            EXPECT_TRUE(RendererOn(*piece.Get()));
        }
        EXPECT_TRUE(c.part->isBuilded);
        EXPECT_EQ(immediate, 1);

        c.part->DestroyPartImmediatly();
        // Do not read isBuilded as "shown now": it is false before the first build, and hiding the
        // part later leaves it true.
        EXPECT_TRUE(c.part->isBuilded) << "hiding a built part does not clear it";
    }
}

TEST_F(BuildPartsTest, TheCharacterRaisesItsOwnEventsAfterTheBaseOnes) {
    auto& character = MakePart<CharacterAnimationBuilderPart>(1);
    std::vector<std::string> trail;
    auto a = character.OnBuildImmidetaly.SubscribeScoped([&] { trail.push_back("built at once"); });
    auto b =
        character.OnBuildImmediatlyEndEvent.SubscribeScoped([&] { trail.push_back("build end"); });
    auto c =
        character.OnDestroyImmediatlyEndEvent.SubscribeScoped([&] { trail.push_back("hidden"); });
    auto d = character.OnBuildAnimationEndEvent.SubscribeScoped(
        [&] { trail.push_back("animated end"); });

    // The three calls run in a row without a frame between them. By then the hide and the
    // immediate build have raised their events, and the animated build still has its two pauses
    // ahead.
    character.DestroyPartImmediatly();
    EXPECT_FLOAT_EQ(character.moveRenderers[0].Get()->GetTransform().LocalScale().x, 1 / 999.0f);
    character.BuildPartsImmediatly();
    character.BuildPart();
    Frames(1);
    EXPECT_EQ(trail.size(), 3u) << "the animated end follows the last pause";
    Frames(1);
    EXPECT_EQ(trail,
              (std::vector<std::string>{"hidden", "built at once", "build end", "animated end"}));
}

TEST_F(BuildPartsTest, SetLayerReachesInactiveDescendants) {
    auto& decoration = MakePart<DecorationAnimationBulderPart>(1);
    // A child of the piece and not of the part, so the layer has to travel down more than one
    // level.
    engine::SceneObject& sleeping =
        engine::SceneObject::Create("Sleeping", &decoration.moveRenderers[0].Get()->GetTransform());
    sleeping.SetActive(false);
    engine::SceneObject& outside = engine::SceneObject::Create("Outside");

    decoration.SetLayer(7);
    EXPECT_EQ(decoration.Object().Layer(), 7);
    EXPECT_EQ(decoration.moveRenderers[0].Get()->Object().Layer(), 7);
    EXPECT_EQ(sleeping.Layer(), 7);
    EXPECT_EQ(outside.Layer(), 0);
}

TEST_F(BuildPartsTest, FindMoveRendererAutoDropsMissingAndAddsEveryPieceOnce) {
    auto& part = MakePart<AnimationBulderPartBase>(2);
    // Two pieces, less the destroyed one, plus the extra one below make the two expected at the
    // end.
    engine::Destroy(part.moveRenderers[0].Get()->Object());
    Frames(1);
    engine::SceneObject& extra = engine::SceneObject::Create("Extra", &part.GetTransform());
    extra.GetTransform().SetLocalScale(glm::vec3(3.0f));
    auto& sleeping = extra.Add<AnimationBuilderPart>();
    // The search must find pieces on inactive objects as well.
    extra.SetActive(false);

    part.FindMoveRendererAuto();
    // The second call must change nothing: a piece already in the list is not added again.
    part.FindMoveRendererAuto();
    ASSERT_EQ(part.moveRenderers.size(), 2u);
    // The survivor keeps its place at the front and the found piece is appended.
    EXPECT_EQ(part.moveRenderers[1].Get(), &sleeping);
    ASSERT_NE(part.StartScale(sleeping), nullptr);
    // The scale of 3 differs from the 2 that AddPiece uses, so this shows that the start scale was
    // read from the found piece itself.
    EXPECT_FLOAT_EQ(part.StartScale(sleeping)->x, 3.0f);
}

} // namespace
