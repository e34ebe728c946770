/*
 * Checks that a clip's length follows from its samples, rate and channels, that impossible formats
 * throw, and that a clip built from a function runs it once, on first read. The store test holds a
 * found clip while its name is given to another, to show that the holder keeps the old sound.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_store.h"

namespace engine {
namespace {

TEST(AudioClipTest, LengthCountsFramesNotSamples) {
    struct Case {
        std::size_t samples;
        int sampleRate;
        int channels;
        double length;
    };
    // Samples are interleaved: 88200 samples in 2 channels are 44100 frames, which last 1.0 s at
    // 44100 Hz.
    for (const Case& c : std::vector<Case>{{44100, 44100, 1, 1.0},
                                           {88200, 44100, 2, 1.0},
                                           {4000, 8000, 1, 0.5},
                                           {0, 8000, 1, 0.0}}) {
        const AudioClip clip(std::vector<float>(c.samples, 0.0f), c.sampleRate, c.channels);
        EXPECT_DOUBLE_EQ(clip.Length(), c.length) << c.samples << " samples, " << c.channels;
    }
}

TEST(AudioClipTest, RejectsImpossibleFormats) {
    EXPECT_THROW(AudioClip(std::vector<float>(10), 0), std::invalid_argument);
    EXPECT_THROW(AudioClip(std::vector<float>(10), 8000, 0), std::invalid_argument);
    // Three samples cannot be split into whole frames of two channels.
    EXPECT_THROW(AudioClip(std::vector<float>(3), 8000, 2), std::invalid_argument);
}

TEST(AudioClipTest, ADeferredClipIsMadeOnceWhenFirstRead) {
    int made = 0;
    const AudioClip clip([&made] {
        ++made;
        return AudioClip(std::vector<float>(16000), 8000, 2);
    });
    EXPECT_FALSE(clip.IsMade());
    EXPECT_EQ(made, 0);
    EXPECT_DOUBLE_EQ(clip.Length(), 1.0);
    EXPECT_EQ(clip.Channels(), 2);
    EXPECT_EQ(clip.Samples().size(), 16000u);
    // Three different reads came before this, yet the function ran once.
    EXPECT_TRUE(clip.IsMade());
    EXPECT_EQ(made, 1);
}

TEST(AudioClipStoreTest, ReplacingAClipLeavesTheOldOneToWhoeverHoldsIt) {
    AudioClipStore store;
    EXPECT_EQ(store.Find("kick"), nullptr);
    EXPECT_TRUE(store.Names().empty());
    store.Add("kick", AudioClip(std::vector<float>(8000), 8000));
    const auto first = store.Find("kick");
    store.Add("music", AudioClip(std::vector<float>(8000), 8000));
    store.Add("kick", AudioClip(std::vector<float>(4000), 8000));
    EXPECT_DOUBLE_EQ(first->Length(), 1.0);
    EXPECT_DOUBLE_EQ(store.Find("kick")->Length(), 0.5);
    // The name added twice is listed once.
    EXPECT_EQ(store.Names(), (std::vector<std::string>{"kick", "music"}));
}

} // namespace
} // namespace engine
