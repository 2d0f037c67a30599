// The hero trigger and the audio triggers on real colliders: a trigger box with a kinematic body,
// a test hero with box colliders moved in and out, sensed by the physics steps.

#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/audio/AudioMusic.h"
#include "game/foundation/audio/AudioPlayer.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/audio/AudioTriggers.h"
#include "game/player/hero/PlayerTrigger.h"
#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/GameTestWorld.h"
#include "tests/support/game/LocationTestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using audio_tests::AudioTestRig;

// Each call adds one more collider to the object, so calling it twice gives a single object two
// colliders. The pair test uses that to check that a hero with several colliders is still reported
// once.
engine::Collider& Box(engine::SceneObject& object, float size, bool trigger) {
    auto& collider = object.Add<engine::Collider>();
    collider.SetShape(engine::ColliderShape::Box);
    collider.SetSize(glm::vec3(size));
    collider.SetTrigger(trigger);
    return collider;
}

class AudioTriggerTest : public ::testing::Test {
protected:
    // The audio log is static and outlives the fixture, so it is cleared on both sides of a test.
    // This body runs after the members are built, so it also drops anything that building the
    // world and the rig logged.
    AudioTriggerTest() { engine::AudioLog::Clear(); }
    ~AudioTriggerTest() override { engine::AudioLog::Clear(); }

    // A 4-unit trigger box with a kinematic body and a PlayerTrigger, at x.
    PlayerTrigger& MakeTrigger(const std::string& name, float x) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetWorldPosition({x, 0.0f, 0.0f});
        Box(object, 4.0f, true);
        auto& body = object.Add<engine::Rigidbody>();
        // A kinematic body without gravity stays where it was placed while the physics steps run,
        // so the x given here holds for the whole test.
        body.SetKinematic(true);
        body.SetUseGravity(false);
        return object.Add<PlayerTrigger>();
    }
    PlayerController& MakeHero(const std::string& name = "Hero") {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        // At x = 50 the hero overlaps none of the trigger boxes, which stand at 0 and 20. An enter
        // therefore comes only from a later MoveTo.
        object.GetTransform().SetWorldPosition(away);
        Box(object, 1.0f, false);
        return object.Add<PlayerController>();
    }
    // The object jumps to the place in one go, and the steps after it let the trigger sense the
    // change. The seconds also set how long fades, clips and cooldowns run before the next check,
    // so changing them changes what the test proves.
    void MoveTo(engine::Component& who, glm::vec3 where, double seconds = 0.1) {
        who.GetTransform().SetWorldPosition(where);
        world.StepSeconds(seconds, 0.02);
    }
    // "enter Hero" / "exit Hero" for each report of the trigger.
    void Follow(PlayerTrigger& trigger) {
        subscriptions.push_back(trigger.OnPlayerEnter.SubscribeScoped(
            [this](PlayerController& hero) { reports.push_back("enter " + hero.Name()); }));
        subscriptions.push_back(trigger.OnPlayerExit.SubscribeScoped(
            [this](PlayerController& hero) { reports.push_back("exit " + hero.Name()); }));
    }

    const glm::vec3 away{50.0f, 0.0f, 0.0f};
    game_tests::GameTestWorld world;
    engine::LogCapture log;
    AudioTestRig rig;
    std::vector<std::string> reports;
    // Members are destroyed in reverse order, so the tokens go first, before the reports that the
    // callbacks write to and before the world.
    std::vector<engine::ScopedSubscription> subscriptions;
};

