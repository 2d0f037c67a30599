// The location openers and their dressing, each made in code over the real engine: the
// supermarket's two cables and counter, the factory's no-power sign, the sparks along a cable, the
// water drain's order and timing, and the rope's chain.

#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/audio/AudioLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/world/LocationLoadTrigger.h"
#include "game/interaction/mechanisms/CableEffects.h"
#include "game/interaction/mechanisms/FactoryOpenHelper.h"
#include "game/interaction/mechanisms/RopeController.h"
#include "game/interaction/mechanisms/SupermarketOpenHelper.h"
#include "game/interaction/mechanisms/WaterDrainController.h"
#include "game/player/hero/PlayerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds small scenes in code, steps them at a fixed 60 frames a second and reads the results back
// through plain pointers. Larger setups live in rig structs, which wire a component's fields under
// an inactive root and activate it last; the counter and spark tests build their objects inline. A
// test declares its GameTestWorld before its rig or objects, so the scene objects have a world to
// live in and the rig goes first on the way out. Most tests then step one frame before acting, so
// that the components have started. Rigs hold raw pointers and own nothing.
constexpr double Frame = 1.0 / 60.0;

// `at` is local to the parent. The rigs never move their roots from the origin, so for a direct
// child of a root the same numbers serve as world coordinates, which the door check relies on.
engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name,
                           glm::vec3 at = glm::vec3(0.0f)) {
    engine::SceneObject& made = engine::SceneObject::Create(name, &parent.GetTransform());
    made.GetTransform().SetLocalPosition(at);
    return made;
}

// The helper sits beside a trigger collider and a body of its own, but nothing in these tests
// walks into it: where an enter or exit is wanted, its events are raised by hand.
InteractableAreaHelper& Area(engine::SceneObject& parent) {
    engine::SceneObject& object = Child(parent, "Area");
    object.Add<engine::Rigidbody>();
    object.Add<engine::Collider>().SetTrigger(true);
    return object.Add<InteractableAreaHelper>();
}

// Returns a lamp in its unpowered state, the Off object active and the On object inactive, so a
// later powered reading has to come from the helper under test. The objects become children of
// `parent`; the returned data only points at them.
OpenerLampData Lamp(engine::SceneObject& parent, const std::string& name) {
    OpenerLampData lamp;
    lamp.disableLamp = &Child(parent, name + " Off").GetTransform();
    engine::SceneObject& on = Child(parent, name + " On");
    on.SetActive(false);
    lamp.enableLamp = &on.GetTransform();
    lamp.enableParticles = &Child(parent, name + " Sparks").Add<engine::ParticleEmitter>();
    return lamp;
}

// One blue lamp stands against two red ones, so a test can look at the second red lamp and see
// that the whole list is powered, not just its first entry.
struct SupermarketRig {
    SupermarketRig() {
        engine::SceneObject& root = engine::SceneObject::Create("Supermarket");
        // Kept inactive until the fields below are assigned, so the helper first becomes active
        // with its lamps, counter, doors, area and trigger in place.
        root.SetActive(false);
        helper = &root.Add<SupermarketOpenHelper>();
        helper->blueLamps = {Lamp(root, "Blue")};
        helper->redLamps = {Lamp(root, "Red"), Lamp(root, "Red 2")};
        // Label and counter component share this object, so scaling the counter to zero hides the
        // text with it.
        engine::SceneObject& counterObject = Child(root, "Counter");
        text = &counterObject.Add<engine::TextLabel>();
        counter = &counterObject.Add<SupermarketOpenHelperUI>();
        counter->countText = text;
        helper->electroUI = counter;
        helper->leftDoor = &Child(root, "Left", {-0.5f, 0.0f, 0.0f}).GetTransform();
        helper->leftDoorOpentarget = &Child(root, "Left Open", {-2.0f, 0.0f, 0.0f}).GetTransform();
        helper->rightDoor = &Child(root, "Right", {0.5f, 0.0f, 0.0f}).GetTransform();
        helper->rightDoorOpentarget = &Child(root, "Right Open", {2.0f, 0.0f, 0.0f}).GetTransform();
        area = &Area(root);
        helper->noActivateArea = area;
        engine::SceneObject& ring = Child(root, "Ring", {0.0f, 0.0f, -2.0f});
        trigger = &ring.Add<LocationLoadTrigger>();
        helper->locationLoadTrigger = trigger;
        root.SetActive(true);
    }
    // True only when both doors stand exactly on their targets, at x = -2 and x = 2. A door still
    // on its way, or one door open without the other, counts as not open.
    bool DoorsOpen() const {
        return helper->leftDoor.Get()->WorldPosition().x == -2.0f &&
               helper->rightDoor.Get()->WorldPosition().x == 2.0f;
    }

