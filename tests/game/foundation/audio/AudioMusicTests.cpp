// Music and mixer fades: location music cross-fading with its fallback, fades in real time, and
// the game sounds silenced while a real location load runs.

#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "game/foundation/audio/AudioMusic.h"
#include "game/foundation/audio/AudioPlayer.h"
#include "game/foundation/audio/AudioService.h"
#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/GameTestWorld.h"
#include "tests/support/game/LocationTestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using audio_tests::AudioTestRig;

// Plays location music and runs volume fades frame by frame, reading volumes, mixer levels and the
// played-sound log at chosen moments. The service picks a track for a location, the music player
// fades it in while the old one fades out, and a finished player goes back to a pool that hands it
// to the next sound. Fades must therefore let go of a player once it is returned. The last test
// drives the same service through real location loads.
constexpr double frame = 0.02; // one fade step per frame

// Starts the service and steps one frame before each test. The played-sound log is shared by all
// tests in the process, so it is cleared on both sides to keep counts such as "played once" true.
class AudioMusicTest : public ::testing::Test {
protected:
    AudioMusicTest() {
        engine::AudioLog::Clear();
        rig.Start();
        world.StepFrames(1, frame);
    }
    ~AudioMusicTest() override { engine::AudioLog::Clear(); }

    // Null when no track is current, which includes a track that has already gone back to the
    // pool.
    AudioPlayer* Current() { return rig.Service().GetMusicPlayer()->currentMusicPlayer.Get(); }
    // Whole frames of real time: under a time scale of 0 game time stands still.
    void Step(double seconds) { world.StepFrames(static_cast<int>(seconds / frame + 0.5), frame); }

    game_tests::GameTestWorld world;
    engine::LogCapture log;
    AudioTestRig rig;
};

TEST_F(AudioMusicTest, ANewTrackFadesInAndAChangeCrossFades) {
    rig.Service().PlayLocationMusic(2);
    AudioPlayer* slum = Current();
    ASSERT_NE(slum, nullptr);
    EXPECT_EQ(slum->AudioData()->audioKey, AudioKey::Music_Slum);
    EXPECT_FLOAT_EQ(slum->Volume(), 0.0f) << "starts silent";
    // Half of the 1 s fade towards 0.4 gives about 0.2, so the bounds of 0.1 and 0.3 leave room
    // for a frame or two.
    Step(0.5);
    EXPECT_GT(slum->Volume(), 0.1f);
    EXPECT_LT(slum->Volume(), 0.3f);
    Step(0.6);
    EXPECT_FLOAT_EQ(slum->Volume(), 0.4f) << "its data's volume after 1 s";

    rig.Service().PlayLocationMusic(3);
    AudioPlayer* beach = Current();
    ASSERT_NE(beach, slum);
    EXPECT_EQ(beach->AudioData()->audioKey, AudioKey::Music_Beach);
    // 18 frames: the old track falls from 0.4 to about 0.2 in its 0.7 s fade, while the new one
    // rises towards 0.6 over a full second.
    Step(0.36);
    EXPECT_NEAR(slum->Volume(), 0.2f, 0.03f) << "halfway out after 0.35 s of 0.7";
    EXPECT_GT(beach->Volume(), 0.1f);
    EXPECT_LT(beach->Volume(), 0.3f);
    EXPECT_TRUE(slum->Source()->IsPlaying()) << "both play while they cross";
    // 0.76 s after the change the fade-out is over, but the fade-in still has about a quarter of a
    // second to go.
    Step(0.4);
    EXPECT_TRUE(slum->IsPooled()) << "the old track goes back when faded out";
    EXPECT_FALSE(slum->Source()->IsPlaying());
    Step(0.3);
    EXPECT_FLOAT_EQ(beach->Volume(), 0.6f);
}

