#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/detail/Mixer.h"

namespace {
// Systems ended in the order they were made: none may be reached once gone.
TEST(AudioSystemTest, CurrentIsTheLatestLiveSystemWhateverOrderTheyEnd) {
    AudioSystem* before = AudioSystem::Current();
    auto first = std::make_unique<AudioSystem>();
    auto second = std::make_unique<AudioSystem>();
    EXPECT_EQ(AudioSystem::Current(), second.get());
    first.reset();
    EXPECT_EQ(AudioSystem::Current(), second.get());
    second.reset();
    EXPECT_EQ(AudioSystem::Current(), before);
    AudioSystem::ActiveMixer().StopAll();
}
} // namespace
