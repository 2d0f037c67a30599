// The generator in the hero's world of locations: the use button on the hero's approach only, the
// pull scene on the hero's real animator (the demo drifter's controller and animation data), the
// record through the real store over a reopening, the replay of its effects on load, the pull
// sounds at every listening generator, and the hero working again after the scene.

#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/HeroWorld.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioLog.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/ContentTypes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/interaction/mechanisms/CableEffects.h"
#include "game/interaction/mechanisms/Generator.h"
#include "game/player/movement/PlayerMoveController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Builds generators by hand in the hero's world and plays the part of the player: a marker is
// reported to the area, the button's callback is caught, and calling it is the press. From there
// the pull scene runs on stepped time, about 0.5 s of lead-in and then PullSeconds, before the
// generator activates, saves its record and raises its effects. GeneratorWorld keeps the button
// counts, the caught callback and the latest lamp that the tests check. The area's events are
// raised directly, so no test has to walk the hero in.
constexpr double Frame = 1.0 / 60.0;
constexpr float PullSeconds = 1.5f;

// Finds an operation by name, as content would bind it. A missing name throws with the type and
// name in the message, so a renamed operation fails clearly instead of through a null pointer.
const engine::ContentOperation& Operation(const engine::ComponentType& type,
                                          const std::string& name) {
    const engine::ContentOperation* operation = engine::ContentTypes::FindOperation(type, name);
    if (operation == nullptr) {
        throw std::logic_error("no content operation " + type.name + "." + name);
    }
    return *operation;
}

class GeneratorWorld {
public:
    GeneratorWorld() {
        w.StartAndPlace();
        for (AudioKey key : {AudioKey::Generator_Pull_Try, AudioKey::Generator_Pull_Succes,
                             AudioKey::Generator_Work_Loop}) {
            audio.Add(key, 0.3f, key == AudioKey::Generator_Work_Loop, 1.0f);
        }
        audio.Start();
        // Stands in for the button: it counts the shows and keeps the anchor and the callback, so
        // a test presses by calling action.
        shows = UIController::OnShowActivateUI.SubscribeScoped(
            [this](engine::Transform& anchor, const UIController::Callback& press) {
                ++shown;
                shownAt = &anchor;
                action = press;
            });
        hides = UIController::OnHideActivateUI.SubscribeScoped([this] { ++hidden; });
        Step(2);
        // Drops whatever the set-up logged, so later sound counts cover the test alone.
        engine::AudioLog::Clear();
    }

    // A generator at `at` whose activation lights a lamp; it starts at the next step.
    Generator& Make(const std::string& id, glm::vec3 at) {
        engine::SceneObject& root = engine::SceneObject::Create("Generator " + id);
        // Kept inactive until the fields below are filled, so the components do not wake with an
        // empty area, camera or id.
        root.SetActive(false);
        root.GetTransform().SetWorldPosition(at);
        auto child = [&](const char* name) -> engine::SceneObject& {
            return engine::SceneObject::Create(name, &root.GetTransform());
        };
        engine::SceneObject& areaObject = child("Area");
        areaObject.Add<engine::Rigidbody>();
        areaObject.Add<engine::Collider>().SetTrigger(true);
        auto& area = areaObject.Add<InteractableAreaHelper>();
        engine::SceneObject& stand = child("Pull Point");
        // One unit along z from the generator and turned half round. The root is not rotated, so a
        // generator at (6, 0, 0) has its hero stand at (6, 0, 1).
        stand.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
        stand.GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
        engine::SceneObject& cameraObject = child("Generator Camera");
        auto& own = cameraObject.Add<engine::VirtualCamera>();
        engine::SceneObject& lampObject = child("Lamp");
        // Each call replaces the lamp, so LampOn tells about the generator made last.
        lamp = &lampObject.Add<LampVisualHelper>();
        lamp->enabledLamp = &child("Lamp On").GetTransform();
        // Starts dark, so a lit lamp can only come from the effect.
        lamp->enabledLamp.Get()->Object().SetActive(false);
        auto& generator = root.Add<Generator>();
        generator.uniqueIdentificator = id;
        generator.model = &child("Model").GetTransform();
        generator.interactableAreaHelper = &area;
        generator.interactablePoint = &stand.GetTransform();
        generator.uiPosition = &child("Anchor").GetTransform();
        generator.camera = &own;
        generator.animationTime = PullSeconds;
        // The lamp is the visible trace of onActivateGenerator: it lights when the event is
        // raised, both after a pull and on the replay of a loaded activation.
        generator.onActivateGenerator.Add(
            *lamp, Operation(engine::TypeOf<LampVisualHelper>(), "StartEffect"));
        root.SetActive(true);
        return generator;
    }

