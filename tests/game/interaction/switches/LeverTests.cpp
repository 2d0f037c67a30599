// The lever in the hero's world: the camera swing and lock on the hero's entry, the switch-on
// 0.5 s later with its record, lamps, sound and wired calls in order; the replay after a restart;
// Disable, which is not saved; other characters; and the exits that never come (the hero dying
// inside, the lever destroyed around the hero).

#include "tests/game/interaction/switches/SwitchWorld.h"
#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/FadeProbe.h"
#include "tests/support/game/HeroWorld.h"

#include "engine/audio/AudioLog.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/foundation/tools/EnumExtensions.h"
#include "game/interaction/switches/SwithController.h"
#include "game/player/combat/Damagable.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace switch_tests {
namespace {

using Camera = CameraStateBase::CameraStates;
constexpr const char* LeverId = "slums_test_lever";

// Builds a lever by hand, wired to its area, camera target, lamps and two indicators. The rig
// holds references and pointers into the world and has no destructor, so going out of scope leaves
// its lever standing; a test that needs another lever under the same id destroys the first one
// itself.
struct LeverRig {
    LeverRig() {
        engine::SceneObject& root = engine::SceneObject::Create("Lever");
        // The root stays inactive until the last line of the constructor, so the lever comes up
        // with its fields and wired calls in place rather than half filled.
        root.SetActive(false);
        root.GetTransform().SetWorldPosition({200.0f, 0.0f, 200.0f});
        animator = &root.Add<engine::Animator>();
        animator->controller = SwitchController();
        engine::SceneObject& areaObject = engine::SceneObject::Create("Area", &root.GetTransform());
        areaObject.Add<engine::Rigidbody>();
        area = &areaObject.Add<InteractableAreaHelper>();
        view = &engine::SceneObject::Create("View", &root.GetTransform()).GetTransform();
        offLamp = &engine::SceneObject::Create("Off Lamp", &root.GetTransform()).GetTransform();
        onLamp = &engine::SceneObject::Create("On Lamp", &root.GetTransform()).GetTransform();
        onLamp->Object().SetActive(false);
        lever = &root.Add<SwithController>();
        lever->uniqueIdentificator = LeverId;
        lever->interactableAreaHelper = area;
        lever->animator = animator;
        lever->enableAnimationKey = "On";
        lever->disableAnimationKey = "Off";
        lever->activateCameraTarget = view;
        lever->disableLamp = offLamp;
        lever->enableLamp = onLamp;
        const auto& type = engine::TypeOf<ButtonActivateGate>();
        // The two calls pin the order: 0 + 2 - 1 leaves 1, while taking 1 off first would find
        // nothing to take and end at 2.
        lever->onEnableAction.Add(on, Operation(type, "Activate"), Count(2));
        lever->onEnableAction.Add(on, Operation(type, "DeActivate"), Count(1));
        lever->onDisableAction.Add(off, Operation(type, "Activate"), Count(1));
        root.SetActive(true);
    }
    void Enter(InteractableObjectMarkerBase& marker) { area->OnObjectAdd.Raise(marker); }
    void Leave(InteractableObjectMarkerBase& marker) { area->OnObjectRemove.Raise(marker); }
    // Both lamps are checked, so a pair caught halfway, both lit or both dark, counts as not on.
    bool LampsOn() const {
        return onLamp->Object().IsActiveSelf() && !offLamp->Object().IsActiveSelf();
    }

    // These initialisers run before the constructor's body, which needs both indicators for the
    // wiring.
    ButtonActivateGate& on = Indicator("On Actions");
    ButtonActivateGate& off = Indicator("Off Actions");
    engine::Animator* animator = nullptr;
    InteractableAreaHelper* area = nullptr;
    engine::Transform* view = nullptr;
    engine::Transform* offLamp = nullptr;
    engine::Transform* onLamp = nullptr;
    SwithController* lever = nullptr;
};

class LeverTest : public ::testing::Test {
protected:
    // The audio log outlives a test, so it is emptied here and again in the destructor; otherwise
    // Sounds would count a neighbour's switch.
    LeverTest() {
        RegisterGameTypes();
        engine::AudioLog::Clear();
        w.StartAndPlace();
        audio.Add(AudioKey::Interactions_Lever_Switch, 0.3f, false, 1.0f);
        audio.Start();
        w.world.StepFrames(1);
    }
    ~LeverTest() override { engine::AudioLog::Clear(); }

