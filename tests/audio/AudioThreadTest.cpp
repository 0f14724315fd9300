// The hand-offs between the main thread and the audio thread (run under the thread
// sanitizer too). Every wait below waits for a condition, never for a time.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "audio/AudioOutput.h"
#include "audio/Mixer.h"
#include "audio/PlayQueue.h"
#include "audio/SoundBank.h"
#include "engine/IAudioDevice.h"

namespace {

// A speaker with a thread of its own that keeps pulling until stopped.
class ThreadedDevice : public engine::IAudioDevice {
 public:
  // Stops the thread before the members go: destroying a joinable std::thread ends the program.
  ~ThreadedDevice() override { Stop(); }
  bool Start(engine::IAudioSource& source, std::string&) override {
    // Raised before the thread exists, or its loop could see false and quit at once. The source is
    // held by reference, so it must live until Stop has joined.
    _running = true;
    _thread = std::thread([this, &source] {
      std::vector<float> block(256 * engine::IAudioSource::CHANNELS);
      while (_running.load()) {
        source.Render(block.data(), 256);
        for (float s : block)
          if (s != 0) _heard = true;
      }
    });
    return true;
  }
  void Stop() override {
    // Flag first, then join, or the join would wait forever. A second Stop finds nothing to join
    // but is still counted.
    _running = false;
    if (_thread.joinable()) _thread.join();
    ++_stops;
  }
  bool Heard() const { return _heard.load(); }
  int Stops() const { return _stops; }

 private:
  std::thread _thread;
  std::atomic<bool> _running{false};
  std::atomic<bool> _heard{false};
  int _stops = 0;
};

}  // namespace

TEST(AudioThread, TheQueueHandsEveryEffectOverInOrder) {
  PlayQueue queue;
  constexpr int COUNT = 20000;
  std::vector<SoundEffect> taken;
  std::thread consumer([&] {
    SoundEffect effect;
    // Only this thread touches the vector until the join, and the main thread reads it afterwards,
    // so it needs no lock.
    while (taken.size() < COUNT)
      if (queue.Pop(effect)) taken.push_back(effect);
  });
  // A full queue refuses the push, so the same effect is retried; the repeating cycle lets the
  // check below notice a lost or swapped one.
  for (int i = 0; i < COUNT; ++i)
    while (!queue.Push(ALL_SOUND_EFFECTS[i % SOUND_EFFECT_COUNT])) std::this_thread::yield();
  consumer.join();
  ASSERT_EQ(taken.size(), static_cast<std::size_t>(COUNT));
  for (int i = 0; i < COUNT; ++i) ASSERT_EQ(taken[i], ALL_SOUND_EFFECTS[i % SOUND_EFFECT_COUNT]) << i;
}

TEST(AudioThread, EffectsAndVolumesReachTheMixerWhileItRenders) {
  SoundBank bank(engine::IAudioDevice::SAMPLE_RATE);
  Mixer mixer(bank);
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<float> block(128 * engine::IAudioSource::CHANNELS);
    while (!done.load()) mixer.Render(block.data(), 128);
  });
  constexpr std::uint64_t COUNT = 500;
  for (std::uint64_t i = 0; i < COUNT; ++i) {
    mixer.SetSoundVolume(i % 2 ? 1.f : 0.5f);
    mixer.SetMusicVolume(i % 3 ? 0.f : 1.f);
    while (!mixer.Play(SoundEffect::Arrival)) std::this_thread::yield();
  }
  while (mixer.Started() < COUNT) std::this_thread::yield();
  // Set only after all 500 have started, as the render loop could otherwise end with effects still
  // queued.
  done = true;
  audio.join();
  EXPECT_EQ(mixer.Started(), COUNT);
}

TEST(AudioThread, TheOutputIsHeardOnTheDevicesThreadAndStopsBeforeItGoes) {
  ThreadedDevice device;
  {
    AudioOutput output(device);
    output.WaitUntilStarted();
    ASSERT_FALSE(output.IsSilent());
    ISoundPlayer* player = output.Player();
    ASSERT_NE(player, nullptr);
    player->SetSoundVolume(1);
    // With the music muted, whatever is heard comes from the effect.
    player->SetMusicVolume(0);
    player->Play(SoundEffect::CaptureOwn);
    while (!device.Heard()) std::this_thread::yield();
  }
  // Read while the device still lives, so the Stop in its own destructor is not yet in the count.
  EXPECT_EQ(device.Stops(), 1) << "the output stopped the device as it went";
}
