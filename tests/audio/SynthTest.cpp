/*
 * Checks the composed effects, the music loop and the synth's mixing by measuring sample buffers.
 * Loudness is taken as the root mean square, range as the peak, and a click as a large step
 * between neighbouring samples. Tests of finished sounds read one shared bank, while the last two
 * drive Synth directly on small buffers whose results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "audio/MusicLoop.h"
#include "audio/SoundBank.h"
#include "audio/Synth.h"
#include "engine/IAudioDevice.h"

namespace {

constexpr int RATE = engine::IAudioDevice::SAMPLE_RATE;

// The sum is kept in double so that small squares still count late in a long clip. An empty clip
// gives 0 instead of dividing by zero.
float Rms(const std::vector<float>& clip) {
  double sum = 0;
  for (float s : clip) sum += static_cast<double>(s) * s;
  return clip.empty() ? 0.f : static_cast<float>(std::sqrt(sum / clip.size()));
}

float Peak(const std::vector<float>& clip) {
  float peak = 0;
  for (float s : clip) peak = std::max(peak, std::fabs(s));
  return peak;
}

// Starts at the second sample, so a clip of none or one gives 0.
float LargestStep(const std::vector<float>& clip) {
  float largest = 0;
  for (std::size_t i = 1; i < clip.size(); ++i) largest = std::max(largest, std::fabs(clip[i] - clip[i - 1]));
  return largest;
}

// Built on first use and then shared, so the sounds are composed once for the tests that only read
// them.
const SoundBank& Bank() {
  static const SoundBank bank(RATE);
  return bank;
}

}  // namespace

TEST(Synth, EveryEffectIsAudibleShortAndWithinRange) {
  for (SoundEffect effect : ALL_SOUND_EFFECTS) {
    const auto& clip = Bank().Effect(effect);
    std::string name(SoundEffectName(effect));
    EXPECT_GT(clip.size(), static_cast<std::size_t>(RATE / 50)) << name << " lasts at least 20 ms";
    EXPECT_LT(clip.size(), static_cast<std::size_t>(RATE * 2)) << name << " is a short sound";
    EXPECT_GT(Rms(clip), 0.02f) << name << " is not silent";
    EXPECT_LE(Peak(clip), 0.7f) << name << " leaves headroom for others playing at once";
    // Peak can miss a NaN, because std::max keeps the old peak when the comparison is false, so
    // each sample is checked here.
    for (float s : clip) ASSERT_TRUE(std::isfinite(s)) << name;
    EXPECT_LT(std::fabs(clip.back()), 0.01f) << name << " fades out instead of stopping with a click";
  }
}

TEST(Synth, EffectsDifferFromEachOther) {
  for (SoundEffect a : ALL_SOUND_EFFECTS)
    for (SoundEffect b : ALL_SOUND_EFFECTS)
      if (a != b) {
        EXPECT_NE(Bank().Effect(a), Bank().Effect(b)) << SoundEffectName(a) << " vs " << SoundEffectName(b);
      }
}

TEST(Synth, TheSameSoundsAreComposedEveryTime) {
  // A second bank built from nothing must match sample for sample, so composing can't depend on
  // the time or on earlier calls.
  SoundBank again(RATE);
  for (SoundEffect effect : ALL_SOUND_EFFECTS) EXPECT_EQ(again.Effect(effect), Bank().Effect(effect));
  EXPECT_EQ(again.Music(), Bank().Music());
}

TEST(Synth, TheMusicLoopsWithoutASeam) {
  const auto& music = Bank().Music();
  // Samples / RATE is seconds, and seconds x beats per minute / 60 is beats: 8 seconds at 120
  // would be 16 beats.
  float beats = static_cast<float>(music.size()) * MUSIC_BEATS_PER_MINUTE / 60.f / RATE;
  EXPECT_NEAR(beats, MUSIC_BARS * MUSIC_BEATS_PER_BAR, 0.01f);
  EXPECT_GT(Rms(music), 0.02f);
  EXPECT_LE(Peak(music), MUSIC_PEAK + 1e-6f);
  // Coming round from the end to the start is no bigger a step than any inside the loop.
  float seam = std::fabs(music.front() - music.back());
  EXPECT_LE(seam, LargestStep(music));
  // And the music is still sounding there: the chords ring on across the seam.
  std::vector<float> edge(music.end() - RATE / 10, music.end());
  EXPECT_GT(Rms(edge), 0.02f);
}

TEST(Synth, ALoopedToneComesRoundToTheStart) {
  Synth synth(1000);
  std::vector<float> loop(1000, 0.f);
  // At 1000 samples a second the tone starts at sample 900 and lasts 150, so its last 50 samples
  // wrap to 0 to 49 and 100 to 849 stay silent.
  synth.AddLooped(loop, {0.9f, 0.15f, 50, 50, Wave::Sine, 0.5f, 0.f, 0.f, 0});
  std::vector<float> start(loop.begin(), loop.begin() + 50);
  std::vector<float> middle(loop.begin() + 100, loop.begin() + 850);
  EXPECT_GT(Rms(start), 0.1f) << "the tone's last 50 ms land at the start";
  EXPECT_EQ(Rms(middle), 0.f);
  std::vector<float> grown;
  synth.Add(grown, {0.9f, 0.15f, 50, 50, Wave::Sine, 0.5f, 0.f, 0.f, 0});
  EXPECT_EQ(grown.size(), 1050u) << "added to a plain buffer, it grows it instead";
}

TEST(Synth, NormalizeSetsThePeakAndLeavesSilenceAlone) {
  std::vector<float> clip{0.1f, -0.4f, 0.2f};
  // The largest magnitude is 0.4, so the gain is 0.8 / 0.4 = 2, and signs are kept.
  Synth::Normalize(clip, 0.8f);
  EXPECT_FLOAT_EQ(clip[1], -0.8f);
  EXPECT_FLOAT_EQ(clip[0], 0.2f);
  std::vector<float> silent(4, 0.f);
  // A peak of 0 has no gain that reaches 0.8; dividing by it would fill the clip with NaN.
  Synth::Normalize(silent, 0.8f);
  EXPECT_EQ(silent, std::vector<float>(4, 0.f));
}