// A track that ends by itself goes back to the pool, and the pool hands its player to the next
// sound: the music player must not take that sound for its old track and fade it out.
TEST_F(AudioMusicTest, ATrackBackInThePoolIsNotCurrentAndItsPlayersNextSoundIsLeftAlone) {
    AudioData& slumData = rig.DataOf(AudioKey::Music_Slum);
    // A looping track would not end by itself, and its player would never reach the pool during
    // this test.
    slumData.loop = false;
    slumData.audioClip = std::make_shared<engine::AudioClip>("Music_Slum", 0.5f);
    rig.Service().PlayLocationMusic(2);
    AudioPlayer* slum = Current();
    ASSERT_NE(slum, nullptr);
    Step(0.7);
    ASSERT_TRUE(slum->IsPooled()) << "0.5 s clip + 0.1 s";
    EXPECT_EQ(Current(), nullptr) << "a track back in the pool is no longer current";

    AudioPlayer* boat = AudioService::PlaySound(AudioKey::Boat_Riding_Loop);
    // The premise of the test: if the pool gave out another player, the checks below would prove
    // nothing.
    ASSERT_EQ(boat, slum) << "the pool hands that player to the next sound";
    rig.Service().PlayLocationMusic(3);
    // Longer than the 0.7 s fade-out, so a fade wrongly aimed at this player would have finished
    // and returned it by now.
    Step(1.0);
    EXPECT_FALSE(boat->IsPooled()) << "not returned as if it were the old track";
    EXPECT_FLOAT_EQ(boat->Volume(), 0.5f) << "not faded out";
    EXPECT_TRUE(boat->Source()->IsPlaying());
    ASSERT_NE(Current(), nullptr);
    EXPECT_NE(Current(), boat);
    EXPECT_EQ(Current()->AudioData()->audioKey, AudioKey::Music_Beach);
}

TEST_F(AudioMusicTest, TheSameTrackAgainIsKeptWithoutAFade) {
    rig.Service().PlayLocationMusic(2);
    Step(1.2);
    AudioPlayer* slum = Current();
    rig.Service().PlayLocationMusic(0); // another location with the same music
    Step(0.1);
    EXPECT_EQ(Current(), slum);
    EXPECT_FLOAT_EQ(slum->Volume(), 0.4f);
    // One entry in the log shows that the track was not started a second time. The unchanged
    // volume alone could not tell a restart at full level from no restart.
    EXPECT_EQ(engine::AudioLog::Count("Music_Slum"), 1u);
}

TEST_F(AudioMusicTest, ALocationWithoutMusicPlaysTheMusicOfLocationZero) {
    rig.Service().PlayLocationMusic(7);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Music for 7 not found. Slum music will be played instead.."));
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->AudioData()->audioKey, AudioKey::Music_Slum);
}

TEST_F(AudioMusicTest, MixerFadesStepEveryHundredthsInRealTimeAndEndExactly) {
    world.Engine().GetClock().SetTimeScale(0.0f); // paused: the fades still run
    std::vector<float> writes;
    auto subscription =
        rig.mixer->FloatChanged.SubscribeScoped([&writes](const std::string& name, float value) {
            if (name == "GameSoundsVolume") {
                writes.push_back(value);
            }
        });
    rig.Service().SetAudioMixerVolume("GameSoundsVolume", 0.0f);
    // Drops the write made by setting the starting level, so the count below covers the fade
    // alone.
    writes.clear();
    AudioService::GameSoundsOn();
    Step(1.0);
    ASSERT_EQ(writes.size(), 27u) << "26 steps 0.02 s apart over 0.5 s, then the target";
    EXPECT_FLOAT_EQ(writes.front(), -80.0f);
    for (std::size_t i = 1; i < writes.size(); ++i) {
        EXPECT_GE(writes[i], writes[i - 1]);
    }
    EXPECT_FLOAT_EQ(writes.back(), 0.0f);

    // Off again: linear in amplitude, so halfway down is about -6 dB.
    writes.clear();
    AudioService::GameSoundsOff();
    Step(0.24);
    // 0.24 s of 0.5 s leaves an amplitude of about 0.52, which is -5.7 dB. A fade linear in
    // decibels would stand near -38 dB here.
    EXPECT_NEAR(rig.Decibels("GameSoundsVolume"), -6.0f, 1.5f);
    Step(0.5);
    EXPECT_FLOAT_EQ(rig.Decibels("GameSoundsVolume"), -80.0f);
}

