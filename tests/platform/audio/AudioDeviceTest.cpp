#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "SoundFiles.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/detail/ClipData.h"
#include "platform/scene/SceneObject.h"
#include "support/SimulationFixture.h"

// The real mixer, on SDL's dummy sound driver (it plays into nothing, in real time).
namespace {
class AudioDeviceTest : public SimulationTest {
protected:
    void TearDown() override {
        SimulationTest::TearDown();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    bool OpenDevice(const char* driver) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
        return AudioSystem::Current()->OpenDevice();
    }
    std::shared_ptr<AudioClip> Clip(const std::string& name, const soundfiles::Bytes& bytes) {
        return AudioClip::Load(soundfiles::Write(DataDir(), name, bytes), name);
    }
    // The loudest of a chunk's 16-bit samples.
    static int Peak(const Mix_Chunk& chunk) {
        int peak = 0;
        for (Uint32 i = 0; i + 1 < chunk.alen; i += 2) {
            Sint16 sample;
            std::memcpy(&sample, chunk.abuf + i, 2);
            peak = std::max(peak, std::abs(int(sample)));
        }
        return peak;
    }
};

TEST_F(AudioDeviceTest, ClipsPlayAndStopOnTheDevice) {
    ASSERT_TRUE(OpenDevice("dummy"));
    EXPECT_TRUE(AudioSystem::Current()->HasDevice());
    auto* source = CreateSceneObject("Speaker")->AddComponent<AudioSource>();
    // Five seconds is long enough for the sound to be still playing at the checks, since the dummy
    // driver plays in real time.
    source->clip = Clip("long.wav", soundfiles::Wav(5));
    ASSERT_TRUE(source->clip->IsLoaded());
    source->Play();
    source->PlayOneShot(source->clip);
    EXPECT_TRUE(source->IsPlaying());
    source->SetVolume(0.2f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.lines.empty());
}

// It is found out when it is decoded: at its first play, or in the frames after it loaded.
TEST_F(AudioDeviceTest, AClipTheDeviceCannotDecodeIsSilentAfterOneErrorNamingIt) {
    ASSERT_TRUE(OpenDevice("dummy"));
    auto played = Clip("played.ogg", soundfiles::Ogg(1)); // headers only, no sound pages
    auto waiting = Clip("waiting.ogg", soundfiles::Ogg(1));
    auto* source = CreateSceneObject("Speaker")->AddComponent<AudioSource>();
    source->PlayOneShot(played);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Cannot load audio clip 'played.ogg'"));
    RunFrames(4);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("Cannot load audio clip 'waiting.ogg'"));
    for (const auto& clip : {played, waiting})
        source->PlayOneShot(clip);
    RunFrames(2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// The first frame shows without waiting for the scene's sounds; they are decoded one a frame after.
TEST_F(AudioDeviceTest, LoadedClipsAreDecodedOneAFrameOnceTheFirstFrameIsShown) {
    ASSERT_TRUE(OpenDevice("dummy"));
    Clip("gone.wav", soundfiles::Wav(1)); // released before its turn
    auto first = Clip("first.wav", soundfiles::Wav(1));
    auto played = Clip("played.wav", soundfiles::Wav(1));
    auto last = Clip("last.wav", soundfiles::Wav(1));
    auto decoded = [](const std::shared_ptr<AudioClip>& clip) { return clip->Data()->chunk != nullptr; };
    RunFrame();
    EXPECT_FALSE(decoded(first) || decoded(played) || decoded(last));
    auto* source = CreateSceneObject("Speaker")->AddComponent<AudioSource>();
    source->PlayOneShot(played);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(decoded(played));
    RunFrame();
    EXPECT_TRUE(decoded(first));
    EXPECT_FALSE(decoded(last));
    RunFrame(); // the clip played already is passed over
    EXPECT_TRUE(decoded(last));
    EXPECT_TRUE(log.lines.empty());
}

// The web build ships its sounds as Ogg Vorbis that oggenc made from the WAVs: such a file decodes
// to the sound it came from, as long and about as loud.
TEST_F(AudioDeviceTest, AnEncodedOggVorbisSoundDecodesAsLongAndAsLoudAsItsWav) {
    if (std::system("oggenc --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no oggenc here (vorbis-tools)";
    ASSERT_TRUE(OpenDevice("dummy"));
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    ASSERT_EQ(format, AUDIO_S16SYS);
    const std::string wav = soundfiles::Write(DataDir(), "tone.wav", soundfiles::Tone(0.75f, 440, 0.5f));
    const std::string ogg = DataDir() + "/tone.ogg";
    ASSERT_EQ(std::system(("oggenc --quiet --quality 4 --output '" + ogg + "' '" + wav + "'").c_str()), 0);
    auto fromWav = AudioClip::Load(wav, "tone.wav");
    auto fromOgg = AudioClip::Load(ogg, "tone.ogg");
    ASSERT_TRUE(fromWav->IsLoaded());
    ASSERT_TRUE(fromOgg->IsLoaded());
    EXPECT_NEAR(fromOgg->Length(), fromWav->Length(), 1e-3);
    RunFrames(3); // decoded one a frame after the first
    const Mix_Chunk* decoded = fromOgg->Data()->chunk;
    const Mix_Chunk* original = fromWav->Data()->chunk;
    ASSERT_TRUE(decoded && original);
    EXPECT_NEAR(double(decoded->alen), double(original->alen), original->alen * 0.001);
    const int peak = Peak(*original);
    EXPECT_NEAR(Peak(*decoded), peak, peak * 0.1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(AudioDeviceTest, ClipsLoadedBeforeTheDeviceOpensPlayOnIt) {
    // Loaded while there is nothing to decode for, the clip must still become playable once the
    // device is there.
    auto clip = Clip("early.wav", soundfiles::Wav(5));
    ASSERT_TRUE(OpenDevice("dummy"));
    auto* source = CreateSceneObject("Speaker")->AddComponent<AudioSource>();
    source->PlayOneShot(clip);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioDeviceTest, WithoutASoundDeviceOneWarningAndTheGameRunsSilent) {
    EXPECT_FALSE(OpenDevice("no-such-driver"));
    EXPECT_FALSE(AudioSystem::Current()->HasDevice());
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("the game runs silent"));
    auto* source = CreateSceneObject("Speaker")->AddComponent<AudioSource>();
    source->clip = Clip("short.wav", soundfiles::Wav(0.5f));
    source->Play();
    // Without a device a sound still counts as playing for its length of frame time: the half
    // second is over after the one second run below.
    EXPECT_TRUE(source->IsPlaying());
    RunSeconds(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(log.lines.size(), 1u);
}
} // namespace
