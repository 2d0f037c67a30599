// Foot dust and footsteps: a puff from the pool at each foot that touches the ground, a footstep
// from the list owned by the hero, the smoke switched by the walk speed.

#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/audio/AudioLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/ParticleEmitter.h"
#include "game/foundation/audio/AudioPlayer.h"
#include "game/player/animation/AnimCatcher.h"
#include "game/player/parts/FootPoofController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace game_tests {
namespace {

using audio_tests::AudioTestRig;

// Footstep events raised by hand on the hero's AnimCatcher drive a FootPoofController, and the
// tests read the outcome from the object pool, the audio log and the smoke emitter. The fixture
// hangs two foot points under a turned hero, hands the controller an inactive puff as template,
// and wakes it only when its fields are filled. Each test then starts after one settled frame with
// empty logs. Puffs() tells the pooled copies apart from the hero's own smoke. Time moves only
// when a test steps the world, so lifetimes can be checked against exact sums.
class FootPoof : public ::testing::Test {
protected:
    FootPoof() {
        // The audio log is static and outlives a test. It is emptied here, after the first frame
        // and in the destructor, so counts such as "exactly one played" start from zero.
        engine::AudioLog::Clear();
        rig.Add(AudioKey::Footstep_02, 1.0f, false, 0.7f);
        rig.Start();
        puff = &engine::SceneObject::Create("Puff");
        puff->SetActive(false);
        puffEmitter = &puff->Add<engine::ParticleEmitter>();

        hero = &engine::SceneObject::Create("Hero");
        hero->GetTransform().SetWorldPosition({5.0f, 0.0f, 2.0f});
        // With the hero turned, a foot's local and world places differ. The left foot's local
        // (-0.2, 0, 0.1) becomes the offset (0.1, 0, 0.2), so its world position is (5.1, 0, 2.2),
        // and a puff placed from local values would miss it.
        hero->GetTransform().SetWorldRotation(
            glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
        catcher = &hero->Add<AnimCatcher>();
        // The feet differ in place and in tilt, 10 against -20 degrees, so a controller that mixed
        // up the two points would fail on either check.
        left = &Foot("Left Foot", {-0.2f, 0.0f, 0.1f}, 10.0f);
        right = &Foot("Right Foot", {0.2f, 0.0f, -0.1f}, -20.0f);
        smoke = &hero->Add<engine::ParticleEmitter>();
        // Fields are set before the wake, as content sets them.
        hero->SetActive(false);
        feet = &hero->Add<FootPoofController>();
        feet->animCather = engine::Ref<AnimCatcher>(catcher);
        feet->footPoofParticle = engine::Ref<engine::ParticleEmitter>(puffEmitter);
        feet->footSmokeParticle = engine::Ref<engine::ParticleEmitter>(smoke);
        feet->leftFootSpawnPoint = engine::Ref<engine::Transform>(left);
        feet->rightFootSpawnPoint = engine::Ref<engine::Transform>(right);
        feet->footAliveTime = 0.3f;
        feet->footStepSounds = {AudioKey::Footstep_01, AudioKey::Footstep_02};
        hero->SetActive(true);
        world.StepFrames(1);
        engine::AudioLog::Clear();
        log.Clear();
    }
    ~FootPoof() override { engine::AudioLog::Clear(); }

    // Parents the foot to the hero, so the hero must exist before this is called. The rotation is
    // a tilt about the local X axis, on top of the hero's turn.
    engine::Transform& Foot(const char* name, glm::vec3 local, float turn) {
        engine::Transform& t =
            engine::SceneObject::Create(name, &hero->GetTransform()).GetTransform();
        t.SetLocalPosition(local);
        t.SetLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(1.0f, 0.0f, 0.0f)));
        return t;
    }
    // The puffs out in the world now.
    std::vector<engine::SceneObject*> Puffs() const {
        std::vector<engine::SceneObject*> out;
        for (engine::ParticleEmitter* e : engine::FindAllOfType<engine::ParticleEmitter>()) {
            // The hero's smoke is an emitter too but no puff, and asking the pool keeps out
            // emitters that are not currently spawned.
            if (e != smoke && engine::ObjectPool::Shared().IsSpawned(e->Object())) {
                out.push_back(&e->Object());
            }
        }
        return out;
    }

    GameTestWorld world;
    engine::LogCapture log;
    AudioTestRig rig;
    engine::SceneObject* puff = nullptr;
    engine::ParticleEmitter* puffEmitter = nullptr;
    engine::SceneObject* hero = nullptr;
    AnimCatcher* catcher = nullptr;
    engine::Transform* left = nullptr;
    engine::Transform* right = nullptr;
    engine::ParticleEmitter* smoke = nullptr;
    FootPoofController* feet = nullptr;
};

