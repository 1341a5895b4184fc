#include <SDL.h>
#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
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
};

TEST_F(AudioDeviceTest, ClipsPlayAndStopOnTheDevice) {
    ASSERT_TRUE(OpenDevice("dummy"));
    EXPECT_TRUE(AudioSystem::Current()->HasDevice());
    auto* source = CreateSceneObject("Speaker")->AddComponent<AudioSource>();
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

TEST_F(AudioDeviceTest, AClipTheDeviceCannotDecodeIsSilentAfterOneErrorNamingIt) {
    ASSERT_TRUE(OpenDevice("dummy"));
    auto clip = Clip("broken.ogg", soundfiles::Ogg(1)); // headers only, no sound pages
    EXPECT_FALSE(clip->IsLoaded());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Cannot load audio clip 'broken.ogg'"));
    auto* source = CreateSceneObject("Speaker")->AddComponent<AudioSource>();
    source->PlayOneShot(clip);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(AudioDeviceTest, ClipsLoadedBeforeTheDeviceOpensPlayOnIt) {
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
    EXPECT_TRUE(source->IsPlaying());
    RunSeconds(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(log.lines.size(), 1u);
}
} // namespace
