// The headless audio stand-ins: how long a source plays (clip length, pitch, loop, pause, stop,
// disable), what the play log keeps of each play, sources read from content, and the mixer's
// exposed parameters (set and read in decibels, unknown names refused with one log line).

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/OneSceneContent.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Steps a headless engine through game time and checks when an audio source counts as playing and
// what each play leaves in AudioLog, then checks a mixer's parameters and groups on their own.
// MakeSource creates an object with a source and a named clip, Step advances the clock in 1/50 s
// frames, and the tests read IsPlaying in between. The play log is static state shared by the
// source tests, so the fixture empties it around each one. The mixer tests need no engine: they
// call the mixer directly and watch its FloatChanged event.
class AudioSourceTest : public ::testing::Test {
protected:
    // Cleared on both sides: tests here expect exact log sizes, so entries left by an earlier test
    // would break them, and this one must leave none behind either.
    AudioSourceTest() { engine::AudioLog::Clear(); }
    ~AudioSourceTest() override { engine::AudioLog::Clear(); }

    engine::AudioSource& MakeSource(float clipLength, const std::string& name = "Speaker") {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        auto& source = object.Add<engine::AudioSource>();
        source.clip = std::make_shared<engine::AudioClip>("clip", clipLength);
        return source;
    }
    // Steps 1/50 s frames until `seconds` of game time have passed.
    void Step(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame. Without it a product a hair
        // under a whole number would lose a frame, and the cases below leave only two frames of
        // slack.
        const int frames = static_cast<int>(seconds * 50.0 + 0.5);
        engine.StepFrames(frames, 1.0 / 50.0);
    }

    engine::Engine engine;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOverThePitchUnlessLooping) {
    struct Case {
        float length;
        float pitch;
        bool loop;
        double stillAt;   // game seconds after Play when it still plays
        double stoppedAt; // and when it has ended (0: never within the test)
    };
    // Each stop time is bracketed by two frames on either side. Length 1 at pitch 2 should end at
    // 0.5 s, which is frame 25: it is checked as playing after 23 frames (0.46) and as ended after
    // 27 (0.54). The looping half-second clip is still playing after 5 s, ten times its length.
    const Case cases[] = {
        {1.0f, 1.0f, false, 0.96, 1.04},
        {1.0f, 2.0f, false, 0.46, 0.54},
        {1.0f, 0.5f, false, 1.96, 2.04},
        {1.0f, -2.0f, false, 0.46, 0.54}, // backwards still takes length / |pitch|
        {0.5f, 1.0f, true, 5.0, 0.0},
        {0.5f, 0.0f, false, 5.0, 0.0}, // a pitch of 0 never gets through the clip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "length " << c.length << " pitch " << c.pitch << " loop " << c.loop);
        engine::AudioSource& source = MakeSource(c.length);
        source.pitch = c.pitch;
        source.loop = c.loop;
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        Step(c.stillAt);
        EXPECT_TRUE(source.IsPlaying());
        if (c.stoppedAt > 0.0) {
            // Only the difference is stepped, since stillAt has already passed: 0.54 - 0.46 is
            // four frames.
            Step(c.stoppedAt - c.stillAt);
            EXPECT_FALSE(source.IsPlaying());
        }
        // Ends the looping and zero-pitch sources too, which would otherwise go on playing in the
        // same engine during the next case.
        source.Stop();
        EXPECT_FALSE(source.IsPlaying());
    }
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndStopOrDisableEndIt) {
    engine::AudioSource& source = MakeSource(1.0f);
    source.Play();
    Step(0.5);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    // Three seconds is longer than the whole clip, so a position that moved on during the pause
    // would have run out by now.
    Step(3.0);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.PlayedSeconds(), 0.5, 1e-6);
    // Counted from the held 0.5 s, this reaches 0.96 of the 1 s clip, and the next step reaches
    // 1.04, just past its end.
    Step(0.46);
    EXPECT_TRUE(source.IsPlaying());
    Step(0.08);
    EXPECT_FALSE(source.IsPlaying());

    // With looping on, reaching the end of the clip can't be what stops the source, so the two
    // checks below show the effect of switching off alone. Switching back on does not resume the
    // sound.
    source.loop = true;
    source.Play();
    source.SetEnabled(false);
    source.SetEnabled(true);
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    source.Object().SetActive(false);
    source.Object().SetActive(true);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainStartsTheClipFromItsBeginning) {
    engine::AudioSource& source = MakeSource(1.0f);
    source.Play();
    Step(0.8);
    source.Play();
    // The two stretches add up to 1.6 s, more than the 1 s clip. The source can still be playing
    // only because the second Play went back to the start.
    Step(0.8);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.PlayCount(), 2);
}