    // The area reporting a marker, as its trigger contacts do: only while it works.
    static void Enter(Generator& generator, InteractableObjectMarkerBase& marker) {
        InteractableAreaHelper& area = *generator.interactableAreaHelper.Get();
        if (area.isWork) {
            area.OnObjectAdd.Raise(marker);
        }
    }
    static void Leave(Generator& generator, InteractableObjectMarkerBase& marker) {
        InteractableAreaHelper& area = *generator.interactableAreaHelper.Get();
        if (area.isWork) {
            area.OnObjectRemove.Raise(marker);
        }
    }
    CharacterInteractableObjectMarker& HeroMarker() { return *w.rig->marker; }
    PlayerController& Hero() { return w.Hero(); }
    engine::Animator& Animator() { return *w.rig->body.animator; }
    bool LampOn() const { return lamp->enabledLamp.Get()->Object().IsActiveSelf(); }

    std::string Stored(const std::string& key) { return w.world.Stored(key); }
    void Step(int frames = 1) { w.world.StepFrames(frames, Frame); }
    void StepSeconds(double seconds) { w.world.StepSeconds(seconds, Frame); }

    game_tests::HeroWorld w;
    audio_tests::AudioTestRig audio;
    LampVisualHelper* lamp = nullptr;
    int shown = 0;
    int hidden = 0;
    engine::Transform* shownAt = nullptr;
    // Empty until a button has been shown; calling it earlier would throw.
    std::function<void()> action;
    // The subscriptions capture this and write to the fields above. Declared last, they are
    // released first, before those fields and the world go.
    engine::ScopedSubscription shows;
    engine::ScopedSubscription hides;
};

TEST(Generator, OnlyTheHeroShowsTheButtonAndLeavingBeforeThePressHidesIt) {
    GeneratorWorld world;
    Generator& generator = world.Make("gen_leave", {6.0f, 0.0f, 0.0f});
    world.Step(2);
    // The same marker class as the hero's, so the generator has to tell the hero himself and not
    // just the kind of marker.
    auto& stranger =
        engine::SceneObject::Create("Stranger").Add<CharacterInteractableObjectMarker>();
    GeneratorWorld::Enter(generator, stranger);
    EXPECT_EQ(world.shown, 0) << "another character shows nothing";

    GeneratorWorld::Enter(generator, world.HeroMarker());
    EXPECT_EQ(world.shown, 1);
    EXPECT_EQ(world.shownAt, generator.uiPosition.Get());
    // The stranger's exit comes while the hero is still inside and must leave his button up.
    GeneratorWorld::Leave(generator, stranger);
    EXPECT_EQ(world.hidden, 0);
    GeneratorWorld::Leave(generator, world.HeroMarker());
    EXPECT_EQ(world.hidden, 1);
    // Longer than the whole scene of about 2 s, so a pull that started without a press would have
    // finished and shown up here.
    world.StepSeconds(3.0);
    EXPECT_FALSE(generator.IsActivated()) << "no press, no scene";
    EXPECT_EQ(world.Stored("gen_leave"), "");
}

