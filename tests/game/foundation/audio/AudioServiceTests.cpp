// The audio service: sounds by key (with the default sound for keys without data), the pool of
// sound players, the volume settings as mixer decibels and the remote switches.

#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/foundation/audio/AudioPlayer.h"
#include "game/foundation/audio/AudioService.h"
#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/GameTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

using audio_tests::AudioTestRig;

// Plays sounds through the static service calls and checks what reaches the source, the
// played-sound log, the pool and the mixer. A key is looked up in the rig's data, falls back to
// the default sound if it has none, and is played on a pooled player placed under its owner. Tests
// call Start themselves rather than leaving it to the constructor, so that one may change the data
// first. The log is shared by the whole process and is cleared before and after each test.
class AudioServiceTest : public ::testing::Test {
protected:
    AudioServiceTest() { engine::AudioLog::Clear(); }
    ~AudioServiceTest() override { engine::AudioLog::Clear(); }

    AudioService& Start(const std::string& remoteText = "") {
        AudioService& service = rig.Start(remoteText);
        world.StepFrames(1); // the service starts: volumes applied
        return service;
    }

    // Declared before the rig, so the world exists when the rig is built and outlasts it at the
    // end.
    game_tests::GameTestWorld world;
    engine::LogCapture log;
    AudioTestRig rig;
};

TEST_F(AudioServiceTest, PlaysTheKeysDataUnderItsOwner) {
    Start();
    engine::SceneObject& owner = engine::SceneObject::Create("Hero");
    // Away from the origin, so the position in the log shows that the sound really came from its
    // owner.
    owner.GetTransform().SetWorldPosition({4.0f, 0.0f, -2.0f});
    AudioPlayer* player = AudioService::PlaySound(AudioKey::Footstep_01, &owner.GetTransform());

    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetTransform().Parent(), &owner.GetTransform());
    EXPECT_EQ(player->GetTransform().LocalPosition(), glm::vec3(0.0f));
    const engine::AudioSource& source = *player->Source();
    const AudioData& data = rig.DataOf(AudioKey::Footstep_01);
    EXPECT_EQ(source.clip, data.audioClip);
    EXPECT_EQ(source.outputAudioMixerGroup, rig.gameGroup);
    EXPECT_FLOAT_EQ(source.volume, 0.7f);
    EXPECT_FLOAT_EQ(source.spatialBlend, 1.0f) << "Stereo is fully positional";
    EXPECT_FLOAT_EQ(source.maxDistance, 30.0f);
    EXPECT_TRUE(source.IsPlaying());
    // Has to stop the test on failure, because calling back() on an empty list is undefined.
    ASSERT_EQ(engine::AudioLog::Played().size(), 1u);
    EXPECT_EQ(engine::AudioLog::Played().back().clip, "Footstep_01");
    EXPECT_EQ(engine::AudioLog::Played().back().position, glm::vec3(4.0f, 0.0f, -2.0f));

    // Without an owner the service itself owns the sound.
    AudioPlayer* unowned = AudioService::PlaySound(AudioKey::Resource_Item_Spend);
    ASSERT_NE(unowned, nullptr);
    EXPECT_EQ(unowned->GetTransform().Parent(), &rig.Service().GetTransform());
}

TEST_F(AudioServiceTest, AKeyWithoutDataLogsAndPlaysTheDefaultSound) {
    Start();
    AudioPlayer* player = AudioService::PlaySound(AudioKey::Npc_Text_03);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->AudioData(), nullptr);
    EXPECT_EQ(player->AudioData()->audioKey, AudioKey::Resource_Item_Spend);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Sound Npc_Text_03 not found. Default sound will be played instead.."));
    EXPECT_EQ(engine::AudioLog::Count("Resource_Item_Spend"), 1u);

    AudioKey key = AudioKey::Footstep_01;
    rig.Service().ChangeSoundToDefaultIfSomethingWrong(key);
    EXPECT_EQ(key, AudioKey::Footstep_01) << "a key with data stays";
}

