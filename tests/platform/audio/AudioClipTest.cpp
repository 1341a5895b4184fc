/*
 * Writes small sound files to the fixture's data folder, loads them as AudioClip and checks
 * length, name and logged errors. Some tests load a file directly by its full path; others go
 * through Resources, which adds the search roots and the choice between the two sound formats. In
 * both ways a failed load still gives a clip object, one that is not loaded and has no length, so
 * callers need no null test.
 */
#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "platform/audio/AudioClip.h"
#include "platform/loading/Resources.h"
#include "support/SimulationFixture.h"

namespace {
using soundfiles::Bytes;

class AudioClipTest : public SimulationTest {
protected:
    // The file is read from its full path, but the clip is named by the short one, and that short
    // name is what error lines must quote.
    std::shared_ptr<AudioClip> LoadFile(const std::string& name, const Bytes& bytes) {
        return AudioClip::Load(soundfiles::Write(DataDir(), name, bytes), "sounds/" + name);
    }
};

TEST_F(AudioClipTest, WavAndOggClipsKnowTheirLength) {
    struct Case {
        const char* name;
        Bytes bytes;
        float seconds;
    };
    // The second file has another sample rate, so a length worked out with a fixed rate would come
    // out wrong.
    const Case cases[] = {
        {"half.wav", soundfiles::Wav(0.5f), 0.5f},
        {"22khz.wav", soundfiles::Wav(1.f, 22050), 1.f},
        {"long.ogg", soundfiles::Ogg(1.25f), 1.25f},
    };
    for (const Case& c : cases) {
        auto clip = LoadFile(c.name, c.bytes);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_TRUE(clip->IsLoaded()) << c.name;
        EXPECT_NEAR(clip->Length(), c.seconds, 1e-3) << c.name;
        EXPECT_EQ(clip->Name(), std::string("sounds/") + c.name);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AudioClipTest, AnUnreadableFileGivesASilentClipAndOneErrorNamingIt) {
    Bytes wavWithoutFormat = soundfiles::Wav(0.5f);
    // A WAV file opens with a 12-byte RIFF header and an 8-byte chunk header, so 20 bytes end just
    // before the first chunk's contents.
    wavWithoutFormat.resize(20);
    Bytes truncatedWav = soundfiles::Wav(0.5f);
    // The header still promises all 8000 bytes of sound, but only 7000 are left, which is what the
    // error text must say.
    truncatedWav.resize(truncatedWav.size() - 1000);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty.wav", {}, "the file is empty"},
        {"text.wav", Bytes{'h', 'e', 'l', 'l', 'o'}, "not a WAV or OGG file"},
        {"cut.wav", wavWithoutFormat, "not a readable WAV file"},
        {"truncated.wav", truncatedWav, "the sound data ends early: 7000 of 8000 bytes"},
        {"opus.ogg", soundfiles::Ogg(1.f, {.codec = "OpusHead"}), "not an Ogg Vorbis stream"},
        {"unfinished.ogg", soundfiles::Ogg(1.f, {.finished = false}), "the Ogg stream is cut short"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the count of one below belongs to this file alone.
        log.Clear();
        auto clip = LoadFile(c.name, c.bytes);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_FALSE(clip->IsLoaded()) << c.name;
        EXPECT_EQ(clip->Length(), 0.f) << c.name;
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.name;
        const std::string& line = log.lines.back().text;
        EXPECT_NE(line.find(std::string("'sounds/") + c.name + "'"), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
}

// A build may ship its sounds in the other format than the data names (the web build's are Ogg).
TEST_F(AudioClipTest, AClipIsFoundUnderEitherSoundFormatsName) {
    // A folder of its own keeps the files of the other helpers out of the search.
    const std::string root = DataDir() + "/shipped";
    soundfiles::Write(root, "sounds/ogg-only.ogg", soundfiles::Ogg(1.25f));
    soundfiles::Write(root, "sounds/wav-only.wav", soundfiles::Wav(0.5f));
    soundfiles::Write(root, "sounds/both.wav", soundfiles::Wav(0.5f));
    soundfiles::Write(root, "sounds/both.ogg", soundfiles::Ogg(1.25f));
    // Takes the current roots when it is built, before they are replaced, and puts them back on
    // any way out, including an ASSERT that returns early. The roots are shared, so later tests
    // would otherwise search this folder.
    struct ScopedRoots {
        std::vector<std::string> saved = Resources::Roots();
        ~ScopedRoots() { Resources::SetRoots(saved); }
    } restore;
    Resources::SetRoots({root});
    struct Case {
        const char* path;
        // The Ogg files last 1.25 s and the WAV files 0.5 s, so the length tells which file was
        // picked.
        float seconds;
    };
    // Where both files are there, the one named comes first.
    const Case cases[] = {
        {"sounds/ogg-only.wav", 1.25f}, {"sounds/ogg-only.ogg", 1.25f}, {"sounds/ogg-only", 1.25f},
        {"sounds/wav-only.ogg", 0.5f},  {"sounds/wav-only", 0.5f},      {"sounds/both.wav", 0.5f},
        {"sounds/both.ogg", 1.25f},
    };
    for (const Case& c : cases) {
        auto clip = Resources::Load<AudioClip>(c.path);
        ASSERT_TRUE(clip) << c.path;
        EXPECT_TRUE(clip->IsLoaded()) << c.path;
        EXPECT_NEAR(clip->Length(), c.seconds, 1e-3) << c.path;
        // The clip keeps the name that was asked for, even when the other format's file was the
        // one loaded.
        EXPECT_EQ(clip->Name(), c.path);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The other format is tried for a WAV or Ogg name or for none at all; a different extension
    // finds nothing, although ogg-only.ogg is there.
    auto missing = Resources::Load<AudioClip>("sounds/ogg-only.mp3");
    EXPECT_FALSE(missing->IsLoaded());
    EXPECT_EQ(log.Count(LogLevel::Error, "Cannot load audio clip 'sounds/ogg-only.mp3': file not found"), 1);
}

TEST_F(AudioClipTest, AMissingClipIsReportedOnceThroughResources) {
    auto first = Resources::Load<AudioClip>("sounds/no-such-sound.wav");
    auto again = Resources::Load<AudioClip>("sounds/no-such-sound.wav");
    ASSERT_TRUE(first);
    // The second request gives the same object back, so a failed clip is shared like a good one
    // and the error is not logged again.
    EXPECT_EQ(first, again);
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_EQ(log.Count(LogLevel::Error, "Cannot load audio clip 'sounds/no-such-sound.wav': file not found"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
} // namespace
