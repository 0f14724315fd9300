/*
 * Drives QueuedAudioOutput by hand with a fake context and clock. A Pump may queue blocks stamped
 * with a start time, and the fake keeps their times and peak levels, so the tests judge timing and
 * loudness without real sound. A negative clock stands for a context that has not started; setting
 * it to 0 plays the part of the user's first touch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/QueuedAudioOutput.h"
#include "engine/Log.h"

namespace {

// A browser's audio context: plays once `clock` is set, records what it was handed.
class FakeContext : public engine::IQueuedAudioDevice {
 public:
  struct Block {
    double when;
    std::size_t frames;
    float peak;
  };
  bool Open(int rate, std::string& why) override {
    sampleRate = rate;
    if (!present) why = "this browser has no Web Audio";
    return present;
  }
  double Clock() override { return clock; }
  void Queue(const float* samples, std::size_t frames, double when) override {
    float peak = 0;
    // Two samples per frame, so the peak covers both channels.
    for (std::size_t i = 0; i < frames * 2; ++i) peak = std::max(peak, std::abs(samples[i]));
    blocks.push_back({when, frames, peak});
  }
  bool present = true;
  int sampleRate = 0;
  double clock = -1;
  std::vector<Block> blocks;
};

// Starting at `from` leaves out the blocks queued before a change.
float Peak(const std::vector<FakeContext::Block>& blocks, std::size_t from) {
  float peak = 0;
  for (std::size_t i = from; i < blocks.size(); ++i) peak = std::max(peak, blocks[i].peak);
  return peak;
}

// Frames of about 16 ms from the context's clock on, pumping each.
void PlayFrames(QueuedAudioOutput& output, FakeContext& context, int frames) {
  for (int i = 0; i < frames; ++i) {
    // Ten frames thus move the clock by 0.16 s.
    context.clock += 0.016;
    output.Pump();
  }
}

}  // namespace

TEST(QueuedAudioOutput, WithoutWebAudioTheGameRunsSilentlyAndSaysSoOnce) {
  engine::LogCapture log;
  FakeContext context;
  context.present = false;
  QueuedAudioOutput output(context);
  ASSERT_NE(output.Player(), nullptr) << "the game may play; nothing is heard";
  output.Player()->Play(SoundEffect::Win);
  // The clock runs here, so the silence can only come from the missing device.
  context.clock = 0;
  PlayFrames(output, context, 10);
  EXPECT_FALSE(output.IsOpen());
  EXPECT_FALSE(output.IsComposed());
  EXPECT_TRUE(context.blocks.empty());
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_EQ(log.Records()[0].text, "[Audio] no audio device (this browser has no Web Audio): the game runs silently");
}

TEST(QueuedAudioOutput, NothingIsComposedOrQueuedUntilTheContextPlays) {
  FakeContext context;
  QueuedAudioOutput output(context);
  EXPECT_EQ(context.sampleRate, QueuedAudioOutput::SAMPLE_RATE);
  output.Player()->SetSoundVolume(1);
  // Music is off so that a nonzero peak later could only be the early effect.
  output.Player()->SetMusicVolume(0);
  output.Player()->Play(SoundEffect::Win);  // before the first touch
  for (int i = 0; i < 30; ++i) output.Pump();
  EXPECT_FALSE(output.IsComposed());
  EXPECT_TRUE(context.blocks.empty());
  // The first touch: the context's clock starts.
  context.clock = 0;
  output.Pump();
  EXPECT_TRUE(output.IsComposed());
  ASSERT_FALSE(context.blocks.empty());
  EXPECT_GE(context.blocks[0].when, 0);
  PlayFrames(output, context, 20);
  EXPECT_EQ(Peak(context.blocks, 0), 0) << "the effect played before the touch is dropped, not heard late";
  // Blocks follow each other without gaps or overlaps, ahead of the clock.
  const double block = static_cast<double>(QueuedAudioOutput::BLOCK_FRAMES) / QueuedAudioOutput::SAMPLE_RATE;
  for (std::size_t i = 1; i < context.blocks.size(); ++i)
    ASSERT_NEAR(context.blocks[i].when - context.blocks[i - 1].when, block, 1e-9) << i;
  // The last block must end at least LEAD_SECONDS past the clock, so that playback does not run
  // dry before the next pump.
  EXPECT_GE(context.blocks.back().when + block, context.clock + QueuedAudioOutput::LEAD_SECONDS);
  EXPECT_EQ(output.Schedule().BlocksQueued(), static_cast<std::int64_t>(context.blocks.size()));
}

TEST(QueuedAudioOutput, EffectsAndMusicFollowTheSettingsVolumes) {
  FakeContext context;
  QueuedAudioOutput output(context);
  context.clock = 0;
  output.Player()->SetSoundVolume(0);
  output.Player()->SetMusicVolume(0);
  PlayFrames(output, context, 10);
  // Marks where the next blocks begin, as those queued earlier were rendered before the effect.
  std::size_t from = context.blocks.size();
  output.Player()->Play(SoundEffect::Win);
  PlayFrames(output, context, 30);
  EXPECT_EQ(Peak(context.blocks, from), 0) << "sound off: the effect is not heard";
  output.Player()->SetSoundVolume(1);
  from = context.blocks.size();
  output.Player()->Play(SoundEffect::Win);
  PlayFrames(output, context, 30);
  EXPECT_GT(Peak(context.blocks, from), 0.01f) << "sound on: the effect is heard";
  output.Player()->SetSoundVolume(0);
  output.Player()->SetMusicVolume(1);
  // About 0.96 s passes, so that what is measured next can be credited to the music alone.
  PlayFrames(output, context, 60);  // the effect's tail is over
  from = context.blocks.size();
  PlayFrames(output, context, 30);
  EXPECT_GT(Peak(context.blocks, from), 0.01f) << "music on: the loop is heard";
}

TEST(QueuedAudioOutput, AHiddenTabStartsAfreshInsteadOfBurstingOut) {
  FakeContext context;
  QueuedAudioOutput output(context);
  context.clock = 0;
  PlayFrames(output, context, 10);
  std::size_t before = context.blocks.size();
  // The jump carries the clock past what was queued, which must count as one gap.
  context.clock += 5;  // no frames for five seconds
  output.Pump();
  // Only a short lead is filled again, not the five missed seconds.
  EXPECT_LE(context.blocks.size() - before, 6u);
  // blocks[before] is the first one after the pause, and it must not be stamped earlier than the
  // present clock.
  EXPECT_GE(context.blocks[before].when, context.clock);
  EXPECT_EQ(output.Schedule().Gaps(), 1);
}