    void Step(double seconds) { w.world.StepSeconds(seconds); }
    CameraController& Cam() { return *w.camera; }
    InteractableObjectMarkerBase& Hero() { return *w.rig->marker; }
    static std::size_t Sounds() {
        return engine::AudioLog::Count(EnumName(AudioKey::Interactions_Lever_Switch));
    }
    // Reads the file through a second, read-only store, so a value still waiting in the game's own
    // store does not show. No record gives nullopt; a text that is not JSON throws out of parse
    // and fails the test.
    std::optional<nlohmann::json> OnDisk() {
        auto store = engine::PreferenceStore::OpenReadOnly(w.world.Folder().Path());
        if (!store->HasKey(LeverId)) {
            return std::nullopt;
        }
        return nlohmann::json::parse(store->GetString(LeverId));
    }
    // A character that is not the hero.
    static CharacterInteractableObjectMarker& Other() {
        return engine::SceneObject::Create("Gang Member").Add<CharacterInteractableObjectMarker>();
    }

    game_tests::HeroWorld w;
    audio_tests::AudioTestRig audio;
};

TEST_F(LeverTest, TheHerosEntrySwingsAndLocksTheCameraAndSwitchesItOnHalfASecondLater) {
    LeverRig rig;
    Step(0.2);
    ASSERT_EQ(Cam().CurStateKey(), Camera::PlayerFollow);
    // The report is raised by hand and handled on the spot: the camera has to be swung and locked
    // before another frame runs.
    rig.Enter(Hero());
    EXPECT_EQ(Cam().CurStateKey(), Camera::LookToNewArea);
    EXPECT_FALSE(Cam().IsCanChangeStates()) << "locked while the hero stands there";
    // 0.4 s stays short of the 0.5 s delay; the 0.15 s below brings the total to 0.55 s, just past
    // it.
    Step(0.4);
    EXPECT_FALSE(rig.lever->IsEnabled()) << "0.5 s after the entry";
    EXPECT_FALSE(OnDisk());
    Step(0.15);
    EXPECT_TRUE(rig.lever->IsEnabled());
    EXPECT_TRUE(rig.LampsOn());
    EXPECT_EQ(Sounds(), 1u);
    EXPECT_EQ(rig.on.CurActivateCount(), 1) << "+2 then -1, in the order placed";
    EXPECT_EQ(OnDisk(), nlohmann::json::parse(R"({"isEnabled":true})"))
        << "the flush came at the end of the switch-on's frame";
    Step(0.6);
    EXPECT_EQ(rig.animator->CurrentStateName(0), "On");
    rig.Leave(Hero());
    EXPECT_TRUE(Cam().IsCanChangeStates());
    EXPECT_EQ(Cam().CurStateKey(), Camera::PlayerFollow);

    // Walking up again: the camera swings, nothing else happens.
    rig.Enter(Hero());
    EXPECT_EQ(Cam().CurStateKey(), Camera::LookToNewArea);
    // 0.7 s clears the 0.5 s delay, so a second switch-on would have shown by now: one more sound,
    // and a count of 1 + 2 - 1 = 2.
    Step(0.7);
    EXPECT_EQ(Sounds(), 1u) << "no sound for a lever already on";
    EXPECT_EQ(rig.on.CurActivateCount(), 1);
    rig.Leave(Hero());
    EXPECT_EQ(Cam().CurStateKey(), Camera::PlayerFollow);
}

// The rig's clips last 0.5 s: a fade measured in shares of the clip would end after 0.25 s.
TEST_F(LeverTest, SwitchingOnAndOffCrossFadesOverHalfASecond) {
    LeverRig rig;
    Step(0.2);
    rig.Enter(Hero());
    // Stepping one frame at a time stops on the frame of the switch-on, so the fade is measured
    // from its start. The cap of 120 frames ends the loop if the lever stays off, and the
    // assertion below then reports it.
    for (int frame = 0; frame < 120 && !rig.lever->IsEnabled(); ++frame) {
        w.world.StepFrames(1);
    }
    ASSERT_TRUE(rig.lever->IsEnabled());
    auto frame = [this] {
        w.world.StepFrames(1);
    };
    EXPECT_NEAR(game_tests::FadeSeconds(*rig.animator, 0, frame), 0.5, 0.04) << "on";
    EXPECT_EQ(rig.animator->CurrentStateName(0), "On");
    rig.lever->Disable();
    EXPECT_NEAR(game_tests::FadeSeconds(*rig.animator, 0, frame), 0.5, 0.04) << "off";
    EXPECT_EQ(rig.animator->CurrentStateName(0), "Off");
}

TEST_F(LeverTest, ALeverWorkedInOneVisitIsOnWithItsActionsAfterTheNextLoadAndDisableIsNotSaved) {
    {
        LeverRig rig;
        Step(0.2);
        rig.Enter(Hero());
        Step(0.7);
        rig.Leave(Hero());
        ASSERT_TRUE(rig.lever->IsEnabled());
        rig.lever->Disable();
        EXPECT_FALSE(rig.lever->IsEnabled());
        EXPECT_FALSE(rig.LampsOn());
        EXPECT_EQ(rig.off.CurActivateCount(), 1);
        EXPECT_EQ(Sounds(), 2u);
        Step(0.6);
        EXPECT_EQ(rig.animator->CurrentStateName(0), "Off");
        EXPECT_EQ(OnDisk(), nlohmann::json::parse(R"({"isEnabled":true})")) << "not saved";
        // The first lever goes before the store is reopened, so the second one is alone with this
        // id and takes its state from the stored record.
        engine::Destroy(rig.lever->Object());
        Step(0.1);
    }
    w.world.ReopenStore();
    // The first visit left two sounds in the log; they have to go before the replay can be shown
    // to be silent.
    engine::AudioLog::Clear();
    LeverRig again;
    w.world.StepFrames(2);
    EXPECT_TRUE(again.lever->IsEnabled()) << "on from its record at start";
    EXPECT_EQ(again.on.CurActivateCount(), 0) << "its actions wait 0.1 s";
    // Past the 0.1 s wait, the new rig's own indicator goes from 0 to 2 and back to 1; the first
    // rig's count plays no part.
    Step(0.15);
    EXPECT_EQ(again.on.CurActivateCount(), 1);
    EXPECT_TRUE(again.LampsOn());
    EXPECT_EQ(Sounds(), 0u) << "the replay is silent";
    Step(0.6);
    EXPECT_EQ(again.animator->CurrentStateName(0), "On");
}

TEST_F(LeverTest, OtherCharactersNeverWorkItButTheirLeavingResetsTheCamera) {
    LeverRig rig;
    Step(0.2);
    CharacterInteractableObjectMarker& other = Other();
    rig.Enter(other);
    Step(0.7);
    EXPECT_FALSE(rig.lever->IsEnabled());
    EXPECT_EQ(Cam().CurStateKey(), Camera::PlayerFollow);
    rig.Enter(Hero());
    ASSERT_EQ(Cam().CurStateKey(), Camera::LookToNewArea);
    // Leaving is not filtered the way entering is: another character's exit unlocks the camera
    // though the hero is still in the area, and the hero-inside flag stays set.
    rig.Leave(other);
    EXPECT_TRUE(Cam().IsCanChangeStates());
    EXPECT_EQ(Cam().CurStateKey(), Camera::PlayerFollow);
    EXPECT_TRUE(rig.lever->IsHeroInside());
}

TEST_F(LeverTest, TheCameraComesBackWhenNoExitComes) {
    for (bool dies : {true, false}) {
        SCOPED_TRACE(dies ? "the hero dies in the area" : "the lever is destroyed around it");
        // Both rounds share one world and one id. The first round's switch-on is recorded, so the
        // second lever starts on, and the camera still has to lock for it.
        LeverRig rig;
        Step(0.2);
        rig.Enter(Hero());
        Step(0.7);
        ASSERT_FALSE(Cam().IsCanChangeStates());
        if (dies) {
            w.rig->hitPoints->Damage(100000.0f, false);
        } else {
            engine::Destroy(rig.lever->Object());
        }
        Step(0.1);
        EXPECT_TRUE(Cam().IsCanChangeStates());
        EXPECT_EQ(Cam().CurStateKey(), Camera::PlayerFollow);
        if (dies) {
            EXPECT_FALSE(rig.lever->IsHeroInside());
            engine::Destroy(rig.lever->Object());
            // The next round sends the same hero in again, so it has to wait until he is alive.
            Step(6.0); // the respawn
        }
    }
}

} // namespace
} // namespace switch_tests
