/*
 * Plays clips of known length on AudioSource components, moves frame time on with RunSeconds and
 * asks whether each source still plays. Because no device is opened, the timing depends on the
 * frames run and not on the speed of the machine. Sources share one limited set of channels: a
 * sound takes one when it starts and gives it back when it ends or is stopped. The last test
 * covers the master volume on its own, without the fixture.
 */
#include <gtest/gtest.h>

#include <limits>

#include "SoundFiles.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Time.h"
#include "platform/loading/Resources.h"
#include "platform/scene/SceneObject.h"
#include "support/SimulationFixture.h"

// Without a sound device: each sound lasts its clip's length of frame time and makes no noise.
namespace {
class AudioSourceTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        // Both clips are real files in the data folder; the scene data test later finds two.wav
        // there by its name.
        halfSecond = Clip("half.wav", 0.5f);
        twoSeconds = Clip("two.wav", 2.f);
        source = CreateSceneObject("Speaker")->AddComponent<AudioSource>();
        source->clip = halfSecond;
    }
    std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
        return AudioClip::Load(soundfiles::Write(DataDir(), name, soundfiles::Wav(seconds)), name);
    }

    std::shared_ptr<AudioClip> halfSecond, twoSeconds;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayLastsTheClipsLengthOfRealTime) {
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // The checks at 0.4 s and 0.6 s lie on either side of the clip's 0.5 s, with room for the
    // length of a frame.
    RunSeconds(0.4f);
    EXPECT_TRUE(source->IsPlaying());
    RunSeconds(0.2f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PausedGameTimeDoesNotStretchASound) {
    // At this scale 0.6 s of real time is only 0.006 s of game time, so a sound timed by the game
    // clock would still be playing.
    Time::SetTimeScale(0.01f);
    source->Play();
    RunSeconds(0.6f);
    EXPECT_FALSE(source->IsPlaying());
    // The scale is shared by the whole program, so it is set back.
    Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, ALoopingClipPlaysUntilStopped) {
    source->loop = true;
    source->Play();
    RunSeconds(3);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipFromItsBeginning) {
    source->Play();
    RunSeconds(0.3f);
    source->Play();
    // At 0.6 s in all, the first start would have ended at 0.5 s; the second, made at 0.3 s, lasts
    // until 0.8 s.
    RunSeconds(0.3f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopStopsThemAll) {
    source->Play();
    source->PlayOneShot(twoSeconds);
    source->PlayOneShot(twoSeconds);
    EXPECT_EQ(source->LastPlayedClip(), twoSeconds);
    // After 1 s the half-second clip is over, while the two-second one-shots are only half way.
    RunSeconds(1);
    EXPECT_TRUE(source->IsPlaying()); // the clip has ended, the one-shots go on
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsEverySound) {
    source->Play();
    source->PlayOneShot(twoSeconds);
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    // The source has to be enabled and playing again, or the check after the deactivation would
    // pass without testing anything.
    source->SetEnabled(true);
    source->PlayOneShot(twoSeconds);
    source->GetSceneObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayingOnAnInactiveSourceIsIgnoredWithAWarning) {
    source->GetSceneObject().SetActive(false);
    source->Play();
    source->PlayOneShot(twoSeconds);
    EXPECT_FALSE(source->IsPlaying());
    // One warning for each of the two calls; the line names the object so that the culprit can be
    // found in the scene.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("Speaker (SceneObject)"));
}

TEST_F(AudioSourceTest, NothingToPlayPlaysNothing) {
    source->PlayOneShot(nullptr);
    // A null one-shot is a mistake by the caller and is warned about. Neither call counts as
    // having played something, so the last played clip stays null.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->LastPlayedClip(), nullptr);
}

TEST_F(AudioSourceTest, ASilentClipPlaysWithoutSoundOrFurtherErrors) {
    source->clip = Resources::Load<AudioClip>("sounds/missing.wav");
    // Drops the error from loading the missing file, so that the check at the end sees only what
    // playing adds.
    log.Clear();
    source->Play();
    source->PlayOneShot(source->clip);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(AudioSourceTest, SoundsBeyondTheChannelsAreDroppedAndTheOthersPlayOn) {
    // Forty is more than there are channels. The sounds that find none are dropped, not queued,
    // and do not push out the ones already playing.
    for (int i = 0; i < 40; ++i)
        source->PlayOneShot(twoSeconds);
    auto* other = CreateSceneObject("Other")->AddComponent<AudioSource>();
    other->PlayOneShot(halfSecond);
    EXPECT_FALSE(other->IsPlaying());
    // Stopping gives back this source's channels at once, with no frame needed in between.
    source->Stop();
    other->PlayOneShot(halfSecond);
    EXPECT_TRUE(other->IsPlaying());
}

TEST_F(AudioSourceTest, WhenEveryChannelIsTakenTheFirstToEndFreesOne) {
    // Started first so that it is sure of a channel; the longer sounds then fill up the rest, and
    // this is the only one that can end within the test.
    source->PlayOneShot(halfSecond);
    for (int i = 0; i < 40; ++i)
        source->PlayOneShot(twoSeconds);
    auto* other = CreateSceneObject("Other")->AddComponent<AudioSource>();
    other->PlayOneShot(halfSecond);
    EXPECT_FALSE(other->IsPlaying());
    RunSeconds(0.4f);
    other->PlayOneShot(halfSecond);
    EXPECT_FALSE(other->IsPlaying()) << "the half-second sound still plays";
    // Now at 0.6 s, past the end of the half-second sound, while the two-second ones go on.
    RunSeconds(0.2f);
    other->PlayOneShot(halfSecond);
    EXPECT_TRUE(other->IsPlaying()) << "its channel is free again";
    // This second one-shot finds no channel and is dropped, but the source still plays because of
    // its first. The third source then shows that nothing else is free.
    other->PlayOneShot(halfSecond);
    EXPECT_TRUE(other->IsPlaying());
    auto* third = CreateSceneObject("Third")->AddComponent<AudioSource>();
    third->PlayOneShot(halfSecond);
    EXPECT_FALSE(third->IsPlaying()) << "one channel was freed, and taken";
}

TEST_F(AudioSourceTest, ASourceFromSceneDataPlaysOnAwakeAndLoops) {
    const std::vector<std::string> roots = Resources::Roots();
    // The clip name in the scene data is looked up while the objects load, so the roots need to
    // point at the data folder just for that call. They are put back before the first ASSERT can
    // leave the test.
    Resources::SetRoots({DataDir()});
    auto loaded = AddObjects(R"(<scene><object name="Music">
        <component type="AudioSource" clip="two.wav" volume="0.5" loop="true" playOnAwake="true"/>
    </object></scene>)");
    Resources::SetRoots(roots);
    ASSERT_EQ(loaded.size(), 1u) << LastLoadError();
    auto* music = loaded[0]->GetComponent<AudioSource>();
    ASSERT_TRUE(music);
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.5f);
    // Five seconds are more than two lengths of the clip, so only a looping sound can still be
    // playing, and nothing here called Play.
    RunSeconds(5);
    EXPECT_TRUE(music->IsPlaying());
}

TEST(AudioListenerTest, MasterVolumeStaysWithinZeroAndOne) {
    CaptureLogSink log;
    const struct {
        float set, expected;
    } cases[] = {{0.5f, 0.5f}, {-1.f, 0.f}, {2.f, 1.f}, {0.f, 0.f}, {1.f, 1.f}};
    for (auto c : cases) {
        AudioListener::SetVolume(c.set);
        EXPECT_EQ(AudioListener::Volume(), c.expected) << c.set;
    }
    AudioListener::SetVolume(0.25f);
    // NaN compares false with both limits, so clamping alone could let it through. It is refused
    // with a warning and the volume set before stays; the values out of range above were clamped
    // without one.
    AudioListener::SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(AudioListener::Volume(), 0.25f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // The master volume is shared by the whole program, so it goes back to full for the tests that
    // follow.
    AudioListener::SetVolume(1);
}
} // namespace
