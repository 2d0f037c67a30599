// The tile build: managers ordering their parts by the hero and starting them in groups, the
// builder's waves, the navigation obstacle, mesh combining, the queue data and its fallbacks,
// and a real location tile opened in play.

#include "tests/support/game/LocationTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Waits.h"
#include "game/foundation/build/LocationBuilder.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/TileController.h"
#include "game/player/hero/PlayerController.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// With 0 frames the loop never suspends, so the routine has already ended when the start call
// returns. The probes use this to play a build that takes no time.
engine::Routine HoldFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextFrame{};
    }
}

// What started when, by name, as frame numbers.
using StartLog = std::vector<std::pair<std::string, std::int64_t>>;

// The count keeps rising over the whole test, so callers take a start value and compare
// differences.
std::int64_t Frame() {
    return engine::GameClock().FrameCount();
}

// A part that records its start and keeps its routine running for a number of frames.
class ProbePart final : public engine::Component, public IAnimationBuilderPart {
public:
    // Must be set before the first build, as BuildPart writes through it without a check.
    StartLog* log = nullptr;
    int frames = 0;

    glm::vec3 GetPosition() override { return GetTransform().WorldPosition(); }
    engine::RoutineHandle BuildPart() override {
        // The name is the only mark of who started, so objects within one test need different
        // names. The frame is noted before the routine begins.
        log->emplace_back(Object().Name(), Frame());
        return StartRoutine(HoldFrames(frames));
    }
    void DestroyPartImmediatly() override {}
    void BuildPartsImmediatly() override {}
};

// A manager with a fixed wave whose build lasts a number of frames (0: ends at once).
class ProbeManager final : public engine::Component, public IAnimationBuilderManager {
public:
    // Like the log of the parts, it must be set before BuildParts is called.
    StartLog* log = nullptr;
    // The wave this manager belongs to. Lower numbers start first, and equal numbers start
    // together.
    int queue = 0;
    int frames = 0;

    int GetAnimationQueue() override { return queue; }
    engine::RoutineHandle BuildParts() override {
        log->emplace_back(Object().Name(), Frame());
        return StartRoutine(HoldFrames(frames));
    }
    void DestroyPartsImmediatly() override {}
    void BuildPartsImmediatly() override {}
};

class BuildManagerTest : public ::testing::Test {
protected:
    PlayerController& RegisterHero(glm::vec3 at) {
        engine::SceneObject& object = engine::SceneObject::Create("Hero");
        object.GetTransform().SetWorldPosition(at);
        // Adding the controller is all it takes for the managers to find the hero. Tests that
        // leave it out get the order from the origin.
        return object.Add<PlayerController>();
    }
    // A manager object (inactive while its parts are added, so that it wakes with all of them).
    template <class Manager>
    Manager& MakeManager(const std::vector<float>& partsAtX, int partFrames = 0) {
        engine::SceneObject& object = engine::SceneObject::Create("Manager");
        object.SetActive(false);
        Manager& manager = object.Add<Manager>();
        for (float x : partsAtX) {
            // The part is named after its x, so 9.0 becomes "9" and the expected orders can be
            // read as positions.
            engine::SceneObject& part =
                engine::SceneObject::Create(fmt::format("{}", x), &object.GetTransform());
            part.GetTransform().SetWorldPosition({x, 0.0f, 0.0f});
            auto& probe = part.Add<ProbePart>();
            probe.log = &log;
            probe.frames = partFrames;
        }
        // The manager wakes here, with its parts already below it and each probe ready to log.
        object.SetActive(true);
        return manager;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : log) {
            names.push_back(entry.first);
        }
        return names;
    }
    void Frames(int count) { engine.StepFrames(count, 1.0 / 60.0); }

    engine::Engine engine;
    engine::LogCapture capture;
    StartLog log;
};

