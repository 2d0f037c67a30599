// The small value services: random source, insertion-ordered map, clock and physics steps, layers.

#include "engine/core/Clock.h"
#include "engine/core/Layers.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Random.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

namespace engine {
namespace {

// Pins what callers may rely on from the random source, the ordered map, the frame clock and the
// layer names, without a shared fixture. The random checks mix exact bounds with statistics over
// many draws, and fixed seeds make a run repeatable. The clock check plays whole runs of frames
// from a table and compares totals. Layer names live in static state, so the last test resets them
// before and after use.
TEST(RandomSource, FloatRangesIncludeBothEndsAndIntRangesExcludeTheTop) {
    Random random(7);
    std::set<int> ints;
    bool sawMin = false;
    bool sawMax = false;
    for (int i = 0; i < 200000; ++i) {
        int v = random.Range(0, 3);
        ints.insert(v);
        // Floats just above 1 lie 2^-23 apart, so this narrow range holds only 8193 values. At
        // 200,000 draws that is about 24 per value, enough to expect both ends to turn up.
        float f = random.Range(1.0f, 1.0f + 1.0f / 1024);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 1.0f + 1.0f / 1024);
        sawMin = sawMin || f == 1.0f;
        sawMax = sawMax || f == 1.0f + 1.0f / 1024;
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
    EXPECT_EQ(random.Range(5, 5), 5);
    // A reversed range gives back its first argument, just as the empty range (5, 5) does.
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(-3, -2), -3);
}

TEST(RandomSource, SameSeedSameSequenceAndSpherePointsWhereTheyBelong) {
    Random a(42);
    Random b(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    }
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(glm::length(a.InsideUnitSphere()), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(a.OnUnitSphere()), 1.0f, 1e-5f);
        ASSERT_NEAR(glm::length(a.Rotation()), 1.0f, 1e-5f);
    }
}

// A uniform rotation turns the forward axis to a uniform point on the sphere, whose z is uniform
// in [-1, 1] (Archimedes): each quarter of that interval holds a quarter of the samples, and
// E[z^2] = 1/3. With 40,000 samples a quarter's share has a spread of about 0.002; a skewed
// formula puts 7 % in the lowest quarter and gives E[z^2] near 0.15.
TEST(RandomSource, RotationsTurnTheForwardAxisUniformlyOverTheSphere) {
    for (std::uint64_t seed : {1u, 99u, 2024u}) {
        SCOPED_TRACE(seed);
        Random random(seed);
        constexpr int samples = 40000;
        int quarters[4] = {0, 0, 0, 0};
        double squares = 0.0;
        double wSquares = 0.0;
        for (int i = 0; i < samples; ++i) {
            glm::quat q = random.Rotation();
            float z = (q * glm::vec3(0, 0, 1)).z;
            // Maps z from [-1, 1] to a quarter index: z = 0.3 gives 2.6, so quarter 2. At z = 1
            // the result is 4, and rounding can overshoot either end, so the clamp keeps the index
            // inside the array.
            quarters[std::clamp(static_cast<int>((z + 1.0f) * 2.0f), 0, 3)]++;
            squares += static_cast<double>(z) * z;
            // A spin about Z applied before the rest of the rotation leaves z unchanged, so the z
            // figures cannot show a skew in it; w can.
            wSquares += static_cast<double>(q.w) * q.w;
        }
        for (int quarter : quarters) {
            EXPECT_NEAR(static_cast<double>(quarter) / samples, 0.25, 0.015);
        }
        EXPECT_NEAR(squares / samples, 1.0 / 3.0, 0.015);
        EXPECT_NEAR(wSquares / samples, 0.25, 0.01) << "each component of a uniform unit "
                                                       "quaternion has E[c^2] = 1/4";
    }
}

TEST(OrderedMapOrder, IteratesInInsertionOrderAndAReinsertedKeyGoesLast) {
    OrderedMap<int, std::string> map;
    map[300] = "c";
    map[1] = "a";
    map.Set(150, "b");
    map.Set(1, "A"); // replacing keeps the place
    EXPECT_TRUE(map.Erase(300));
    EXPECT_FALSE(map.Erase(300));
    map[300] = "c2";
    std::string order;
    for (auto& [key, value] : map) {
        order += std::to_string(key) + "=" + value + " ";
    }
    EXPECT_EQ(order, "1=A 150=b 300=c2 ");
    ASSERT_NE(map.Find(150), nullptr);
    EXPECT_EQ(*map.Find(150), "b");
    EXPECT_EQ(map.Find(7), nullptr);
    EXPECT_TRUE(map.Contains(300));
    // Looking up the absent 7 added no entry, whereas operator[] did insert the erased 300 again.
    EXPECT_EQ(map.Size(), 3u);
}

TEST(ClockSteps, PhysicsStepsFollowScaledTimeAndALongFrameIsCapped) {
    struct Case {
        double frame;
        float scale;
        int frames;
        int steps;
    };
    const Case cases[] = {
        {0.02, 1.0f, 10, 10},     // one step per 0.02 s frame
        {1.0 / 60, 1.0f, 60, 50}, // 1 s of frames owes 50 steps
        {0.02, 0.5f, 10, 5},      // half speed, half the steps
        {0.02, 0.0f, 10, 0},      // paused
        {10.0, 1.0f, 1, Clock::MaxStepsPerFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        Clock clock;
        clock.SetTimeScale(c.scale);
        int steps = 0;
        for (int i = 0; i < c.frames; ++i) {
            clock.BeginFrame(c.frame);
            // Time short of a full step carries over: a 1/60 s frame is less than 0.02 s, so some
            // frames yield no step, yet 60 of them add up to 50.
            steps += clock.TakePhysicsSteps();
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_NEAR(clock.UnscaledTime(), c.frame * c.frames, 1e-9);
        // The cap limits only the steps: after the single 10 s frame, Time still reads 10.
        EXPECT_NEAR(clock.Time(), c.frame * c.frames * c.scale, 1e-9);
        EXPECT_EQ(clock.FrameCount(), c.frames);
    }
}

TEST(LayerNames, NamesMapToIndicesAndMasks) {
    Layers::Reset();
    Layers::Define(8, "Props");
    Layers::Define(9, "NoIncludeInNavMesh");
    EXPECT_EQ(Layers::IndexOf("Default"), 0);
    EXPECT_EQ(Layers::IndexOf("Props"), 8);
    EXPECT_EQ(Layers::IndexOf("Missing"), -1);
    EXPECT_EQ(Layers::NameOf(9), "NoIncludeInNavMesh");
    // An unknown name adds no layer, so this mask holds just layer 8.
    LayerMask mask = LayerMask::Of({"Props", "Missing"});
    EXPECT_TRUE(mask.Contains(8));
    EXPECT_FALSE(mask.Contains(9));
    // -1 is what IndexOf returns for an unknown name, so that result can be tested against a mask
    // without a check first.
    EXPECT_FALSE(mask.Contains(-1));
    EXPECT_TRUE(LayerMask::Everything().Contains(31));
    EXPECT_EQ(mask.With(9).Without(8), LayerMask::OfIndex(9));
    Layers::Reset();
}

} // namespace
} // namespace engine