TEST_F(AudioTriggerTest, PlayerTriggerReportsOnlyTheHeroAndAlwaysInPairs) {
    PlayerTrigger& trigger = MakeTrigger("Area", 0.0f);
    Follow(trigger);
    PlayerController& hero = MakeHero();
    Box(hero.Object(), 0.5f, false); // a second collider of the hero
    engine::SceneObject& crate = engine::SceneObject::Create("Crate");
    crate.GetTransform().SetWorldPosition(away);
    Box(crate, 1.0f, false);
    // Two frames with everything outside the box, so that what is reported later comes from the
    // moves and not from the setup.
    world.StepFrames(2, 0.02);

    MoveTo(crate.GetTransform(), glm::vec3(0.0f));
    EXPECT_TRUE(reports.empty()) << "a collider without a hero raises nothing";
    MoveTo(hero, glm::vec3(0.0f));
    MoveTo(hero, away);
    EXPECT_EQ(reports, (std::vector<std::string>{"enter Hero", "exit Hero"}))
        << "two colliders of the hero make one pair";

    // While Disabled, the leave is not seen: the hero counts as inside until the component is
    // disabled, which reports the leave itself.
    MoveTo(hero, glm::vec3(0.0f));
    trigger.SetDisabled(true);
    // The hero now stands at 50 while the trigger still counts it as inside. Clearing Disabled
    // afterwards does not correct that, as no further leave happens.
    MoveTo(hero, away);
    EXPECT_TRUE(trigger.IsPlayerInside());
    trigger.SetDisabled(false);
    // Empty means that the callback never ran, so the check below tells a missing exit apart from
    // an exit raised after the flag was cleared.
    std::optional<bool> insideDuringExit;
    auto seen = trigger.OnPlayerExit.SubscribeScoped(
        [&](PlayerController&) { insideDuringExit = trigger.IsPlayerInside(); });
    trigger.SetEnabled(false);
    EXPECT_EQ(insideDuringExit, std::optional<bool>(true))
        << "the exit of a disable is raised while the hero still counts as inside";
    EXPECT_FALSE(trigger.IsPlayerInside());
    EXPECT_EQ(reports,
              (std::vector<std::string>{"enter Hero", "exit Hero", "enter Hero", "exit Hero"}));
    // Nobody is inside any more, so there is nothing left to report and the count stays at two
    // pairs.
    trigger.SetEnabled(false);
    EXPECT_EQ(reports.size(), 4u) << "disabling again reports nothing";
}

TEST_F(AudioTriggerTest, PlayerTriggerKeepsTheFirstHeroAndIgnoresAnyOther) {
    PlayerTrigger& trigger = MakeTrigger("Area", 0.0f);
    Follow(trigger);
    PlayerController& hero = MakeHero("Hero");
    // This object has a PlayerController and a collider just like the hero. Only the order in
    // which the two reach the trigger tells them apart.
    PlayerController& other = MakeHero("Double");
    world.StepFrames(2, 0.02);

    MoveTo(hero, glm::vec3(0.0f));
    MoveTo(hero, away);
    // The trigger still holds the hero after it has left, and this memory is what makes it ignore
    // the other one in the next step.
    ASSERT_EQ(trigger.Player(), &hero);
    MoveTo(other, glm::vec3(0.0f));
    EXPECT_FALSE(trigger.IsPlayerInside()) << "another object with a hero's controller";
    // Both are inside from here on, so the next move checks that a leave is compared with the
    // remembered hero and not merely counted.
    MoveTo(hero, glm::vec3(0.0f));
    MoveTo(other, away);
    EXPECT_TRUE(trigger.IsPlayerInside()) << "the other one leaving is not the hero leaving";
    MoveTo(hero, away);
    // Both pairs name the hero. A report for the second object would show up here as "enter
    // Double" or "exit Double".
    EXPECT_EQ(reports,
              (std::vector<std::string>{"enter Hero", "exit Hero", "enter Hero", "exit Hero"}));
}