// From x = 10 the parts at 0, 9 and 14 are 10, 1 and 4 away, which gives 9, 14, 0. From x = -1 the
// distances are 1, 10 and 15, which gives 0, 9, 14.
TEST_F(BuildManagerTest, StartsTheNearestPartsToTheHeroFirstSortedAnewOnEachBuild) {
    PlayerController& hero = RegisterHero({10.0f, 0.0f, 0.0f});
    auto& manager = MakeManager<HouseAnimationBuilderManager>({0.0f, 9.0f, 14.0f});

    manager.BuildParts();
    Frames(5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"9", "14", "0"}));

    log.clear();
    // Only the hero moves and the manager is left alone, so the new order shows that distances are
    // measured again at each build.
    hero.GetTransform().SetWorldPosition({-1.0f, 0.0f, 0.0f});
    manager.BuildParts();
    Frames(5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"0", "9", "14"}));
}

TEST_F(BuildManagerTest, WithoutAHeroPartsAreOrderedFromTheOriginAndThatIsLoggedOnce) {
    // The distances from the origin are 8, 3 and 1, so the sign of x must not matter for the
    // order.
    auto& manager = MakeManager<GroundAnimationBuilderManager>({-8.0f, 3.0f, -1.0f});
    manager.BuildParts();
    Frames(5);
    manager.BuildParts();
    Frames(5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"-1", "3", "-8", "-1", "3", "-8"}));
    // Two builds have run by now. A warning repeated on each build would give a higher count.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2u)
        << "one for the missing queue data, one for the missing hero";
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "no hero"));
}