TEST_F(AudioServiceTest, WithoutTheDefaultSoundAMissingKeyPlaysNothing) {
    // Relies on the default sound being the first entry of the rig's data, and must come before
    // Start so that the service starts without it.
    rig.data.erase(rig.data.begin()); // Resource_Item_Spend
    Start();
    EXPECT_EQ(AudioService::PlaySound(AudioKey::Npc_Text_03), nullptr);
    EXPECT_TRUE(engine::AudioLog::Played().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no data either"));
}

TEST_F(AudioServiceTest, OneShotPlayersReturnToThePoolAfterTheirClipAndLoopsStay) {
    Start();
    struct Case {
        AudioKey key;
        double returnsAfter; // clip length + 0.1 s; 0.1 s without a clip
    };
    // One sound with a 1.2 s clip and one without a clip, which has nothing to wait for but the
    // 0.1 s margin.
    for (const Case& c : {Case{AudioKey::Footstep_01, 1.3}, Case{AudioKey::Npc_Text_01, 0.1}}) {
        SCOPED_TRACE(EnumName(c.key));
        AudioPlayer* player = AudioService::PlaySound(c.key);
        ASSERT_NE(player, nullptr);
        // Stops 0.04 s short of the return, and the next step ends 0.02 s past it. For the clip
        // this means looking at 1.26 s and 1.32 s, so a return that is early or late by more than
        // that is caught.
        world.StepSeconds(c.returnsAfter - 0.04, 0.01);
        EXPECT_FALSE(player->IsPooled());
        world.StepSeconds(0.06, 0.01);
        EXPECT_TRUE(player->IsPooled());
        EXPECT_FALSE(player->Object().IsActiveSelf());
    }

    AudioPlayer* loop = AudioService::PlaySound(AudioKey::Boat_Riding_Loop);
    ASSERT_NE(loop, nullptr);
    // Many times longer than the one-shots above take, yet a loop stays out until someone calls
    // Despawn.
    world.StepSeconds(12.0);
    EXPECT_FALSE(loop->IsPooled());
    EXPECT_TRUE(loop->Source()->IsPlaying());
    loop->Despawn();
    EXPECT_TRUE(loop->IsPooled());
    EXPECT_FALSE(loop->Source()->IsPlaying());
}

TEST_F(AudioServiceTest, ThePoolIsWarmedWithTwentyPlayersAndGrowsOnlyBeyondThem) {
    AudioService& service = Start();
    EXPECT_EQ(service.CreatedPlayers(), AudioService::PoolWarmUp);
    EXPECT_EQ(service.PooledPlayers(), 20u);

    engine::SceneObject& owner = engine::SceneObject::Create("Boat");
    std::set<AudioPlayer*> players;
    // Loops do not come back by themselves, so the 21st play finds the pool empty and makes
    // exactly one new player.
    for (int i = 0; i < 21; ++i) {
        players.insert(AudioService::PlaySound(AudioKey::Boat_Riding_Loop, &owner.GetTransform()));
    }
    EXPECT_EQ(players.size(), 21u);
    EXPECT_EQ(service.CreatedPlayers(), 21);

    // Players die with their owner; the pool forgets them and makes new ones when needed.
    engine::Destroy(owner);
    world.StepFrames(1);
    // All 21 players sat under the boat and died with it. A pool that still listed them would hand
    // out destroyed objects.
    EXPECT_EQ(service.PooledPlayers(), 0u);
    ASSERT_NE(AudioService::PlaySound(AudioKey::Footstep_01), nullptr);
    // Counts players ever made, not those alive: 21 are gone, and the next sound makes number 22.
    EXPECT_EQ(service.CreatedPlayers(), 22);

    // A player returned twice is pooled once.
    AudioPlayer* again = AudioService::PlaySound(AudioKey::Boat_Riding_Loop);
    again->Despawn();
    again->Despawn();
    // Two entries for one player would let two later sounds share it, the second cutting off the
    // first.
    EXPECT_EQ(service.PooledPlayers(), 1u);
}

TEST_F(AudioServiceTest, VolumeSettingsAreWrittenAsDecibels) {
    Start();
    // The saved settings of 0.4 and 0.8 come to about -8.0 dB and -1.9 dB, and are applied at the
    // start without anyone changing them.
    EXPECT_NEAR(rig.Decibels("MusicVolume"), 20.0f * std::log10(0.4f), 1e-4) << "stored default";
    EXPECT_NEAR(rig.Decibels("SoundsVolume"), 20.0f * std::log10(0.8f), 1e-4) << "stored default";

    struct Case {
        float setting;
        float decibels;
    };
    // The ends are held: 0.00005 would be about -86 dB and stays at -80, 2.0 would be about +6 dB
    // and stays at 0, and 0 has no logarithm at all.
    const Case cases[] = {{0.0f, -80.0f},     {0.5f, -6.0206f}, {1.0f, 0.0f},
                          {0.00005f, -80.0f}, {0.1f, -20.0f},   {2.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // No frame is stepped between the change and the check, so a new setting must reach the
        // mixer at once.
        rig.Save().data->musicSettings.SetValue(c.setting);
        rig.Save().data->soundsSettings.SetValue(c.setting);
        EXPECT_NEAR(rig.Decibels("MusicVolume"), c.decibels, 1e-3);
        EXPECT_NEAR(rig.Decibels("SoundsVolume"), c.decibels, 1e-3);
    }
    EXPECT_FLOAT_EQ(rig.Decibels("InterfaceSoundsVolume"), 0.0f) << "never driven";
}

TEST(AudioRemoteSwitches, TurnSoundsOrMusicOffOnceAtRegistration) {
    struct Case {
        const char* text;
        bool sounds;
        bool music;
        bool logsError;
    };
    // An empty text and unreadable text both leave everything on, but only the unreadable one logs
    // an error.
    const Case cases[] = {
        {"", true, true, false},
        {R"({"IsSoundsEnabled": false})", false, true, false},
        {R"({"IsMusicEnabled": false, "IsSoundsEnabled": true})", true, false, false},
        {"{not json", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        game_tests::GameTestWorld world;
        engine::AudioLog::Clear();
        // Begins before the rig starts, because the error for unreadable text is logged during
        // that start.
        engine::LogCapture caseLog;
        AudioTestRig rig;
        rig.Start(c.text);
        EXPECT_EQ(AudioService::IsSoundsEnabled(), c.sounds);
        // A switched-off kind answers null, so callers of PlaySound and PlayMusic must expect
        // that. The two switches work separately: with sounds off the music still plays.
        EXPECT_EQ(AudioService::PlaySound(AudioKey::Footstep_01) != nullptr, c.sounds);
        EXPECT_EQ(AudioService::PlayMusic(AudioKey::Music_Slum) != nullptr, c.music);
        EXPECT_EQ(engine::AudioLog::Count("Footstep_01"), c.sounds ? 1u : 0u);
        EXPECT_EQ(engine::AudioLog::Count("Music_Slum"), c.music ? 1u : 0u);
        EXPECT_EQ(caseLog.Contains(engine::LogLevel::Error, "'AudioData'"), c.logsError);
    }
}

TEST(AudioDataPitch, PitchFollowsItsTypeAndTheBlendItsSoundSpace) {
    game_tests::GameTestWorld world;
    AudioData data;
    // Lies outside the range of 0.8 to 1.2, so a mix-up between the fixed and the random pitch
    // would show.
    data.pitch = 1.3f;
    data.minPitch = 0.8f;
    data.maxPitch = 1.2f;
    data.pitchType = PitchType::None;
    EXPECT_FLOAT_EQ(data.GetPitch(), 1.0f);
    data.pitchType = PitchType::Default;
    EXPECT_FLOAT_EQ(data.GetPitch(), 1.3f);
    data.pitchType = PitchType::Random;
    std::set<float> seen;
    for (int i = 0; i < 50; ++i) {
        float pitch = data.GetPitch();
        EXPECT_GE(pitch, 0.8f);
        EXPECT_LE(pitch, 1.2f);
        seen.insert(pitch);
    }
    // 50 picks from a continuous range should nearly all differ; asking for more than 10 rules out
    // a value that is chosen once and kept.
    EXPECT_GT(seen.size(), 10u) << "a new pick per play";

    struct Case {
        SoundType space;
        float written;
        float blend;
    };
    for (const Case& c : {Case{SoundType::Mono, 0.6f, 0.0f}, Case{SoundType::Stereo, 0.6f, 1.0f},
                          Case{SoundType::Mixed, 0.6f, 0.6f}}) {
        data.soundSpace = c.space;
        data.spatialBlend = c.written;
        // Overwrites the written blend for Mono and Stereo, so their 0.6 becomes 0 and 1. Mixed
        // alone keeps the number it was given.
        data.Validate();
        EXPECT_FLOAT_EQ(data.spatialBlend, c.blend);
    }
}

} // namespace

namespace {

TEST(AudioKeys, EveryMemberHasItsOwnNumberAndName) {
    std::set<int> numbers;
    std::set<std::string> names;
    for (AudioKey key : AllAudioKeys()) {
        numbers.insert(static_cast<int>(key));
        names.insert(EnumName(key));
        // A value without a name prints as its number, so this catches a member that was left out
        // of the names.
        EXPECT_NE(EnumName(key), std::to_string(static_cast<int>(key)));
    }
    // The total is fixed, so adding or removing a key means changing this number too. Sets drop
    // duplicates, so a repeated number or name would make the sizes below differ.
    EXPECT_EQ(AllAudioKeys().size(), 174u);
    EXPECT_EQ(numbers.size(), AllAudioKeys().size());
    EXPECT_EQ(names.size(), AllAudioKeys().size());
    EXPECT_EQ(EnumName(AudioKey::Map_Skull_Dissapear), "Map_Skull_Dissapear");
    // Pins one number: inserting a key earlier in the list must not shift the values of those
    // after it.
    EXPECT_EQ(static_cast<int>(AudioKey::Animal_Pig_Squeel_03), 2208);
    EXPECT_EQ(EnumName(static_cast<AudioKey>(0)), "0") << "no member: its number";
}

} // namespace
