/*
 * Renders the mixer directly on the test thread and compares samples with the clips and music of a
 * shared bank. Since nothing runs in parallel, played effects wait in the queue until the next
 * Render call. Tests that compare samples with the bank first render SETTLE frames, or look late
 * enough in the output, so that the volume glide is over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/Mixer.h"
#include "audio/SoundBank.h"
#include "engine/IAudioDevice.h"

namespace {

constexpr int RATE = engine::IAudioDevice::SAMPLE_RATE;
// Longer than a volume glide, so the gains have settled.
constexpr std::size_t SETTLE = static_cast<std::size_t>(Mixer::RAMP_SECONDS * RATE) + 8;

// A function-local static: the bank is built once, on first use, and outlives the mixers that the
// tests create from it.
const SoundBank& Bank() {
  static const SoundBank bank(RATE);
  return bank;
}

// Renders `frames` frames and gives the left channel, checking the right one equals it.
std::vector<float> Render(Mixer& mixer, std::size_t frames) {
  std::vector<float> stereo(frames * engine::IAudioSource::CHANNELS);
  mixer.Render(stereo.data(), frames);
  std::vector<float> left(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    // Samples are interleaved: frame 3 sits at 6 (left) and 7 (right).
    left[i] = stereo[i * 2];
    EXPECT_EQ(stereo[i * 2 + 1], left[i]) << "frame " << i;
  }
  return left;
}

bool Silent(const std::vector<float>& samples) {
  for (float s : samples)
    if (s != 0) return false;
  return true;
}

}  // namespace

TEST(Mixer, IsSilentUntilTheVolumesAreSet) {
  Mixer mixer(Bank());
  mixer.Play(SoundEffect::Win);
  EXPECT_TRUE(Silent(Render(mixer, 4096)));
}

TEST(Mixer, BeforeItsBankIsComposedItIsSilentAndDropsWhatIsPlayed) {
  Mixer mixer(RATE);
  mixer.SetSoundVolume(1);
  mixer.SetMusicVolume(0);
  mixer.Play(SoundEffect::Win);
  // This render takes what was queued and lets the gains settle, so the comparison after Attach
  // can expect the clip at full volume.
  EXPECT_TRUE(Silent(Render(mixer, SETTLE)));
  mixer.Attach(Bank());
  EXPECT_TRUE(Silent(Render(mixer, SETTLE))) << "a sound played before the bank was there stays unheard";
  ASSERT_TRUE(mixer.Play(SoundEffect::CaptureOwn));
  const auto& clip = Bank().Effect(SoundEffect::CaptureOwn);
  auto out = Render(mixer, clip.size());
  for (std::size_t i = 0; i < clip.size(); ++i) ASSERT_NEAR(out[i], clip[i], 1e-6f) << "frame " << i;
}

TEST(Mixer, EffectsAndMusicPlayAtTheirVolumes) {
  struct Case {
    float sound, music;
  };
  for (Case c : {Case{1, 0}, Case{0.5f, 0}, Case{0, 1}, Case{0, 0.25f}, Case{0.5f, 0.25f}}) {
    Mixer mixer(Bank());
    mixer.SetSoundVolume(c.sound);
    mixer.SetMusicVolume(c.music);
    Render(mixer, SETTLE);
    ASSERT_TRUE(mixer.Play(SoundEffect::CaptureOwn));
    const auto& clip = Bank().Effect(SoundEffect::CaptureOwn);
    const auto& music = Bank().Music();
    auto out = Render(mixer, clip.size());
    // The settling render already moved the music on by SETTLE frames, hence the offset. At
    // volumes 0.5 and 0.25, a clip sample of 0.4 over music at 0.2 must give 0.2 + 0.05 = 0.25.
    for (std::size_t i = 0; i < clip.size(); ++i)
      ASSERT_NEAR(out[i], clip[i] * c.sound + music[SETTLE + i] * c.music, 1e-6f)
          << "sound " << c.sound << ", music " << c.music << ", frame " << i;
  }
}

TEST(Mixer, SwitchedOffItFadesToExactSilence) {
  Mixer mixer(Bank());
  mixer.SetSoundVolume(1);
  mixer.SetMusicVolume(1);
  Render(mixer, SETTLE);
  mixer.Play(SoundEffect::Win);
  auto playing = Render(mixer, 256);
  EXPECT_FALSE(Silent(playing));
  mixer.SetSoundVolume(0);
  mixer.SetMusicVolume(0);
  auto fading = Render(mixer, SETTLE);
  EXPECT_FALSE(Silent(fading)) << "it glides down rather than cutting off with a click";
  // A hard cut would show as a large jump between neighbouring samples.
  for (std::size_t i = 1; i < fading.size(); ++i) ASSERT_LT(std::fabs(fading[i] - fading[i - 1]), 0.05f) << i;
  mixer.Play(SoundEffect::Lose);
  EXPECT_TRUE(Silent(Render(mixer, 8192)));
  EXPECT_EQ(mixer.Started(), 2u) << "effects still start while off, unheard";
}

TEST(Mixer, OutOfRangeVolumesAreHeldToZeroToOne) {
  Mixer loud(Bank()), full(Bank());
  loud.SetMusicVolume(7);
  full.SetMusicVolume(1);
  // Compared from the first frame, so the glide must match too, not just the final level.
  EXPECT_EQ(Render(loud, 4096), Render(full, 4096));
  Mixer broken(Bank());
  broken.SetMusicVolume(std::nanf(""));
  broken.SetSoundVolume(-3);
  broken.Play(SoundEffect::Send);
  EXPECT_TRUE(Silent(Render(broken, 4096)));
}

TEST(Mixer, TheMusicComesRoundAtTheEndOfTheLoop) {
  Mixer mixer(Bank());
  mixer.SetMusicVolume(1);
  const auto& music = Bank().Music();
  std::size_t frames = music.size() + 1000;
  // The music starts at frame 0 here, so frame music.size() must be sample 0 again; only the part
  // past the seam is compared.
  auto out = Render(mixer, frames);
  for (std::size_t i = 0; i < 1000; ++i) ASSERT_NEAR(out[music.size() + i], music[i], 1e-6f) << i;
}

TEST(Mixer, ManyEffectsAtOnceStayWithinRange) {
  Mixer mixer(Bank());
  mixer.SetSoundVolume(1);
  mixer.SetMusicVolume(1);
  Render(mixer, SETTLE);
  for (std::size_t i = 0; i < Mixer::VOICES + 8; ++i) mixer.Play(i % 2 ? SoundEffect::Win : SoundEffect::TowerShot);
  auto out = Render(mixer, RATE);
  bool clipped = false;
  for (float s : out) {
    ASSERT_LE(std::fabs(s), 1.f);
    // Exactly 1 marks a sample held at the limit.
    clipped = clipped || std::fabs(s) == 1.f;
  }
  EXPECT_TRUE(clipped) << "twenty-four sounds at once reach the limit (the test would not show a limit otherwise)";
  // Eight more than Mixer::VOICES were played, yet each one counts as started.
  EXPECT_EQ(mixer.Started(), Mixer::VOICES + 8);
}

TEST(Mixer, AFullQueueDropsEffectsUntilTheAudioThreadTakesThem) {
  Mixer mixer(Bank());
  for (std::size_t i = 0; i < PlayQueue::CAPACITY; ++i) ASSERT_TRUE(mixer.Play(SoundEffect::Arrival)) << i;
  EXPECT_FALSE(mixer.Play(SoundEffect::Arrival));
  // A single frame is enough to take the whole queue, as the count below shows.
  Render(mixer, 1);
  EXPECT_EQ(mixer.Started(), PlayQueue::CAPACITY);
  EXPECT_TRUE(mixer.Play(SoundEffect::Arrival));
}