TEST_F(AudioMusicTest, PlayerFadesFollowTheFaderCurveInRealTime) {
    world.Engine().GetClock().SetTimeScale(0.0f);
    AudioFader& fader = *rig.Service().GetFader();
    // The bend separates the curve from a straight line: halfway it gives 0.9 * 0.8 = 0.72, where
    // a linear fade would give 0.4.
    fader.fadeCurve = {{0.0f, 0.0f}, {0.5f, 0.9f}, {1.0f, 1.0f}};
    AudioPlayer* player = AudioService::PlaySound(AudioKey::Ambient_Sea_Beach);
    player->SetVolume(0.0f);
    bool done = false;
    fader.FadeAudio(*player, 1.0f, 0.8f, [&done] { done = true; });
    Step(0.5);
    EXPECT_NEAR(player->Volume(), 0.72f, 0.05f) << "the curve is at 0.9 halfway";
    // The callback belongs to the end of the fade, not to its start.
    EXPECT_FALSE(done);
    Step(0.6);
    EXPECT_FLOAT_EQ(player->Volume(), 0.8f);
    EXPECT_TRUE(done);

    // A zero-length fade lands at once; a returned player is left alone by a fade it had.
    fader.FadeAudio(*player, 0.0f, 0.3f, {});
    // No frame is stepped in between, so the volume has to be set within the call itself.
    EXPECT_FLOAT_EQ(player->Volume(), 0.3f);
    fader.FadeAudio(*player, 1.0f, 0.0f, {});
    // Returned while a fade towards 0 is still running. If that fade kept hold of the player, the
    // next sound on it would be silent after a second.
    player->Despawn();
    AudioPlayer* reused = AudioService::PlaySound(AudioKey::Ambient_Sea_Beach);
    ASSERT_EQ(reused, player) << "the pool hands out the last returned player";
    Step(1.2);
    EXPECT_FLOAT_EQ(reused->Volume(), 0.8f);
}

// The real scene controller's loads: the start-up load of location 2, then location 3.
TEST(AudioLocationLoads, GameSoundsAreSilentWhileALocationLoadsAndMusicFollowsTheLocation) {
    engine::AudioLog::Clear();
    location_tests::LocationTestWorld world;
    world.LoadMain();
    AudioTestRig rig;
    rig.Start();

    std::vector<std::string> musicWrites;
    auto music =
        rig.mixer->FloatChanged.SubscribeScoped([&musicWrites](const std::string& name, float) {
            if (name == "MusicVolume") {
                musicWrites.push_back(name);
            }
        });
    // A placeholder that cannot equal -80, so the check fails if the start event never arrives.
    float atLoadStart = 1.0f;
    // Reads the mixer inside the event itself. The level must already be down when this listener
    // runs, not a frame later.
    auto start = world.Controller().OnLocationLoadStartEvent.SubscribeScoped(
        [&](int) { atLoadStart = rig.Decibels("GameSoundsVolume"); });

    ASSERT_TRUE(world.StepUntilLoaded());
    EXPECT_FLOAT_EQ(atLoadStart, -80.0f) << "silenced at once when the load starts";
    ASSERT_NE(rig.Service().GetMusicPlayer()->currentMusicPlayer.Get(), nullptr);
    EXPECT_EQ(engine::AudioLog::Count("Music_Slum"), 1u);
    // The load is over but the overlay is still up, so the sounds must wait for the hide call and
    // not for the end of loading.
    world.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(rig.Decibels("GameSoundsVolume"), -80.0f) << "until the overlay hides";

    world.Controller().InvokeOnLoadingScreenHide();
    // Part of the way through the 0.5 s fade-in, which leaves a fade running for the next load to
    // interrupt.
    world.StepSeconds(0.2);
    const float fadingIn = rig.Decibels("GameSoundsVolume");
    EXPECT_GT(fadingIn, -80.0f);
    EXPECT_LT(fadingIn, 0.0f);

    // A load that starts while the fade-in still runs is not undone by it.
    musicWrites.clear();
    atLoadStart = 1.0f;
    world.Controller().LoadLocation(3);
    EXPECT_FLOAT_EQ(atLoadStart, -80.0f);
    ASSERT_TRUE(world.StepUntilLoaded());
    // Far longer than what was left of the fade-in. Had that fade survived the new load, the level
    // would have reached 0 dB.
    world.StepSeconds(1.5);
    EXPECT_FLOAT_EQ(rig.Decibels("GameSoundsVolume"), -80.0f);
    EXPECT_EQ(rig.Service().GetMusicPlayer()->currentMusicPlayer->AudioData()->audioKey,
              AudioKey::Music_Beach);
    EXPECT_EQ(engine::AudioLog::Count("Music_Beach"), 1u);
    EXPECT_TRUE(musicWrites.empty()) << "loads change the track, never the music volume";

    world.Controller().InvokeOnLoadingScreenHide();
    world.StepSeconds(1.5);
    EXPECT_FLOAT_EQ(rig.Decibels("GameSoundsVolume"), 0.0f);
}

} // namespace