TEST_F(FootPoof, EachFootSpawnsAPuffAtItsPointWithItsRotationForFootAliveTime) {
    struct Step {
        const char* foot;
        // A member pointer lets the same loop body raise either foot's event.
        void (AnimCatcher::*raise)();
        engine::Transform* point;
    };
    // The order matters for the last check: the left puff must be back in the pool before the
    // right foot asks for one.
    for (const Step s : {Step{"left", &AnimCatcher::OnLeftFootInGroundEventInvoke, left},
                         Step{"right", &AnimCatcher::OnRightFootInGroundEventInvoke, right}}) {
        SCOPED_TRACE(s.foot);
        (catcher->*s.raise)();
        const std::vector<engine::SceneObject*> puffs = Puffs();
        ASSERT_EQ(puffs.size(), 1u);
        const engine::Transform& at = puffs[0]->GetTransform();
        EXPECT_LT(glm::distance(at.WorldPosition(), s.point->WorldPosition()), 1e-5f);
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared: near 1 means equal whichever sign came out.
        EXPECT_GT(std::abs(glm::dot(at.WorldRotation(), s.point->WorldRotation())), 1.0f - 1e-6f);
        EXPECT_EQ(puffs[0]->GetTransform().Parent(), nullptr) << "left behind, not carried";
        // 0.25 s is short of the 0.3 s lifetime; the further 0.1 s makes 0.35 s and passes it.
        world.StepSeconds(0.25);
        EXPECT_EQ(Puffs().size(), 1u);
        world.StepSeconds(0.1);
        EXPECT_TRUE(Puffs().empty()) << "back in the pool after footAliveTime";
    }
    // Two steps leave one free copy. Had the right foot made a new puff instead of reusing the
    // left one's, two would be free here.
    EXPECT_EQ(engine::ObjectPool::Shared().FreeCount(*puff), 1)
        << "the second step took the puff back from the pool";
}

TEST_F(FootPoof, EachStepPlaysOneFootstepOfTheListOwnedByTheHero) {
    std::set<std::string> heard;
    // Forty steps make a missing clip very unlikely: with an even pick between two, hearing only
    // one has a chance of 2 in 2^40.
    for (int i = 0; i < 40; ++i) {
        catcher->OnLeftFootInGroundEventInvoke();
        // The log must grow by exactly one per step, which also makes back() the entry of this
        // very step.
        ASSERT_EQ(engine::AudioLog::Played().size(), static_cast<std::size_t>(i + 1));
        heard.insert(engine::AudioLog::Played().back().clip);
        EXPECT_LT(glm::distance(engine::AudioLog::Played().back().position,
                                hero->GetTransform().WorldPosition()),
                  1e-5f);
        world.StepFrames(1);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"Footstep_01", "Footstep_02"}))
        << "picked from the whole list";
    bool underHero = false;
    for (AudioPlayer* player : hero->FindAllInChildren<AudioPlayer>()) {
        // One player directly below the hero is enough; a player on the hero itself or deeper down
        // does not count.
        underHero = underHero || player->GetTransform().Parent() == &hero->GetTransform();
    }
    EXPECT_TRUE(underHero) << "the footstep's player hangs under the hero";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(FootPoof, AnEmptyListPlaysNothingAndLogsNothingButTheDustStillRises) {
    // The list is emptied after the controller woke, so the step has to cope with what the list
    // holds at that moment.
    feet->footStepSounds.clear();
    for (int i = 0; i < 5; ++i) {
        catcher->OnRightFootInGroundEventInvoke();
        world.StepFrames(1);
    }
    EXPECT_TRUE(engine::AudioLog::Played().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_FALSE(Puffs().empty());
}

TEST_F(FootPoof, TheSmokeIsOnAboveATenthOfTheWalkSpeed) {
    struct Case {
        float speed;
        bool on;
    };
    // The limit itself is off: 0.1 gives no smoke, 0.11 does. On and off alternate, so each call
    // after the first must really change the state the previous one left.
    for (const Case c : {Case{0.11f, true}, Case{0.1f, false}, Case{1.0f, true}, Case{0.0f, false},
                         Case{0.5f, true}}) {
        feet->SetPlayerSpeed(c.speed);
        EXPECT_EQ(smoke->EmissionEnabled(), c.on) << "speed " << c.speed;
    }
}

TEST_F(FootPoof, WithoutItsPartsOrOnceDestroyedAStepDoesNoHarm) {
    // The references are cleared after the wake, so the controller must cope with empty ones at
    // the time of the step and of the speed change.
    feet->footPoofParticle = {};
    feet->footSmokeParticle = {};
    catcher->OnLeftFootInGroundEventInvoke();
    feet->SetPlayerSpeed(1.0f);
    EXPECT_TRUE(Puffs().empty());
    EXPECT_EQ(engine::AudioLog::Played().size(), 1u) << "the footstep needs no puff";

    engine::Destroy(*feet);
    // Destruction gets a frame to complete before the feet touch the ground again.
    world.StepFrames(1);
    catcher->OnLeftFootInGroundEventInvoke();
    catcher->OnRightFootInGroundEventInvoke();
    // Still the one sound from the step before the destruction, since the log was not cleared in
    // between.
    EXPECT_EQ(engine::AudioLog::Played().size(), 1u) << "a destroyed controller hears no step";
    EXPECT_EQ(catcher->OnLeftFootInGroundEvent.HandlerCount(), 0u);
    EXPECT_EQ(catcher->OnRightFootInGroundEvent.HandlerCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace game_tests