    SupermarketOpenHelper* helper = nullptr;
    SupermarketOpenHelperUI* counter = nullptr;
    engine::TextLabel* text = nullptr;
    InteractableAreaHelper* area = nullptr;
    LocationLoadTrigger* trigger = nullptr;
};

// The counter and the doors follow different rules: the count rises with each call, while the
// doors need one call of each colour. For "BBR" the count runs 1, 2, 3 against a fixed 2, and the
// doors stay shut at 2/2 until the red call comes.
TEST(SupermarketOpenHelper, EveryPoweringCountsButTheDoorsWaitForBothColours) {
    struct Case {
        std::string name;
        std::string cables; // B blue, R red
        std::string shown;
        // Drives four checks: when true the doors are on their targets, the no-activate area has
        // stopped working, the location trigger has scale 1 and the counter has scale 0; when
        // false each is the other way round.
        bool open;
    };
    const std::vector<Case> cases = {
        {"nothing powered", "", "0/2", false},
        {"blue once", "B", "1/2", false},
        {"blue twice counts twice, still shut", "BB", "2/2", false},
        {"blue twice then red: 3/2 and open", "BBR", "3/2", true},
        {"red then blue", "RB", "2/2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // World and rig are new for each row, so neither the count nor the powered colours carry
        // over.
        game_tests::GameTestWorld world;
        SupermarketRig rig;
        world.StepFrames(1, Frame);
        // The ring was created without touching its scale, so this zero was set since the rig was
        // built. It keeps the location from being entered while the doors are shut.
        EXPECT_EQ(rig.trigger->GetTransform().LocalScale(), glm::vec3(0.0f)) << "not enterable";
        for (char cable : c.cables) {
            if (cable == 'B') {
                rig.helper->ActivateBlueCabel();
            } else {
                rig.helper->ActivateRedCabel();
            }
        }
        // The checks below compare exact positions and scales, so this wait has to outlast the
        // door and scale movements; 0.6 s is 36 frames.
        world.StepSeconds(0.6, Frame);
        EXPECT_EQ(rig.text->Text(), c.shown);
        // A colour's lamp should be lit when its letter occurs at least once, however often: "BB"
        // lights blue and leaves red dark although the counter reads 2/2.
        EXPECT_EQ(IsLampPowered(rig.helper->blueLamps[0]), c.cables.find('B') != std::string::npos);
        EXPECT_EQ(IsLampPowered(rig.helper->redLamps[1]), c.cables.find('R') != std::string::npos);
        EXPECT_EQ(rig.DoorsOpen(), c.open);
        EXPECT_EQ(rig.area->isWork, !c.open);
        EXPECT_EQ(rig.trigger->GetTransform().LocalScale(), glm::vec3(c.open ? 1.0f : 0.0f));
        EXPECT_EQ(rig.counter->GetTransform().LocalScale(), glm::vec3(c.open ? 0.0f : 1.0f));
    }
}

// Calls the counter directly and steps no frame, so UpdateText has to write the label at once.
// Whole numbers lose their decimals (2.0 shows as "2") and others keep what they need (2.5).
TEST(SupermarketOpenHelperUI, ShowsBothNumbersInTheirShortestFormAndSurvivesABrokenFormat) {
    game_tests::GameTestWorld world;
    engine::SceneObject& object = engine::SceneObject::Create("Counter");
    auto& text = object.Add<engine::TextLabel>();
    auto& counter = object.Add<SupermarketOpenHelperUI>();
    counter.countText = &text;
    counter.UpdateText(2.5f, 2.0f);
    EXPECT_EQ(text.Text(), "2.5/2");
    counter.format = "{0} of {1} cables";
    counter.UpdateText(1.0f, 2.0f);
    EXPECT_EQ(text.Text(), "1 of 2 cables");
    // Capturing starts after the two good formats, so the single warning belongs to the broken
    // one. "{0}/{" has an unclosed brace; the label then falls back to the plain "1/2" layout
    // instead of keeping the previous "1 of 2 cables".
    engine::LogCapture log;
    counter.format = "{0}/{";
    counter.UpdateText(1.0f, 2.0f);
    EXPECT_EQ(text.Text(), "1/2");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

struct FactoryRig {
    FactoryRig() {
        engine::SceneObject& root = engine::SceneObject::Create("Factory");
        root.SetActive(false);
        helper = &root.Add<FactoryOpenHelper>();
        helper->lamps = {Lamp(root, "Lamp")};
        sign = &Child(root, "No Power").GetTransform();
        helper->noPowerParent = sign;
        area = &Area(root);
        helper->noActivateArea = area;
        trigger = &Child(root, "Ring").Add<LocationLoadTrigger>();
        helper->locationLoadTrigger = trigger;
        root.SetActive(true);
        // Hero and stranger carry the same marker type, and only the hero's object has a
        // PlayerController. That is the difference by which the helper can tell them apart. Both
        // stand outside the factory's root.
        engine::SceneObject& heroObject = engine::SceneObject::Create("Hero");
        hero = &heroObject.Add<CharacterInteractableObjectMarker>();
        heroObject.Add<PlayerController>();
        stranger =
            &engine::SceneObject::Create("Stranger").Add<CharacterInteractableObjectMarker>();
    }
    // Raises the enter only while the area works, as an area switched off would report nothing.
    // After the cable is powered this does nothing, so a test that wants to reach the helper then
    // must raise the event itself.
    void Enter(InteractableObjectMarkerBase& marker) {
        if (area->isWork) {
            area->OnObjectAdd.Raise(marker);
        }
    }
    void Leave(InteractableObjectMarkerBase& marker) {
        if (area->isWork) {
            area->OnObjectRemove.Raise(marker);
        }
    }
    float Sign() const { return sign->LocalScale().x; }

    FactoryOpenHelper* helper = nullptr;
    engine::Transform* sign = nullptr;
    InteractableAreaHelper* area = nullptr;
    LocationLoadTrigger* trigger = nullptr;
    CharacterInteractableObjectMarker* hero = nullptr;
    CharacterInteractableObjectMarker* stranger = nullptr;
};

TEST(FactoryOpenHelper, TheNoPowerSignShowsOnlyWhileTheHeroStandsAtTheUnpoweredDoor) {
    game_tests::GameTestWorld world;
    FactoryRig rig;
    world.StepFrames(1, Frame);
    EXPECT_EQ(rig.Sign(), 0.0f);
    rig.Enter(*rig.stranger);
    // Longer than the 0.7 s the sign takes to grow, so a sign wrongly started for the stranger
    // would be at full size by now.
    world.StepSeconds(1.0, Frame);
    EXPECT_EQ(rig.Sign(), 0.0f) << "only the hero";

    rig.Enter(*rig.hero);
    world.StepSeconds(1.0, Frame);
    EXPECT_TRUE(rig.helper->IsSignLooping());
    EXPECT_FLOAT_EQ(rig.Sign(), 1.0f) << "grown over 0.7 s, shown for 2 s";
    // Brings the time since the hero's entry to 3.5 s. The sign grew until 0.7 s and stayed until
    // 2.7 s, so it has shrunk by now, and the 1 s wait keeps the next lap from having begun.
    world.StepSeconds(2.5, Frame);
    EXPECT_EQ(rig.Sign(), 0.0f) << "shrunk after its 2 s, waiting 1 s";
    // He leaves during the wait, when the sign is at zero anyway, so its size proves nothing here.
    // IsSignLooping is read before another frame runs: the exit must end the loop at once.
    rig.Leave(*rig.hero);
    EXPECT_FALSE(rig.helper->IsSignLooping());
    world.StepSeconds(5.0, Frame);
    EXPECT_EQ(rig.Sign(), 0.0f) << "the loop is gone with the hero";
}

// Death has to do the work of an exit: end the loop, shrink a sign that stands at full size, and
// forget the hero. If he still counted as present, the second Enter, which has no Leave before it,
// might not start the loop again.
TEST(FactoryOpenHelper, TheHerosDeathAtTheDoorEndsTheSignsLoopAndALaterEntryShowsItAgain) {
    game_tests::GameTestWorld world;
    FactoryRig rig;
    world.StepFrames(1, Frame);
    rig.Enter(*rig.hero);
    world.StepSeconds(1.0, Frame);
    ASSERT_TRUE(rig.helper->IsSignLooping());
    rig.hero->Object().Find<PlayerController>()->OnDeath.Raise(); // no exit is reported
    EXPECT_FALSE(rig.helper->IsSignLooping());
    world.StepSeconds(1.0, Frame);
    EXPECT_EQ(rig.Sign(), 0.0f);
    rig.Enter(*rig.hero);
    EXPECT_TRUE(rig.helper->IsSignLooping()) << "the entry after the respawn counts";
}

// The cable is powered while the sign is at full size with its loop running. Loop and final shrink
// both write the same scale, so the loop must end first or it would bring the sign back.
TEST(FactoryOpenHelper, PoweringKillsTheSignsLoopBeforeShrinkingItAndOpensTheDoor) {
    game_tests::GameTestWorld world;
    FactoryRig rig;
    world.StepFrames(1, Frame);
    rig.Enter(*rig.hero);
    world.StepSeconds(1.0, Frame);
    ASSERT_FLOAT_EQ(rig.Sign(), 1.0f);

    rig.helper->ActivateCabel();
    EXPECT_FALSE(rig.helper->IsSignLooping());
    EXPECT_TRUE(rig.helper->CableActive());
    EXPECT_TRUE(IsLampPowered(rig.helper->lamps[0]));
    EXPECT_FALSE(rig.area->isWork);
    // A loop left running would grow the sign again within its next lap.
    for (int i = 0; i < 8; ++i) {
        // The sign is visible for more than 2 s in each lap, longer than the 1 s between samples,
        // so a loop still running could not slip through the eight checks.
        world.StepSeconds(1.0, Frame);
        EXPECT_EQ(rig.Sign(), 0.0f) << "second " << i;
    }
    EXPECT_EQ(rig.trigger->GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(rig.area->GetTransform().LocalScale(), glm::vec3(0.0f));
    // Raised directly because Enter would skip an area that no longer works. The helper itself has
    // to ignore the hero once the cable is active.
    rig.area->OnObjectAdd.Raise(*rig.hero);
    world.StepSeconds(1.0, Frame);
    EXPECT_EQ(rig.Sign(), 0.0f) << "never after the cable is powered";
}

TEST(CabbleVisualHelper, SparksRunLapAfterLapUntilTheCableIsGone) {
    game_tests::GameTestWorld world;
    audio_tests::AudioTestRig audio;
    // The clip is registered before the audio rig starts, so the sound played by StartEffect can
    // be counted in the log.
    audio.Add(AudioKey::Generator_Electricity, 1.0f, false, 1.0f);
    audio.Start();
    // The template has no parent, whereas the sparks checked below hang under the cable's root:
    // they are copies, and the template itself stays out of the run.
    engine::SceneObject& sparkTemplate = world.Engine().GetWorld().CreateDetached("Spark", nullptr);
    auto& prefab = sparkTemplate.Add<engine::ParticleEmitter>();
    engine::SceneObject& root = engine::SceneObject::Create("Cable");
    // The cable stands 1 m away from the first path point on purpose. A spark that starts at world
    // zero shows that the points are followed in world space, not relative to the cable.
    root.GetTransform().SetWorldPosition({1.0f, 0.0f, 0.0f});
    auto& cable = root.Add<CabbleVisualHelper>();
    cable.particlePrefab = &prefab;
    cable.spawnCount = 2;
    cable.delay = 1;
    cable.moveSpeed = 2.0f;
    for (glm::vec3 at :
         {glm::vec3(0.0f), glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(2.0f, 0.0f, 2.0f)}) {
        engine::SceneObject& point = engine::SceneObject::Create("Point");
        point.GetTransform().SetWorldPosition(at);
        cable.movePoints.emplace_back(&point.GetTransform());
    }
    world.StepFrames(1, Frame);
    // Cleared after the first frame, so the count of one covers StartEffect alone.
    engine::AudioLog::Clear();
    cable.StartEffect();
    ASSERT_EQ(cable.Sparks().size(), 1u) << "the first at once";
    EXPECT_EQ(engine::AudioLog::Count("Generator_Electricity"), 1u);
    EXPECT_EQ(cable.Sparks()[0]->GetTransform().Parent(), &root.GetTransform());
    EXPECT_EQ(cable.Sparks()[0]->GetTransform().WorldPosition(), glm::vec3(0.0f));
    world.StepSeconds(0.5, Frame);
    // At 2 m/s, half a second covers about 1 m; the limit of 0.5 m leaves room for how the
    // movement starts.
    EXPECT_GT(cable.Sparks()[0]->GetTransform().WorldPosition().x, 0.5f) << "on its way";
    world.StepSeconds(0.6, Frame);
    EXPECT_EQ(cable.Sparks().size(), 2u) << "the second a second later";

    // The path is about 4 m long at 2 m/s: a lap takes about 2 s.
    world.StepSeconds(10.0, Frame);
    // About 11 s have passed. Sparks starting at 0 s and 1 s with laps of about 2 s give some six
    // starts each, around 12 together; asking for 10 allows for a lap slightly over 2 s. One spark
    // alone could not reach it.
    EXPECT_GE(cable.LapsStarted(), 2 + 8);
    engine::ParticleEmitter* spark = cable.Sparks()[0];
    EXPECT_TRUE(spark->IsPlaying());
    // The reference reads null once its object is gone, while the raw `spark` pointer must not be
    // used after the cable is destroyed.
    engine::Ref<engine::ParticleEmitter> watched(spark);
    engine::Destroy(root);
    world.StepSeconds(3.0, Frame);
    EXPECT_EQ(watched.Get(), nullptr) << "the sparks end with their cable";
}

// Only the animation time varies between tests. A block takes 0.5 s to move and sinks to y = -1.
struct DrainRig {
    explicit DrainRig(float animationTime) {
        engine::SceneObject& root = engine::SceneObject::Create("Drain");
        root.SetActive(false);
        drain = &root.Add<WaterDrainController>();
        drain->animationTime = animationTime;
        drain->moveOnePartTime = 0.5f;
        drain->hideYPosition = -1.0f;
        engine::SceneObject& blocks = Child(root, "Blocks");
        // Listed out of order: the drain orders them by distance from the gateway.
        for (float x : {3.0f, 1.0f, 4.0f, 2.0f}) {
            // The gateway stays at the origin, so a block's x is also its distance from it;
            // sorted, the blocks must read 1, 2, 3, 4.
            Child(blocks, "Block " + std::to_string(static_cast<int>(x)), {x, 0.0f, 0.0f});
        }
        drain->drainObjectsParrent = &blocks.GetTransform();
        colliders = &Child(root, "Colliders");
        drain->colliderParrent = &colliders->GetTransform();
        drain->waterGatewayPoint = &Child(root, "Gateway").GetTransform();
        root.SetActive(true);
    }
    WaterDrainController* drain = nullptr;
    engine::SceneObject* colliders = nullptr;
};

TEST(WaterDrainController, BlocksSinkOneAfterAnotherFromTheGatewayThenTheWaterOpens) {
    game_tests::GameTestWorld world;
    DrainRig rig(3.0f);
    world.StepFrames(1, Frame);
    const std::vector<engine::Transform*> blocks = rig.drain->DrainObjects();
    ASSERT_EQ(blocks.size(), 4u);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i]->LocalPosition().x, static_cast<float>(i + 1)) << "nearest first";
    }
    // One block's moving time is taken off before the rest is shared among the four blocks: (3.0 -
    // 0.5) / 4 = 0.625 s.
    EXPECT_FLOAT_EQ(rig.drain->WaitTime(), (3.0f - 0.5f) / 4.0f);

    rig.drain->StartDrain();
    double elapsed = 0.0;
    for (int i = 0; i < 4; ++i) {
        // Each block is looked at 0.05 s before and 0.05 s after its start. That is three frames
        // on either side, enough to absorb frame rounding. `elapsed` holds the time stepped since
        // StartDrain, so each wait is only the remainder.
        const double start = static_cast<double>(rig.drain->StartOf(i));
        world.StepSeconds(start - 0.05 - elapsed, Frame);
        elapsed = start - 0.05;
        EXPECT_EQ(blocks[static_cast<std::size_t>(i)]->LocalPosition().y, 0.0f)
            << "block " << i << " waits until " << start << " s";
        world.StepSeconds(0.1, Frame);
        elapsed += 0.1;
        EXPECT_LT(blocks[static_cast<std::size_t>(i)]->LocalPosition().y, 0.0f)
            << "block " << i << " sinks from " << start << " s";
        if (i + 1 < 4) {
            // The next block must still be at rest, which rules out blocks that start together.
            EXPECT_EQ(blocks[static_cast<std::size_t>(i + 1)]->LocalPosition().y, 0.0f);
        }
    }
    // Samples at 3.4 s and 3.6 s, either side of 3.0 + 0.5 = 3.5 s, when the colliders go off and
    // the last block has finished.
    world.StepSeconds(3.4 - elapsed, Frame);
    EXPECT_TRUE(rig.colliders->IsActiveSelf()) << "until animation time + block time";
    world.StepSeconds(0.2, Frame);
    EXPECT_FALSE(rig.colliders->IsActiveSelf());
    for (engine::Transform* block : blocks) {
        EXPECT_FLOAT_EQ(block->LocalPosition().y, -1.0f);
        EXPECT_EQ(block->LocalScale(), glm::vec3(0.0f));
    }
}