// A death reports no exit from the area: the death itself hides the button, once, and only for
// a hero who stood in it.
TEST(Generator, TheHerosDeathInTheAreaHidesTheButton) {
    GeneratorWorld world;
    Generator& generator = world.Make("gen_death", {6.0f, 0.0f, 0.0f});
    world.Step(2);
    GeneratorWorld::Enter(generator, world.HeroMarker());
    ASSERT_EQ(world.shown, 1);
    // Far more damage than the hero can take, so one hit kills. No Leave is raised, which leaves
    // the death as the sole reason for the button to hide.
    world.w.rig->hitPoints->Damage(100000.0f, false);
    world.Step(2);
    EXPECT_EQ(world.hidden, 1);
    world.StepSeconds(6.0); // the respawn, far from the area: a second death hides nothing more
    world.w.rig->hitPoints->Damage(100000.0f, false);
    world.Step(2);
    EXPECT_EQ(world.hidden, 1);
}

TEST(Generator, ThePullPlaysOnLayerTwoUnderItsCameraThenTheHeroWorksAgain) {
    GeneratorWorld world;
    Generator& generator = world.Make("gen_pull", {6.0f, 0.0f, 0.0f});
    world.Step(2);
    engine::VirtualCamera& own = *generator.camera.Get();
    EXPECT_FALSE(own.Object().IsActiveSelf()) << "off until the scene";
    EXPECT_EQ(own.Priority(), Generator::CameraPriority);
    GeneratorWorld::Enter(generator, world.HeroMarker());
    ASSERT_TRUE(world.action);
    world.action();
    // The kept callback still works after the button has hidden, so the generator itself must
    // refuse it; hidden staying at 1 shows that no second scene began.
    world.action(); // a second press during the scene does nothing
    EXPECT_EQ(world.hidden, 1) << "the button hides as the scene starts";
    EXPECT_TRUE(own.Object().IsActiveSelf());
    EXPECT_FALSE(world.Hero().IsPlayerControl());
    EXPECT_FALSE(generator.interactableAreaHelper.Get()->isWork);

    // Just past the 0.5 s lead-in: the hero has reached the pull point and the pull has begun, but
    // its 1.5 s are not over, so nothing is activated or lit yet.
    world.StepSeconds(0.55);
    const glm::vec3 point = generator.interactablePoint.Get()->WorldPosition();
    EXPECT_NEAR(world.Hero().GetPosition().x, point.x, 1e-3f);
    EXPECT_NEAR(world.Hero().GetPosition().z, point.z, 1e-3f);
    // The pull layer must have the body to itself, so the other two layers are at zero weight
    // meanwhile.
    EXPECT_FLOAT_EQ(world.Animator().GetLayerWeight(0), 0.0f);
    EXPECT_FLOAT_EQ(world.Animator().GetLayerWeight(1), 0.0f);
    EXPECT_FLOAT_EQ(world.Animator().GetLayerWeight(Generator::PullLayer), 1.0f);
    EXPECT_EQ(world.Animator().CurrentStateName(Generator::PullLayer), "GeneratorPull");
    EXPECT_FALSE(generator.IsActivated());
    EXPECT_FALSE(world.LampOn());

    // 0.55 + 1.5 = 2.05 s since the press, just past the end of the pull.
    world.StepSeconds(PullSeconds);
    EXPECT_TRUE(generator.IsActivated());
    EXPECT_TRUE(generator.IsRunning());
    EXPECT_TRUE(world.LampOn()) << "onActivateGenerator raised";
    EXPECT_FALSE(own.Object().IsActiveSelf());
    EXPECT_EQ(world.Stored("gen_pull"), R"({"isActivated":true})");

    // Back at work: control, movement, areas, and the layers the Run key asks for.
    world.StepSeconds(0.6);
    EXPECT_TRUE(world.Hero().IsPlayerControl());
    EXPECT_TRUE(world.w.rig->move->IsWork());
    EXPECT_TRUE(world.w.rig->body.melee->Object().IsActiveSelf());
    EXPECT_TRUE(world.w.rig->itemArea->Object().IsActiveSelf());
    EXPECT_FLOAT_EQ(world.Animator().GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(world.Animator().GetLayerWeight(Generator::PullLayer), 0.0f);
    const int shownBefore = world.shown;
    // Raised on the area directly, because Enter would skip it once isWork is off and the check
    // would then pass without testing the generator.
    generator.interactableAreaHelper.Get()->OnObjectAdd.Raise(world.HeroMarker());
    EXPECT_EQ(world.shown, shownBefore) << "never again after the activation";
}

TEST(Generator, ALoadedActivationRunsAtOnceReplaysItsEffectsAndNeverShowsTheButton) {
    GeneratorWorld world;
    {
        Generator& first = world.Make("gen_reload", {6.0f, 0.0f, 0.0f});
        world.Step(2);
        GeneratorWorld::Enter(first, world.HeroMarker());
        world.action();
        // Lead-in, pull and a 0.1 s margin: 2.1 s in all.
        world.StepSeconds(0.5 + PullSeconds + 0.1);
        ASSERT_TRUE(first.IsActivated());
        // Removed before the store reopens, so what the second generator knows can come only from
        // the saved record.
        engine::Destroy(first.Object());
        world.Step();
    }
    world.w.world.ReopenStore();
    Generator& again = world.Make("gen_reload", {6.0f, 0.0f, 0.0f});
    // Two frames are about 0.03 s: enough to read the record and run, too early for the effects.
    // The next 0.15 s bring it to about 0.18 s, past their 0.1 s delay.
    world.Step(2);
    EXPECT_TRUE(again.IsActivated()) << "read back from the reopened store";
    EXPECT_TRUE(again.IsRunning());
    EXPECT_FALSE(again.interactableAreaHelper.Get()->isWork);
    EXPECT_FALSE(world.LampOn()) << "the effects come 0.1 s after the start";
    world.StepSeconds(0.15);
    EXPECT_TRUE(world.LampOn());
    world.StepSeconds(0.5);
    // A loaded generator needs no area any more, and by now it has shrunk to nothing.
    EXPECT_FLOAT_EQ(again.interactableAreaHelper.Get()->GetTransform().LocalScale().x, 0.0f);
    const int shownBefore = world.shown;
    again.interactableAreaHelper.Get()->OnObjectAdd.Raise(world.HeroMarker());
    EXPECT_EQ(world.shown, shownBefore);
    // One loop from the first generator after its pull and one from the second after loading; a
    // third would mean a loop started twice.
    EXPECT_EQ(engine::AudioLog::Count("Generator_Work_Loop"), 2u) << "once per running loop";
}

TEST(Generator, EveryListeningGeneratorPlaysThePullSoundsAtItsOwnPosition) {
    GeneratorWorld world;
    world.Make("gen_a", {6.0f, 0.0f, 0.0f});
    world.Make("gen_b", {-6.0f, 0.0f, 4.0f});
    world.Step(2);
    // Clears what starting the two generators logged, leaving just the sounds of the two events
    // below.
    engine::AudioLog::Clear();
    // Fired on the hero's animator with nobody in either area: the generators listen to the
    // animation event itself, whichever of them is being pulled. One event therefore gives two
    // sounds.
    world.Animator().FireEvent("OnGeneratorPullTryEventInvoke");
    world.Animator().FireEvent("OnGeneratorPullSuccessEventInvoke");
    const auto tries = engine::AudioLog::PlayedClip("Generator_Pull_Try");
    const auto successes = engine::AudioLog::PlayedClip("Generator_Pull_Succes");
    ASSERT_EQ(tries.size(), 2u);
    ASSERT_EQ(successes.size(), 2u);
    // The log follows the order in which the generators were made, gen_a first. Differing
    // positions show that each sound is placed at its own generator and not at the hero.
    EXPECT_EQ(tries[0].position, glm::vec3(6.0f, 0.0f, 0.0f));
    EXPECT_EQ(tries[1].position, glm::vec3(-6.0f, 0.0f, 4.0f));
    EXPECT_EQ(successes[1].position, glm::vec3(-6.0f, 0.0f, 4.0f));
}

} // namespace