TEST_F(AudioSourceTest, TheLogKeepsEachPlayWithItsPlaceTimeAndMix) {
    engine::LogCapture log;
    engine::AudioSource& source = MakeSource(2.0f, "Boombox");
    source.GetTransform().SetWorldPosition({1.0f, 2.0f, 3.0f});
    source.volume = 0.25f;
    source.outputAudioMixerGroup = std::make_shared<engine::AudioMixerGroup>("Music");
    // Moves the clock off zero, so that the logged time is seen to be the moment of Play: 25
    // frames of 0.02 s give 0.5.
    Step(0.5);
    source.Play();

    ASSERT_EQ(engine::AudioLog::Played().size(), 1u);
    const engine::PlayedSound& played = engine::AudioLog::Played().front();
    EXPECT_EQ(played.clip, "clip");
    EXPECT_EQ(played.object, "Boombox");
    EXPECT_EQ(played.objectId, source.Object().InstanceId());
    EXPECT_EQ(played.position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(played.time, 0.5, 1e-9);
    EXPECT_FLOAT_EQ(played.volume, 0.25f);
    EXPECT_EQ(played.group, "Music");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "audio: play 'clip' on 'Boombox'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "group Music"));
    EXPECT_EQ(engine::AudioLog::Count("clip"), 1u);
}

TEST_F(AudioSourceTest, ASourceWithoutAClipWarnsAndStaysSilent) {
    engine::LogCapture log;
    engine::SceneObject& object = engine::SceneObject::Create("Mute");
    auto& source = object.Add<engine::AudioSource>();
    // Play without a clip does not fail: it logs a warning, adds nothing to the play log and
    // leaves the source stopped.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(engine::AudioLog::Played().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "audio source on 'Mute' has no clip"));
}

TEST_F(AudioSourceTest, ContentSetsTheSourceAndItsAssetsAndPlaysOnWake) {
    // The type names in the JSON below can be resolved only once they are registered, so this
    // comes before the load.
    engine::RegisterAudioTypes();
    test_support::TempFolder folder;
    folder.Write("content/data/Wind.asset.json",
                 R"({ "type": "AudioClip", "fields": { "name": "wind", "length": 3.5 } })");
    folder.Write("content/data/Game.asset.json",
                 R"({ "type": "AudioMixerGroup", "fields": { "name": "GameSounds" } })");
    engine::Scene& scene = test_support::LoadOneScene(engine, folder, R"([
        { "id": "wind", "name": "Wind", "components": [
            { "type": "AudioSource", "fields": { "clip": { "asset": "data/Wind.asset.json" },
              "outputAudioMixerGroup": { "asset": "data/Game.asset.json" }, "volume": 0.5,
              "loop": true, "pitch": 1.5, "spatialBlend": 1, "maxDistance": 40,
              "rolloffMode": 1, "playOnWake": true } } ] },
        { "id": "ears", "name": "Ears", "components": [ { "type": "AudioListener" } ] } ])");
    auto* source = test_support::RootNamed(scene, "Wind").Find<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    // Asserted, not just expected, because the next line dereferences the clip.
    ASSERT_TRUE(source->clip);
    EXPECT_FLOAT_EQ(source->clip->Length(), 3.5f);
    EXPECT_EQ(source->outputAudioMixerGroup->name, "GameSounds");
    EXPECT_FLOAT_EQ(source->maxDistance, 40.0f);
    EXPECT_EQ(source->rolloffMode, engine::AudioRolloffMode::Linear);
    // Nothing in the test calls Play, so the playing state and the one log entry come from
    // playOnWake during the load.
    EXPECT_TRUE(source->IsPlaying());
    // The count goes by the clip's own name field, "wind", and not by the asset's file name or the
    // object's name, both spelled "Wind".
    EXPECT_EQ(engine::AudioLog::Count("wind"), 1u);
    EXPECT_EQ(engine::AudioListener::Current(),
              test_support::RootNamed(scene, "Ears").Find<engine::AudioListener>());
}