// With both times at 0.5 s nothing would be left to spread over the blocks: (0.5 - 0.5) / 4 = 0.
// The drain raises its time to 0.1 s above the block time, which gives 0.1 / 4 = 0.025 s per
// block.
TEST(WaterDrainController, AnAnimationTimeNotAboveTheBlockTimeIsRaised) {
    game_tests::GameTestWorld world;
    // Declared before the rig, so a warning is caught whether it comes while the rig is built or
    // in the first frame.
    engine::LogCapture log;
    DrainRig rig(0.5f);
    world.StepFrames(1, Frame);
    EXPECT_FLOAT_EQ(rig.drain->animationTime, 0.6f);
    // Compared with a tolerance because 0.6f - 0.5f is not exactly 0.1f.
    EXPECT_NEAR(rig.drain->WaitTime(), 0.1f / 4.0f, 1e-6f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

// Bodies hang 2 m apart, at y = 3, 1, -1 and so on, while the rope wants 0.5 m between them, so
// the followers have to move. `parts` keeps the creation order, whatever later happens to the
// chain.
struct RopeRig {
    explicit RopeRig(int bodies) {
        engine::SceneObject& root = engine::SceneObject::Create("Rope");
        root.SetActive(false);
        rope = &root.Add<RopeController>();
        rope->targetDistanceFromPart = 0.5f;
        rope->axisMoveSpeedModifier = {1.0f, 1.0f, 1.0f};
        for (int i = 0; i < bodies; ++i) {
            engine::SceneObject& part =
                Child(root, "Part " + std::to_string(i), {0.0f, 3.0f - 2.0f * i, 0.0f});
            auto& body = part.Add<engine::Rigidbody>();
            // Kinematic and without gravity, so neither falling nor pushes move the body and a
            // change of place comes from the rope.
            body.SetKinematic(true);
            body.SetUseGravity(false);
            parts.push_back(&body);
            rope->ropePart.emplace_back(&body);
        }
        engine::SceneObject& lineObject = Child(root, "Line");
        line = &lineObject.Add<engine::LineView>();
        auto& mesh = lineObject.Add<RopeMeshGenerator>();
        mesh.lineRenderer = line;
        rope->ropeMeshGenerator = &mesh;
        root.SetActive(true);
    }
    // Turns the chain's nodes into their bodies, in order, so a test can compare it with an
    // expected list of pointers.
    std::vector<const engine::Rigidbody*> Chain() const {
        std::vector<const engine::Rigidbody*> out;
        for (const RopeController::RopeNode* node : rope->Chain()) {
            out.push_back(node->rigibody.Get());
        }
        return out;
    }
    RopeController* rope = nullptr;
    std::vector<engine::Rigidbody*> parts;
    engine::LineView* line = nullptr;
};

// `chain` lists the indices left after the removal: three bodies without number 1 give {0, 2}.
// Removing the same body a second time must change nothing.
TEST(RopeController, TheChainLosesItsStartItsEndOrAMiddleNodeAndTheLineKeepsEveryBody) {
    struct Case {
        std::string name;
        int bodies;
        int removed;
        std::vector<int> chain;
    };
    const std::vector<Case> cases = {
        {"the only node", 1, 0, {}},
        {"the first", 3, 0, {1, 2}},
        {"a middle one", 3, 1, {0, 2}},
        {"the last", 3, 2, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game_tests::GameTestWorld world;
        RopeRig rig(c.bodies);
        world.StepFrames(1, Frame);
        rig.rope->RemoveRopePart(rig.parts[static_cast<std::size_t>(c.removed)]);
        rig.rope->RemoveRopePart(rig.parts[static_cast<std::size_t>(c.removed)]); // none: nothing
        std::vector<const engine::Rigidbody*> expected;
        for (int index : c.chain) {
            expected.push_back(rig.parts[static_cast<std::size_t>(index)]);
        }
        EXPECT_EQ(rig.Chain(), expected);
        EXPECT_EQ(rig.rope->NodeCount(), c.chain.size());
        // Removing the only node leaves the chain empty, and front() or back() must not be called
        // on an empty vector.
        if (!c.chain.empty()) {
            EXPECT_EQ(rig.rope->Chain().front()->prewNode, nullptr);
            EXPECT_EQ(rig.rope->Chain().back()->nextNode, nullptr);
        }
        world.StepFrames(2, Frame);
        // RemoveRopePart takes a body out of the following but not out of the drawing: with three
        // bodies and one removed, the chain has two nodes and the line still has three points.
        EXPECT_EQ(rig.line->PointCount(), c.bodies) << "the removed body still bends the line";
    }
}

TEST(RopeController, EachNodeFollowsItsPredecessorAtItsAxisSpeedsAndTheFirstNeverMoves) {
    game_tests::GameTestWorld world;
    RopeRig rig(3);
    world.StepFrames(1, Frame);
    const glm::vec3 first = rig.parts[0]->GetTransform().WorldPosition();
    const float before = rig.parts[1]->GetTransform().WorldPosition().y;
    // The second body starts at y = 1, 2 m below the first. At 1 m/s on each axis, 0.1 s can lift
    // it by 0.1 m at most, so a jump straight to the target distance would fail.
    world.StepSeconds(0.1, Frame);
    const float moved = rig.parts[1]->GetTransform().WorldPosition().y - before;
    EXPECT_GT(moved, 0.0f) << "pulled up towards its predecessor";
    EXPECT_LE(moved, 0.1f + 1e-4f) << "at most 1 m/s on y";
    // The second body has 1.5 m to rise, to y = 2.5, and the third 3 m, to y = 2. At 1 m/s that
    // needs about 3 s, so after 5 s both have settled.
    world.StepSeconds(5.0, Frame);
    EXPECT_EQ(rig.parts[0]->GetTransform().WorldPosition(), first);
    EXPECT_NEAR(glm::distance(rig.parts[1]->GetTransform().WorldPosition(), first), 0.5f, 1e-3f);
    EXPECT_NEAR(glm::distance(rig.parts[2]->GetTransform().WorldPosition(),
                              rig.parts[1]->GetTransform().WorldPosition()),
                0.5f, 1e-3f);
}

TEST(RopeController, ADestroyedBodyLeavesTheChainAndTheLine) {
    game_tests::GameTestWorld world;
    RopeRig rig(3);
    world.StepFrames(1, Frame);
    // Unlike RemoveRopePart, destroying the body also costs the line its point: two nodes and two
    // points remain. `parts[1]` must not be used from here on.
    engine::Destroy(rig.parts[1]->Object());
    world.StepSeconds(0.1, Frame);
    ASSERT_EQ(rig.rope->NodeCount(), 2u);
    // The neighbours are joined across the gap, so the last body now follows the first and rises
    // from y = -1 to 2.5, which the 5 s below leave time for.
    EXPECT_EQ(rig.rope->Chain().back()->prewNode, rig.rope->Chain().front());
    EXPECT_EQ(rig.line->PointCount(), 2);
    world.StepSeconds(5.0, Frame);
    EXPECT_NEAR(glm::distance(rig.parts[2]->GetTransform().WorldPosition(),
                              rig.parts[0]->GetTransform().WorldPosition()),
                0.5f, 1e-3f)
        << "the last body follows the first once the middle one is gone";
}

// A lone body is the first node and has no predecessor to follow, so its position is compared
// exactly with the y = 3 it was built at.
TEST(RopeController, ARopeOfOneBodyNeverMovesIt) {
    game_tests::GameTestWorld alone;
    RopeRig single(1);
    alone.StepSeconds(2.0, Frame);
    EXPECT_EQ(single.parts[0]->GetTransform().WorldPosition(), glm::vec3(0.0f, 3.0f, 0.0f))
        << "a rope of one body never moves it";
}

} // namespace
