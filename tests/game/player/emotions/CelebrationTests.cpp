// The hero's celebrations on the real hero: the show-off pose and the happy jump, what they ask of
// the state driver, the camera and the player's control, the level-up animation that keeps the
// pose's framing, and the perk-upgrade effect that leaves camera and control to its caller.

#include "tests/game/player/states/CollectWorld.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioLog.h"
#include "engine/content/ContentFolder.h"
#include "game/foundation/hubs/StaticEventBus.h"
#include "game/player/emotions/PlayerEmotions.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_tests {
namespace {

// Builds a complete collect world for a celebration, starts it through the hero's emotions or a
// perk upgrade, and samples control, animation, camera and facing just before and just after each
// expected change. The waits add up, so lengthening one moves the later samples past the moments
// they are meant to bracket. Tests check c.placed before they start anything, and a new world is
// built for each pose case because one of them ends with control still taken. RunChain is the
// state list handed to that world.
const std::vector<PlayerStateController::PossibleState> RunChain = {{StatesEnum::LootTrash, true},
                                                                    {StatesEnum::Idle, true}};
constexpr const char* PerkEffect = "prefabs/weapons/BulletPuff.prefab.json";

// The collect world with the main camera 6 m east of the hero and 8 m up, the hero turned away
// from it, the demo content as the running game's folder and a perk row for critical chance.
class CelebrationWorld {
public:
    // The perk row goes in before Init is called, so the row is there when the help data is set
    // up.
    CelebrationWorld() {
        engine::ContentFolder::SetCurrent(c.w.demo.get());
        c.w.view->GetTransform().SetWorldPosition(c.At(6.0f, 0.0f) + glm::vec3(0.0f, 8.0f, 0.0f));
        c.w.Hero().GetTransform().SetWorldEuler({0.0f, 180.0f, 0.0f});
        ModifierData row;
        row.key = ModifierKey::CriticalChance;
        row.particle = PerkEffect;
        c.help->data.push_back(row);
        c.help->Init();
    }
    // The current folder is a static pointer to an object held through c. A destructor's body runs
    // before the members are destroyed, so the pointer is cleared while the folder still exists.
    ~CelebrationWorld() { engine::ContentFolder::SetCurrent(nullptr); }

    PlayerEmotions& Emotions() const { return *c.w.rig->emotions; }
    PlayerController& Hero() const { return *c.w.rig->hero; }
    CameraStates Camera() const { return c.w.camera->CurStateKey(); }
    std::string Animation() const { return c.w.rig->body.animator->CurrentStateName(0); }
    // The camera stands 6 m from the hero along x, so facing it means a forward vector of (1, 0,
    // 0). Its 8 m of height is left out: the hero turns without tilting up.
    bool FacesTheCamera() const {
        const glm::vec3 forward = Hero().GetTransform().Forward();
        return glm::distance(forward, glm::vec3(1.0f, 0.0f, 0.0f)) < 1e-3f;
    }
    // Joystick, marker, driver and collider all on.
    bool InPlayersHands() const {
        // One part switched off is enough to make this false, so a false result does not show that
        // all five are off.
        const HeroRig& rig = *c.w.rig;
        return rig.hero->IsPlayerControl() && rig.move->IsWork() && rig.marker->IsWork() &&
               rig.states->IsWork() && rig.mover->IsEnabled();
    }
    void Seconds(double seconds) { c.w.world.StepSeconds(seconds); }