class AudioMixerTest : public ::testing::Test {
protected:
    AudioMixerTest() {
        mixer.name = "Main";
        mixer.ExposeParameter("MusicVolume", -3.0f);
        mixer.ExposeParameter("SoundsVolume");
    }
    engine::AudioMixer mixer;
};

TEST_F(AudioMixerTest, ExposedParametersKeepWhatIsSetAndAnnounceEachWrite) {
    std::vector<std::pair<std::string, float>> writes;
    // The callback writes into a local by reference. That local is declared before the
    // subscription and therefore outlives it, an order to keep.
    auto subscription = mixer.FloatChanged.SubscribeScoped(
        [&writes](const std::string& name, float value) { writes.emplace_back(name, value); });

    // Starts at a value that no parameter holds, so a GetFloat that returned true without writing
    // would be noticed.
    float value = 1.0f;
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -3.0f);
    EXPECT_TRUE(mixer.SetFloat("SoundsVolume", -80.0f));
    // Writes the value already held, on purpose: a write is announced even when it changes
    // nothing, hence two equal entries in the expected list.
    EXPECT_TRUE(mixer.SetFloat("SoundsVolume", -80.0f));
    ASSERT_TRUE(mixer.GetFloat("SoundsVolume", value));
    EXPECT_FLOAT_EQ(value, -80.0f);
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -3.0f);

    mixer.ExposeParameter("MusicVolume", 5.0f); // exposing again keeps the value
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -3.0f);

    // Exposing MusicVolume again while subscribed adds no entry, so only SetFloat is announced
    // here.
    const std::vector<std::pair<std::string, float>> expected = {{"SoundsVolume", -80.0f},
                                                                 {"SoundsVolume", -80.0f}};
    EXPECT_EQ(writes, expected);
}

TEST_F(AudioMixerTest, UnknownNamesAreRefusedWithOneLogLineEach) {
    engine::LogCapture log;
    bool announced = false;
    auto subscription = mixer.FloatChanged.SubscribeScoped(
        [&announced](const std::string&, float) { announced = true; });
    float value = 7.0f;
    EXPECT_FALSE(mixer.SetFloat("MusikVolume", 0.0f));
    EXPECT_FALSE(mixer.SetFloat("MusikVolume", -10.0f));
    EXPECT_FALSE(mixer.GetFloat("MusikVolume", value));
    EXPECT_FALSE(mixer.GetFloat("Other", value));
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_FALSE(announced);
    // Four calls are refused but only two errors appear, one per unknown name. Setting and getting
    // share that record, so the third use of 'MusikVolume' adds no line.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'MusikVolume'"));
    EXPECT_FALSE(mixer.HasParameter("MusikVolume"));
}

TEST_F(AudioMixerTest, GroupsAreFoundByName) {
    // The empty entry stands before "GameSounds", so the search has to step over a null group to
    // find it.
    mixer.groups = {std::make_shared<engine::AudioMixerGroup>("Music"), nullptr,
                    std::make_shared<engine::AudioMixerGroup>("GameSounds")};
    ASSERT_NE(mixer.FindGroup("GameSounds"), nullptr);
    EXPECT_EQ(mixer.FindGroup("GameSounds"), mixer.groups[2].get());
    EXPECT_EQ(mixer.FindGroup("Interface"), nullptr);
}

} // namespace