TEST_F(AudioTriggerTest, AreaSoundsFadeInInsideAndOutOutsideAndBackInForTheNextArea) {
    rig.Start();
    PlayerTrigger& sea = MakeTrigger("Sea", 0.0f);
    auto& seaSound = sea.Object().Add<AudioAreaTrigger>();
    seaSound.areaSound = AudioKey::Ambient_Sea_Beach;
    seaSound.fadeTime = 1.0f;
    // The dock is 20 from the sea and 30 from the away position, so the hero is in one area at
    // most at any time.
    PlayerTrigger& dock = MakeTrigger("Dock", 20.0f);
    auto& dockSound = dock.Object().Add<AudioAreaTrigger>();
    dockSound.areaSound = AudioKey::Boat_Riding_Loop;
    dockSound.fadeTime = 1.0f;
    PlayerController& hero = MakeHero();
    world.StepFrames(2, 0.02);
    AudioAreaPlayer& area = *rig.Service().GetAudioAreaPlayer();

    // 1.2 s is longer than the fade time of 1 s, so the fade has ended and the volume can be
    // compared with the full 0.8.
    MoveTo(hero, glm::vec3(0.0f), 1.2);
    AudioPlayer* player = area.audioPlayer.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->AudioData()->audioKey, AudioKey::Ambient_Sea_Beach);
    EXPECT_FLOAT_EQ(player->Volume(), 0.8f);

    // Only 0.4 s of the 1 s fade has passed, so the volume must lie strictly between 0 and 0.8.
    // The check does not fix the shape of the fade.
    MoveTo(hero, away, 0.4);
    EXPECT_FALSE(area.isPlayerInsideArea);
    const float fadingOut = player->Volume();
    EXPECT_LT(fadingOut, 0.8f);
    EXPECT_GT(fadingOut, 0.0f);

    // The hero reaches the dock while the sea sound is still fading. The same player is taken up
    // again, so the dock's own sound is not started and its count stays 0.
    MoveTo(hero, {20.0f, 0.0f, 0.0f}, 1.2);
    EXPECT_EQ(area.audioPlayer.Get(), player) << "the sound still fading out fades back in";
    EXPECT_FLOAT_EQ(player->Volume(), 0.8f);
    EXPECT_EQ(engine::AudioLog::Count("Boat_Riding_Loop"), 0u);

    MoveTo(hero, away, 1.2);
    EXPECT_EQ(area.audioPlayer.Get(), nullptr);
    // The pointer taken earlier can still be read because the player went back to the pool and was
    // not destroyed.
    EXPECT_TRUE(player->IsPooled());
}

// An area sound that ends by itself goes back to the pool while the hero is still inside; when
// the hero leaves, the player that another sound took meanwhile is neither faded nor returned.
TEST_F(AudioTriggerTest, AnAreaSoundBackInThePoolIsForgottenAndItsPlayersNextSoundLeftAlone) {
    // The sound becomes a single clip of 0.5 s before the service starts, so that it can end by
    // itself while the hero stays inside.
    AudioData& surf = rig.DataOf(AudioKey::Ambient_Sea_Beach);
    surf.loop = false;
    surf.audioClip = std::make_shared<engine::AudioClip>("Ambient_Sea_Beach", 0.5f);
    rig.Start();
    PlayerTrigger& sea = MakeTrigger("Sea", 0.0f);
    auto& seaSound = sea.Object().Add<AudioAreaTrigger>();
    seaSound.areaSound = AudioKey::Ambient_Sea_Beach;
    seaSound.fadeTime = 0.2f;
    PlayerController& hero = MakeHero();
    world.StepFrames(2, 0.02);
    AudioAreaPlayer& area = *rig.Service().GetAudioAreaPlayer();

    // 0.3 s is past the fade of 0.2 s but short of the clip's 0.5 s, so the sound is still playing
    // here. The next 0.5 s bring the total to 0.8 s and take it past its end.
    MoveTo(hero, glm::vec3(0.0f), 0.3);
    AudioPlayer* surfPlayer = area.audioPlayer.Get();
    ASSERT_NE(surfPlayer, nullptr);
    world.StepSeconds(0.5, 0.02);
    ASSERT_TRUE(surfPlayer->IsPooled());
    EXPECT_EQ(area.audioPlayer.Get(), nullptr);

    AudioPlayer* boat = AudioService::PlaySound(AudioKey::Boat_Riding_Loop);
    // The rest of the test depends on this reuse. With a different player, the checks below would
    // say nothing about the old area sound touching the new one.
    ASSERT_EQ(boat, surfPlayer) << "the pool hands that player to the next sound";
    // 0.5 s is more than the 0.2 s fade, so a fade wrongly applied to the reused player would be
    // finished and visible in its volume or its pooled state.
    MoveTo(hero, away, 0.5);
    EXPECT_FALSE(area.isPlayerInsideArea);
    EXPECT_FALSE(boat->IsPooled());
    EXPECT_FLOAT_EQ(boat->Volume(), 0.5f);
    EXPECT_TRUE(boat->Source()->IsPlaying());
}