    CollectWorld c{RunChain};
};

struct PoseCase {
    const char* name;
    bool happyJump;
    bool duringLevelUp;
    // What the end gives back.
    bool givesBack;
};

// Only the show-off pose during a level-up keeps camera and control. The happy jump gives them
// back with or without a level-up.
const std::vector<PoseCase> poseCases = {
    {"show-off pose", false, false, true},
    {"show-off pose during a level-up", false, true, false},
    {"happy jump", true, false, true},
    {"happy jump during a level-up", true, true, true},
};

TEST(Celebrations, APoseTakesTheHeroFacesTheCameraAndGivesItBackUnlessALevelUpKeepsIt) {
    for (const PoseCase& c : poseCases) {
        SCOPED_TRACE(c.name);
        CelebrationWorld world;
        ASSERT_TRUE(world.c.placed);
        ASSERT_TRUE(world.InPlayersHands());
        if (c.duringLevelUp) {
            // Raised before the pose starts, so the level-up is already under way when the pose
            // comes to its end.
            StaticEventBus::InvokeOnLevelUpAnimationStart();
        }
        int ended = 0;
        // Sampled inside the callback: a check made after the step could not tell whether control
        // came back before the callback or after it.
        bool endSawItBack = false;
        if (c.happyJump) {
            world.Emotions().PlayHappyJumpAnimation([&] {
                ++ended;
                endSawItBack =
                    world.InPlayersHands() && world.Camera() == CameraStates::PlayerFollow;
            });
        } else {
            world.Emotions().PlayPowerfulAnimation();
        }
        EXPECT_FALSE(world.Hero().IsPlayerControl()) << "taken at once";
        EXPECT_EQ(world.Camera(), CameraStates::PlayerFollow) << "framed only with the pose";

        // Control goes at the call itself, while animation and camera follow within this 0.12 s.
        world.Seconds(0.12);
        EXPECT_EQ(world.Animation(), c.happyJump ? "QuestComplete" : "LevelUp");
        EXPECT_NE(world.c.RunningAs<PlayerRunState>(), nullptr) << "the driver was posed to Idle";
        EXPECT_EQ(world.c.w.rig->body.animation->BodyLookTarget(), nullptr);
        EXPECT_EQ(world.Camera(), CameraStates::NewWeapon);
        EXPECT_FALSE(world.FacesTheCamera()) << "still turning";
        world.Seconds(0.5);
        EXPECT_TRUE(world.FacesTheCamera()) << "half a second to face the camera at its height";

        world.Seconds(1.2); // 1.82 s in: the pose still holds
        EXPECT_FALSE(world.Hero().IsPlayerControl());
        EXPECT_EQ(world.Camera(), CameraStates::NewWeapon);
        // The samples at 1.82 s and 1.92 s bracket the end of the pose.
        world.Seconds(0.1);
        EXPECT_EQ(world.InPlayersHands(), c.givesBack);
        EXPECT_EQ(world.Camera(),
                  c.givesBack ? CameraStates::PlayerFollow : CameraStates::NewWeapon);
        EXPECT_EQ(world.Animation(), c.givesBack ? "Run" : "LevelUp");
        if (c.happyJump) {
            EXPECT_EQ(ended, 1);
            EXPECT_TRUE(endSawItBack) << "camera and control are back before the callback";
        }
        if (c.duringLevelUp) {
            // The end event alone must not release the hero. Half a second later the show-off pose
            // is still held, while the happy jump had already given control back before the event.
            StaticEventBus::InvokeOOnLevelUpAnimationEnd();
            world.Seconds(0.5);
            EXPECT_EQ(world.InPlayersHands(), c.givesBack) << "the level-up flow gives it back";
        }
    }
}

TEST(Celebrations, AHappyJumpWithoutACallbackStillEnds) {
    CelebrationWorld world;
    ASSERT_TRUE(world.c.placed);
    world.Emotions().PlayHappyJumpAnimation();
    // Just past the 1.92 s by which the other test sees a pose ended.
    world.Seconds(2.0);
    EXPECT_TRUE(world.InPlayersHands());
    EXPECT_EQ(world.Camera(), CameraStates::PlayerFollow);
}

TEST(Celebrations, APerkUpgradeShowsItsEffectAndLeavesCameraAndControlToTheCallersCallback) {
    CelebrationWorld world;
    ASSERT_TRUE(world.c.placed);
    int continued = 0;
    // Records that the camera is still on the hero when the callback runs, which leaves the caller
    // to decide when to switch it back.
    bool framedAtCallback = false;
    const double upgraded = world.c.w.Now();
    world.c.perks->UpgradeModifier(ModifierKey::CriticalChance, 0.01f, [&] {
        ++continued;
        framedAtCallback = world.Camera() == CameraStates::NewWeapon;
    });
    EXPECT_EQ(engine::AudioLog::Count("PlayerUpgrade_Choice"), 1u) << "the choice sound at once";
    EXPECT_EQ(continued, 0) << "the perk screens wait for the hero";
    EXPECT_EQ(world.Emotions().LastUpgradeEffect(), nullptr);

    world.Seconds(0.45);
    // Looks for the pose between 0.45 s and about 0.55 s after the upgrade instead of at one exact
    // frame.
    ASSERT_TRUE(world.c.w.StepUntil([&] { return world.Animation() == "QuestComplete"; }, 0.1));
    world.c.Step(1);
    EXPECT_FALSE(world.c.w.rig->body.animator->IsInTransition(0))
        << "the pose is taken almost at once, not blended in";
    world.Seconds(0.04);
    engine::SceneObject* effect = world.Emotions().LastUpgradeEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Name(), "Bullet Puff");
    EXPECT_LT(glm::distance(effect->GetTransform().WorldPosition(), world.Hero().GetPosition()),
              1e-4f);
    // The effect takes the hero's position but not its heading: the rotation is identity although
    // the hero has been turned.
    EXPECT_EQ(effect->GetTransform().WorldRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const auto applied = engine::AudioLog::PlayedClip("PlayerUpgrade_Apply");
    ASSERT_EQ(applied.size(), 1u);
    // Measured from the clip's own logged time, so the steps spent finding the pose do not blur
    // the delay.
    EXPECT_NEAR(applied[0].time - upgraded, PlayerEmotions::UpgradeDelay, 0.02);
    EXPECT_EQ(world.Animation(), "QuestComplete");
    EXPECT_NE(world.c.RunningAs<PlayerRunState>(), nullptr);
    EXPECT_EQ(world.Camera(), CameraStates::NewWeapon);
    EXPECT_TRUE(world.InPlayersHands()) << "the effect takes no control";

    // With the pose found at about 0.5 s, this step reaches roughly 1.96 s and the next roughly
    // 2.08 s, one on each side of the 2 s callback.
    world.Seconds(1.4);
    EXPECT_EQ(continued, 0);
    world.Seconds(0.12);
    EXPECT_EQ(continued, 1) << "called 2 s after the upgrade";
    EXPECT_TRUE(framedAtCallback);
    EXPECT_EQ(world.Animation(), "Run");
    EXPECT_EQ(world.Camera(), CameraStates::NewWeapon) << "the callback's owner switches it back";
    EXPECT_TRUE(world.InPlayersHands());

    world.Seconds(3.5);
    EXPECT_EQ(world.Emotions().LastUpgradeEffect(), nullptr)
        << "the effect goes once its emitter has played";
}

TEST(Celebrations, APerkWithoutARowUpgradesWithoutAnEffectAndDestroyedEmotionsNoLongerListen) {
    CelebrationWorld world;
    ASSERT_TRUE(world.c.placed);
    int continued = 0;
    // The constructor adds a row for critical chance only, so this key has no effect to show. One
    // warning is expected, and the callback still comes.
    world.c.perks->UpgradeModifier(ModifierKey::AttackDamageMelee, 0.03f, [&] { ++continued; });
    world.Seconds(0.6);
    EXPECT_EQ(world.Emotions().LastUpgradeEffect(), nullptr);
    EXPECT_EQ(world.c.w.world.log.Count(engine::LogLevel::Warning, "emotions"), 1u);
    world.Seconds(1.5);
    EXPECT_EQ(continued, 1) << "the celebration went on without the effect";

    // Destroys the emotions component and leaves the hero in the world.
    engine::Destroy(world.Emotions());
    world.c.Step(1);
    // This key does have a row, so the immediate callback can only come from the missing listener.
    world.c.perks->UpgradeModifier(ModifierKey::CriticalChance, 0.01f, [&] { ++continued; });
    EXPECT_EQ(continued, 2) << "no listener is left: the perk screens go on at once";
}

} // namespace
} // namespace game_tests