TEST_F(BuildManagerTest, GroupsOfAStepStartInOneFrameAndTheBuildWaitsForTheFarthestPart) {
    RegisterHero({});
    std::vector<float> xs;
    for (int i = 0; i < 100; ++i) {
        xs.push_back(static_cast<float>(i));
    }
    auto& manager = MakeManager<DecorationAnimationBuilderManager>(xs, 20);
    // Set after the manager has woken. With 100 parts, 0.016 / 0.005 is 3.2, so 33 steps start 3
    // parts each and a last step starts 1.
    manager.animationTime = 0.5f;

    std::int64_t start = Frame();
    engine::RoutineHandle handle = manager.BuildParts();
    // The last part starts at frame 33 and runs for 20 frames, to about frame 53. After 40 frames
    // the build must still run, and after 20 more it must be over.
    Frames(40);
    std::map<std::int64_t, int> perFrame;
    for (const auto& entry : log) {
        // Groups the starts by frame, counted from the BuildParts call. Step 0 runs inside that
        // call and lands on key 0.
        ++perFrame[entry.second - start];
    }
    ASSERT_EQ(perFrame.size(), 34u) << "34 steps, one per frame at 60 frames a second";
    for (int step = 0; step < 33; ++step) {
        EXPECT_EQ(perFrame[step], 3) << "step " << step;
    }
    EXPECT_EQ(perFrame[33], 1);
    EXPECT_EQ(log.back().first, "99") << "the farthest last";

    EXPECT_TRUE(handle.IsRunning()) << "the last part still holds it (started at step 33)";
    Frames(20);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(BuildManagerTest, AManagerWithoutPartsEndsAtOnce) {
    // No hero is registered either, so the handle is checked on a manager that has nothing to sort
    // and nothing to wait for.
    auto& manager = MakeManager<CharactersAnimationBuilderManager>({});
    engine::RoutineHandle handle = manager.BuildParts();
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(BuildManagerTest, EachKindReadsItsOwnQueueEntryAndFallsBackWithoutOne) {
    auto data = std::make_shared<AnimationBuilderQueueData>();
    // One set of data is shared by all the managers below. It has two rows for House and none for
    // Characters, to cover the replaced row and the fallback.
    data->animationBuilderQueue = {
        {AnimationBuilderManagerType::Ground, {3, 0.25f}},
        {AnimationBuilderManagerType::Decoration, {1, 0.75f}},
        {AnimationBuilderManagerType::House, {1, 1.5f}},
        {AnimationBuilderManagerType::Interactable, {7, 0.1f}},
        {AnimationBuilderManagerType::House, {2, 1.25f}}, // a later row replaces the earlier
    };
    struct Case {
        std::function<KindAnimationBuilderManager&()> make;
        AnimationBuilderManagerType kind;
        // The number behind the enum value also serves as the wave when no entry exists, so
        // renumbering the enum would change the build order of such tiles.
        int enumValue;
        int queue;
        float time;
    };
    auto of = [&](auto tag) {
        using Manager = typename decltype(tag)::type;
        // The factory holds its own copy of the shared pointer, so it does not depend on the
        // variable outside staying alive.
        return [data]() -> KindAnimationBuilderManager& {
            engine::SceneObject& object = engine::SceneObject::Create("Manager");
            // The entry is taken over when the manager wakes, so the data has to be assigned while
            // the object is still inactive.
            object.SetActive(false);
            Manager& manager = object.Add<Manager>();
            manager.queueData = data;
            object.SetActive(true);
            return manager;
        };
    };
    const Case cases[] = {
        {of(std::type_identity<GroundAnimationBuilderManager>{}),
         AnimationBuilderManagerType::Ground, 0, 3, 0.25f},
        {of(std::type_identity<DecorationAnimationBuilderManager>{}),
         AnimationBuilderManagerType::Decoration, 10, 1, 0.75f},
        {of(std::type_identity<HouseAnimationBuilderManager>{}), AnimationBuilderManagerType::House,
         20, 2, 1.25f},
        {of(std::type_identity<InteractableAnimationBuilderManager>{}),
         AnimationBuilderManagerType::Interactable, 30, 7, 0.1f},
        // No entry: the kind's own value as its wave, and 0.5 s.
        {of(std::type_identity<CharactersAnimationBuilderManager>{}),
         AnimationBuilderManagerType::Characters, 40, 40, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.kind));
        KindAnimationBuilderManager& manager = c.make();
        EXPECT_EQ(static_cast<int>(manager.Kind()), c.enumValue);
        EXPECT_EQ(manager.Kind(), c.kind);
        EXPECT_EQ(manager.GetAnimationQueue(), c.queue);
        // For House this must be the 1.25 of the later row and not the 1.5 of the first.
        EXPECT_FLOAT_EQ(manager.animationTime, c.time);
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u) << "the missing entry, once";
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Characters"));

    // Without any queue data a manager keeps its authored time and takes the fallback wave.
    engine::SceneObject& bare = engine::SceneObject::Create("Bare");
    bare.SetActive(false);
    auto& manager = bare.Add<HouseAnimationBuilderManager>();
    manager.animationTime = 0.8f;
    bare.SetActive(true);
    EXPECT_FLOAT_EQ(manager.animationTime, 0.8f);
    // 20 is the enum value of House, used as its wave because there is no data to read one from.
    EXPECT_EQ(manager.GetAnimationQueue(), 20);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2u);
}

class LocationBuilderTest : public BuildManagerTest {
protected:
    struct Setup {
        std::string name;
        int queue;
        int frames;
    };
    LocationBuilder& MakeBuilder(const std::vector<Setup>& managers) {
        engine::SceneObject& tile = engine::SceneObject::Create("Tile");
        LocationBuilder& builder = tile.Add<LocationBuilder>();
        // The fixture remembers only the obstacle of the tile made last, so a test that makes
        // several tiles must read it before the next one.
        obstacle = &tile.Add<engine::NavMeshObstacle>();
        for (const Setup& setup : managers) {
            engine::SceneObject& object =
                engine::SceneObject::Create(setup.name, &tile.GetTransform());
            auto& manager = object.Add<ProbeManager>();
            manager.log = &log;
            manager.queue = setup.queue;
            manager.frames = setup.frames;
        }
        // Called after the managers and the obstacle exist, so that the builder can find them.
        // Anything added to the tile later was not there when it looked.
        builder.Initialization();
        return builder;
    }
    std::int64_t StartOf(const std::string& name) const {
        for (const auto& entry : log) {
            if (entry.first == name) {
                return entry.second;
            }
        }
        // Frames are never negative, so a manager that did not start gives a negative difference
        // from the open and misses the lower bound of the wave test.
        return -1;
    }