TEST_F(AudioTriggerTest, AudioTriggersPlayOnEnterAndExitWithCooldownsAndRandomAreaSounds) {
    rig.Add(AudioKey::Loot_Item_01, 0.2f, false, 1.0f);
    rig.Start();
    PlayerTrigger& door = MakeTrigger("Door", 0.0f);
    auto& sounds = door.Object().Add<AudioTrigger>();
    sounds.onEnterSounds = {AudioKey::Resource_Item_Spend};
    sounds.onExitSounds = {AudioKey::Footstep_01};
    sounds.onAreaSounds = {AudioKey::Loot_Item_01};
    // Both ends of the range are equal, which makes the random wait exactly 0.5 s and the counts
    // below predictable.
    sounds.onAreaRandomCooldown = {0.5f, 0.5f};
    PlayerTrigger& plain = MakeTrigger("Plain", 20.0f);
    auto& quiet = plain.Object().Add<AudioTrigger>();
    quiet.onEnterSounds = {AudioKey::Resource_Item_Spend};
    PlayerController& hero = MakeHero();
    world.StepFrames(2, 0.02);

    // 0.6 s leaves room for one wait of 0.5 s but not for two, hence a single area sound.
    MoveTo(hero, glm::vec3(0.0f), 0.6);
    EXPECT_EQ(engine::AudioLog::Count("Resource_Item_Spend"), 1u) << "the first enter plays";
    EXPECT_EQ(engine::AudioLog::Count("Loot_Item_01"), 1u) << "after 0.5 s inside";
    EXPECT_EQ(engine::AudioLog::PlayedClip("Resource_Item_Spend").front().object, "Sound Player");
    // The second enter comes 0.8 s after the first and the second exit 0.4 s after the first. Both
    // are inside the cooldown and stay silent. The second stay lasts 0.2 s, too short for an area
    // sound.
    MoveTo(hero, away, 0.2);
    MoveTo(hero, glm::vec3(0.0f), 0.2);
    MoveTo(hero, away, 0.2);
    EXPECT_EQ(engine::AudioLog::Count("Resource_Item_Spend"), 1u) << "enter within the cooldown";
    EXPECT_EQ(engine::AudioLog::Count("Footstep_01"), 1u) << "exit within the cooldown";
    EXPECT_FALSE(sounds.IsAreaRoutineRunning());
    world.StepSeconds(2.0, 0.02);
    EXPECT_EQ(engine::AudioLog::Count("Loot_Item_01"), 1u) << "none outside, none too early";

    // This enter comes 3.2 s after the one that played.
    MoveTo(hero, glm::vec3(0.0f), 0.1);
    EXPECT_EQ(engine::AudioLog::Count("Resource_Item_Spend"), 2u) << "after the cooldown";
    EXPECT_TRUE(sounds.IsAreaRoutineRunning());

    // The second trigger plays the same sound only 0.1 s after the door did, so the cooldown
    // belongs to each trigger and not to the sound.
    MoveTo(hero, {20.0f, 0.0f, 0.0f}, 0.1);
    EXPECT_EQ(engine::AudioLog::Count("Resource_Item_Spend"), 3u);
    EXPECT_FALSE(quiet.IsAreaRoutineRunning()) << "no area sounds, no routine";
}

TEST_F(AudioTriggerTest, WithSoundsSwitchedOffAreaTriggersDoNothing) {
    rig.Start(R"({"IsSoundsEnabled": false})");
    PlayerTrigger& sea = MakeTrigger("Sea", 0.0f);
    sea.Object().Add<AudioAreaTrigger>().fadeTime = 0.5f;
    PlayerController& hero = MakeHero();
    world.StepFrames(2, 0.02);
    MoveTo(hero, glm::vec3(0.0f), 1.0);
    AudioAreaPlayer& area = *rig.Service().GetAudioAreaPlayer();
    // The trigger itself still senses the hero. The switch stops only the audio side, so the area
    // player is never told that somebody is inside.
    EXPECT_TRUE(sea.IsPlayerInside());
    EXPECT_FALSE(area.isPlayerInsideArea);
    EXPECT_EQ(area.audioPlayer.Get(), nullptr);
    EXPECT_TRUE(engine::AudioLog::Played().empty());
}

} // namespace