    engine::NavMeshObstacle* obstacle = nullptr;
};

// Within a wave, managers start in hierarchy order, and the next wave waits for the handle of the
// last one started. In the first case "short" is started after "long", so "late" begins after
// about 5 frames and not after 30.
TEST_F(LocationBuilderTest, WavesStartTogetherAndWaitOnlyForTheManagerStartedLast) {
    struct Expect {
        std::string name;
        // The bounds are a frame or two apart where a wait is involved, so the test does not
        // depend on the exact frame in which a finished build is noticed.
        int earliest; // frames after the open
        int latest;
    };
    struct Case {
        std::string what;
        std::vector<Setup> managers; // in hierarchy order
        std::vector<Expect> starts;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"the next wave waits for the last started, not the longest",
         {{"late", 1, 0}, {"long", 0, 30}, {"short", 0, 5}},
         {{"long", 0, 0}, {"short", 0, 0}, {"late", 5, 6}},
         {"long", "short", "late"}},
        {"an empty manager started last lets the next wave go",
         {{"long", 0, 30}, {"empty", 0, 0}, {"next", 1, 0}},
         {{"long", 0, 0}, {"empty", 0, 0}, {"next", 1, 1}},
         {"long", "empty", "next"}},
        {"waves by number, ties in list order",
         {{"c", 20, 2}, {"a", 0, 2}, {"b", 10, 2}, {"a2", 0, 2}},
         {{"a", 0, 0}, {"a2", 0, 0}, {"b", 2, 3}, {"c", 4, 6}},
         {"a", "a2", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one log, and the names and starts read below must come from the current
        // tile only.
        log.clear();
        LocationBuilder& builder = MakeBuilder(c.managers);
        std::int64_t open = Frame();
        builder.Open();
        Frames(40);
        EXPECT_EQ(Names(), c.order);
        for (const Expect& e : c.starts) {
            // A start in the same call as Open gives 0, so the first wave is expected without any
            // frame of delay.
            std::int64_t after = StartOf(e.name) - open;
            EXPECT_GE(after, e.earliest) << e.name;
            EXPECT_LE(after, e.latest) << e.name;
        }
        engine::Destroy(builder.Object());
        Frames(1);
    }
}

TEST_F(LocationBuilderTest, TheObstacleCarvesAndBlocksOnlyWhileTheTileIsClosed) {
    LocationBuilder& builder = MakeBuilder({{"m", 0, 0}});
    EXPECT_TRUE(obstacle->Carving()) << "switched on at Initialization";

    builder.HideImmediatly();
    EXPECT_TRUE(obstacle->IsEnabled());
    builder.OpenImmediatly();
    EXPECT_FALSE(obstacle->IsEnabled());

    builder.HideImmediatly();
    // No frame runs before the check, so the obstacle must be switched off inside the Open call
    // and not after the first wave.
    builder.Open();
    EXPECT_FALSE(obstacle->IsEnabled()) << "the first thing an animated open does";
}

TEST_F(LocationBuilderTest, CombinesMeshesThreeSecondsAfterTheLastWaveOneCombinerPerFrame) {
    LocationBuilder& builder = MakeBuilder({{"m", 0, 0}, {"n", 1, 0}});
    for (const char* name : {"Block A", "Block B"}) {
        engine::SceneObject& block = engine::SceneObject::Create(name, &builder.GetTransform());
        // Gives each combiner one mesh to combine, which is the 1 expected from CombinedCount.
        block.Add<engine::MeshView>();
        builder.meshCombiners.emplace_back(&block.Add<engine::MeshCombiner>());
    }
    engine::MeshCombiner& first = *builder.meshCombiners[0].Get();
    engine::MeshCombiner& second = *builder.meshCombiners[1].Get();

    builder.Open();
    // The manager of wave 0 ends at once, so wave 1 starts one frame after the open and the three
    // seconds are counted from there.
    Frames(1); // the second wave starts here
    double lastWave = engine::GameClock().Time();
    // The limit of 5 s ends the loop if the combining never happens, so the test fails instead of
    // hanging.
    while (!first.IsCombined() && engine::GameClock().Time() < lastWave + 5.0) {
        Frames(1);
        // Also checked in the very frame in which the first combiner finishes, which shows that
        // the two do not share a frame.
        EXPECT_FALSE(second.IsCombined());
    }
    // The tolerance is one and a half frames, 0.025 s, because the wait can end only on a frame.
    EXPECT_NEAR(engine::GameClock().Time() - lastWave, 3.0, 1.5 / 60.0);
    EXPECT_FALSE(second.IsCombined()) << "one combiner per frame";
    Frames(1);
    EXPECT_TRUE(second.IsCombined());
    EXPECT_EQ(first.CombinedCount(), 1);
    // The object of a combined renderer must stay active after its mesh has been combined.
    EXPECT_TRUE(first.CombinedRenderers()[0].Get()->Object().IsActiveInScene());
}

TEST_F(LocationBuilderTest, ATileShownAtOnceCombinesFromTheNextFrame) {
    LocationBuilder& builder = MakeBuilder({{"m", 0, 0}});
    engine::SceneObject& block = engine::SceneObject::Create("Block", &builder.GetTransform());
    block.Add<engine::MeshView>();
    builder.meshCombiners.emplace_back(&block.Add<engine::MeshCombiner>());

    builder.OpenImmediatly();
    // Opening at once does not combine within the call. Code that needs the combined mesh has to
    // let a frame pass.
    EXPECT_FALSE(builder.meshCombiners[0].Get()->IsCombined());
    // The probes write to the log only in BuildParts, so an empty log means that the immediate
    // path was taken.
    EXPECT_TRUE(log.empty()) << "no manager builds in the animated way";
    Frames(1);
    EXPECT_TRUE(builder.meshCombiners[0].Get()->IsCombined());
}

// A real location: tile 202 of "Loc_A" is closed at load and opened in play; its interactable
// manager holds one base part of two pieces without renderers (so both count as seen).
TEST(LocationTileBuild, ATileOpenedInPlayBuildsItsPiecesIntoPlaceOverTime) {
    location_tests::LocationTestWorld world;
    world.LoadMain();
    ASSERT_TRUE(world.StepUntilLoaded());
    LocationController& location = *world.Controller().CurLocationController();
    TileController& tile = *location.AllLocationTiles().Find(202)->Get();
    // The argument lets the search include inactive objects, which matters because the tile is
    // still closed.
    auto* wall = tile.Object().FindInChildren<AnimationBuilderPart>(true);
    engine::Transform& piece = wall->GetTransform();
    // Read while the tile is closed. Hiding changes the scale and leaves the position alone, so
    // this is already the place where the piece has to land.
    const glm::vec3 place = piece.WorldPosition();
    ASSERT_FLOAT_EQ(piece.LocalScale().x, 1.0f / 999.0f);

    world.Controller().OpenTile(202);
    // Starts at the place itself, so the value can grow only if the piece really rises above it
    // during the build.
    float highest = place.y;
    for (int frame = 0; frame < 90; ++frame) {
        world.StepFrames(1);
        highest = std::max(highest, piece.WorldPosition().y);
    }
    // Pieces of the base kind start 100 above their place. Half of that is enough to prove the
    // drop and leaves room for the move made before the first reading.
    EXPECT_GT(highest, place.y + 50.0f) << "it dropped in from above";
    EXPECT_NEAR(glm::distance(piece.WorldPosition(), place), 0.0f, 1e-4f);
    // The authored scale of this piece is 2, so the build must restore that value and not a plain
    // 1.
    EXPECT_FLOAT_EQ(piece.LocalScale().x, 2.0f);
    auto* part = tile.Object().FindInChildren<AnimationBulderPartBase>(true);
    // The flag is set when the last step has started, so by now it must agree with the landed
    // piece.
    EXPECT_TRUE(part->isBuilded);
}

} // namespace
